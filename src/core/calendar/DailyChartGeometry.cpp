#include "core/calendar/DailyChartGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/calendar/ChartPixels.h"

namespace fintrel {

namespace {

// Any share from the plot's height on gives a unit of one pixel and a zero line at the plot's
// edge, so capping the shares changes nothing drawn; it keeps their sum an int.
constexpr int kLargestShare = 1 << 20;

}  // namespace

ChartShares chartShares(double maxValue, double minValue) {
  const double m = maxValue == 0 ? 1.0 : maxValue;
  const double t = std::max(1.0, std::fabs(std::trunc(minValue)));
  ChartShares shares;
  if (m > t) {
    const double v = m / t;
    shares.positive = std::min(kLargestShare, pixelsWithin(v, 0, kLargestShare) + (std::ceil(v) - v > 0.5 ? 1 : 0));
    shares.negative = 1;
  } else {
    shares.positive = 1;
    shares.negative = pixelsWithin(t / m, 0, kLargestShare);
  }
  return shares;
}

namespace {

// Lines between zero and the extreme: none for a share of 1, else (share, at most 3) - 1 lines.
void addIntermediateLines(DailyChartGeometry& chart, int share, double extreme) {
  const int n = std::min(3, share);
  if (n < 1) return;
  const double step = std::trunc(extreme / n);
  for (int i = 1; i < n; ++i) {
    const double value = i * step;
    chart.intermediateLines.push_back({chart.base - value * chart.scale, value});
  }
}

}  // namespace

DailyChartGeometry dailyChartGeometry(const std::array<double, kChartBarCount>& values, int selectedDay) {
  DailyChartGeometry chart;
  std::array<double, kChartBarCount> drawn{};
  for (size_t i = 0; i < drawn.size(); ++i) {
    drawn[i] = drawableAmount(values[i]);
    chart.maxValue = std::max(chart.maxValue, drawn[i]);
    chart.minValue = std::min(chart.minValue, drawn[i]);
  }
  chart.shares = chartShares(chart.maxValue, chart.minValue);
  const double low = std::fabs(std::trunc(chart.minValue));
  double range = low + chart.maxValue;
  if (range == 0) range = 1;
  chart.unit = static_cast<int>(std::ceil(static_cast<double>(kChartPlotHeight) /
                                          (chart.shares.positive + chart.shares.negative)));
  // Extremes near the largest double overflow their range: halved, both sides still fit.
  chart.scale = std::isfinite(range) ? kChartPlotHeight / range : (kChartPlotHeight / 2.0) / (low / 2 + chart.maxValue / 2);
  // A range of a few denormals would need more pixels per unit than a double holds.
  if (!std::isfinite(chart.scale)) chart.scale = std::numeric_limits<double>::max();

  chart.base = static_cast<int>(std::trunc(static_cast<double>(chart.unit) * chart.shares.positive)) + kChartPlotTop;
  if (chart.maxValue == 0) chart.base = kChartPlotTop;
  if (chart.minValue == 0)
    chart.base = kChartPlotBottom;
  else
    chart.base = std::clamp(chart.base, kChartPlotTop, kChartPlotBottom);

  chart.maxLine = {chart.base - chart.scale * chart.maxValue, chart.maxValue};
  chart.minLine = {chart.base - chart.scale * chart.minValue, chart.minValue};
  addIntermediateLines(chart, chart.shares.positive, chart.maxValue);
  addIntermediateLines(chart, chart.shares.negative, chart.minValue);

  for (int i = 0; i < kChartBarCount; ++i) {
    const double value = drawn[static_cast<size_t>(i)];
    const int h = pixelsWithin(value * chart.scale, -kChartPlotHeight, kChartPlotHeight);
    ChartBar& bar = chart.bars[static_cast<size_t>(i)];
    bar.x = 10 + 4 * i;
    bar.negative = value < 0;
    bar.selected = i + 1 == selectedDay;
    if (h > 0) {
      bar.top = chart.base - h;
      bar.height = h;
    } else {
      bar.top = chart.base;
      bar.height = -h;
    }
  }
  return chart;
}

int chartLabelRise(int fontHeight) { return std::max(11, std::abs(fontHeight) - 2); }

std::vector<ChartLabel> chartLabels(const DailyChartGeometry& chart, double labelHeight, int rise, int paneHeight) {
  // By rank: the zero line, the extremes, the lines between.
  std::vector<ChartLabel> ranked{{static_cast<double>(chart.base), 0.0, 0.0, true},
                                 {chart.minLine.y, chart.minLine.value},
                                 {chart.maxLine.y, chart.maxLine.value}};
  for (const ChartLine& line : chart.intermediateLines) ranked.push_back({line.y, line.value});
  std::vector<ChartLabel> kept;
  for (const ChartLabel& label : ranked) {
    const bool labelled = std::any_of(kept.begin(), kept.end(),
                                      [&](const ChartLabel& other) { return std::fabs(other.lineY - label.lineY) < 0.5; });
    if (!labelled) kept.push_back(label);
  }
  const double bottom = std::max(paneHeight, kChartPlotBottom + 20);
  for (; !kept.empty(); kept.pop_back()) {
    std::vector<ChartLabel> placed = kept;
    std::stable_sort(placed.begin(), placed.end(),
                     [](const ChartLabel& a, const ChartLabel& b) { return a.lineY < b.lineY; });
    // Down from the title strip, each label below the one above it; then up from the bottom.
    double floor = kChartTitleHeight;
    for (ChartLabel& label : placed) {
      label.top = std::max(label.lineY - rise, floor);
      floor = label.top + labelHeight;
    }
    double ceiling = bottom;
    for (auto label = placed.rbegin(); label != placed.rend(); ++label) {
      label->top = std::min(label->top, ceiling - labelHeight);
      ceiling = label->top;
    }
    if (placed.front().top >= kChartTitleHeight) return placed;
  }
  return {};
}

}  // namespace fintrel
