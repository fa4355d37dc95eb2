/*
 * Paints a chart's shapes into an ARGB pixel buffer in plain code and encodes the buffer as a PNG
 * picture. renderChart calls rasterize, which sends each shape in list order to the matching
 * Canvas method. Those methods work out which pixels the shape covers, clip them to the canvas and
 * pass them to plot, where later shapes cover or blend with earlier ones.
 */
#include "core/reports/RasterChartRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <type_traits>

#include "core/reports/ArgbBlend.h"
#include "core/reports/PngImage.h"
#include "core/reports/ReportChart.h"

namespace fintrel {

namespace {

class Canvas {
 public:
  Canvas(int32_t width, int32_t height)
      : width_(std::max(width, 0)), height_(std::max(height, 0)),
        pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), ReportChart::kCanvasColor) {}

  void fill(const ChartFill& shape) {
    // The edges are computed in 64 bits, since X + Width could overflow 32. Right and bottom are
    // exclusive: X 10 with width 5 fills columns 10 to 14.
    const int64_t left = std::max<int64_t>(shape.rect.X, 0);
    const int64_t top = std::max<int64_t>(shape.rect.Y, 0);
    const int64_t right = std::min<int64_t>(int64_t{shape.rect.X} + shape.rect.Width, width_);
    const int64_t bottom = std::min<int64_t>(int64_t{shape.rect.Y} + shape.rect.Height, height_);
    for (int64_t y = top; y < bottom; ++y)
      for (int64_t x = left; x < right; ++x) plot(static_cast<int32_t>(x), static_cast<int32_t>(y), shape.argb);
  }

  // Bresenham from end to end, both ends included.
  void line(const ChartLine& shape) {
    int64_t x = shape.x1;
    int64_t y = shape.y1;
    const int64_t dx = std::llabs(int64_t{shape.x2} - shape.x1);
    // dy is kept negative, so that error holds the balance of both axes. From (0,0) to (4,2) it
    // starts at 4 - 2 = 2 and the line visits (1,1), (2,1), (3,2) and (4,2).
    const int64_t dy = -std::llabs(int64_t{shape.y2} - shape.y1);
    const int sx = shape.x1 < shape.x2 ? 1 : -1;
    const int sy = shape.y1 < shape.y2 ? 1 : -1;
    int64_t error = dx + dy;
    for (int64_t step = 0;; ++step) {
      // Steps 0 to 2 are drawn and step 3 is left out, then the pattern repeats. Steps outside the
      // canvas count too, so clipping does not shift the dashes.
      if (shape.style == ChartPenStyle::Solid || step % kChartDashPeriod < kChartDashOn) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
          plot(static_cast<int32_t>(x), static_cast<int32_t>(y), shape.argb);
      }
      if (x == shape.x2 && y == shape.y2) break;
      // Both tests use this one value, taken before error changes; when both hold, the step is
      // diagonal.
      const int64_t twice = 2 * error;
      if (twice >= dy) error += dy, x += sx;
      if (twice <= dx) error += dx, y += sy;
    }
  }

  // Every pixel whose centre lies inside the ellipse and the slice's angles.
  void pie(const ChartPie& shape) {
    if (shape.rect.Width <= 0 || shape.rect.Height <= 0 || !(shape.sweepAngle > 0.0f)) return;
    const double rx = shape.rect.Width / 2.0;
    const double ry = shape.rect.Height / 2.0;
    const double cx = shape.rect.X + rx;
    const double cy = shape.rect.Y + ry;
    const int64_t left = std::max<int64_t>(shape.rect.X, 0);
    const int64_t top = std::max<int64_t>(shape.rect.Y, 0);
    const int64_t right = std::min<int64_t>(int64_t{shape.rect.X} + shape.rect.Width, width_);
    const int64_t bottom = std::min<int64_t>(int64_t{shape.rect.Y} + shape.rect.Height, height_);
    for (int64_t y = top; y < bottom; ++y) {
      for (int64_t x = left; x < right; ++x) {
        // Scaled by the radii, the ellipse becomes a unit circle. The 0.5 moves from the pixel's
        // corner to its centre.
        const double dx = (static_cast<double>(x) + 0.5 - cx) / rx;
        const double dy = (static_cast<double>(y) + 0.5 - cy) / ry;
        if (dx * dx + dy * dy > 1.0) continue;
        if (shape.sweepAngle < 360.0f) {
          // y grows downwards, so atan2 already runs clockwise.
          const double angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
          // atan2 gives -180 to 180, so 720 keeps the sum positive for a start of 270 before fmod.
          // A pixel straight up has angle -90: -90 - 270 + 720 = 360, which wraps to 0, the very
          // start of the slice.
          if (std::fmod(angle - shape.startAngle + 720.0, 360.0) > shape.sweepAngle) continue;
        }
        plot(static_cast<int32_t>(x), static_cast<int32_t>(y), shape.argb);
      }
    }
  }

  std::vector<uint32_t>& pixels() { return pixels_; }

 private:
  // Does no bounds check: callers must clip first. An opaque colour replaces the pixel, any other
  // is blended with what is already there.
  void plot(int32_t x, int32_t y, uint32_t argb) {
    uint32_t& pixel = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    pixel = argb >> 24 == 0xFF ? argb : blendArgb(argb, pixel);
  }

  int32_t width_;
  int32_t height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace

std::vector<uint32_t> RasterChartRenderer::rasterize(const ReportChart& chart) {
  Canvas canvas(chart.width, chart.height);
  for (const ChartShape& shape : chart.shapes) {
    std::visit(
        [&](const auto& item) {
          using T = std::decay_t<decltype(item)>;
          if constexpr (std::is_same_v<T, ChartFill>) canvas.fill(item);
          else if constexpr (std::is_same_v<T, ChartLine>) canvas.line(item);
          else if constexpr (std::is_same_v<T, ChartPie>) canvas.pie(item);
          // Texts need fonts: only the windows draw them.
        },
        shape);
  }
  return std::move(canvas.pixels());
}

std::optional<RichTextPicture> RasterChartRenderer::renderChart(const ReportChart& chart) {
  // An empty canvas is turned away here, because encodePng throws for a size that is not positive.
  if (chart.width <= 0 || chart.height <= 0) return std::nullopt;
  RichTextPicture picture;
  picture.png = encodePng(chart.width, chart.height, rasterize(chart), 1);
  picture.width = chart.width;
  picture.height = chart.height;
  return picture;
}

}  // namespace fintrel
