#include "gui/reports/WxReportChartRenderer.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <type_traits>

#include "core/reports/ReportChart.h"
#include "gui/app/WxText.h"
#include "gui/calendar/GuiFont.h"

namespace fintrel::gui {

namespace {

wxColour colourOf(uint32_t argb) {
  return wxColour(static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                  static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 24));
}

void drawFill(wxGraphicsContext& gc, const ChartFill& shape) {
  if (shape.rect.Width <= 0 || shape.rect.Height <= 0) return;
  gc.SetPen(wxNullGraphicsPen);
  gc.SetBrush(gc.CreateBrush(wxBrush(colourOf(shape.argb))));
  gc.DrawRectangle(shape.rect.X, shape.rect.Y, shape.rect.Width, shape.rect.Height);
}

// Strokes from pixel (x1, y1) to pixel (x2, y2) through the pixel centres; a level or upright
// line reaches over both end pixels, so that it covers whole pixels as the core renderer's does.
void strokePixels(wxGraphicsContext& gc, double x1, double y1, double x2, double y2) {
  auto reach = [](double from, double to) { return from < to ? 0.5 : from > to ? -0.5 : 0.0; };
  const double dx = y1 == y2 ? reach(x1, x2) : 0.0;
  const double dy = x1 == x2 ? reach(y1, y2) : 0.0;
  gc.StrokeLine(x1 + 0.5 - dx, y1 + 0.5 - dy, x2 + 0.5 + dx, y2 + 0.5 + dy);
}

void drawLine(wxGraphicsContext& gc, const ChartLine& shape) {
  wxGraphicsPenInfo pen(colourOf(shape.argb), 1.0);
  pen.Cap(wxCAP_BUTT);
  gc.SetPen(gc.CreatePen(pen));
  if (shape.style == ChartPenStyle::Solid) {
    strokePixels(gc, shape.x1, shape.y1, shape.x2, shape.y2);
    return;
  }
  // The toolkit's own dashes differ by platform: the dashes are drawn as short solid lines.
  const double dx = shape.x2 - shape.x1;
  const double dy = shape.y2 - shape.y1;
  const double steps = std::max(std::fabs(dx), std::fabs(dy));
  if (steps == 0) {
    strokePixels(gc, shape.x1, shape.y1, shape.x2, shape.y2);
    return;
  }
  for (double done = 0; done <= steps; done += kChartDashPeriod) {
    const double last = std::min(done + kChartDashOn - 1, steps);
    strokePixels(gc, std::round(shape.x1 + dx * done / steps), std::round(shape.y1 + dy * done / steps),
                 std::round(shape.x1 + dx * last / steps), std::round(shape.y1 + dy * last / steps));
  }
}

// A slice as a closed path from the centre along the arc; the ellipse is a unit circle scaled.
void drawPie(wxGraphicsContext& gc, const ChartPie& shape) {
  if (shape.rect.Width <= 0 || shape.rect.Height <= 0 || !(shape.sweepAngle > 0.0f)) return;
  const double rx = shape.rect.Width / 2.0;
  const double ry = shape.rect.Height / 2.0;
  gc.PushState();
  gc.Translate(shape.rect.X + rx, shape.rect.Y + ry);
  gc.Scale(rx, ry);
  wxGraphicsPath path = gc.CreatePath();
  if (shape.sweepAngle >= 360.0f) {
    path.AddCircle(0, 0, 1);
  } else {
    const double start = shape.startAngle * std::numbers::pi / 180.0;
    const double end = (shape.startAngle + shape.sweepAngle) * std::numbers::pi / 180.0;
    path.MoveToPoint(0, 0);
    path.AddArc(0, 0, 1, start, end, true);
    path.CloseSubpath();
  }
  gc.SetPen(wxNullGraphicsPen);
  gc.SetBrush(gc.CreateBrush(wxBrush(colourOf(shape.argb))));
  gc.FillPath(path);
  gc.PopState();
}

void drawText(wxGraphicsContext& gc, const wxFont& font, const ChartText& shape) {
  if (shape.text.empty()) return;
  gc.SetFont(font, colourOf(shape.argb));
  const wxString text = toWx(shape.text);
  double width = 0;
  double height = 0;
  gc.GetTextExtent(text, &width, &height);
  const double x = shape.align == ChartTextAlign::Far ? shape.rect.X + shape.rect.Width - width
                                                      : shape.rect.X + (shape.rect.Width - width) / 2;
  gc.DrawText(text, x, shape.rect.Y + (shape.rect.Height - height) / 2);
}

}  // namespace

std::optional<RichTextPicture> WxReportChartRenderer::renderChart(const ReportChart& chart) {
  if (chart.width <= 0 || chart.height <= 0) return std::nullopt;
  wxImage image(chart.width, chart.height, false);
  image.SetRGB(wxRect(0, 0, chart.width, chart.height), static_cast<unsigned char>(ReportChart::kCanvasColor >> 16),
               static_cast<unsigned char>(ReportChart::kCanvasColor >> 8),
               static_cast<unsigned char>(ReportChart::kCanvasColor));
  {
    // The context writes its drawing back into the image when it ends.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (!gc) return std::nullopt;
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    wxFont font = createGuiFont(400);
    if (!font.IsOk()) font = *wxNORMAL_FONT;
    for (const ChartShape& shape : chart.shapes) {
      std::visit(
          [&](const auto& item) {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, ChartFill>) drawFill(*gc, item);
            else if constexpr (std::is_same_v<T, ChartLine>) drawLine(*gc, item);
            else if constexpr (std::is_same_v<T, ChartText>) drawText(*gc, font, item);
            else if constexpr (std::is_same_v<T, ChartPie>) drawPie(*gc, item);
          },
          shape);
    }
  }
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  wxLogNull quiet;
  wxMemoryOutputStream stream;
  // Charts are areas of flat colour: the fastest deflate after the Up filter keeps them about as
  // small as the defaults do in two thirds of the time, and an accounts report draws 25 of them.
  image.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 1);
  constexpr int kPngFilterUp = 0x20;  // libpng's PNG_FILTER_UP
  image.SetOption(wxIMAGE_OPTION_PNG_FILTER, kPngFilterUp);
  if (!image.SaveFile(stream, wxBITMAP_TYPE_PNG)) return std::nullopt;
  RichTextPicture picture;
  picture.png.resize(stream.GetSize());
  stream.CopyTo(picture.png.data(), picture.png.size());
  picture.width = chart.width;
  picture.height = chart.height;
  return picture;
}

}  // namespace fintrel::gui
