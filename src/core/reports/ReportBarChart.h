#pragma once
// The bar chart of the summary and accounts reports: one bar per reported month standing on or
// hanging from the zero line, five dashed grid lines, six scale labels and the month numbers.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/reports/ReportChart.h"

namespace fintrel {

// label writes a scale value (the reports write it as currency with 0 decimals). When every
// value is 0, or there is none, the zero line lies on the axis and every bar is flat.
ReportChart reportBarChart(const std::vector<double>& values, uint32_t background,
                           const std::array<uint32_t, 24>& colorRamp,
                           const std::function<std::u16string(double)>& label);

}  // namespace fintrel
