#pragma once
// Draws a report chart with the toolkit's graphics context, texts included, into a PNG picture
// of the chart's pixel size.

#include "core/reports/IReportChartRenderer.h"

namespace fintrel::gui {

class WxReportChartRenderer : public IReportChartRenderer {
 public:
  std::optional<RichTextPicture> renderChart(const ReportChart& chart) override;
};

}  // namespace fintrel::gui
