#include "core/calendar/DailyChartGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace fintrel {
namespace {

std::array<double, kChartBarCount> monthWith(double maxValue, double minValue) {
  std::array<double, kChartBarCount> values{};
  values[2] = maxValue;
  values[9] = minValue;
  return values;
}

TEST(DailyChartGeometryTest, ThePlotIsSharedByTheExtremes) {
  struct Case {
    double maxValue;
    double minValue;
    int positive;
    int negative;
    int unit;
    int base;
    double scale;
    std::vector<double> intermediates;  // values, positive lines first
  } cases[] = {
      {3000, -1000, 3, 1, 38, 164, 0.0375, {1000, 2000}},
      {2500, -1000, 2, 1, 50, 150, 150.0 / 3500, {1250}},
      {1000, -0.5, 1000, 1, 1, 200, 0.15, {333, 666}},
      {0, 0, 1, 1, 75, 200, 150, {}},
      {0, -600, 1, 600, 1, 50, 0.25, {-200, -400}},
      {800, 0, 800, 1, 1, 200, 150.0 / 800, {266, 532}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxValue << " / " << c.minValue);
    const DailyChartGeometry chart = dailyChartGeometry(monthWith(c.maxValue, c.minValue), 0);
    EXPECT_EQ(chart.shares.positive, c.positive);
    EXPECT_EQ(chart.shares.negative, c.negative);
    EXPECT_EQ(chart.unit, c.unit);
    EXPECT_EQ(chart.base, c.base);
    EXPECT_DOUBLE_EQ(chart.scale, c.scale);
    EXPECT_DOUBLE_EQ(chart.maxLine.y, c.base - c.scale * c.maxValue);
    EXPECT_DOUBLE_EQ(chart.minLine.y, c.base - c.scale * c.minValue);
    ASSERT_EQ(chart.intermediateLines.size(), c.intermediates.size());
    for (size_t i = 0; i < c.intermediates.size(); ++i) {
      EXPECT_DOUBLE_EQ(chart.intermediateLines[i].value, c.intermediates[i]);
      EXPECT_DOUBLE_EQ(chart.intermediateLines[i].y, c.base - c.intermediates[i] * c.scale);
    }
  }
}

TEST(DailyChartGeometryTest, PositiveShareRoundsUpOnlyPastOneHalf) {
  struct Case {
    double ratio;
    int share;
  } cases[] = {{2.3, 3}, {2.5, 2}, {2.7, 2}, {3.0, 3}, {1.2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    EXPECT_EQ(chartShares(c.ratio * 1000, -1000).positive, c.share);
  }
}

TEST(DailyChartGeometryTest, BarsHangFromTheZeroLineAndTheSelectedDayStandsOut) {
  std::array<double, kChartBarCount> values{};
  values[0] = 3000;
  values[16] = -1000;
  values[20] = 1000;
  const DailyChartGeometry chart = dailyChartGeometry(values, 17);
  const ChartBar& first = chart.bars[0];
  EXPECT_EQ(first.x, 10);
  EXPECT_EQ(first.height, 112);  // 3000 x 0.0375 = 112.5, truncated
  EXPECT_EQ(first.top, 164 - 112);
  EXPECT_FALSE(first.negative);
  EXPECT_FALSE(first.selected);
  const ChartBar& seventeenth = chart.bars[16];
  EXPECT_EQ(seventeenth.x, 10 + 4 * 16);
  EXPECT_EQ(seventeenth.top, 164);
  EXPECT_EQ(seventeenth.height, 37);
  EXPECT_TRUE(seventeenth.negative);
  EXPECT_TRUE(seventeenth.selected);
  EXPECT_EQ(chart.bars[30].height, 0);
  EXPECT_EQ(chart.bars[30].x, 130);
  // A selected day the month does not reach highlights nothing.
  for (const ChartBar& bar : dailyChartGeometry(values, 32).bars) EXPECT_FALSE(bar.selected);

  // Only positive totals: the highest bar reaches the top of the plot.
  std::array<double, kChartBarCount> positive{};
  positive[3] = 400;
  positive[4] = 100;
  const DailyChartGeometry up = dailyChartGeometry(positive, 1);
  EXPECT_EQ(up.base, 200);
  EXPECT_EQ(up.bars[3].top, 50);
  EXPECT_EQ(up.bars[3].height, 150);
}

TEST(DailyChartGeometryTest, LabelsOfNearbyLinesKeepApartInTheirOrder) {
  struct Case {
    const char* name;
    double maxValue, minValue;
    double labelHeight;
    int rise;
    std::vector<double> values;  // from the top down
    std::vector<double> tops;
  } cases[] = {
      // The smallest value's line lies 8 pixels under the zero line: its label goes below the
      // zero line's, which moves up to make room above the pane's bottom.
      {"-65", 1158, -65, 16, 11, {1158, 772, 386, 0, -65}, {47, 94.3, 141.7, 188, 204}},
      {"a large font", 1158, -65, 25, 19, {1158, 772, 386, 0, -65}, {39, 86.3, 133.7, 170, 195}},
      // Far apart, every label stands 11 pixels above its line.
      {"apart", 3000, -1000, 16, 11, {3000, 2000, 1000, 0, -1000}, {40.5, 78, 115.5, 153, 190.5}},
      // Lines that say the same get one label.
      {"all zero", 0, 0, 16, 11, {0}, {189}},
      // No room for all five: the line between the extremes nearest the top loses its label.
      {"crowded", 1158, -65, 40, 11, {1158, 386, 0, -65}, {47, 100, 140, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DailyChartGeometry chart = dailyChartGeometry(monthWith(c.maxValue, c.minValue), 0);
    const std::vector<ChartLabel> labels = chartLabels(chart, c.labelHeight, c.rise, 220);
    ASSERT_EQ(labels.size(), c.values.size());
    for (size_t i = 0; i < labels.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_DOUBLE_EQ(std::trunc(labels[i].value), c.values[i]);
      EXPECT_NEAR(labels[i].top, c.tops[i], 0.1);
      EXPECT_EQ(labels[i].zeroLine, c.values[i] == 0);
      if (i > 0) EXPECT_GE(labels[i].top, labels[i - 1].top + c.labelHeight);
      EXPECT_GE(labels[i].top, kChartTitleHeight);
      EXPECT_LE(labels[i].top + c.labelHeight, 220);
    }
  }
  // A short pane keeps the labels beside their lines: the chart is cut, not squeezed.
  const DailyChartGeometry chart = dailyChartGeometry(monthWith(3000, -1000), 0);
  EXPECT_NEAR(chartLabels(chart, 16, 11, 100).back().top, 190.5, 0.1);
}

TEST(DailyChartGeometryTest, LabelsRiseMoreForATallerFont) {
  EXPECT_EQ(chartLabelRise(-13), 11);
  EXPECT_EQ(chartLabelRise(-8), 11);
  EXPECT_EQ(chartLabelRise(-21), 19);
}

}  // namespace
}  // namespace fintrel
