// The month calendar on paper: the page drawn into a bitmap (as the preview draws it) and into a
// PostScript file (as a printer gets it) for A4 and Letter in both orientations, and the preview
// window as Print Setup leaves it.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/image.h>
#include <wx/paper.h>
#include <wx/print.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/services/CSettings.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/calendar/CMainView.h"
#include "gui/calendar/CalendarPrintout.h"

namespace {

namespace fs = std::filesystem;

CFintrelApp& app() { return wxGetApp(); }

CMainView& calendarView() {
  auto* view = dynamic_cast<CMainView*>(app().mainFrame()->panes()[1]);
  EXPECT_NE(view, nullptr);
  return *view;
}

// The calendar pane at a size of its own while a test prints it; the frame lays it out again
// afterwards.
class ScopedViewSize {
 public:
  ScopedViewSize(CMainView& view, wxSize client) : view_(view) { view_.SetClientSize(client); }
  ~ScopedViewSize() {
    app().mainFrame()->SendSizeEvent();
    wxTheApp->Yield(true);
  }

 private:
  CMainView& view_;
};

// A wide, low pane gives a wide month, a narrow, high one a tall month: one overflows a page's
// width, the other its height, when the picture is not fitted both ways.
struct ViewShape {
  const char* name;
  wxSize client;
} const kShapes[] = {{"wide", {1100, 380}}, {"tall", {820, 1000}}};

struct Sheet {
  const char* name;
  wxPaperSize paper;
  wxPrintOrientation orientation;
};

const Sheet kSheets[] = {
    {"A4-portrait", wxPAPER_A4, wxPORTRAIT},
    {"A4-landscape", wxPAPER_A4, wxLANDSCAPE},
    {"Letter-portrait", wxPAPER_LETTER, wxPORTRAIT},
    {"Letter-landscape", wxPAPER_LETTER, wxLANDSCAPE},
};

// The sheet at 600 dots per inch, as the PostScript printer measures it.
wxSize sheetPixels(const Sheet& sheet) {
  const wxPrintPaperType* type = wxThePrintPaperDatabase->FindPaperType(sheet.paper);
  const wxSize points = type->GetSizeDeviceUnits();
  wxSize pixels(static_cast<int>(std::lround(points.x * 600.0 / 72.0)),
                static_cast<int>(std::lround(points.y * 600.0 / 72.0)));
  if (sheet.orientation == wxLANDSCAPE) std::swap(pixels.x, pixels.y);
  return pixels;
}

// The part of a 600-dpi page that is printed on: 150 units from the sides, 200 from the top
// and the bottom.
wxRect printedArea(wxSize page) { return wxRect(150, 200, page.x - 300, page.y - 400); }

void saveImage(const wxImage& image, const std::string& suffix) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path folder = fs::path(FINTREL_TEST_OUTPUT_DIR) / "screenshots";
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  const fs::path shot =
      folder / (std::string(test->test_suite_name()) + "." + test->name() + "." + suffix + ".png");
  EXPECT_TRUE(image.SaveFile(wxString::FromUTF8(shot.string()), wxBITMAP_TYPE_PNG));
}

