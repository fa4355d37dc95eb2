#pragma once
// The charts of the category reports: the pie of the income and expenses report and the bar
// chart of the spending by category report.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/reports/ReportChart.h"

namespace fintrel {

inline constexpr uint32_t kPieIncomeColor = 0xFFB4C864;
inline constexpr uint32_t kPieExpenseColor = 0xFFDC5A50;
inline constexpr uint32_t kPieEmptyColor = 0xFFDCDCDC;

// A green disc with a red slice from twelve o'clock for the expense's share of income plus
// expense; grey without income and expense, all red without income.
ReportChart incomeExpensePie(double income, double expense);

// One bar per amount standing on the axis, scaled to the largest amount (flat when that is 0),
// four dashed grid lines with their labels and the axis' 0; bar numbers only below 31 bars.
ReportChart spendingBarChart(const std::vector<double>& amounts, double largest,
                             const std::array<uint32_t, 24>& colorRamp,
                             const std::function<std::u16string(double)>& label);

}  // namespace fintrel
