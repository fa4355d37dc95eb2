// The windows' renderer of report charts: the same pixels as the core renderer where both draw,
// with the texts on top.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/statbmp.h>

#include <cmath>
#include <string>

#include "GuiTestUtils.h"
#include "core/reports/RasterChartRenderer.h"
#include "core/reports/ReportBarChart.h"
#include "gui/reports/WxReportChartRenderer.h"

namespace {

std::u16string label(double value) {
  const std::string text = "$" + std::to_string(std::lround(value));
  return std::u16string(text.begin(), text.end());
}

std::array<uint32_t, 24> ramp() {
  std::array<uint32_t, 24> colors{};
  for (uint32_t i = 0; i < 24; ++i) colors[i] = 0xFF000000u | (40 + i * 8) << 16 | (200 - i * 6) << 8 | 0x60;
  return colors;
}

wxImage decode(const std::string& png) {
  wxMemoryInputStream stream(png.data(), png.size());
  wxImage image;
  image.LoadFile(stream, wxBITMAP_TYPE_PNG);
  return image;
}

uint32_t argbAt(const wxImage& image, int x, int y) {
  return 0xFF000000u | uint32_t{image.GetRed(x, y)} << 16 | uint32_t{image.GetGreen(x, y)} << 8 | image.GetBlue(x, y);
}

TEST(ReportChartRendererTest, DrawsTheCorePixelsAndTheTexts) {
  const std::array<uint32_t, 24> colors = ramp();
  const fintrel::ReportChart chart =
      fintrel::reportBarChart({-50, 150, 90, 120, 30, 0}, 0xFFFAFAFA, colors, label);
  fintrel::gui::WxReportChartRenderer renderer;
  const std::optional<fintrel::RichTextPicture> picture = renderer.renderChart(chart);
  ASSERT_TRUE(picture);
  EXPECT_EQ(651, picture->width);
  const wxImage drawn = decode(picture->png);
  ASSERT_TRUE(drawn.IsOk());
  ASSERT_EQ(651, drawn.GetWidth());
  ASSERT_EQ(401, drawn.GetHeight());

  const std::vector<uint32_t> core = fintrel::RasterChartRenderer::rasterize(chart);
  // Bar centres, above the bars, the zero line between bars and a dash gap, both axes, the
  // canvas edge outside the fill.
  const std::pair<int, int> samples[] = {{118, 152}, {117, 330}, {211, 200}, {491, 15}, {164, 283},
                                         {165, 283}, {70, 200},             {300, 370}, {650, 400}};
  for (const auto& [x, y] : samples)
    EXPECT_EQ(core[static_cast<std::size_t>(y * 651 + x)], argbAt(drawn, x, y)) << x << "," << y;

  // Texts: the scale labels right-aligned left of the axis, the month numbers below the bars.
  auto darkIn = [&](int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (drawn.GetRed(x, y) < 128) return true;
    return false;
  };
  EXPECT_TRUE(darkIn(40, 10, 66, 30)) << "the top label";
  EXPECT_FALSE(darkIn(1, 10, 20, 30)) << "labels stand right-aligned";
  EXPECT_TRUE(darkIn(72, 372, 165, 390)) << "the first month number";

  auto* frame = new wxFrame(nullptr, wxID_ANY, "Report chart", wxDefaultPosition, wxSize(700, 460));
  new wxStaticBitmap(frame, wxID_ANY, wxBitmap(drawn));
  frame->Show();
  ASSERT_TRUE(fintrel::test::waitUntilShown(frame));
  fintrel::test::testScreenshot(frame);
  frame->Destroy();
  wxTheApp->Yield(true);
}

}  // namespace