// The box of everything not white.
wxRect inkBox(const wxImage& image, const wxRect& within) {
  int left = within.GetRight() + 1, top = within.GetBottom() + 1, right = within.x - 1, bottom = within.y - 1;
  for (int y = within.y; y <= within.GetBottom(); ++y) {
    for (int x = within.x; x <= within.GetRight(); ++x) {
      if (image.GetRed(x, y) > 245 && image.GetGreen(x, y) > 245 && image.GetBlue(x, y) > 245) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < left ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

TEST(CalendarPrintTest, EveryPageKeepsTheTitleAndTheWholeMonthInsideItsMargins) {
  CMainView& view = calendarView();
  CFintrelDoc& document = view.document();
  const int titleHeight = 14 * std::abs(document.settings->defaultFont.lfHeight);
  // The preview's picture of the page: a sixth of the printer's size.
  constexpr int kShrink = 6;
  for (const ViewShape& shape : kShapes) {
    ScopedViewSize size(view, shape.client);
    for (const Sheet& sheet : kSheets) {
      SCOPED_TRACE(std::string(shape.name) + " month on " + sheet.name);
      const wxSize page = sheetPixels(sheet);
      wxBitmap bitmap(page.x / kShrink, page.y / kShrink, 24);
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      CalendarPrintout printout(view, "month");
      printout.SetDC(&dc);
      printout.SetPPIScreen(96, 96);
      printout.SetPPIPrinter(600, 600);
      printout.SetPageSizePixels(page.x, page.y);
      printout.SetPaperRectPixels(wxRect(page));
      ASSERT_TRUE(printout.OnPrintPage(1));
      dc.SelectObject(wxNullBitmap);
      const wxImage image = bitmap.ConvertToImage();
      saveImage(image, std::string(shape.name) + "." + sheet.name);

      // In page units, give or take one pixel of the picture.
      const wxRect ink = inkBox(image, wxRect(image.GetSize()));
      const wxRect inPage(ink.x * kShrink, ink.y * kShrink, ink.width * kShrink, ink.height * kShrink);
      const wxRect area = printedArea(page);
      EXPECT_GE(inPage.x + kShrink, area.x);
      EXPECT_GE(inPage.y + kShrink, area.y);
      EXPECT_LE(inPage.GetRight() - kShrink, area.GetRight());
      EXPECT_LE(inPage.GetBottom() - kShrink, area.GetBottom());
      // The month fills the page's width or its height, not a third of it.
      EXPECT_TRUE(inPage.width > area.width * 9 / 10 || inPage.height > area.height * 9 / 10)
          << inPage.width << "x" << inPage.height << " of " << area.width << "x" << area.height;
      // The title, in the band above the month, is about 14 times the settings font.
      const wxRect band = inkBox(image, wxRect(0, 0, image.GetWidth(), 490 / kShrink));
      ASSERT_FALSE(band.IsEmpty());
      EXPECT_GE(band.y * kShrink + kShrink, 200);
      EXPECT_GT(band.height * kShrink, titleHeight / 2);
      EXPECT_LT(band.height * kShrink, titleHeight * 3 / 2);
    }
  }
}

// What a PostScript file says it draws: every "x y moveto" of the text and every picture's
// "x y translate" with its "w h scale", in points from the page's bottom-left corner.
struct PostScriptMarks {
  std::vector<wxPoint2DDouble> textOrigins;
  std::vector<wxRect2DDouble> pictures;
};

PostScriptMarks readPostScript(const fs::path& file) {
  PostScriptMarks marks;
  std::ifstream in(file);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    std::istringstream words(lines[i]);
    double a = 0;
    double b = 0;
    std::string op;
    if (!(words >> a >> b >> op)) continue;
    if (op == "moveto" && lines[i + 1].rfind("(", 0) == 0) marks.textOrigins.emplace_back(a, b);
    if (op == "translate") {
      std::istringstream next(lines[i + 1]);
      double w = 0;
      double h = 0;
      std::string scale;
      if (next >> w >> h >> scale && scale == "scale") marks.pictures.emplace_back(a, b, w, h);
    }
  }
  return marks;
}

// Prints the calendar into a PostScript file and checks the page as the device measured it and
// as the file places it.
void checkPostScriptPage(CMainView& view, const Sheet& sheet, const fs::path& file) {
  wxPrintData data;
  data.SetPaperId(sheet.paper);
  data.SetOrientation(sheet.orientation);
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetFilename(wxString::FromUTF8(file.string()));
  wxPostScriptDC dc(data);
  ASSERT_TRUE(dc.IsOk());
  ASSERT_TRUE(dc.StartDoc("month"));
  dc.StartPage();
  CalendarPrintout printout(view, "month");
  printout.SetDC(&dc);
  printout.SetPPIScreen(96, 96);
  printout.SetPPIPrinter(dc.GetPPI());
  const wxSize page = dc.GetSize();
  EXPECT_EQ(page, sheetPixels(sheet));
  printout.SetPageSizePixels(page.x, page.y);
  printout.SetPaperRectPixels(wxRect(page));
  ASSERT_TRUE(printout.OnPrintPage(1));
  // What the device measured: the title.
  const wxRect area = printedArea(page);
  EXPECT_GE(dc.MinX(), area.x);
  EXPECT_GE(dc.MinY(), area.y);
  EXPECT_LE(dc.MaxX(), area.GetRight());
  EXPECT_LE(dc.MaxY(), area.GetBottom());
  dc.EndPage();
  dc.EndDoc();

  // The file itself, in points: the text and the picture inside the area as well.
  const PostScriptMarks marks = readPostScript(file);
  const double toPoints = 72.0 / 600.0;
  const wxRect2DDouble areaPoints(area.x * toPoints, (page.y - area.GetBottom() - 1) * toPoints, area.width * toPoints,
                                  area.height * toPoints);
  ASSERT_EQ(marks.textOrigins.size(), 1u);
  ASSERT_EQ(marks.pictures.size(), 1u);
  EXPECT_TRUE(areaPoints.Contains(marks.textOrigins.front()));
  const wxRect2DDouble& picture = marks.pictures.front();
  // "translate" puts the picture's bottom-left corner; a flipped picture has a negative height.
  const wxRect2DDouble placed(picture.m_x, std::min(picture.m_y, picture.m_y + picture.m_height), picture.m_width,
                              std::abs(picture.m_height));
  EXPECT_GE(placed.GetLeft(), areaPoints.GetLeft() - 0.01);
  EXPECT_GE(placed.GetTop(), areaPoints.GetTop() - 0.01);
  EXPECT_LE(placed.GetRight(), areaPoints.GetRight() + 0.01);
  EXPECT_LE(placed.GetBottom(), areaPoints.GetBottom() + 0.01);
  // As large as the page allows: the whole width, or the height below the title.
  EXPECT_TRUE(placed.m_width > areaPoints.m_width * 0.99 ||
              placed.m_height > (areaPoints.m_height - 300 * toPoints) * 0.99)
      << placed.m_width << "x" << placed.m_height << " of " << areaPoints.m_width << "x" << areaPoints.m_height;
}

TEST(CalendarPrintTest, APostScriptPrintoutStaysInsideThePrintedArea) {
  CMainView& view = calendarView();
  const fs::path folder = fs::temp_directory_path() / ("fintrel-print-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  for (const ViewShape& shape : kShapes) {
    ScopedViewSize size(view, shape.client);
    for (const Sheet& sheet : kSheets) {
      SCOPED_TRACE(std::string(shape.name) + " month on " + sheet.name);
      checkPostScriptPage(view, sheet, folder / (std::string(shape.name) + "-" + sheet.name + ".ps"));
    }
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

TEST(CalendarPrintTest, ThePreviewShowsThePageOfPrintSetup) {
  CMainFrame* frame = app().mainFrame();
  CFintrelDoc* document = app().document();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(document, nullptr);
  const wxPageSetupDialogData saved = frame->pageSetup();
  frame->pageSetup().GetPrintData().SetOrientation(wxLANDSCAPE);
  frame->pageSetup().GetPrintData().SetPaperId(wxPAPER_A4);
  document->requestPrintPreview();
  wxPreviewFrame* preview = nullptr;
  for (int wait = 0; wait < 100 && preview == nullptr; ++wait) {
    wxTheApp->Yield(true);
    preview = fintrel::test::shownDialog<wxPreviewFrame>();
  }
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(document->printRequest, 0);
  ASSERT_NE(preview->GetControlBar(), nullptr);
  wxPrintPreviewBase* printPreview = preview->GetControlBar()->GetPrintPreview();
  ASSERT_NE(printPreview, nullptr);
  EXPECT_EQ(printPreview->GetPrintDialogData().GetPrintData().GetOrientation(), wxLANDSCAPE);
  preview->SetSize(preview->FromDIP(wxSize(900, 700)));
  fintrel::test::testScreenshot(preview);
  preview->Close(true);
  wxTheApp->Yield(true);
  frame->pageSetup() = saved;
}

}  // namespace
