/*
 * Paints one day's cell from the day, settings and skin handed in with the context. paint lays the
 * fill and border first and then calls the draw steps that go over them: number, closing total,
 * transaction rows, icons. The total and the rows take their height from the same function,
 * transactionRowHeight, so both follow the settings font. The cell itself contributes its
 * geometry, hover flags, dragged row and the one-shot isToday flag, which has to be set again
 * before each paint that should show the mark.
 */
#include "gui/calendar/CDayPlace.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/calendar/DayCellContent.h"
#include "core/model/CDay.h"
#include "core/model/CProject.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CSettings.h"
#include "gui/app/WxText.h"
#include "gui/calendar/CCalendarSkin.h"

using fintrel::gui::CellTextPainter;

namespace {

// Takes the bytes from the top as alpha, red, green and blue, while wxColour wants alpha last:
// 0x80FF0000 becomes (255, 0, 0, 128).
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

void CDayPlace::paint(wxGraphicsContext& gc, const PaintContext& context) {
  if (context.day == nullptr || context.settings == nullptr || context.skin == nullptr || context.text == nullptr) {
    // Cleared on this path too, so a mark set for a cell without a day can't show up in a later
    // paint.
    isToday = false;
    return;
  }
  const CSettings& settings = *context.settings;
  const double total = context.day->closingTotal;
  const int left = geometry.left;
  const int top = geometry.top;

  // Three pixels of the cell stay unpainted on the right and at the bottom. With a width of 100
  // the fill covers 97 pixels, and the outline below, 96 wide and centred half a pixel in, ends on
  // the same edge.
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
  const int y = fintrel::dayTotalTop(geometry, r);
  // The strip is filled before the test of utilFuncs, so without a formatter the cell still shows
  // the total's colour but no text.
  fillRect(gc, fintrel::totalFillColor(settings, total), geometry.left + 1, y, width - 4, r);
  if (context.utilFuncs == nullptr) return;
  const std::u16string base = context.project != nullptr ? context.project->getBaseCurrencySymbol() : std::u16string();
  context.text->drawTextInBox(CellTextPainter::TextFont, fintrel::totalTextColor(settings, total),
                              fintrel::totalText(total, settings, *context.utilFuncs, base), geometry.left + 1, y,
                              width - 7, CellTextPainter::Align::Right);
}

void CDayPlace::drawTransactions(wxGraphicsContext& gc, const PaintContext& context) {
  const CDay& day = *context.day;
  if (day.transactions.empty() || context.utilFuncs == nullptr) return;
  const CSettings& settings = *context.settings;
  const CCalendarSkin& skin = *context.skin;
  const int r = fintrel::transactionRowHeight(settings.defaultFont.lfHeight);
  // Static because filter is a reference: the empty list has to outlive the expression that picks
  // it, and none is built per paint.
  static const fintrel::AccountFilterList kNoFilter;
  const fintrel::AccountFilterList& filter = context.accountFilter != nullptr ? *context.accountFilter : kNoFilter;
  const fintrel::DayCellRows shown = fintrel::dayCellRows(day, filter, geometry, r);
  const std::vector<const CTransaction*>& rows = shown.rows;
  const std::u16string base = context.project != nullptr ? context.project->getBaseCurrencySymbol() : std::u16string();
  const int left = geometry.left;
  for (size_t i = 0; i < rows.size(); ++i) {
    const CTransaction& transaction = *rows[i];
    const int y = fintrel::transactionRowTop(geometry, r, static_cast<int>(i));
    // An id of 0 means that no row is being dragged, so a transaction with id 0 is never
    // highlighted.
    if (draggedRowId != 0 && transaction.id == draggedRowId) {
      // The tests run in turn and the last one that holds decides; this grey stays for a
      // transaction that is none of the three.
      fintrel::SkinColor highlight = fintrel::kSkinGray3;
      if (transaction.isIncome()) highlight = fintrel::kSkinIncome3;
      if (transaction.isExpense()) highlight = fintrel::kSkinExpense3;
      if (transaction.isTransfer()) highlight = fintrel::kSkinGray3;
      fillRect(gc, skin.color(highlight), left + 9, y, width - 12, r);
    }
    if (transaction.isChecked) {
      const CResourceImage& mark =
          skin.image(dayKind == 2 ? CCalendarSkin::ApprovedDayOff : CCalendarSkin::ApprovedWorkDay);
      drawImage(gc, mark, context.scale, left + 2, y + 5, 8, 7);
    }
    // The amount first: the name, cut with its ellipsis, ends before the amount starts.
    const std::u16string symbol = fintrel::rowCurrencySymbol(transaction, base, settings.showDefaultCurrencySymbol);
    const fintrel::RowAmount amount = fintrel::rowAmount(transaction, symbol, settings, *context.utilFuncs);
    // drawTextInBox returns where the drawn text begins, and rowNameWidth turns that into the room
    // left for the name, so a longer amount shortens the name.
    const double amountLeft = context.text->drawTextInBox(CellTextPainter::TextFont, amount.color, amount.text,
                                                          left + 3 + width / 2, y, width / 2.0 - 5,
                                                          CellTextPainter::Align::Right);
    context.text->drawTextInBox(CellTextPainter::TextFont, settings.defaultTextColorArgb, transaction.name, left + 9, y,
                                fintrel::rowNameWidth(geometry, amountLeft), CellTextPainter::Align::Left);
  }
  if (shown.moreMark)
    drawImage(gc, skin.image(CCalendarSkin::MoreRows), context.scale, fintrel::moreMarkPlace(geometry, r));
}

void CDayPlace::drawIcons(wxGraphicsContext& gc, const PaintContext& context) {
  const CCalendarSkin& skin = *context.skin;
  const CDay& day = *context.day;
  const int left = geometry.left;
  if (isToday) drawImage(gc, skin.image(CCalendarSkin::TodayMark), context.scale, left + width / 2 - 10, geometry.top + 1, 17, 13);
  drawImage(gc, skin.image(addIconHot ? CCalendarSkin::AddIconHot : CCalendarSkin::AddIcon), context.scale,
            geometry.addIconRect);
  // The pair for an empty note is assumed first and replaced if the day has one; hovering chooses
  // within the pair.
  CCalendarSkin::Image note = noteIconHot ? CCalendarSkin::NoteIconHot : CCalendarSkin::NoteIcon;
  if (!day.note.empty()) note = noteIconHot ? CCalendarSkin::NoteIconFilledHot : CCalendarSkin::NoteIconFilled;
  drawImage(gc, skin.image(note), context.scale, geometry.noteIconRect);
  // With overBudget at 0 there is no mark. Otherwise a nonzero hasBudgetError gives BudgetMark,
  // which has no hover picture, and 0 gives the ignored mark, which changes when hot.
  if (day.overBudget != 0) {
    CCalendarSkin::Image mark = CCalendarSkin::BudgetMark;
    if (day.hasBudgetError == 0) mark = budgetMarkHot ? CCalendarSkin::IgnoredMarkHot : CCalendarSkin::IgnoredMark;
    drawImage(gc, skin.image(mark), context.scale, geometry.budgetMarkRect);
  }
}
