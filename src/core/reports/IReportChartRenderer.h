#pragma once
// Where a report builder gets the pictures of its charts: the core describes a chart, the window
// side draws it and hands back a PNG picture.

#include <optional>

#include "core/reports/RichTextPicture.h"

namespace fintrel {

struct ReportChart;  // the description a chart's report builder makes

class IReportChartRenderer {
 public:
  virtual ~IReportChartRenderer() = default;
  // nullopt when the chart cannot be drawn; the report then goes on without it.
  virtual std::optional<RichTextPicture> renderChart(const ReportChart& chart) = 0;
};

}  // namespace fintrel
