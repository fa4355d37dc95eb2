// The budget, income and expenses and spending reports in the preview, with the charts the
// windows' renderer draws.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sizer.h>

#include <string>

#include "../core/reports/ReportFixture.h"
#include "GuiTestUtils.h"
#include "core/platform/RawFile.h"
#include "core/reports/RasterChartRenderer.h"
#include "core/reports/ReportCategoryCharts.h"
#include "gui/controls/CKyRichEditCtrl.h"
#include "gui/reports/WxReportChartRenderer.h"

namespace {

using fintrel::test::ReportPlan;

// Builds three kinds of report from one small plan, shows each in the preview control and checks
// the pictures embedded in it. A chart travels from the report builder through the wx renderer
// into the preview document as PNG bytes, which are decoded again here so that single pixels can
// be compared. Each round ends by saving the preview as RTF and reading it back, which checks that
// text and pictures survive the file.
wxImage decode(const std::string& png) {
  wxMemoryInputStream stream(png.data(), png.size());
  wxImage image;
  image.LoadFile(stream, wxBITMAP_TYPE_PNG);
  return image;
}

uint32_t argbAt(const wxImage& image, int x, int y) {
  // Each channel is widened to 32 bits before shifting, and the alpha is fixed at opaque: red 255
  // alone gives 0xFFFF0000.
  return 0xFF000000u | uint32_t{image.GetRed(x, y)} << 16 | uint32_t{image.GetGreen(x, y)} << 8 | image.GetBlue(x, y);
}

// The amounts are chosen for round results: income is 1000 + 200 = 1200 and expenses are 42 + 358
// = 400. The pixel checks rest on these sums, so changing an amount moves the slices and bars.
void fillPlan(ReportPlan& plan) {
  plan.food->budgetKind = 1;
  plan.food->budgetValues = {300};
  plan.groceries->budgetKind = 1;
  plan.groceries->budgetValues = {60};
  plan.salary->budgetKind = 1;
  plan.salary->budgetValues = {1000};
  plan.add(3, u"Pay", 0, plan.main, 1000.0, plan.salary);
  plan.add(4, u"Extra", 0, plan.main, 200.0, plan.bonus);
  plan.add(5, u"Market", 1, plan.main, 42.0, plan.groceries);
  plan.add(9, u"Dinner", 1, plan.main, 358.0, plan.food);
}

TEST(CategoryReportsPreviewTest, EachReportIsPreviewedWithItsChartAndSaved) {
  const struct {
    CReportBuilder::Kind kind;
    const char* name;
    int pictures;
  } cases[] = {
      {CReportBuilder::Budget, "budget", 0},
      {CReportBuilder::IncomeExpense, "income-expenses", 3},
      {CReportBuilder::SpendingByCategory, "spending", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fintrel::test::TemporaryUserFolders folders;
    ReportPlan plan;
    fillPlan(plan);
    fintrel::gui::WxReportChartRenderer renderer;
    // Set before the report is built, since buildReport is where the charts get drawn.
    plan.builder.chartRenderer = &renderer;

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Report preview", wxDefaultPosition, wxSize(900, 700));
    auto* preview = new CKyRichEditCtrl(frame, wxID_ANY, plan.preview);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(preview, 1, wxEXPAND);
    frame->SetSizer(sizer);
    plan.builder.buildReport(c.kind, plan.project.startDate, plan.project.finishDate, &plan.months, true);
    // The control was created on plan.preview while it was still empty; it has to be told that the
    // builder has filled it since.
    preview->documentChanged();
    frame->Show();
    ASSERT_TRUE(fintrel::test::waitUntilShown(frame));
    fintrel::test::settle(frame);
    fintrel::test::saveTestScreenshot(frame, c.name);

    const auto& pictures = plan.preview.content().pictures;
    // An ASSERT, because pictures[0] is read below for the two kinds that have charts.
    ASSERT_EQ(static_cast<int>(pictures.size()), c.pictures);
    EXPECT_EQ(preview->findText(u"<"), -1) << "every tag is filled";
    if (c.kind == CReportBuilder::IncomeExpense) {
      // Income 1200, expense 400: a quarter of the disc from twelve to three o'clock is red.
      const wxImage pie = decode(pictures[0].png);
      ASSERT_TRUE(pie.IsOk());
      EXPECT_EQ(argbAt(pie, 400, 100), fintrel::kPieExpenseColor);
      EXPECT_EQ(argbAt(pie, 250, 300), fintrel::kPieIncomeColor);
      EXPECT_EQ(argbAt(pie, 330, 60), fintrel::kPieExpenseColor);
      // This pixel and the one ten to its right lie on either side of the twelve o'clock line,
      // which fixes where the expense slice begins: 400 of 1600 is 90 degrees clockwise from
      // there.
      EXPECT_EQ(argbAt(pie, 320, 60), fintrel::kPieIncomeColor);
      EXPECT_EQ(argbAt(pie, 100, 200), 0xFFFFFFFFu);
    }
    if (c.kind == CReportBuilder::SpendingByCategory) {
      // One bar the full height, the core's pixels where both renderers draw, a label left of the axis.
      const wxImage bars = decode(pictures[0].png);
      ASSERT_TRUE(bars.IsOk());
      const fintrel::ReportChart chart = fintrel::spendingBarChart(
          {400}, 400, plan.builder.colorRamp, [](double) { return std::u16string(); });
      // The core's chart gets a label callback that returns empty text, so its pixels are compared
      // only at chosen points and the label is looked for separately.
      const std::vector<uint32_t> core = fintrel::RasterChartRenderer::rasterize(chart);
      for (const auto& [x, y] : {std::pair{300, 200}, {300, 15}, {70, 200}, {400, 370}, {650, 400}})
        EXPECT_EQ(argbAt(bars, x, y), core[static_cast<std::size_t>(y * 651 + x)]) << x << "," << y;
      EXPECT_EQ(argbAt(bars, 300, 200), plan.builder.colorRamp[0]);
      // Looks for one dark pixel, red below 128, in the strip left of the axis. The exact glyphs
      // depend on the installed font and are not compared.
      bool labelDrawn = false;
      for (int y = 10; y < 30 && !labelDrawn; ++y)
        for (int x = 20; x < 66; ++x) labelDrawn = labelDrawn || bars.GetRed(x, y) < 128;
      EXPECT_TRUE(labelDrawn);
    }

    const std::filesystem::path file = folders.root() / (std::string(c.name) + ".rtf");
    preview->saveRtfFile(file);
    // A fresh document is used for reading, so nothing left in the preview can make the check
    // pass.
    fintrel::RichTextDocument reread;
    reread.setRtfBytes(fintrel::readWholeFile(file).value());
    EXPECT_NE(reread.plainText().find(u"Food"), std::u16string::npos);
    EXPECT_EQ(static_cast<int>(reread.content().pictures.size()), c.pictures);
    frame->Destroy();
    // Lets the deferred deletion run while plan.preview, which the control shows, is still alive;
    // both go out of scope with this round.
    wxTheApp->Yield(true);
  }
}

}  // namespace
