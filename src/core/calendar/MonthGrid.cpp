/*
 * Builds the cells of a month page and computes the sizes and scroll positions that show them.
 * Weekdays run from 1 for Sunday to 7, and the chosen start weekday shifts the columns. monthCells
 * fills whole weeks, which lets rowCount read the last cell and scrollSize divide the cell count
 * by 7.
 */
#include "core/calendar/MonthGrid.h"

#include <algorithm>
#include <cstdlib>

namespace fintrel {

namespace {

// A start weekday outside 1..7 counts as Sunday, as the header shows it.
int normalStart(int startDayOfWeek) { return startDayOfWeek < 1 || startDayOfWeek > 7 ? 1 : startDayOfWeek; }

}  // namespace

// A month starting on Sunday (1) in a week starting on Monday (2) gives -1, which wraps to 6
// leading cells.
int leadingCellCount(int firstWeekday, int startDayOfWeek) {
  int count = firstWeekday - normalStart(startDayOfWeek);
  if (count < 0) count += 7;
  return std::clamp(count, 0, 6);
}

std::vector<CalendarCell> monthCells(int firstWeekday, int dayCount, int startDayOfWeek, const WorkDayFlags& workDays) {
  std::vector<CalendarCell> cells;
  if (firstWeekday < 1 || firstWeekday > 7 || dayCount < 1) return cells;
  const int leading = leadingCellCount(firstWeekday, startDayOfWeek);
  for (int i = 0; i < leading; ++i) {
    CalendarCell cell;
    cell.kind = CalendarCell::Leading;
    // Offsets count down towards the 1st: three leading cells get 3, 2 and 1.
    cell.offset = leading - i;
    cell.column = i;
    cells.push_back(cell);
  }
  int column = leading;
  int row = 0;
  for (int day = 1; day <= dayCount; ++day) {
    CalendarCell cell;
    cell.kind = CalendarCell::MonthDay;
    cell.dayOfMonth = day;
    cell.column = column;
    cell.row = row;
    // The weekday comes from the date, not the column, so it does not depend on the start weekday.
    // With the 1st on a Wednesday (4), day 5 gives (3 + 4) % 7 = 0, a Sunday.
    const int weekdayIndex = (firstWeekday - 1 + day - 1) % 7;  // 0 Sunday
    cell.dayKind = workDays[static_cast<size_t>(weekdayIndex)] ? 1 : 2;
    cells.push_back(cell);
    if (++column > 6) {
      column = 0;
      ++row;
    }
  }
  // When the last day fills its week, column is already back at 0 and no trailing cells are added.
  for (int offset = 1; column >= 1 && column <= 6; ++offset, ++column) {
    CalendarCell cell;
    cell.kind = CalendarCell::Trailing;
    cell.offset = offset;
    cell.column = column;
    cell.row = row;
    cells.push_back(cell);
  }
  return cells;
}

int rowCount(const std::vector<CalendarCell>& cells) { return cells.empty() ? 0 : cells.back().row + 1; }

int weekdayRowHeight(int fontHeight) { return std::max(kWeekdayRowHeight, std::abs(fontHeight) + 10); }

CellSize cellSize(int clientWidth, int clientHeight, int rows, int originY) {
  CellSize size;
  size.width = std::max(clientWidth / 7, kMinimumCellWidth);
  size.height = rows > 0 ? (clientHeight - originY - 1) / rows : 0;
  // Cells are never flatter than 1.2 to 1: a width of 130 needs a height of at least 108. The rows
  // may then pass the client area, and scrollSize allows for that.
  const double flattest = size.width / 1.2;
  if (flattest > size.height) size.height = static_cast<int>(flattest);
  return size;
}

ScrollSize scrollSize(int clientWidth, int clientHeight, CellSize cell, int cellCount, int originY) {
  ScrollSize size;
  size.width = std::max(clientWidth, 7 * cell.width);
  // With 42 cells of height 100 and an origin of 40 the rows end at 640; a client height of 600
  // gives 645, and one of 640 needs no extra height.
  const int rowsBottom = originY + (cellCount / 7) * cell.height;
  size.height = rowsBottom <= clientHeight ? clientHeight : rowsBottom + 5;
  return size;
}

// Row tops are in unscrolled coordinates. No value means the row is already in view with 56 pixels
// to spare below; otherwise a row at 500, 100 high, with the client bottom at 600 scrolls to 56.
std::optional<int> scrollPositionForRow(int rowTop, int cellHeight, int scrollPosition, int clientTop,
                                        int clientBottom, int originY) {
  if (rowTop < clientTop + scrollPosition) return std::max(0, rowTop - (originY + 3));
  if (clientBottom + scrollPosition >= rowTop + cellHeight + 56) return std::nullopt;
  return std::max(0, rowTop + cellHeight + 56 - clientBottom);
}

// With a Monday start (2), column 6 gives (1 + 6) % 7 + 1 = 1, Sunday.
int weekdayOfColumn(int startDayOfWeek, int column) { return (normalStart(startDayOfWeek) - 1 + column) % 7 + 1; }

bool columnIsDayOff(const WorkDayFlags& workDays, int startDayOfWeek, int column) {
  return !workDays[static_cast<size_t>(weekdayOfColumn(startDayOfWeek, column) - 1)];
}

}  // namespace fintrel
