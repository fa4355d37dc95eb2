#include "core/calendar/LineChartModel.h"

#include <algorithm>
#include <cmath>

namespace fintrel {

namespace {

constexpr int kRightMargin = 85;

}  // namespace

void LineChartModel::setPoint(int position, double value, const std::u16string& dateLabel,
                              const std::u16string& amountLabel) {
  if (position < 0 || position >= kLineChartPositions) return;
  const auto index = static_cast<size_t>(position);
  values_[index] = value;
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

std::array<LineChartValueLabel, 7> LineChartModel::valueLabels() const {
  const double m = count_ > 0 && extremeIndex >= 0 && extremeIndex < count_
                       ? std::fabs(values_[static_cast<size_t>(extremeIndex)])
                       : 0.0;
  return {{{m, -70, -83, true},
           {2 * m / 3, -46, -59, true},
           {m / 3, -23, -36, true},
           {0, 0, -12, false},
           {-m / 3, 23, 10, true},
           {-2 * m / 3, 46, 34, true},
           {-m, 70, 57, true}}};
}

std::vector<LineChartPoint> LineChartModel::curve(int width, int midY) const {
  std::vector<LineChartPoint> points;
  if (count_ < 2) return points;
  const int last = count_ - 1;
  const double span = width - kRightMargin;
  for (int i = 0; i <= last; ++i) {
    const double x = kLineChartLeft + i * span / last;
    const double y = midY - std::trunc(values_[static_cast<size_t>(i)] * scale);
    points.push_back({x, y});
  }
  return points;
}

std::optional<int> LineChartModel::hoverIndex(int width) const {
  if (count_ == 0) return std::nullopt;
  const int last = count_ - 1;
  if (last <= 0) return 0;
  const double step = static_cast<double>(width - kRightMargin) / last;
  if (step <= 0) return 0;
  const int k = static_cast<int>(std::trunc((hoverX - kLineChartLeft) / step));
  return std::clamp(k, 0, last);
}

bool LineChartModel::showsHoverInfo(int width) const {
  const int offset = hoverX - kLineChartLeft;
  return offset >= 0 && offset <= kLineChartPlotWidth && hoverIndex(width).has_value();
}

}  // namespace fintrel
