/*
 * Stores the chart's daily values and turns them into label rows, curve points and a hover
 * position. Points are set first, then countPoints opens the plot width that hoverAt uses as its
 * limit; before that the hover line stays at the left edge. The curve and the marker share the
 * public scale, which is set from outside.
 */
#include "core/calendar/LineChartModel.h"

#include <algorithm>
#include <cmath>

#include "core/calendar/ChartPixels.h"

namespace fintrel {

namespace {

constexpr int kRightMargin = 85;

}  // namespace

// Positions outside the range are ignored. Setting position 4 first makes the count 5, and the
// skipped positions then count as points with value 0 and empty labels.
void LineChartModel::setPoint(int position, double value, const std::u16string& dateLabel,
                              const std::u16string& amountLabel) {
  if (position < 0 || position >= kLineChartPositions) return;
  const auto index = static_cast<size_t>(position);
  values_[index] = drawableAmount(value);
  dateLabels_[index] = dateLabel;
  amountLabels_[index] = amountLabel;
  count_ = std::max(count_, position + 1);
}

void LineChartModel::countPoints() {
  if (count_ > 0) plotWidth = kLineChartPlotWidth;
}

void LineChartModel::hoverAt(int x) {
  hoverX = x < kLineChartLeft ? kLineChartLeft : std::min(x, kLineChartLeft + plotWidth);
}

// An extreme of -900 gives rows from 900 through 600, 300 and 0 down to -900. The pixel offsets
// are fixed and ignore scale, so the rows match the curve only when scale maps the extreme to 70
// pixels.
std::array<LineChartValueLabel, 7> LineChartModel::valueLabels() const {
  const double m = count_ > 0 && extremeIndex >= 0 && extremeIndex < count_
                       ? std::fabs(values_[static_cast<size_t>(extremeIndex)])
                       : 0.0;
  // Two thirds taken as m / 3 x 2: 2 x m overflows for the largest totals.
  return {{{m, -70, -83, true},
           {m / 3 * 2, -46, -59, true},
           {m / 3, -23, -36, true},
           {0, 0, -12, false},
           {-m / 3, 23, 10, true},
           {-(m / 3 * 2), 46, 34, true},
           {-m, 70, 57, true}}};
}

std::vector<LineChartPoint> LineChartModel::curve(int width, int midY) const {
  std::vector<LineChartPoint> points;
  // A single point would make last 0 and divide by zero below.
  if (count_ < 2) return points;
  const int last = count_ - 1;
  const double span = width - kRightMargin;
  for (int i = 0; i <= last; ++i) {
    const double x = kLineChartLeft + i * span / last;
    const double y = midY - pixelsWithin(values_[static_cast<size_t>(i)] * scale, -kLargestPixelOffset, kLargestPixelOffset);
    points.push_back({x, y});
  }
  return points;
}

std::optional<int> LineChartModel::hoverIndex(int width) const {
  if (count_ == 0) return std::nullopt;
  const int last = count_ - 1;
  if (last <= 0) return 0;
  // This is the same spacing the curve uses: at width 585 with 11 points a step is 50 pixels, so a
  // hover line at 170 picks point 2. A control no wider than the margins falls back to the first
  // point.
  const double step = static_cast<double>(width - kRightMargin) / last;
  if (step <= 0) return 0;
  return pixelsWithin((hoverX - kLineChartLeft) / step, 0, last);
}

double LineChartModel::markerTop(int width, int midY) const {
  const std::optional<int> k = hoverIndex(width);
  const double value = k ? values_[static_cast<size_t>(*k)] : 0.0;
  return midY - pixelsWithin(value * scale + 3, -kLargestPixelOffset, kLargestPixelOffset);
}

bool LineChartModel::showsHoverInfo(int width) const {
  const int offset = hoverX - kLineChartLeft;
  return offset >= 0 && offset <= kLineChartPlotWidth && hoverIndex(width).has_value();
}

}  // namespace fintrel
