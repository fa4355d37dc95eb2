// The report preview and its printout: a saved transactions report shown page by page, found
// text on a later page, pages drawn into a bitmap and the whole report into a PostScript file.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "../core/reports/ReportFixture.h"
#include "GuiTestUtils.h"
#include "PrintToFile.h"
#include "core/platform/RawFile.h"
#include "gui/controls/CKyRichEditCtrl.h"
#include "gui/controls/RichTextPrintout.h"

namespace {

namespace fs = std::filesystem;
using fintrel::test::ReportPlan;

// A transactions report of rowCount rows in date order, saved and read back as the preview shows
// a saved one. The PostScript device of the tests writes Latin-1 text only: its report keeps to
// ASCII names.
struct SavedReport {
  SavedReport(int rowCount, bool asciiOnly) {
    for (int i = 0; i < rowCount; ++i) {
      const std::u16string name =
          u"Row " + fintrel::utf8ToUtf16(std::to_string(i + 1)) + (asciiOnly ? u"" : u" \u20AD \u0431");
      plan.add(1 + i * 31 / rowCount, name, 1, plan.main, 1.0 + i, i % 2 == 0 ? plan.food : plan.groceries, -1,
               i % 3 == 0);
    }
    plan.builder.buildReport(CReportBuilder::Transactions, plan.project.startDate, plan.project.finishDate,
                             &plan.months, false);
    file = folders.root() / "report.rtf";
    plan.preview.saveRtfFile(file);
    document.setRtfBytes(fintrel::readWholeFile(file).value());
  }

  fintrel::test::TemporaryUserFolders folders;
  ReportPlan plan;
  fs::path file;
  fintrel::RichTextDocument document;
};

TEST(ReportPreviewTest, ShowsASavedReportPageByPageAndFindsARowOnALaterPage) {
  SavedReport report(2500, false);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Report preview", wxDefaultPosition, wxSize(900, 650));
  auto* preview = new CKyRichEditCtrl(frame, wxID_ANY, report.document);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(preview, 1, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Show();
  ASSERT_TRUE(fintrel::test::waitUntilShown(frame));
  // A heading, the column row, the rows, a gap, the totals and a last paragraph.
  ASSERT_GT(report.document.content().blocks.size(), 2500u);
  EXPECT_EQ(preview->pageCount(), 3);
  EXPECT_EQ(preview->pageLabel()->GetLabel(), "1 / 3");
  EXPECT_FALSE(preview->previousButton()->IsEnabled());
  fintrel::test::testScreenshot(frame);

  fintrel::test::click(preview->nextButton());
  EXPECT_EQ(preview->currentPage(), 1);
  EXPECT_EQ(preview->pageLabel()->GetLabel(), "2 / 3");
  fintrel::test::click(preview->lastButton());
  EXPECT_EQ(preview->currentPage(), 2);
  EXPECT_FALSE(preview->nextButton()->IsEnabled());
  fintrel::test::click(preview->firstButton());
  EXPECT_EQ(preview->currentPage(), 0);

  // Row 2400 lies on the third page; finding it moves there and selects it.
  const int found = preview->findText(u"row 2400 \u20AD");
  ASSERT_GE(found, 0);
  EXPECT_EQ(preview->currentPage(), 2);
  EXPECT_EQ(report.document.selectionStart(), found);
  EXPECT_EQ(report.document.selectionEnd(), found + 10);
  fintrel::test::settle(frame);
  fintrel::test::saveTestScreenshot(frame, "found");
  EXPECT_EQ(preview->findText(u"<TrsName>"), -1);
  frame->Destroy();
  wxTheApp->Yield(true);
}

using fintrel::test::postScriptPages;
using fintrel::test::commandOutput;

TEST(ReportPreviewTest, ThePrintoutDrawsPagesIntoABitmapAndTheWholeReportIntoPostScript) {
  SavedReport report(150, true);
  RichTextPrintout printout(report.document, "Transactions", wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName());
  // A4 at 100 dots per inch for the bitmaps.
  const wxSize page(827, 1169);
  for (int number : {1, 2}) {
    wxBitmap bitmap(page.x, page.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout.SetDC(&dc);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(100, 100);
    printout.SetPageSizePixels(page.x, page.y);
    printout.SetPaperRectPixels(wxRect(page));
    printout.OnPreparePrinting();
    ASSERT_GE(printout.pageCount(), 3);
    ASSERT_TRUE(printout.OnPrintPage(number));
    dc.SelectObject(wxNullBitmap);
    const fs::path folder = fs::path(FINTREL_TEST_OUTPUT_DIR) / "screenshots";
    fs::create_directories(folder);
    EXPECT_TRUE(bitmap.SaveFile(
        wxString::FromUTF8((folder / ("ReportPreviewTest.Printout.page" + std::to_string(number) + ".png")).string()),
        wxBITMAP_TYPE_PNG));
    // Nothing is drawn into the half-inch margins.
    const wxImage image = bitmap.ConvertToImage();
    const int margin = 100 / 2 - 2;
    for (int y = 0; y < page.y; y += 3) {
      for (int x : {margin - 6, page.x - margin + 4}) {
        ASSERT_GT(image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y), 700) << x << "," << y;
      }
    }
  }

  // The whole report into a PostScript file, then to PDF and back to text.
  const fs::path ps = report.folders.root() / "report.ps";
  ASSERT_TRUE(fintrel::test::printToPostScript(printout, ps));
  const int pages = printout.pageCount();
  EXPECT_GE(pages, 3);
  EXPECT_EQ(postScriptPages(ps), pages);

  const fs::path pdf = report.folders.root() / "report.pdf";
  ASSERT_EQ(commandOutput("ps2pdf '" + ps.string() + "' '" + pdf.string() + "' 2>&1"), "");
  const std::string text = commandOutput("pdftotext -layout '" + pdf.string() + "' - 2>&1");
  EXPECT_NE(text.find("Row 150"), std::string::npos) << text.substr(0, 2000);
  EXPECT_NE(text.find("Food::Groceries"), std::string::npos);
  EXPECT_EQ(text.find("(command failed)"), std::string::npos) << text;
}

}  // namespace
