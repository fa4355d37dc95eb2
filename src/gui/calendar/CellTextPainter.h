#pragma once
// The texts of the month calendar for one paint. A month shows hundreds of short texts, and
// asking the toolkit for the width of each is what a paint would spend most of its time on; so a
// text's width is summed from the widths of its characters, each measured once per font (the
// cells' texts hardly kern). Graphics fonts are made once per paint and colour.

#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fintrel::gui {

class CellTextPainter {
 public:
  enum FontSlot { TextFont = 0, DayNumberFont = 1, HeaderFont = 2, kFontSlots = 3 };
  // Texts are kept left, right or centred in their box.
  enum class Align { Left, Right, Center };

  // New fonts forget every width measured.
  void setFonts(const wxFont& text, const wxFont& dayNumber, const wxFont& header);
  // Forgets the graphics fonts of the last paint.
  void beginPaint(wxGraphicsContext& gc);
  void endPaint() { gc_ = nullptr; }
  // At (x, y), without a box.
  void drawText(FontSlot font, uint32_t argb, const std::u16string& text, double x, double y);
  // Inside the box, cut with an ellipsis when it is wider than the box. A right-aligned text
  // keeps 2 pixels from the box's right edge. Returns where the text drawn starts (the box's
  // right edge when nothing is drawn).
  double drawTextInBox(FontSlot font, uint32_t argb, const std::u16string& text, double x, double y, double width,
                     Align align);
  // The text as drawn in a box of that width: cut with an ellipsis when needed, and its width.
  std::u16string fittedText(FontSlot font, const std::u16string& text, double width, double* fittedWidth);

 private:
  // A character's width: one code point, a surrogate pair being one.
  double characterWidth(FontSlot font, std::u16string_view character);
  double measure(FontSlot font, const wxString& text);
  void useFont(FontSlot font, uint32_t argb);

  wxGraphicsContext* gc_ = nullptr;
  wxFont fonts_[kFontSlots];
  std::unordered_map<uint64_t, wxGraphicsFont> graphicsFonts_;
  std::unordered_map<char32_t, double> characterWidths_[kFontSlots];
  uint64_t currentFont_ = ~uint64_t{0};
};

}  // namespace fintrel::gui
