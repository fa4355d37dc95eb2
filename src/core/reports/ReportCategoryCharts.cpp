/*
 * Builds the shape lists for two category charts, a pie of income against expense and a bar chart
 * of spending. Both start with a background fill and rely on the drawing order to cover what lies
 * below. Amounts are turned into angles or pixel heights and limited to the drawable range before
 * they enter a shape, so odd input gives a flat or empty result.
 */
#include "core/reports/ReportCategoryCharts.h"

#include <algorithm>
#include <cmath>

namespace fintrel {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kGrid = 0xFF969696u;
constexpr int kLeft = 70;
constexpr int kRight = 630;
constexpr int kTop = 20;
constexpr int kAxis = 370;
constexpr int kHeight = 350;
constexpr int kBarsLeft = 72;
constexpr int kBarsWidth = 560;
constexpr std::size_t kMostNumberedBars = 30;

}  // namespace

ReportChart incomeExpensePie(double income, double expense) {
  ReportChart chart;
  chart.shapes.emplace_back(ChartFill{{0, 0, 650, 400}, ReportChart::kCanvasColor});
  const double sum = income + expense;
  // The expense's share of the circle: income 300 and expense 100 give 100 * 360 / 400 = 90
  // degrees. A sum of 0 would divide by zero and gives no slice.
  float angle = sum != 0.0 ? static_cast<float>(expense * 360.0 / sum) : 0.0f;
  if (!std::isfinite(angle)) angle = 0.0f;
  angle = std::clamp(angle, 0.0f, 360.0f);
  const Gdiplus::Rect circle{150, 25, 350, 350};
  // This disc alone is seen when there is no slice: green with income, grey without.
  chart.shapes.emplace_back(ChartPie{circle, 0.0f, 360.0f, income != 0.0 ? kPieIncomeColor : kPieEmptyColor});
  if (angle != 0.0f) {
    chart.shapes.emplace_back(ChartPie{circle, 0.0f, 360.0f, kPieIncomeColor});
    // Starts at 270, twelve o'clock when counting clockwise from three. Without income the sweep
    // is 360 and red covers the whole disc.
    chart.shapes.emplace_back(ChartPie{circle, 270.0f, angle, kPieExpenseColor});
  }
  return chart;
}

ReportChart spendingBarChart(const std::vector<double>& amounts, double largest,
                             const std::array<uint32_t, 24>& colorRamp,
                             const std::function<std::u16string(double)>& label) {
  ReportChart chart;
  auto& shapes = chart.shapes;
  shapes.emplace_back(ChartFill{{0, 0, 650, 400}, ReportChart::kCanvasColor});
  shapes.emplace_back(ChartLine{kLeft, kTop, kLeft, kAxis, kBlack, ChartPenStyle::Solid});
  shapes.emplace_back(ChartLine{kLeft, kAxis, kRight, kAxis, kBlack, ChartPenStyle::Solid});
  // The grid stands at 20, 107.5, 195 and 282.5: a line of pixels whose centres lie there.
  const int grid[] = {kTop, 107, 195, 282};
  for (int y : grid) shapes.emplace_back(ChartLine{kLeft, y, kRight, y, kGrid, ChartPenStyle::Dashed});
  // A largest amount that is negative or not finite counts as 0, which makes every label 0 and
  // every bar flat.
  const double top = std::isfinite(largest) && largest > 0.0 ? largest : 0.0;
  const std::pair<double, int> labels[] = {
      {top, 10}, {top * 0.75, 97}, {top * 0.5, 185}, {top * 0.25, 272}, {0.0, 360}};
  for (const auto& [value, labelTop] : labels)
    shapes.emplace_back(ChartText{label(value), {1, labelTop, 65, 20}, ChartTextAlign::Far, kBlack});

  if (amounts.empty()) return chart;
  // The size is compared before the cast to int, and more bars than pixels give a slot of 0. With
  // 30 bars a slot is 560 / 30 = 18 pixels wide, 16 of them bar.
  const int slot = amounts.size() > kBarsWidth ? 0 : kBarsWidth / static_cast<int>(amounts.size());
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    // Nothing to scale by when the largest amount is 0: every bar is flat.
    const double pixels = top > 0.0 && std::isfinite(amounts[i]) ? std::trunc(amounts[i] * kHeight / top) : 0.0;
    // Negative amounts are cut to 0, as bars only stand on the axis. With a largest amount of 200,
    // 50 gives 87.5, cut to 87, so the bar starts at y 283.
    const int h = static_cast<int>(std::clamp(pixels, 0.0, 1.0 * kHeight));
    const int x = kBarsLeft + static_cast<int>(i) * slot;
    shapes.emplace_back(ChartFill{{x, kAxis - h, std::max(slot - 2, 0), h}, colorRamp[i % colorRamp.size()]});
    if (amounts.size() <= kMostNumberedBars) {
      const std::string number = std::to_string(i + 1);
      shapes.emplace_back(ChartText{std::u16string(number.begin(), number.end()), {x, kAxis, slot, 20},
                                    ChartTextAlign::Center, kBlack});
    }
  }
  return chart;
}

}  // namespace fintrel
