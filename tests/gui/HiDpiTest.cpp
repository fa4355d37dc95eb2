// The main window on a display scaled by 2: the test program runs itself again with GDK_SCALE=2
// and compares what that run measures with what this one does. Text keeps its size in logical
// pixels, so the screen shows it twice as high, and a day cell holds as many rows as before.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/calendar/DayCellLayout.h"
#include "core/services/CSettings.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kResultVariable = "FINTREL_SCALED_RUN_RESULT";

struct Measures {
  double scale = 0;
  // Screen pixels from the top of the highest to the bottom of the lowest inked row.
  int stripTitleHeight = 0;
  int paneTitleHeight = 0;
  // Logical pixels: a transaction row of a day cell, and the rows a 300-pixel cell holds.
  int rowHeight = 0;
  int rowsInTallCell = 0;
};

// The rows of the image's box [x0, x1) x [y0, y1) that hold a pixel the test accepts.
template <typename Ink>
int inkHeight(const wxImage& image, int x0, int x1, int y0, int y1, Ink ink) {
  int top = -1;
  int bottom = -1;
  for (int y = std::max(0, y0); y < std::min(y1, image.GetHeight()); ++y) {
    for (int x = std::max(0, x0); x < std::min(x1, image.GetWidth()); ++x) {
      if (!ink(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))) continue;
      if (top < 0) top = y;
      bottom = y;
      break;
    }
  }
  return top < 0 ? 0 : bottom - top + 1;
}

Measures measure() {
  CMainFrame* frame = wxGetApp().mainFrame();
  CFintrelDoc* document = wxGetApp().document();
  Measures result;
  if (frame == nullptr || document == nullptr) return result;
  wxWindow* strip = frame->panes()[0];
  wxWindow* accounts = frame->panes()[2];
  // The same logical size in both runs, small enough for the scaled screen.
  const wxRect placed = frame->GetRect();
  frame->SetSize(0, 0, 640, 512);
  fintrel::test::settle(frame);
  fintrel::test::testScreenshot(frame);
  result.scale = strip->GetContentScaleFactor();

  // The title's middle letters, centred in the strip, in its blue.
  const wxImage stripShot = fintrel::test::screenImage(strip);
  const int centre = stripShot.GetWidth() / 2;
  const int half = static_cast<int>(20 * result.scale);
  result.stripTitleHeight = inkHeight(stripShot, centre - half, centre + half, 0, stripShot.GetHeight(),
                                      [](int r, int g, int b) { return b > 120 && b - r > 50 && g < 200; });
  // The accounts panel's title in its 25-pixel header, right of the header's mark.
  const wxImage paneShot = fintrel::test::screenImage(accounts);
  const auto scaled = [&result](int logical) { return static_cast<int>(logical * result.scale); };
  result.paneTitleHeight = inkHeight(paneShot, scaled(10), scaled(120), scaled(2), scaled(25),
                                     [](int r, int g, int b) { return r < 160 && g < 160 && b < 160; });

  result.rowHeight = fintrel::transactionRowHeight(document->settings->defaultFont.lfHeight);
  result.rowsInTallCell = fintrel::rowsThatFit(300, result.rowHeight);
  frame->SetSize(placed);
  return result;
}

// Run only by the scaled run that the test below starts: it writes its measures to the file the
// environment names.
TEST(HiDpiTest, DISABLED_MeasureForTheUnscaledRun) {
  const char* file = std::getenv(kResultVariable);
  ASSERT_NE(file, nullptr);
  const Measures m = measure();
  std::ofstream out(file);
  out << m.scale << ' ' << m.stripTitleHeight << ' ' << m.paneTitleHeight << ' ' << m.rowHeight << ' '
      << m.rowsInTallCell << '\n';
}

TEST(HiDpiTest, TextIsTwiceAsHighOnAScaledDisplayAndCellsHoldAsManyRows) {
  const Measures plain = measure();
  ASSERT_EQ(plain.scale, 1.0);
  ASSERT_GT(plain.stripTitleHeight, 8);
  ASSERT_GT(plain.paneTitleHeight, 6);

  const fs::path result = fs::temp_directory_path() / ("fintrel-scaled-" + std::to_string(::getpid()) + ".txt");
  const std::string command = "env GDK_SCALE=2 " + std::string(kResultVariable) + "='" + result.string() + "' '" +
                              fs::read_symlink("/proc/self/exe").string() +
                              "' --gtest_also_run_disabled_tests --gtest_filter=HiDpiTest.DISABLED_* 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

  Measures scaled;
  std::ifstream in(result);
  ASSERT_TRUE(in >> scaled.scale >> scaled.stripTitleHeight >> scaled.paneTitleHeight >> scaled.rowHeight >>
              scaled.rowsInTallCell)
      << output;
  std::error_code ignored;
  fs::remove(result, ignored);

  EXPECT_EQ(scaled.scale, 2.0);
  // Glyphs rendered at twice the size may round a pixel either way at each end.
  EXPECT_NEAR(scaled.stripTitleHeight, 2 * plain.stripTitleHeight, 2);
  EXPECT_NEAR(scaled.paneTitleHeight, 2 * plain.paneTitleHeight, 2);
  EXPECT_EQ(scaled.rowHeight, plain.rowHeight);
  EXPECT_EQ(scaled.rowsInTallCell, plain.rowsInTallCell);
}

}  // namespace
