// The pie chart and the project statistics dialog with its line chart, on a real plan.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/stattext.h>

#include <cmath>
#include <memory>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/model/CDay.h"
#include "core/model/CUtilFuncs.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/WxText.h"
#include "gui/calendar/CCircleChart.h"
#include "gui/calendar/CGChart.h"
#include "gui/dialogs/CSummaryIndoDlg.h"

namespace {

// Checks the pie chart by painting it into a bitmap and sampling pixels at given angles, and the
// statistics dialog by booking two transactions in the real plan and reading its labels and line
// chart model. The pie test needs no plan data. The statistics test recalculates the plan before
// it creates the dialog, and afterwards undoes its insertions and refreshes the shown month's
// totals.
CFintrelApp& app() { return wxGetApp(); }

wxImage paintedChart(CCircleChart& chart, wxSize size) {
  wxBitmap bitmap(size, 24);
  {
    // The inner block ends the graphics context first and the memory DC second. Drawing may still
    // be pending in the context, and the bitmap should be free of the DC before it is converted.
    wxMemoryDC dc(bitmap);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    chart.draw(*gc, size);
  }
  return bitmap.ConvertToImage();
}

// The pixel at an angle (degrees clockwise from the positive x axis) and a distance from a centre.
wxColour pixelAt(const wxImage& image, double cx, double cy, double degrees, double distance) {
  const double a = degrees * M_PI / 180;
  const int x = static_cast<int>(std::lround(cx + distance * std::cos(a)));
  // Image rows grow downwards, so adding the sine makes angles run clockwise: 90 degrees is
  // straight below the centre.
  const int y = static_cast<int>(std::lround(cy + distance * std::sin(a)));
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

TEST(ChartsTest, ThePieChartFillsItsSlicesAndOutlinesTheHighlightedOne) {
  auto* frame = new wxFrame(app().mainFrame(), wxID_ANY, "Pie chart", wxDefaultPosition, wxSize(260, 460));
  auto* chart = new CCircleChart(frame, wxID_ANY);
  chart->margin() = 15;
  chart->expensePie() = true;
  // The three income slices sum to 1000 and take 36, 108 and 216 degrees, which gives the borders
  // at 36 and 144 that the pixel checks use.
  chart->addSlice(1, 100, u"Income", RGB(200, 0, 0), true);
  chart->addSlice(2, 300, u"Income", RGB(0, 160, 0), true);
  chart->addSlice(3, 600, u"Income", RGB(0, 0, 200), true);
  chart->addSlice(3, 50, u"Expense", RGB(0, 0, 200), false);
  chart->addSlice(4, -50, u"Expense", RGB(90, 90, 90), false);  // the expense pie sums to zero
  // Highlighting goes by slice id, here the green slice in the middle.
  chart->setHighlightId(2);

  const wxSize size(240, 400);
  const wxImage image = paintedChart(*chart, size);
  // Two pies of radius 400 / 4 - 15 = 85, centred at (120, 100) and (120, 300).
  EXPECT_EQ(pixelAt(image, 120, 100, 18, 60), wxColour(200, 0, 0));    // 0 .. 36
  EXPECT_EQ(pixelAt(image, 120, 100, 90, 40), wxColour(0, 160, 0));    // 36 .. 144
  EXPECT_EQ(pixelAt(image, 120, 100, 270, 60), wxColour(0, 0, 200));  // 144 .. 360
  // 82.5 pixels from the centre is just inside the radius of 85. The same distance in the blue
  // slice must keep its own colour, which shows that the outline covers only the highlighted
  // slice.
  EXPECT_EQ(pixelAt(image, 120, 100, 90, 85 - 2.5), *wxWHITE);         // the highlight's outline
  EXPECT_EQ(pixelAt(image, 120, 100, 270, 85 - 2.5), wxColour(0, 0, 200));
  // The lower pie has nothing to share out: a light grey disk.
  const wxColour grey = pixelAt(image, 120, 300, 45, 40);
  // Equal red and blue rule out a tint before the brightness is compared with 235.
  EXPECT_EQ(grey.Red(), grey.Blue());
  EXPECT_NEAR(grey.Red(), 235, 2);
  // At 100 pixels to the right, x is 220: beyond the radius but still within the image's 240
  // columns.
  EXPECT_EQ(pixelAt(image, 120, 100, 0, 100), *wxWHITE);  // outside the pies

  frame->Show();
  ASSERT_TRUE(fintrel::test::waitUntilShown(frame));
  // The size is set again after showing, because a frame stretches its only child to fill its
  // client area.
  chart->SetSize(size);
  chart->Refresh();
  chart->Update();
  wxTheApp->Yield(true);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(frame).empty());
  frame->Destroy();
  wxTheApp->Yield(true);
}

TEST(ChartsTest, TheStatisticsDialogShowsTheRealPlan) {
  CFintrelDoc* document = app().document();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(fintrel::test::waitUntilShown(app().mainFrame()));
  const size_t undoSteps = document->undoList.size();
  // An income early in the plan and an expense later, so the curve rises and falls.
  const CTime start = document->project->startDate;
  CTime later = start;
  // Stepping day by day with nextDay leaves the crossing of month ends to the calendar code.
  for (int i = 0; i < 45; ++i) later = document->utilFuncs->nextDay(later);
  struct Row {
    CTime date;
    int type;
    double amount;
  } rows[] = {{document->utilFuncs->nextDay(start), 0, 2500}, {later, 1, 4000}};
  for (const Row& row : rows) {
    CDay* day = document->findDay(row.date.getYear(), row.date.getMonth(), row.date.getDay());
    // The lookup has to succeed for both dates, so the plan must reach at least 45 days past its
    // start.
    ASSERT_NE(day, nullptr);
    ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
      document->manager.insertTransaction(day, CTime(row.date.getYear(), row.date.getMonth(), row.date.getDay(), 9, 0, 0),
                                          u"Statistics", row.type, &document->accounts.front(), nullptr, nullptr,
                                          row.amount, nullptr, false, u"", document->months, 0, step.undoScript,
                                          step.redoScript, true);
    }));
  }
  // The dialog takes its figures from the months handed to it, so the totals must be brought up to
  // date before it is created.
  document->calculator.recalculate(false);

  auto* dialog = new CSummaryIndoDlg(app().mainFrame(), *document->project, *document->months, *document->utilFuncs);
  const fintrel::ProjectStatistics& stats = dialog->statistics();
  EXPECT_EQ(stats.projectName, document->project->planName);
  auto* name = dynamic_cast<wxStaticText*>(dialog->FindWindow(1039));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetLabel(), fintrel::gui::toWx(document->project->planName));
  auto* endLine = dynamic_cast<wxStaticText*>(dialog->FindWindow(1060));
  ASSERT_NE(endLine, nullptr);
  EXPECT_EQ(endLine->GetLabel(), fintrel::gui::toWx(stats.endLineText));
  // A reference into the dialog's own chart, so the hover changes made later are visible through
  // it. It must not be used after the dialog is destroyed.
  fintrel::LineChartModel& chart = dialog->chart()->model();
  EXPECT_GT(chart.pointCount(), 300);
  EXPECT_EQ(chart.plotWidth, 500);
  // The highest total, 2500, is drawn 70 pixels high, or 0.028 pixels per unit. After the expense
  // the total is 2500 - 4000 = -1500, smaller in size, so the income sets the scale.
  EXPECT_DOUBLE_EQ(chart.scale, 70.0 / 2500);

  dialog->Show();
  ASSERT_TRUE(fintrel::test::waitUntilShown(dialog));
  EXPECT_GE(dialog->chart()->GetClientSize().x, 585);
  // The hover line follows the mouse within the plot.
  dialog->chart()->hoverAt(20);
  // Position 20 lies left of the plot and is moved to its left edge at 70; position 120 is inside
  // and stays as it is.
  EXPECT_EQ(chart.hoverX, 70);
  dialog->chart()->hoverAt(120);
  EXPECT_EQ(chart.hoverX, 120);
  EXPECT_TRUE(chart.showsHoverInfo(dialog->chart()->GetClientSize().x));
  wxTheApp->Yield(true);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(dialog).empty());
  dialog->Destroy();
  wxTheApp->Yield(true);

  while (document->undoList.size() > undoSteps) document->undo();
  document->waitForSaves();
  // The undo steps change the plan's transactions, so the shown month's totals are worked out
  // again for whatever test runs next.
  document->recalcShownMonthTotals();
}

}  // namespace
