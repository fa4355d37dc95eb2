#pragma once
// One cell of the month calendar: its place in the grid, its hot spots, and the painting of one
// day (fill and border by the sign of the closing total, day number, closing total, the rows of
// the transactions the account filter lets through, the today mark and the action icons). A cell
// keeps the day of month it shows, never the day object: the view hands the day in for each paint
// and the document looks it up again for each click.

#include <wx/graphics.h>

#include "core/calendar/DayCellLayout.h"
#include "core/calendar/MonthGrid.h"
#include "core/model/AccountFilter.h"
#include "gui/calendar/CellTextPainter.h"

class CCalendarSkin;
class CDay;
class CFintrelDoc;
class CProject;
class CSettings;
class CTransaction;
class CUtilFuncs;

class CDayPlace {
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
  explicit CDayPlace(const fintrel::CalendarCell& cell);
  virtual ~CDayPlace() = default;
  CDayPlace(const CDayPlace&) = default;
  CDayPlace& operator=(const CDayPlace&) = default;

  // Paints the day; a cell without a day paints nothing. Clears isToday.
  virtual void paint(wxGraphicsContext& gc, const PaintContext& context);
  virtual void layout(int cellWidth, int cellHeight);
  virtual void setGridPos(int newColumn, int newRow);
  virtual void setOrigin(int x, int y);
  virtual void markToday() { isToday = true; }
  virtual bool containsPoint(int x, int y) const { return geometry.cellRect.contains(x, y); }
  virtual bool hitAddIcon(int x, int y) const { return geometry.addIconRect.contains(x, y); }
  virtual bool hitNoteIcon(int x, int y) const { return geometry.noteIconRect.contains(x, y); }
  // False whenever the day has no budget overrun.
  virtual bool hitBudgetIcon(const CDay* shownDay, int x, int y) const;

  // The id of the transaction whose row holds the point, or 0. A point on a row's check box first
  // turns that transaction's approval over, as one edit of the document (one undo step, saved,
  // the month recalculated). The transaction is looked up in the document's shown month.
  int clickTransaction(CFintrelDoc& document, int x, int y);

  int kind = fintrel::CalendarCell::MonthDay;
  int offset = 0;
  int dayOfMonth = 0;
  int column = 0;
  int row = 0;
  int originX = 0;
  int originY = 0;
  int width = 0;
  int height = 0;
  int dayKind = 0;
  fintrel::DayCellGeometry geometry;
  // The id of the row picked up in this cell, painted highlighted; 0 for none.
  int draggedRowId = 0;
  bool isToday = false;
  bool isSelected = false;
  bool addIconHot = false;
  bool noteIconHot = false;
  bool budgetMarkHot = false;

 protected:
  virtual void drawDayNumber(const PaintContext& context, double total);
  virtual void drawDayTotal(wxGraphicsContext& gc, const PaintContext& context, double total);
  virtual void drawTransactions(wxGraphicsContext& gc, const PaintContext& context);
  virtual void drawIcons(wxGraphicsContext& gc, const PaintContext& context);
};
