/*
 * Paints a month in layers: the day cells, then the picture of a dragged transaction, then the
 * weekday row, which comes last and at the scroll position so that it covers whatever lies beneath
 * it. buildMonth keeps the cells between paints and makes new ones when the month, the first day
 * of the week or the work days change, or when forced. drawOverlay lays those cells out for the
 * client size, pairs each with its day and lends them the text painter for that paint.
 * renderMonthBitmap sends the same paint into a bitmap.
 */
#include "gui/calendar/MonthPainter.h"

#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

#include <algorithm>

#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "gui/app/WxText.h"
#include "gui/calendar/GuiFont.h"
#include "gui/dialogs/LogFontConversion.h"

namespace fintrel::gui {

namespace {

// An alpha of 0x3C, 60 of 255, lets the row's own colour show through both weekday fills.
constexpr uint32_t kSelectedWeekdayFill = 0x3C000000;
constexpr uint32_t kDayOffWeekdayFill = 0x3CA53AC3;
constexpr uint32_t kDragText = 0x96000000;

wxColour colourOf(uint32_t argb) {
  return wxColour(static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                  static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24));
}

void fill(wxGraphicsContext& gc, uint32_t argb, double x, double y, double w, double h) {
  // Without an outline the rectangle covers just the width and height given.
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(wxBrush(colourOf(argb)));
  gc.DrawRectangle(x, y, w, h);
}

}  // namespace

WorkDayFlags workDayFlags(const CSettings& settings) {
  return {settings.workDay1, settings.workDay2, settings.workDay3, settings.workDay4,
          settings.workDay5, settings.workDay6, settings.workDay7};
}

MonthPainter::MonthPainter(const CSettings* settings) : skin_(std::make_unique<CCalendarSkin>(settings)) {
  // Takes the fonts the skin has after its construction; the public createFonts has the skin make
  // them anew first.
  createFonts(false);
}

void MonthPainter::createFonts() { createFonts(true); }

void MonthPainter::createFonts(bool skinFonts) {
  if (skinFonts) skin_->createSkinFonts();
  headerFont = createGuiFont(400);
  text_.setFonts(skin_->textFont, skin_->dayNumberFont, headerFont);
  // The cells start below this row, so a taller header font also moves the grid down. The constant
  // serves when the system gives no font.
  weekdayRowHeight_ = headerFont.IsOk() ? fintrel::weekdayRowHeight(logFontFromFont(headerFont).lfHeight)
                                        : kWeekdayRowHeight;
}

void MonthPainter::buildMonth(const CMonth* month, const CSettings& settings, bool force) {
  if (month == nullptr) {
    cells.clear();
    builtYear_ = 0;
    builtMonth_ = 0;
    return;
  }
  const WorkDayFlags workDays = workDayFlags(settings);
  // The month is compared by year and number, not by address, so another object for the same month
  // keeps the cells. Work days count because they are built into the cells.
  if (!force && !cells.empty() && builtYear_ == month->year && builtMonth_ == month->month &&
      builtStart_ == settings.startDayOfWeek && builtWorkDays_ == workDays)
    return;
  cells.clear();
  for (const CalendarCell& cell : monthCells(month->firstWeekday(), month->dayCount, settings.startDayOfWeek, workDays)) {
    CDayPlace& place = cells.emplace_back(cell);
    place.setOrigin(kGridOriginX, gridOriginY());
  }
  builtYear_ = month->year;
  builtMonth_ = month->month;
  builtStart_ = settings.startDayOfWeek;
  builtWorkDays_ = workDays;
}

ScrollSize MonthPainter::drawOverlay(wxGraphicsContext& gc, const MonthPaintInput& input, wxSize client, int scrollY,
                                     double scale) {
  gc.SetAntialiasMode(wxANTIALIAS_NONE);
  text_.beginPaint(gc);
  if (input.settings != nullptr) buildMonth(input.month, *input.settings);
  // Rows count from 0, so a last cell in row 4 means five rows. This relies on the cells being in
  // row order.
  const int rows = cells.empty() ? 0 : cells.back().row + 1;
  const int originY = gridOriginY();
  cellSize = fintrel::cellSize(client.x, client.y, rows, originY);

  // The days of the month, in month order, so that a cell finds its day in one walk.
  std::vector<const CDay*> days;
  if (input.month != nullptr) {
    // Slot 0 stays unused so that a day's number is its index: 31 days take 32 slots. A negative
    // count leaves slot 0 alone.
    days.assign(static_cast<size_t>(std::max(input.month->dayCount, 0)) + 1, nullptr);
    for (const CDay& day : input.month->days)
      if (day.date.day >= 1 && day.date.day < static_cast<int>(days.size())) days[static_cast<size_t>(day.date.day)] = &day;
  }
  CDayPlace::PaintContext context;
  context.settings = input.settings;
  context.utilFuncs = input.utilFuncs;
  context.project = input.project;
  context.accountFilter = input.accountFilter;
  context.skin = skin_.get();
  context.text = &text_;
  context.scale = scale;
  for (CDayPlace& cell : cells) {
    // Set again at each paint, because createFonts may have changed the header's height since the
    // cells were built.
    cell.setOrigin(kGridOriginX, originY);
    cell.layout(cellSize.width, cellSize.height);
    if (cell.kind != CalendarCell::MonthDay) continue;
    const size_t index = static_cast<size_t>(cell.dayOfMonth);
    context.day = index < days.size() ? days[index] : nullptr;
    // A month cell without day data has its place in the grid but is not painted.
    if (context.day == nullptr) continue;
    if (input.todayDay != 0 && cell.dayOfMonth == input.todayDay) cell.markToday();
    cell.isSelected = cell.dayOfMonth == input.selectedDay;
    cell.paint(gc, context);
  }

  const ScrollSize size = scrollSize(client.x, client.y, cellSize, static_cast<int>(cells.size()), originY);
  drawDragPicture(gc, input, scale);
  text_.beginPaint(gc);  // the drag picture set fonts of its own
  drawWeekdayHeader(gc, input, cellSize.width, size.width, scrollY);
  text_.endPaint();
  return size;
}

