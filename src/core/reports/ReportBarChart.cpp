/*
 * Lays out a bar chart with positive and negative values as a list of shapes. It first finds the
 * value range, then places the zero line in it, and finally adds background, axes, grid, labels
 * and bars in that order, since later shapes are drawn over earlier ones. All heights go through
 * scaled, so bars and zero line share one scale.
 */
#include "core/reports/ReportBarChart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fintrel {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kGrid = 0xFF969696u;
constexpr int kLeft = 70;
constexpr int kRight = 630;
constexpr int kTop = 20;
constexpr int kAxis = 370;
constexpr int kHeight = 350;  // pixels for the whole range
constexpr int kBarsLeft = 72;
constexpr int kBarsWidth = 560;

// value * 350 / range cut towards zero; 0 for an empty range instead of a division by zero.
int scaled(double value, double range) {
  if (!(range > 0.0)) return 0;
  // The clamp comes before the cast, so the result fits an int and no bar is longer than the plot.
  const double pixels = std::trunc(value * kHeight / range);
  return static_cast<int>(std::clamp(pixels, -1.0 * kHeight, 1.0 * kHeight));
}

}  // namespace

ReportChart reportBarChart(const std::vector<double>& values, uint32_t background,
                           const std::array<uint32_t, 24>& colorRamp,
                           const std::function<std::u16string(double)>& label) {
  // Both limits start at 0, so zero always lies within the range. Values that are not finite are
  // ignored here and get a flat bar below.
  double max = 0.0;
  double min = 0.0;
  for (double value : values) {
    if (!std::isfinite(value)) continue;
    max = std::max(max, value);
    min = std::min(min, value);
  }
  const double range = max - min;
  // Height of the zero line above the axis. Values from -400 to 1000 give a range of 1400 and 400
  // * 350 / 1400 = 100, so the line stands at y 270.
  const int zero = scaled(std::fabs(min), range);

  ReportChart chart;
  auto& shapes = chart.shapes;
  shapes.emplace_back(ChartFill{{0, 0, 650, 400}, background});
  shapes.emplace_back(ChartLine{kLeft, kTop, kLeft, kAxis, kBlack, ChartPenStyle::Solid});
  shapes.emplace_back(ChartLine{kLeft, kAxis, kRight, kAxis, kBlack, ChartPenStyle::Solid});
  for (int y : {kTop, kAxis - zero, 270, 170, 70})
    shapes.emplace_back(ChartLine{kLeft, y, kRight, y, kGrid, ChartPenStyle::Dashed});

  // Each label box is 20 high and starts 10 above its line, which centres the text on it. The line
  // at y 70 is 300 pixels above the axis, hence 300 / 350 of the range.
  const std::pair<double, int> labels[] = {{0.0, kAxis - zero - 10},
                                           {max, 10},
                                           {min + range * 300 / kHeight, 60},
                                           {min + range * 200 / kHeight, 160},
                                           {min + range * 100 / kHeight, 260},
                                           {min, 360}};
  for (const auto& [value, top] : labels)
    shapes.emplace_back(ChartText{label(value), {1, top, 65, 20}, ChartTextAlign::Far, kBlack});

  if (values.empty()) return chart;
  const int slot = kBarsWidth / static_cast<int>(values.size());
  for (std::size_t j = 0; j < values.size(); ++j) {
    const int h = std::isfinite(values[j]) ? scaled(values[j], range) : 0;
    const int x = kBarsLeft + static_cast<int>(j) * slot;
    // A positive bar ends at the zero line, a negative one begins there. With the zero line at
    // 270, the value 1000 is 250 high and starts at y 20; -400 starts at 270 and hangs 100 down.
    const int top = h > 0 ? kAxis - zero - h : kAxis - zero;
    shapes.emplace_back(ChartFill{{x, top, std::max(slot - 2, 0), std::abs(h)}, colorRamp[j % colorRamp.size()]});
    const std::string number = std::to_string(j + 1);
    shapes.emplace_back(ChartText{std::u16string(number.begin(), number.end()), {x, kAxis, slot, 20},
                                  ChartTextAlign::Center, kBlack});
  }
  return chart;
}

}  // namespace fintrel
