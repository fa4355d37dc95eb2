#include "gui/calendar/CDayPlace.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/app/CFintrelDoc.h"
#include "core/calendar/DayCellContent.h"
#include "core/model/CDay.h"
#include "core/model/CProject.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CSettings.h"
#include "gui/app/WxText.h"
#include "gui/calendar/CCalendarSkin.h"

namespace fintrel::gui {

namespace {

wxColour argbColour(uint32_t argb) {
  return wxColour(static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                  static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24));
}

const wxString kEllipsis = wxString::FromUTF8("\xE2\x80\xA6");
constexpr double kRightPadding = 2;

}  // namespace

void CellTextPainter::setFonts(const wxFont& text, const wxFont& dayNumber, const wxFont& header) {
  fonts_[TextFont] = text;
  fonts_[DayNumberFont] = dayNumber;
  fonts_[HeaderFont] = header;
  for (auto& widths : widths_) widths.clear();
  for (auto& widths : characterWidths_) widths.clear();
  for (auto& texts : trimmed_) texts.clear();
}

void CellTextPainter::beginPaint(wxGraphicsContext& gc) {
  gc_ = &gc;
  graphicsFonts_.clear();
  currentFont_ = ~uint64_t{0};
}

void CellTextPainter::useFont(FontSlot font, uint32_t argb) {
  const uint64_t key = (static_cast<uint64_t>(font) << 32) | argb;
  if (key == currentFont_) return;
  auto found = graphicsFonts_.find(key);
  if (found == graphicsFonts_.end())
    found = graphicsFonts_.emplace(key, gc_->CreateFont(fonts_[font], argbColour(argb))).first;
  gc_->SetFont(found->second);
  currentFont_ = key;
}

double CellTextPainter::textWidth(FontSlot font, const wxString& text) {
  // Measuring needs a font on the context; the colour does not matter.
  if (currentFont_ == ~uint64_t{0} || (currentFont_ >> 32) != static_cast<uint64_t>(font)) useFont(font, 0xFF000000);
  double width = 0;
  double height = 0;
  gc_->GetTextExtent(text, &width, &height);
  return width;
}

double CellTextPainter::knownWidth(FontSlot font, const std::u16string& text, const wxString& wide, Kind kind) {
  if (kind == Kind::Amount) {
    double width = 0;
    for (char16_t c : text) {
      auto character = characterWidths_[font].find(c);
      if (character == characterWidths_[font].end())
        character = characterWidths_[font].emplace(c, textWidth(font, toWx(std::u16string(1, c)))).first;
      width += character->second;
    }
    return width;
  }
  auto known = widths_[font].find(text);
  if (known != widths_[font].end()) return known->second;
  return widths_[font].emplace(text, textWidth(font, wide)).first->second;
}

void CellTextPainter::drawText(FontSlot font, uint32_t argb, const std::u16string& text, double x, double y) {
  if (gc_ == nullptr || text.empty()) return;
  useFont(font, argb);
  gc_->DrawText(toWx(text), x, y);
}

void CellTextPainter::drawTextInBox(FontSlot font, uint32_t argb, const std::u16string& text, double x, double y,
                                    double width, Align align, Kind kind) {
  if (gc_ == nullptr || text.empty() || width <= 0) return;
  const wxString whole = toWx(text);
  const double wholeWidth = knownWidth(font, text, whole, kind);
  // A right-aligned text keeps a little room from the box's edge, as the cell's border is near.
  const double room = align == Align::Right ? width - kRightPadding : width;
  wxString shown = whole;
  double shownWidth = wholeWidth;
  if (wholeWidth > room) {
    std::u16string key = text;
    key.push_back(u'\t');
    for (char c : std::to_string(static_cast<long long>(room * 16))) key.push_back(static_cast<char16_t>(c));
    auto cut = trimmed_[font].find(key);
    if (cut == trimmed_[font].end()) {
      // The longest start of the text that fits with the ellipsis: a guess by the average
      // character width, then a character at a time.
      const size_t length = whole.length();
      size_t count = std::min(length - 1, static_cast<size_t>(length * room / wholeWidth));
      auto widthOf = [&](size_t n) { return textWidth(font, whole.Left(n) + kEllipsis); };
      double cutWidth = widthOf(count);
      if (cutWidth <= room) {
        for (double next = 0; count + 1 < length && (next = widthOf(count + 1)) <= room; ++count) cutWidth = next;
      } else {
        while (count > 0 && cutWidth > room) cutWidth = widthOf(--count);
      }
      cut = trimmed_[font].emplace(std::move(key), std::make_pair(whole.Left(count) + kEllipsis, cutWidth)).first;
    }
    shown = cut->second.first;
    shownWidth = cut->second.second;
  }
  double left = x;
  if (align == Align::Right) left = x + room - shownWidth;
  if (align == Align::Center) left = x + (width - shownWidth) / 2;
  useFont(font, argb);
  gc_->DrawText(shown, left, y);
}

}  // namespace fintrel::gui

