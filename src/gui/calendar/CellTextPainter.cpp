/*
 * Draws and measures the calendar's texts through a graphics context it borrows from beginPaint
 * until endPaint. Drawing goes through useFont, which touches the context only when the font or
 * colour changes, and a boxed text is first cut by fittedText, which adds up character widths. The
 * two caches live for different times: graphics fonts are dropped at each beginPaint, character
 * widths stay until setFonts.
 */
#include "gui/calendar/CellTextPainter.h"

#include <wx/colour.h>

#include <algorithm>

#include "core/calendar/TextRoom.h"
#include "gui/app/WxText.h"

namespace fintrel::gui {

namespace {

constexpr double kRightPadding = 2;
// Equals no real key, because the upper half of a key is a font slot of at most 2.
constexpr uint64_t kNoFont = ~uint64_t{0};

wxColour argbColour(uint32_t argb) {
  return wxColour(static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                  static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24));
}

}  // namespace

void CellTextPainter::setFonts(const wxFont& text, const wxFont& dayNumber, const wxFont& header) {
  fonts_[TextFont] = text;
  fonts_[DayNumberFont] = dayNumber;
  fonts_[HeaderFont] = header;
  for (auto& widths : characterWidths_) widths.clear();
}

void CellTextPainter::beginPaint(wxGraphicsContext& gc) {
  gc_ = &gc;
  graphicsFonts_.clear();
  // Forces the next useFont to set a font, whatever the context holds by now.
  currentFont_ = kNoFont;
}

void CellTextPainter::useFont(FontSlot font, uint32_t argb) {
  // Slot in the upper half, colour in the lower: DayNumberFont in opaque black gives 0x1FF000000.
  // measure shifts the slot back out.
  const uint64_t key = (static_cast<uint64_t>(font) << 32) | argb;
  if (key == currentFont_) return;
  auto found = graphicsFonts_.find(key);
  if (found == graphicsFonts_.end())
    found = graphicsFonts_.emplace(key, gc_->CreateFont(fonts_[font], argbColour(argb))).first;
  gc_->SetFont(found->second);
  currentFont_ = key;
}

double CellTextPainter::measure(FontSlot font, const wxString& text) {
  // Measuring needs a font on the context; its colour does not matter.
  if (currentFont_ == kNoFont || (currentFont_ >> 32) != static_cast<uint64_t>(font)) useFont(font, 0xFF000000);
  double width = 0;
  double height = 0;
  gc_->GetTextExtent(text, &width, &height);
  return width;
}

double CellTextPainter::characterWidth(FontSlot font, std::u16string_view character) {
  // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
  // 0x1F600.
  const char32_t code = character.size() == 2 ? 0x10000 + ((character[0] - 0xD800) << 10) + (character[1] - 0xDC00)
                                              : character[0];
  auto known = characterWidths_[font].find(code);
  if (known != characterWidths_[font].end()) return known->second;
  // Outside a paint an unknown width counts as 0 and is not stored, so a later paint still
  // measures it.
  if (gc_ == nullptr) return 0;
  return characterWidths_[font].emplace(code, measure(font, toWx(character))).first->second;
}

std::u16string CellTextPainter::fittedText(FontSlot font, const std::u16string& text, double width,
                                           double* fittedWidth) {
  return fitWithEllipsis(
      text, width, [this, font](std::u16string_view character) { return characterWidth(font, character); },
      fittedWidth);
}

void CellTextPainter::drawText(FontSlot font, uint32_t argb, const std::u16string& text, double x, double y) {
  if (gc_ == nullptr || text.empty()) return;
  useFont(font, argb);
  gc_->DrawText(toWx(text), x, y);
}

double CellTextPainter::drawTextInBox(FontSlot font, uint32_t argb, const std::u16string& text, double x, double y,
                                      double width, Align align) {
  if (gc_ == nullptr || text.empty() || width <= 0) return x + std::max(width, 0.0);
  // Taken off before fitting, so a cut text keeps the padding too. With x 100, width 50 and a text
  // 30 wide, room is 48 and the text starts at 118.
  const double room = align == Align::Right ? width - kRightPadding : width;
  double shownWidth = 0;
  const std::u16string shown = fittedText(font, text, room, &shownWidth);
  double left = x;
  if (align == Align::Right) left = x + room - shownWidth;
  if (align == Align::Center) left = x + (width - shownWidth) / 2;
  // Comes after the fitting, because measuring a new character may have left the context with a
  // black font.
  useFont(font, argb);
  gc_->DrawText(toWx(shown), left, y);
  return left;
}

}  // namespace fintrel::gui
