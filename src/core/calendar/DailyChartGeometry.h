#pragma once
// The daily bar chart without a window: how the 150-pixel plot (y 50 to 200) is shared between
// the positive and the negative closing totals of a month, where the zero line, the dashed
// value lines and the 31 bars lie.

#include <array>
#include <vector>

namespace fintrel {

inline constexpr int kChartPlotTop = 50;
inline constexpr int kChartPlotBottom = 200;
inline constexpr int kChartPlotHeight = 150;
inline constexpr int kChartBarCount = 31;

struct ChartShares {
  int positive = 1;
  int negative = 1;
};

// The whole units of the plot given to values above and below zero, for the month's largest
// value (at least 0) and smallest value (at most 0).
ChartShares chartShares(double maxValue, double minValue);

struct ChartLine {
  double y = 0;
  double value = 0;
};

struct ChartBar {
  int x = 0;
  int top = 0;
  int height = 0;  // 0: nothing to fill
  bool negative = false;
  bool selected = false;
};

struct DailyChartGeometry {
  double maxValue = 0;
  double minValue = 0;
  ChartShares shares;
  int unit = 0;
  int base = 0;        // y of the zero line
  double scale = 0;    // pixels per money unit
  ChartLine maxLine;
  ChartLine minLine;
  std::vector<ChartLine> intermediateLines;  // positive ones first, then negative ones
  std::array<ChartBar, kChartBarCount> bars{};
};

// values[i] is the closing total of day i + 1 (0 after the month's last day); selectedDay is
// 1..31, any other number selects no bar.
DailyChartGeometry dailyChartGeometry(const std::array<double, kChartBarCount>& values, int selectedDay);

// The title strip above the plot; labels stay below it.
inline constexpr int kChartTitleHeight = 25;

// A label's top stands 11 pixels above its line, more when the character height of its font
// needs more.
int chartLabelRise(int fontHeight);

struct ChartLabel {
  double lineY = 0;
  double value = 0;
  double top = 0;         // where the label's text starts
  bool zeroLine = false;  // the zero line's label, written "0"
};

// The number labels of the value lines, none over another, from the top down. Each wants its top
// rise pixels above its line; labels too close are pushed apart, keeping their order, between the
// title strip and the larger of paneHeight and the chart's own 220 pixels. A line that already
// has a label gets no second one; when the labels cannot all fit, the lines between the extremes
// lose theirs first, then the largest value's, then the smallest value's; the zero line keeps its
// label.
std::vector<ChartLabel> chartLabels(const DailyChartGeometry& chart, double labelHeight, int rise, int paneHeight);

}  // namespace fintrel