using fintrel::gui::CellTextPainter;

namespace {

wxColour argbToColour(uint32_t argb) {
  return wxColour(static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                  static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24));
}

void fillRect(wxGraphicsContext& gc, uint32_t argb, double x, double y, double w, double h) {
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(wxBrush(argbToColour(argb)));
  gc.DrawRectangle(x, y, w, h);
}

void drawImage(wxGraphicsContext& gc, const CResourceImage& image, double scale, double x, double y, double w,
               double h) {
  if (!image.isLoaded()) return;
  gc.DrawBitmap(image.bitmapFor(scale), x, y, w, h);
}

void drawImage(wxGraphicsContext& gc, const CResourceImage& image, double scale, const fintrel::CellRect& box) {
  drawImage(gc, image, scale, box.x, box.y, box.width, box.height);
}

}  // namespace

CDayPlace::CDayPlace(const fintrel::CalendarCell& cell)
    : kind(cell.kind),
      offset(cell.offset),
      dayOfMonth(cell.dayOfMonth),
      column(cell.column),
      row(cell.row),
      dayKind(cell.dayKind) {}

void CDayPlace::layout(int cellWidth, int cellHeight) {
  width = cellWidth;
  height = cellHeight;
  geometry = fintrel::layoutDayCell(column, row, originX, originY, cellWidth, cellHeight);
}

void CDayPlace::setGridPos(int newColumn, int newRow) {
  column = newColumn;
  row = newRow;
}

void CDayPlace::setOrigin(int x, int y) {
  originX = x;
  originY = y;
}

bool CDayPlace::hitBudgetIcon(const CDay* shownDay, int x, int y) const {
  return shownDay != nullptr && shownDay->overBudget != 0 && geometry.budgetMarkRect.contains(x, y);
}

void CDayPlace::paint(wxGraphicsContext& gc, const PaintContext& context) {
  if (context.day == nullptr || context.settings == nullptr || context.skin == nullptr || context.text == nullptr) {
    isToday = false;
    return;
  }
  const CSettings& settings = *context.settings;
  const double total = context.day->closingTotal;
  const int left = geometry.left;
  const int top = geometry.top;

  fillRect(gc, fintrel::dayFillColor(settings, total), left, top, width - 3, height - 3);
  const uint32_t border =
      fintrel::dayBorderColor(settings, total, isSelected, context.skin->color(fintrel::kSkinGray2));
  gc.SetPen(wxPen(argbToColour(border), 1));
  gc.SetBrush(*wxTRANSPARENT_BRUSH);
  // Half a pixel in, so the 1-pixel line covers whole pixels.
  gc.DrawRectangle(left + 0.5, top + 0.5, width - 4, height - 4);

  drawDayNumber(context, total);
  drawDayTotal(gc, context, total);
  drawTransactions(gc, context);
  drawIcons(gc, context);
  isToday = false;
}

void CDayPlace::drawDayNumber(const PaintContext& context, double total) {
  const bool hasTransactions = !context.day->transactions.empty();
  const uint32_t color = fintrel::dayNumberColor(total, dayKind == 1, hasTransactions);
  context.text->drawText(CellTextPainter::DayNumberFont, color, fintrel::gui::fromWx(wxString::Format("%d", dayOfMonth)),
                         geometry.left + 3, geometry.top);
}

void CDayPlace::drawDayTotal(wxGraphicsContext& gc, const PaintContext& context, double total) {
  const CSettings& settings = *context.settings;
  const int r = fintrel::transactionRowHeight(settings.defaultFont.lfHeight);
  const int y = geometry.top + height - r - 3;
  fillRect(gc, fintrel::totalFillColor(settings, total), geometry.left + 1, y, width - 4, r);
  if (context.utilFuncs == nullptr) return;
  const std::u16string base = context.project != nullptr ? context.project->getBaseCurrencySymbol() : std::u16string();
  context.text->drawTextInBox(CellTextPainter::TextFont, fintrel::totalTextColor(settings, total),
                              fintrel::totalText(total, settings, *context.utilFuncs, base), geometry.left + 1, y,
                              width - 7, CellTextPainter::Align::Right, CellTextPainter::Kind::Amount);
}

