#pragma once
// Draws a report chart's fills and lines into pixels without a window system; texts are left
// out. The reports use it where no window is at hand (tests, benchmarks).

#include <cstdint>
#include <vector>

#include "core/reports/IReportChartRenderer.h"

namespace fintrel {

class RasterChartRenderer : public IReportChartRenderer {
 public:
  std::optional<RichTextPicture> renderChart(const ReportChart& chart) override;

  // The canvas as ARGB pixels, row by row from the top.
  static std::vector<uint32_t> rasterize(const ReportChart& chart);
};

}  // namespace fintrel
