// Totals beyond every integer type, and values that are no numbers at all, through the geometry
// of every chart: each must come out drawable, with the largest bar it can draw. Run under the
// sanitizers, an out-of-range conversion fails the run.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/calendar/ChartPixels.h"
#include "core/calendar/CircleChartModel.h"
#include "core/calendar/DailyChartGeometry.h"
#include "core/calendar/LineChartModel.h"

namespace fintrel {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDenormal = std::numeric_limits<double>::denorm_min();

// A day total of many amounts that each fit an int while their sum does not.
double sumOfIntAmounts() {
  double total = 0;
  for (int i = 0; i < 40; ++i) total += INT_MAX;
  return total;
}

struct Totals {
  const char* name;
  std::vector<double> days;
};

const std::vector<Totals>& extremeTotals() {
  static const std::vector<Totals> cases = {
      {"3e9", {3e9}},
      {"-3e9", {-3e9}},
      {"1e300", {1e300}},
      {"-1e300", {-1e300}},
      {"largest double", {kMax}},
      {"smallest double", {-kMax}},
      {"both largest", {kMax, -kMax}},
      {"sum of int amounts", {sumOfIntAmounts(), 1000}},
      {"infinity beside 500", {kInf, 500}},
      {"minus infinity beside 500", {-kInf, 500}},
      {"NaN beside 500", {kNaN, 500}},
      {"a denormal", {kDenormal}},
  };
  return cases;
}

TEST(ExtremeAmountsChartTest, PixelsAreClampedBeforeTheyBecomeIntegers) {
  struct Case {
    double pixels;
    int expected;
  } cases[] = {{3e9, 150}, {-3e9, -150}, {kInf, 150}, {-kInf, -150}, {kNaN, 0}, {149.9, 149}, {-0.7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixels);
    EXPECT_EQ(pixelsWithin(c.pixels, -150, 150), c.expected);
  }
  EXPECT_EQ(pixelsWithin(kNaN, 10, 20), 10);
  EXPECT_EQ(drawableAmount(kInf), 0);
  EXPECT_EQ(drawableAmount(kNaN), 0);
  EXPECT_EQ(drawableAmount(-kMax), -kMax);
}

TEST(ExtremeAmountsChartTest, TheBarChartDrawsTheLargestBarItCan) {
  for (const Totals& totals : extremeTotals()) {
    SCOPED_TRACE(totals.name);
    std::array<double, kChartBarCount> values{};
    for (size_t i = 0; i < totals.days.size(); ++i) values[i] = totals.days[i];
    const DailyChartGeometry chart = dailyChartGeometry(values, 1);

    EXPECT_TRUE(std::isfinite(chart.maxValue) && std::isfinite(chart.minValue));
    EXPECT_TRUE(std::isfinite(chart.scale));
    EXPECT_GE(chart.base, kChartPlotTop);
    EXPECT_LE(chart.base, kChartPlotBottom);
    for (const ChartLine& line : {chart.maxLine, chart.minLine}) EXPECT_TRUE(std::isfinite(line.y));
    for (const ChartLine& line : chart.intermediateLines) EXPECT_TRUE(std::isfinite(line.y) && std::isfinite(line.value));
    for (const ChartBar& bar : chart.bars) {
      EXPECT_GE(bar.height, 0);
      EXPECT_LE(bar.height, kChartPlotHeight);
    }
    // A total that is no number draws nothing.
    for (size_t i = 0; i < totals.days.size(); ++i)
      if (!std::isfinite(totals.days[i])) EXPECT_EQ(chart.bars[i].height, 0);
  }

  // One huge total alone fills the plot; two opposite ones share it.
  std::array<double, kChartBarCount> alone{};
  alone[0] = 3e9;
  EXPECT_EQ(dailyChartGeometry(alone, 0).bars[0].height, kChartPlotHeight);
  alone[0] = -1e300;
  EXPECT_EQ(dailyChartGeometry(alone, 0).bars[0].height, kChartPlotHeight);
  std::array<double, kChartBarCount> both{};
  both[0] = kMax;
  both[1] = -kMax;
  const DailyChartGeometry shared = dailyChartGeometry(both, 0);
  EXPECT_EQ(shared.bars[0].height, kChartPlotHeight / 2);
  EXPECT_EQ(shared.bars[1].height, kChartPlotHeight / 2);
}

TEST(ExtremeAmountsChartTest, PieSlicesOfHugeAmountsStillShareTheCircle) {
  for (const Totals& totals : extremeTotals()) {
    SCOPED_TRACE(totals.name);
    CircleChartModel chart;
    int id = 0;
    // Slice amounts are sums of positive amounts.
    for (double amount : totals.days) chart.addSlice(++id, std::fabs(amount), u"", 0, true);
    const PieDrawing pie = chart.drawing(true);
    double swept = 0;
    for (const PieSector& sector : pie.sectors) {
      EXPECT_TRUE(std::isfinite(sector.start) && std::isfinite(sector.sweep));
      swept += sector.sweep;
    }
    if (!pie.emptyDisk) EXPECT_NEAR(swept, 360, 1e-9);
  }

  CircleChartModel chart;
  chart.addSlice(1, kMax, u"", 0, true);
  chart.addSlice(2, kMax, u"", 0, true);
  chart.addSlice(3, kInf, u"", 0, true);  // no share to draw
  ASSERT_EQ(chart.drawing(true).sectors.size(), 2u);
  EXPECT_DOUBLE_EQ(chart.drawing(true).sectors[1].start, 180);
  EXPECT_DOUBLE_EQ(chart.drawing(true).sectors[1].sweep, 180);
}

TEST(ExtremeAmountsChartTest, TheLineChartKeepsItsCurveAndMarkerOnThePlot) {
  constexpr int kMidY = 100;
  for (const Totals& totals : extremeTotals()) {
    SCOPED_TRACE(totals.name);
    LineChartModel chart;
    double largest = 0;
    for (size_t i = 0; i < totals.days.size(); ++i) {
      chart.setPoint(static_cast<int>(i), totals.days[i], u"", u"");
      if (std::isfinite(totals.days[i])) largest = std::max(largest, std::fabs(totals.days[i]));
    }
    chart.setPoint(static_cast<int>(totals.days.size()), 0, u"", u"");  // at least two points
    // As the statistics set it: a scale past the largest double is held there.
    chart.scale = std::min(70 / (largest > 0 ? largest : 10), kMax);
    chart.countPoints();
    for (const LineChartPoint& point : chart.curve(585, kMidY)) {
      EXPECT_TRUE(std::isfinite(point.y));
      EXPECT_GE(point.y, kMidY - 70);
      EXPECT_LE(point.y, kMidY + 70);
    }
    for (const LineChartValueLabel& label : chart.valueLabels()) EXPECT_TRUE(std::isfinite(label.value));
    for (int x : {70, 300, 570, INT_MAX}) {
      chart.hoverAt(x);
      EXPECT_TRUE(std::isfinite(chart.markerTop(585, kMidY)));
    }
  }
  // A scale that the owner got wrong still gives a drawable curve.
  LineChartModel wrong;
  wrong.setPoint(0, kMax, u"", u"");
  wrong.setPoint(1, -kMax, u"", u"");
  wrong.scale = kMax;
  for (const LineChartPoint& point : wrong.curve(585, kMidY)) EXPECT_LE(std::fabs(point.y - kMidY), kLargestPixelOffset);
  wrong.hoverX = INT_MAX;
  EXPECT_EQ(wrong.hoverIndex(585), 1);
}

}  // namespace
}  // namespace fintrel
