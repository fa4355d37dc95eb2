#pragma once
// One cell of the month calendar as the calendar's input sees it: where it lies, what it shows
// (a day of the shown month, or a leading or trailing day of the months around it), its hot
// spots and the marks the input sets on it (selection, hover, the picked-up row). The view's
// painted cells derive from it. It keeps the day of month, never the day object.

#include "core/calendar/DayCellLayout.h"
#include "core/calendar/MonthGrid.h"

class CDay;

namespace fintrel {

class CalendarCellState {
 public:
  CalendarCellState() = default;
  explicit CalendarCellState(const CalendarCell& cell)
      : kind(cell.kind),
        offset(cell.offset),
        dayOfMonth(cell.dayOfMonth),
        column(cell.column),
        row(cell.row),
        dayKind(cell.dayKind) {}
  virtual ~CalendarCellState() = default;
  CalendarCellState(const CalendarCellState&) = default;
  CalendarCellState& operator=(const CalendarCellState&) = default;

  virtual void layout(int cellWidth, int cellHeight) {
    width = cellWidth;
    height = cellHeight;
    geometry = layoutDayCell(column, row, originX, originY, cellWidth, cellHeight);
  }
  virtual void setGridPos(int newColumn, int newRow) {
    column = newColumn;
    row = newRow;
  }
  virtual void setOrigin(int x, int y) {
    originX = x;
    originY = y;
  }
  // All points in view coordinates (client point plus the scroll positions).
  virtual bool containsPoint(int x, int y) const { return geometry.cellRect.contains(x, y); }
  virtual bool hitAddIcon(int x, int y) const { return geometry.addIconRect.contains(x, y); }
  virtual bool hitNoteIcon(int x, int y) const { return geometry.noteIconRect.contains(x, y); }
  // False whenever the day has no budget overrun.
  virtual bool hitBudgetIcon(const CDay* shownDay, int x, int y) const;
  bool isMonthDay() const { return kind == CalendarCell::MonthDay; }

  int kind = CalendarCell::MonthDay;
  int offset = 0;
  int dayOfMonth = 0;
  int column = 0;
  int row = 0;
  int originX = 0;
  int originY = 0;
  int width = 0;
  int height = 0;
  int dayKind = 0;
  DayCellGeometry geometry;
  // The id of the row picked up in this cell, painted highlighted; 0 for none.
  int draggedRowId = 0;
  bool isToday = false;
  bool isSelected = false;
  bool addIconHot = false;
  bool noteIconHot = false;
  bool budgetMarkHot = false;
};

}  // namespace fintrel