void MonthPainter::drawDragPicture(wxGraphicsContext& gc, const MonthPaintInput& input, double scale) {
  if (input.draggedTransaction == nullptr || input.settings == nullptr || input.utilFuncs == nullptr) return;
  const CTransaction& transaction = *input.draggedTransaction;
  const CResourceImage& picture = skin_->image(CCalendarSkin::DragPicture);
  const wxPoint at = input.dragPoint;
  // The bitmap is picked for the scale but drawn 187 by 50 units, so a sharper picture takes no
  // more room.
  if (picture.isLoaded()) gc.DrawBitmap(picture.bitmapFor(scale), at.x, at.y, 187, 50);
  wxFont nameFont = fontFromLogFont(input.settings->settingsLogFont(2, true));
  wxFont amountFont = fontFromLogFont(input.settings->settingsLogFont(0, false));
  std::u16string name = transaction.name;
  if (input.copying && input.utilFuncs->language != nullptr) name += u" (" + input.utilFuncs->language->currentTexts(301) + u")";
  gc.SetFont(nameFont, colourOf(kDragText));
  gc.DrawText(toWx(name), at.x + 15, at.y + 5);
  const bool hasCurrency = transaction.account != nullptr && !transaction.accountCurrencySymbol().empty();
  // The marker stands in when the transaction has no account or the account's symbol is empty.
  const std::u16string symbol =
      hasCurrency ? transaction.accountCurrencySymbol() : std::u16string(CUtilFuncs::defaultSymbolMarker);
  gc.SetFont(amountFont, colourOf(kDragText));
  gc.DrawText(toWx(input.utilFuncs->currencyTextWithSymbol(transaction.amount, symbol, -1)), at.x + 20, at.y + 20);
}

void MonthPainter::drawWeekdayHeader(wxGraphicsContext& gc, const MonthPaintInput& input, int cellWidth, int totalWidth,
                                     int scrollY) {
  // At least seven columns wide, and as wide as the scrolled area when that is wider. Starting at
  // scrollY keeps the row at the top of the visible part.
  fill(gc, skin_->color(kSkinWhite), 0, scrollY, std::max(7 * cellWidth, totalWidth), weekdayRowHeight_);
  if (input.settings == nullptr || input.utilFuncs == nullptr) return;
  const CSettings& settings = *input.settings;
  const WorkDayFlags workDays = workDayFlags(settings);
  int selectedWeekday = 0;
  if (input.month != nullptr && input.selectedDay >= 1)
    selectedWeekday = (input.month->firstWeekday() - 1 + input.selectedDay - 1) % 7 + 1;
  for (int column = 0; column < 7; ++column) {
    const int weekday = weekdayOfColumn(settings.startDayOfWeek, column);
    uint32_t textColor = skin_->color(kSkinGray5);
    if (weekday == selectedWeekday) {
      fill(gc, kSelectedWeekdayFill, column * cellWidth + 2, scrollY, cellWidth - 1, weekdayRowHeight_);
      textColor = skin_->color(kSkinBlack);
    }
    // Not an alternative to the selection: a selected day off gets both translucent fills, one
    // over the other.
    if (columnIsDayOff(workDays, settings.startDayOfWeek, column)) {
      fill(gc, kDayOffWeekdayFill, column * cellWidth + 2, scrollY, cellWidth - 1, weekdayRowHeight_);
      textColor = skin_->color(kSkinBlack);
    }
    text_.drawTextInBox(CellTextPainter::HeaderFont, textColor,
                        input.utilFuncs->weekdayNames[static_cast<size_t>(weekday)], column * cellWidth, scrollY + 4,
                        cellWidth, CellTextPainter::Align::Center);
  }
}

wxBitmap renderMonthBitmap(MonthPainter& painter, const MonthPaintInput& input, wxSize size, wxSize layoutClient) {
  wxBitmap bitmap(size, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  {
    // The inner block destroys the context before the bitmap leaves the DC, so that all drawing
    // has reached the bitmap by then. When no context can be made, the bitmap stays white.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (gc) painter.drawOverlay(*gc, input, layoutClient == wxDefaultSize ? size : layoutClient, 0, 1.0);
  }
  // Releases the bitmap from the DC before it is handed to the caller.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace fintrel::gui
