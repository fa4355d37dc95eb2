// The windows' renderer of report charts: the same pixels as the core renderer where both draw,
// with the texts on top; the summary and accounts reports with its charts in the preview.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <cmath>
#include <string>

#include "../core/reports/ReportFixture.h"
#include "GuiTestUtils.h"
#include "core/reports/RasterChartRenderer.h"
#include "core/reports/ReportBarChart.h"
#include "gui/controls/CKyRichEditCtrl.h"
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

// Both reports of a small plan built with the windows' renderer and shown in the preview.
TEST(ReportChartRendererTest, TheSummaryAndAccountsReportsShowTheirChartsInThePreview) {
  fintrel::test::ReportPlan plan;
  fintrel::gui::WxReportChartRenderer renderer;
  plan.builder.chartRenderer = &renderer;
  plan.addMonthsUpTo(3);
  plan.project.baseCurrency->name = u"Euro";
  plan.travel->currency->name = u"US Dollar";
  plan.main->startAmount = 800.0;
  plan.travel->startAmount = 50.0;
  plan.main->type = 3;
  plan.add(3, u"Salary", 0, plan.main, 1200.0, plan.salary);
  plan.add(9, u"Rent", 1, plan.main, 700.0, plan.food);
  plan.add(12, u"Trip", 2, plan.main, 200.0, nullptr, plan.travel->id);
  plan.add(20, u"Hotel", 1, plan.travel, 80.0, plan.food);

  auto* frame = new wxFrame(nullptr, wxID_ANY, "Report preview", wxDefaultPosition, wxSize(900, 700));
  auto* preview = new CKyRichEditCtrl(frame, wxID_ANY, plan.preview);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(preview, 1, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Show();
  ASSERT_TRUE(fintrel::test::waitUntilShown(frame));
  for (const auto& [kind, name, charts] : {std::tuple{CReportBuilder::Summary, "summary", 1},
                                           std::tuple{CReportBuilder::Accounts, "accounts", 2}}) {
    plan.builder.buildReport(kind, plan.project.startDate, plan.project.finishDate, &plan.months, false);
    int shownCharts = 0;
    for (const fintrel::RichTextPicture& picture : plan.preview.content().pictures)
      if (picture.width == 651 && picture.height == 401) ++shownCharts;
    EXPECT_EQ(shownCharts, charts) << name;
    EXPECT_EQ(plan.preview.findText(u"<MonthColor"), -1) << name;
    preview->documentChanged();
    fintrel::test::settle(frame);
    fintrel::test::saveTestScreenshot(frame, name);
  }
  frame->Destroy();
  wxTheApp->Yield(true);
}

}  // namespace
