#pragma once
// The month calendar's grid without a window: which cells a month has (leading days of the
// month before, the month's days, trailing days of the month after), how large a cell is for a
// client area, how large the scrolled area is, where the weekday header puts each weekday and
// where to scroll so that a day's row shows.

#include <array>
#include <optional>
#include <vector>

namespace fintrel {

// Weekday flags of the settings, index 0 Sunday .. 6 Saturday; true for a work day.
using WorkDayFlags = std::array<bool, 7>;

struct CalendarCell {
  enum Kind { MonthDay = 0, Leading = 1, Trailing = 2 };
  int kind = MonthDay;
  // Leading: how many days before the 1st it stands; trailing: its day in the next month.
  int offset = 0;
  int dayOfMonth = 0;  // month days only
  int column = 0;
  int row = 0;
  // 1 work day, 2 day off; 0 for leading and trailing cells.
  int dayKind = 0;
};

// Weekdays count 1 Sunday .. 7 Saturday, as the month and the settings keep them.
int leadingCellCount(int firstWeekday, int startDayOfWeek);
std::vector<CalendarCell> monthCells(int firstWeekday, int dayCount, int startDayOfWeek, const WorkDayFlags& workDays);
// Rows the cells take (0 without cells).
int rowCount(const std::vector<CalendarCell>& cells);

struct CellSize {
  int width = 0;
  int height = 0;
};

// The left margin and the height kept for the weekday row above the cells.
constexpr int kGridOriginX = 3;
constexpr int kGridOriginY = 25;
constexpr int kMinimumCellWidth = 117;
constexpr int kWeekdayRowHeight = 23;

// The weekday row is 23 pixels high, taller only when the character height of its font needs
// more: the names stand 4 pixels below its top and keep room for their descent.
int weekdayRowHeight(int fontHeight);
// The cells start 2 pixels below the weekday row (25 under the 23-pixel row).
constexpr int gridOriginY(int weekdayRow) { return weekdayRow + 2; }

// A seventh of the width, never below 117 pixels, and the rows share the height below the
// weekday row, but a cell is never flatter than 1.2 : 1.
CellSize cellSize(int clientWidth, int clientHeight, int rows, int originY = kGridOriginY);

struct ScrollSize {
  int width = 0;
  int height = 0;
};

// The scrolled area: as wide as the seven columns or the client, whichever is wider; as high as
// the client while the rows fit below the weekday row, so a month that fits never scrolls under
// the weekday row, else the rows with a margin of 5 pixels.
ScrollSize scrollSize(int clientWidth, int clientHeight, CellSize cell, int cellCount, int originY = kGridOriginY);

// The scroll position that shows a row whose top (without the origin) is rowTop below the
// weekday row; nothing when the row already shows.
std::optional<int> scrollPositionForRow(int rowTop, int cellHeight, int scrollPosition, int clientTop,
                                        int clientBottom, int originY = kGridOriginY);

// The weekday (1 Sunday .. 7 Saturday) that column 0..6 of the header shows.
int weekdayOfColumn(int startDayOfWeek, int column);
// True when the settings make the weekday of that column a day off.
bool columnIsDayOff(const WorkDayFlags& workDays, int startDayOfWeek, int column);

}  // namespace fintrel
