/*
 * Checks a chart of income and expense slices that turns amounts into angles, places one or two
 * pies in a rectangle and outlines a chosen id. Slices go in through addSlice, whose last argument
 * picks the pie; drawing and layout then report on what has been added so far. The presence of an
 * expense pie is state that outlives the slices.
 */
#include "core/calendar/CircleChartModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace fintrel {
namespace {

TEST(CircleChartModelTest, SlicesShareTheirPieByAmount) {
  CircleChartModel chart;
  chart.addSlice(1, 100, u"Income", 0x0000FF, true);
  chart.addSlice(2, 300, u"Income", 0x00FF00, true);
  chart.addSlice(3, 0, u"Income", 0xFF0000, true);  // ignored
  chart.addSlice(4, 600, u"Income", 0xFF0000, true);
  EXPECT_FALSE(chart.expensePie);
  const PieDrawing pie = chart.drawing(true);
  ASSERT_EQ(pie.sectors.size(), 3u);
  struct Expected {
    double start;
    double sweep;
    // The total is 1000, so one unit takes 0.36 degrees: 100, 300 and 600 sweep 36, 108 and 216.
    // Each sector starts where the one before it ends, and the zero slice leaves no gap.
    int id;
  } expected[] = {{0, 36, 1}, {36, 108, 2}, {144, 216, 4}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(pie.sectors[i].start, expected[i].start);
    EXPECT_DOUBLE_EQ(pie.sectors[i].sweep, expected[i].sweep);
    EXPECT_EQ(pie.sectors[i].id, expected[i].id);
  }
  EXPECT_FALSE(pie.emptyDisk);
  EXPECT_TRUE(chart.drawing(false).emptyDisk);
}

TEST(CircleChartModelTest, OnePieUntilAnExpenseComesThenTwoForGood) {
  CircleChartModel chart;
  chart.addSlice(1, 50, u"Income", 1, true);
  PieLayout one = chart.layout(0, 0, 200, 300);
  EXPECT_FALSE(one.expensePie);
  // Radius 200 / 2 - 10 = 90 around the centre (100, 150).
  EXPECT_DOUBLE_EQ(one.income.x, 10);
  EXPECT_DOUBLE_EQ(one.income.y, 60);
  EXPECT_DOUBLE_EQ(one.income.width, 180);

  chart.margin = 15;
  chart.addSlice(1, 20, u"Expense", 1, false);
  const PieLayout two = chart.layout(0, 0, 200, 300);
  EXPECT_TRUE(two.expensePie);
  // Radius trunc(300 / 4 - 15) = 60; centres at a quarter and three quarters of the height.
  EXPECT_DOUBLE_EQ(two.income.width, 120);
  EXPECT_DOUBLE_EQ(two.income.x, 40);
  EXPECT_DOUBLE_EQ(two.income.y, 75 - 60);
  EXPECT_DOUBLE_EQ(two.expense.y, 225 - 60);
  EXPECT_DOUBLE_EQ(chart.drawing(false).sectors.front().sweep, 360);

  // Clearing removes the slices but not the two-pie layout, so adding only income afterwards still
  // reserves room for an expense pie, drawn as an empty disk.
  chart.clearSlices();
  chart.addSlice(2, 10, u"Income", 1, true);
  EXPECT_TRUE(chart.layout(0, 0, 200, 300).expensePie);
  EXPECT_TRUE(chart.drawing(false).emptyDisk);
}

TEST(CircleChartModelTest, TheHighlightedIdIsOutlinedInBothPies) {
  CircleChartModel chart;
  chart.addSlice(7, 10, u"Income", 1, true);
  chart.addSlice(8, 30, u"Income", 2, true);
  chart.addSlice(7, 5, u"Expense", 1, false);
  struct Case {
    int id;
    bool income;
    bool expense;
    double incomeStart;
  } cases[] = {{7, true, true, 0}, {8, true, false, 90}, {-1, false, false, 0}, {99, false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    chart.setHighlightId(c.id);
    const PieDrawing income = chart.drawing(true);
    EXPECT_EQ(income.highlighted.has_value(), c.income);
    if (income.highlighted) EXPECT_DOUBLE_EQ(income.highlighted->start, c.incomeStart);
    EXPECT_EQ(chart.drawing(false).highlighted.has_value(), c.expense);
  }
}

TEST(CircleChartModelTest, AmountsThatCancelOutDrawAnEmptyPie) {
  CircleChartModel chart;
  chart.addSlice(1, 25, u"Income", 1, true);
  chart.addSlice(2, -25, u"Income", 2, true);
  // The total is 25 - 25 = 0, which cannot be divided into shares, so both slices stay in the list
  // with a sweep of 0 and the drawing leaves them out.
  for (const CCircleChartSlice& slice : chart.incomeSlices) EXPECT_EQ(slice.sweep, 0);
  const PieDrawing pie = chart.drawing(true);
  EXPECT_TRUE(pie.emptyDisk);
  EXPECT_TRUE(pie.sectors.empty());
}

}  // namespace
}  // namespace fintrel
