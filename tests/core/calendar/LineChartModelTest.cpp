/*
 * Checks the geometry of the chart model: the value labels, the curve and the hover line. Points
 * go in by index through setPoint, and the tests read what is derived from them. Hovering depends
 * on an order of calls: countPoints turns the points into plotWidth, hoverAt clamps the mouse
 * position to that width, and hoverIndex maps the stored hoverX back to a point.
 */
#include "core/calendar/LineChartModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace fintrel {
namespace {

TEST(LineChartModelTest, SevenValueLabelsAroundTheExtreme) {
  LineChartModel chart;
  chart.setPoint(0, 100, u"d0", u"a0");
  chart.setPoint(1, -9000, u"d1", u"a1");
  chart.extremeIndex = 1;
  const std::array<LineChartValueLabel, 7> labels = chart.valueLabels();
  // The extreme counts by its magnitude, so 9000 is split into thirds on both sides of zero. The
  // line offsets split 70 pixels likewise and drop the fraction: 70 / 3 gives 23, 140 / 3 gives
  // 46.
  const double values[] = {9000, 6000, 3000, 0, -3000, -6000, -9000};
  const int lines[] = {-70, -46, -23, 0, 23, 46, 70};
  const int tops[] = {-83, -59, -36, -12, 10, 34, 57};
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(labels[i].value, values[i]);
    EXPECT_EQ(labels[i].labelOffset, tops[i]);
    EXPECT_EQ(labels[i].dashedLine, i != 3);
    if (i != 3) EXPECT_EQ(labels[i].lineOffset, lines[i]);
  }
  // Without points every label reads 0.
  for (const LineChartValueLabel& label : LineChartModel().valueLabels()) EXPECT_EQ(label.value, 0);
}

TEST(LineChartModelTest, TheCurveSpansThePlotAndMinusOneIsAPoint) {
  LineChartModel chart;
  for (int i = 0; i < 30; ++i) chart.setPoint(i, i == 29 ? -1.0 : 10.0 * i, u"", u"");
  chart.scale = 0.5;
  EXPECT_EQ(chart.pointCount(), 30);
  const std::vector<LineChartPoint> curve = chart.curve(600, 100);
  ASSERT_EQ(curve.size(), 30u);
  EXPECT_DOUBLE_EQ(curve.front().x, 70);
  EXPECT_DOUBLE_EQ(curve.back().x, 600 - 15);
  // Point 10 holds 100, which at scale 0.5 lies 50 above the base line at y = 100.
  EXPECT_DOUBLE_EQ(curve[10].y, 100 - 50);
  EXPECT_DOUBLE_EQ(curve.back().y, 100);  // -1 x 0.5 truncates to 0
  // One point draws no curve; none draws nothing.
  LineChartModel single;
  single.setPoint(0, 5, u"", u"");
  EXPECT_TRUE(single.curve(600, 100).empty());
  EXPECT_TRUE(LineChartModel().curve(600, 100).empty());
}

TEST(LineChartModelTest, TheHoverLineStaysOnThePlotAndPicksAPoint) {
  LineChartModel chart;
  for (int i = 0; i <= 50; ++i) chart.setPoint(i, i, u"", u"");
  // Before countPoints the plot has no width.
  chart.hoverAt(300);
  EXPECT_EQ(chart.hoverX, 70);
  chart.countPoints();
  EXPECT_EQ(chart.plotWidth, 500);
  struct Case {
    int x;
    int hoverX;
    int index;
  } cases[] = {{10, 70, 0}, {70, 70, 0}, {80, 80, 1}, {320, 320, 25}, {569, 569, 49}, {700, 570, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    chart.hoverAt(c.x);
    EXPECT_EQ(chart.hoverX, c.hoverX);
    ASSERT_TRUE(chart.hoverIndex(585).has_value());  // 500 pixels for 50 steps
    EXPECT_EQ(*chart.hoverIndex(585), c.index);
    EXPECT_TRUE(chart.showsHoverInfo(585));
  }
  // Without points there is no hovered point and no marker.
  LineChartModel empty;
  empty.countPoints();
  EXPECT_EQ(empty.plotWidth, 0);
  empty.hoverAt(300);
  EXPECT_EQ(empty.hoverX, 70);
  EXPECT_FALSE(empty.hoverIndex(585).has_value());
  EXPECT_FALSE(empty.showsHoverInfo(585));
}

}  // namespace
}  // namespace fintrel