void CDayPlace::drawTransactions(wxGraphicsContext& gc, const PaintContext& context) {
  const CDay& day = *context.day;
  if (day.transactions.empty() || context.utilFuncs == nullptr) return;
  const CSettings& settings = *context.settings;
  const CCalendarSkin& skin = *context.skin;
  const int r = fintrel::transactionRowHeight(settings.defaultFont.lfHeight);
  const int m = fintrel::rowsThatFit(height, r);
  static const fintrel::AccountFilterList kNoFilter;
  const fintrel::AccountFilterList& filter = context.accountFilter != nullptr ? *context.accountFilter : kNoFilter;
  const std::vector<const CTransaction*> rows = fintrel::shownTransactions(day, filter, m);
  const std::u16string base = context.project != nullptr ? context.project->getBaseCurrencySymbol() : std::u16string();
  const int left = geometry.left;
  for (size_t i = 0; i < rows.size(); ++i) {
    const CTransaction& transaction = *rows[i];
    const int y = fintrel::transactionRowTop(geometry, r, static_cast<int>(i));
    if (draggedRowId != 0 && transaction.id == draggedRowId) {
      fintrel::SkinColor highlight = fintrel::kSkinGray3;
      if (transaction.isIncome()) highlight = fintrel::kSkinIncome3;
      if (transaction.isExpense()) highlight = fintrel::kSkinExpense3;
      if (transaction.isTransfer()) highlight = fintrel::kSkinGray3;
      fillRect(gc, skin.color(highlight), left + 9, y, width - 12, r);
    }
    context.text->drawTextInBox(CellTextPainter::TextFont, settings.defaultTextColorArgb, transaction.name, left + 9, y,
                                width / 2.0, CellTextPainter::Align::Left);
    if (transaction.isChecked) {
      const CResourceImage& mark =
          skin.image(dayKind == 2 ? CCalendarSkin::ApprovedDayOff : CCalendarSkin::ApprovedWorkDay);
      drawImage(gc, mark, context.scale, left + 2, y + 5, 8, 7);
    }
    const std::u16string symbol = fintrel::rowCurrencySymbol(transaction, base, settings.showDefaultCurrencySymbol);
    const fintrel::RowAmount amount = fintrel::rowAmount(transaction, symbol, settings, *context.utilFuncs);
    context.text->drawTextInBox(CellTextPainter::TextFont, amount.color, amount.text, left + 3 + width / 2, y,
                                width / 2.0 - 5, CellTextPainter::Align::Right, CellTextPainter::Kind::Amount);
  }
  // Just above the closing total, clear of the last row's letters.
  if (fintrel::showsMoreMark(day, m))
    drawImage(gc, skin.image(CCalendarSkin::MoreRows), context.scale, left + width / 2 - 16,
              geometry.top + height - r - 3 - 6, 32, 6);
}

void CDayPlace::drawIcons(wxGraphicsContext& gc, const PaintContext& context) {
  const CCalendarSkin& skin = *context.skin;
  const CDay& day = *context.day;
  const int left = geometry.left;
  if (isToday) drawImage(gc, skin.image(CCalendarSkin::TodayMark), context.scale, left + width / 2 - 10, geometry.top + 1, 17, 13);
  drawImage(gc, skin.image(addIconHot ? CCalendarSkin::AddIconHot : CCalendarSkin::AddIcon), context.scale,
            geometry.addIconRect);
  CCalendarSkin::Image note = noteIconHot ? CCalendarSkin::NoteIconHot : CCalendarSkin::NoteIcon;
  if (!day.note.empty()) note = noteIconHot ? CCalendarSkin::NoteIconFilledHot : CCalendarSkin::NoteIconFilled;
  drawImage(gc, skin.image(note), context.scale, geometry.noteIconRect);
  if (day.overBudget != 0) {
    CCalendarSkin::Image mark = CCalendarSkin::BudgetMark;
    if (day.hasBudgetError == 0) mark = budgetMarkHot ? CCalendarSkin::IgnoredMarkHot : CCalendarSkin::IgnoredMark;
    drawImage(gc, skin.image(mark), context.scale, geometry.budgetMarkRect);
  }
}

int CDayPlace::clickTransaction(CFintrelDoc& document, int x, int y) {
  if (kind != fintrel::CalendarCell::MonthDay || document.settings == nullptr) return 0;
  CDay* day = document.findDay(document.shownYear, document.shownMonth, dayOfMonth);
  if (day == nullptr || day->transactions.empty()) return 0;
  const int r = fintrel::transactionRowHeight(document.settings->defaultFont.lfHeight);
  const int m = fintrel::rowsThatFit(height, r);
  const std::vector<const CTransaction*> rows = fintrel::shownTransactions(*day, document.accountFilter, m);
  const fintrel::RowHit hit = fintrel::transactionRowAt(geometry, r, static_cast<int>(rows.size()), x, y);
  if (hit.index < 0) return 0;
  const int id = rows[static_cast<size_t>(hit.index)]->id;
  if (hit.onCheckBox) {
    const bool done = document.runUserAction([&](CJournalPair& step) {
      CTransaction* transaction = day->findTransaction(id);
      if (transaction == nullptr) return;
      document.manager.setTransactionChecked(transaction, !transaction->isChecked, step.undoScript, step.redoScript);
    });
    if (done) {
      document.saveProject(std::u16string());
      document.refreshShownMonth();
    }
  }
  return hit.onRow ? id : 0;
}
