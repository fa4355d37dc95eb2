#pragma once
// A chart of a report as a list of drawing steps on a canvas, made by the core and drawn by a
// renderer (the windows draw it with text, the core's own renderer without). Coordinates are
// pixels from the top left corner; colours are ARGB.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/platform/Rectangles.h"

namespace fintrel {

// Fills x .. x + width - 1 and y .. y + height - 1; an empty rectangle draws nothing.
struct ChartFill {
  Gdiplus::Rect rect;
  uint32_t argb = 0;
};

enum class ChartPenStyle { Solid, Dashed };

// A dashed pen draws this many pixels of every period along the line, from its start.
inline constexpr int kChartDashOn = 3;
inline constexpr int kChartDashPeriod = 4;

// A line of width 1 through the centres of the pixels at both ends.
struct ChartLine {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  uint32_t argb = 0;
  ChartPenStyle style = ChartPenStyle::Solid;
};

// Right-aligned (Far) or centred, vertically centred, in the chart font.
enum class ChartTextAlign { Far, Center };

struct ChartText {
  std::u16string text;
  Gdiplus::Rect rect;
  ChartTextAlign align = ChartTextAlign::Far;
  uint32_t argb = 0;
};

// The slice of the ellipse inside rect from startAngle over sweepAngle degrees, both clockwise
// from three o'clock; a sweep of 360 or more fills the whole ellipse.
struct ChartPie {
  Gdiplus::Rect rect;
  float startAngle = 0.0f;
  float sweepAngle = 360.0f;
  uint32_t argb = 0;
};

using ChartShape = std::variant<ChartFill, ChartLine, ChartText, ChartPie>;

struct ReportChart {
  static constexpr uint32_t kCanvasColor = 0xFFFFFFFFu;

  // The canvas starts white; the shapes are drawn over it in list order.
  int32_t width = 651;
  int32_t height = 401;
  std::vector<ChartShape> shapes;
};

}  // namespace fintrel
