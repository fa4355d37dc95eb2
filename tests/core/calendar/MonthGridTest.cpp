#include "core/calendar/MonthGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace fintrel {
namespace {

// Monday to Friday are work days.
const WorkDayFlags kWeek{false, true, true, true, true, true, false};

// February 2026 starts on a Sunday and has 28 days.
constexpr int kFebruary2026First = 1;

TEST(MonthGridTest, February2026ForEachWeekStart) {
  struct Case {
    int startDayOfWeek;
    int leading;
    int rows;
    int trailing;
    int firstDayColumn;
  } cases[] = {
      {1, 0, 4, 0, 0},  // starts on the first weekday: exactly four rows
      {2, 6, 5, 1, 6},
      {7, 1, 5, 6, 1},
      {9, 0, 4, 0, 0},  // an impossible start counts as Sunday
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startDayOfWeek);
    const std::vector<CalendarCell> cells = monthCells(kFebruary2026First, 28, c.startDayOfWeek, kWeek);
    EXPECT_EQ(leadingCellCount(kFebruary2026First, c.startDayOfWeek), c.leading);
    EXPECT_EQ(rowCount(cells), c.rows);
    ASSERT_EQ(static_cast<int>(cells.size()), c.leading + 28 + c.trailing);
    EXPECT_EQ(cells.size() % 7, 0u);
    for (int i = 0; i < c.leading; ++i) {
      EXPECT_EQ(cells[i].kind, CalendarCell::Leading);
      EXPECT_EQ(cells[i].offset, c.leading - i);
      EXPECT_EQ(cells[i].column, i);
      EXPECT_EQ(cells[i].row, 0);
    }
    const CalendarCell& first = cells[c.leading];
    EXPECT_EQ(first.kind, CalendarCell::MonthDay);
    EXPECT_EQ(first.dayOfMonth, 1);
    EXPECT_EQ(first.column, c.firstDayColumn);
    EXPECT_EQ(first.dayKind, 2);  // a Sunday
    EXPECT_EQ(cells[c.leading + 1].dayKind, 1);
    for (int i = 0; i < c.trailing; ++i) {
      const CalendarCell& cell = cells[c.leading + 28 + i];
      EXPECT_EQ(cell.kind, CalendarCell::Trailing);
      EXPECT_EQ(cell.offset, i + 1);
      EXPECT_EQ(cell.row, c.rows - 1);
      EXPECT_EQ(cell.column, 7 - c.trailing + i);
    }
  }
}

TEST(MonthGridTest, SixRowsAndNoCellsForAMonthThatIsNone) {
  // A 31-day month starting on Saturday with Sunday first takes six rows.
  EXPECT_EQ(rowCount(monthCells(7, 31, 1, kWeek)), 6);
  EXPECT_TRUE(monthCells(0, 31, 1, kWeek).empty());
  EXPECT_TRUE(monthCells(3, 0, 1, kWeek).empty());
  EXPECT_EQ(rowCount({}), 0);
}

TEST(MonthGridTest, CellSizeKeepsTheMinimumWidthAndNeverFlatterThanOnePointTwo) {
  struct Case {
    int width, height, rows;
    CellSize expected;
  } cases[] = {
      {700, 400, 4, {117, 97}},    // 374 / 4 = 93 is flatter than 117 / 1.2
      {700, 400, 5, {117, 97}},
      {1400, 1000, 5, {200, 194}}, // 974 / 5
      {819, 2000, 4, {117, 493}},  // a tall window keeps its height
      {840, 300, 6, {120, 100}},
  };
  for (const Case& c : cases) {
    const CellSize size = cellSize(c.width, c.height, c.rows);
    EXPECT_EQ(size.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(size.height, c.expected.height) << c.width << "x" << c.height;
  }
}

TEST(MonthGridTest, TheScrolledAreaHoldsTheSevenColumnsAndScrollsOnlyARowsOverflow) {
  struct Case {
    int clientWidth, clientHeight, cells;
    int width, height;
  } cases[] = {
      {700, 400, 28, 819, 418},    // below 770: exactly 7 x 117; 4 rows of 97 under the origin of 25
      {790, 400, 35, 819, 515},    // 770..818 would cut off the last column otherwise
      {818, 400, 35, 819, 515},
      {819, 400, 28, 819, 418},
      {1400, 400, 35, 1400, 860},
      {1400, 1000, 35, 1400, 1000},  // 5 rows of 194 fit: no scrolling at all
      {1035, 866, 35, 1035, 866},    // the first-start window: 5 rows of 168 fit
      {1035, 866, 42, 1035, 866},    // and 6 rows of 140
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clientWidth << "x" << c.clientHeight << " " << c.cells);
    const CellSize cell = cellSize(c.clientWidth, c.clientHeight, c.cells / 7);
    const ScrollSize size = scrollSize(c.clientWidth, c.clientHeight, cell, c.cells);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    EXPECT_GE(size.width, 7 * cell.width);
    EXPECT_GE(size.height, c.clientHeight);
    EXPECT_GE(size.height, kGridOriginY + (c.cells / 7) * cell.height);
  }
}

TEST(MonthGridTest, TheWeekdayRowGrowsOnlyForATallerFont) {
  struct Case {
    int fontHeight, row, origin;
  } cases[] = {
      {-11, 23, 25}, {-13, 23, 25}, {13, 23, 25}, {-14, 24, 26}, {-21, 31, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fontHeight);
    EXPECT_EQ(weekdayRowHeight(c.fontHeight), c.row);
    EXPECT_EQ(gridOriginY(weekdayRowHeight(c.fontHeight)), c.origin);
  }
  // Below a taller row the rows share less height, and the scrolled area counts the row in.
  EXPECT_EQ(cellSize(1400, 1000, 5, 33).height, 193);  // (1000 - 34) / 5
  EXPECT_EQ(scrollSize(1400, 966, {200, 193}, 35, 33).height, 1003);
  EXPECT_EQ(scrollSize(1400, 998, {200, 193}, 35, 33).height, 998);
}

TEST(MonthGridTest, ScrollToARowOnlyWhenItIsHidden) {
  struct Case {
    int rowTop, position, bottom, originY;
    std::optional<int> expected;
  } cases[] = {
      {0, 0, 400, 25, std::nullopt},
      {300, 0, 400, 25, 53},         // 300 + 97 + 56 - 400
      {300, 100, 400, 25, std::nullopt},
      {97, 200, 400, 25, 69},        // above the visible part: its top less 28
      {97, 200, 400, 33, 61},        // under a taller weekday row: its top less 36
      {10, 50, 400, 25, 0},          // never above the top
  };
  for (const Case& c : cases)
    EXPECT_EQ(scrollPositionForRow(c.rowTop, 97, c.position, 0, c.bottom, c.originY), c.expected)
        << c.rowTop << "/" << c.position;
}

TEST(MonthGridTest, HeaderColumnsFollowTheWeekStartAndTheDaysOff) {
  EXPECT_EQ(weekdayOfColumn(1, 0), 1);
  EXPECT_EQ(weekdayOfColumn(2, 0), 2);
  EXPECT_EQ(weekdayOfColumn(2, 6), 1);
  EXPECT_EQ(weekdayOfColumn(8, 3), 4);
  std::vector<bool> off;
  for (int column = 0; column < 7; ++column) off.push_back(columnIsDayOff(kWeek, 2, column));
  EXPECT_EQ(off, (std::vector<bool>{false, false, false, false, false, true, true}));
}

}  // namespace
}  // namespace fintrel
