#pragma once
// One cell of the month calendar as painted: the cell's place, hot spots and marks (its base), and
// the painting of one day (fill and border by the sign of the closing total, day number, closing
// total, the rows of the transactions the account filter lets through, the today mark and the
// action icons). The view hands the day in for each paint.

#include <wx/graphics.h>

#include "core/calendar/CalendarCellState.h"
#include "core/model/AccountFilter.h"
#include "gui/calendar/CellTextPainter.h"

class CCalendarSkin;
class CDay;
class CProject;
class CSettings;
class CUtilFuncs;

class CDayPlace : public fintrel::CalendarCellState {
 public:
  // What a paint reads besides the cell itself.
  struct PaintContext {
    const CDay* day = nullptr;
    const CSettings* settings = nullptr;
    const CUtilFuncs* utilFuncs = nullptr;
    const CProject* project = nullptr;
    const fintrel::AccountFilterList* accountFilter = nullptr;
    const CCalendarSkin* skin = nullptr;
    fintrel::gui::CellTextPainter* text = nullptr;
    double scale = 1.0;  // the window's content scale, for the pictures
  };

  CDayPlace() = default;
  explicit CDayPlace(const fintrel::CalendarCell& cell) : CalendarCellState(cell) {}

  // Paints the day; a cell without a day paints nothing. Clears isToday.
  virtual void paint(wxGraphicsContext& gc, const PaintContext& context);
  virtual void markToday() { isToday = true; }

 protected:
  virtual void drawDayNumber(const PaintContext& context, double total);
  virtual void drawDayTotal(wxGraphicsContext& gc, const PaintContext& context, double total);
  virtual void drawTransactions(wxGraphicsContext& gc, const PaintContext& context);
  virtual void drawIcons(wxGraphicsContext& gc, const PaintContext& context);
};
