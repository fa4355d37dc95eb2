#include "core/calendar/PrintPageLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace fintrel {
namespace {

// A sheet of that size in millimetres, all of it printable, at that resolution.
PrintPage sheet(double widthMm, double heightMm, int dotsPerInch) {
  PrintPage page;
  page.width = static_cast<int>(std::lround(widthMm * dotsPerInch / 25.4));
  page.height = static_cast<int>(std::lround(heightMm * dotsPerInch / 25.4));
  page.paper = {0, 0, page.width, page.height};
  page.dotsPerInch = dotsPerInch;
  return page;
}

// An A4 sheet at 600 dpi, as a printer driver gives it.
const PrintPage kA4Portrait{4960, 7016, {0, 0, 4960, 7016}, 600};
const PrintPage kA4Landscape{7016, 4960, {0, 0, 7016, 4960}, 600};

TEST(PrintPageLayoutTest, AnA4PageAt600DpiKeepsTheClassicPlaces) {
  const PrintLayout layout = calendarPrintLayout(kA4Portrait, 826, 500, -13);
  EXPECT_EQ(layout.area, (PageRect{150, 200, 4660, 6616}));
  EXPECT_EQ(layout.titleX, 150);
  EXPECT_EQ(layout.titleY, 200);
  EXPECT_EQ(layout.titleHeight, 182);
  // Portrait: as wide as the page less 300.
  EXPECT_EQ(layout.picture, (PageRect{150, 500, 4660, 2820}));

  // Landscape: a tall month takes the page height less 700; a wide one stops at the right margin.
  EXPECT_EQ(calendarPrintLayout(kA4Landscape, 826, 700, 13).picture, (PageRect{150, 500, 5026, 4260}));
  EXPECT_EQ(calendarPrintLayout(kA4Landscape, 826, 500, 13).picture, (PageRect{150, 500, 6716, 4065}));
}

TEST(PrintPageLayoutTest, TheTitleAndTheWholeMonthStayInsideEveryPage) {
  struct Paper {
    const char* name;
    double width, height;
  } papers[] = {{"A4", 210, 297}, {"Letter", 215.9, 279.4}};
  struct Picture {
    int width, height;
  } pictures[] = {{826, 500}, {826, 1500}, {1600, 400}, {7 * 117 + 7, 6 * 97 + 30}};
  for (const Paper& paper : papers) {
    for (bool landscape : {false, true}) {
      for (int dpi : {600, 300, 72}) {
        for (const Picture& picture : pictures) {
          SCOPED_TRACE(std::string(paper.name) + (landscape ? " landscape " : " portrait ") + std::to_string(dpi) +
                       " dpi, picture " + std::to_string(picture.width) + "x" + std::to_string(picture.height));
          const PrintPage page =
              landscape ? sheet(paper.height, paper.width, dpi) : sheet(paper.width, paper.height, dpi);
          const PrintLayout layout = calendarPrintLayout(page, picture.width, picture.height, 13);
          EXPECT_TRUE((PageRect{0, 0, page.width, page.height}).contains(layout.area));
          ASSERT_FALSE(layout.picture.empty());
          EXPECT_TRUE(layout.area.contains(layout.picture));
          EXPECT_EQ(layout.titleX, layout.area.x);
          EXPECT_EQ(layout.titleY, layout.area.y);
          EXPECT_LT(layout.titleY + layout.titleHeight, layout.picture.y);
          // As large as the area allows: it reaches the right margin or the bottom one.
          EXPECT_TRUE(layout.picture.right() == layout.area.right() || layout.picture.bottom() == layout.area.bottom());
          // The month keeps its shape: only the cut side may lose less than one unit.
          EXPECT_LE(std::llabs(static_cast<long long>(layout.picture.width) * picture.height -
                               static_cast<long long>(layout.picture.height) * picture.width),
                    std::max(picture.width, picture.height));
          // Every resolution prints the same page: the margins are the same length on paper.
          EXPECT_NEAR(layout.area.x * 600.0 / dpi, 150, 600.0 / dpi);
          EXPECT_NEAR(layout.titleHeight * 600.0 / dpi, 182, 600.0 / dpi);
        }
      }
    }
  }
}

TEST(PrintPageLayoutTest, ThePrintableAreaAndTheUsersMarginsBoundTheArea) {
  struct Case {
    const char* what;
    PrintPage page;
    PageRect area;
  } cases[] = {
      // The printer cannot reach the sheet's outer 100 units: our margins count from its edge.
      {"printable area", {4760, 6816, {-100, -100, 4960, 7016}, 600}, {150, 200, 4460, 6416}},
      // Margins of 20 mm (472 units) from the sheet's edges, ours inside them.
      {"user margins", {4960, 7016, {0, 0, 4960, 7016}, 600, 472, 472, 472, 472}, {622, 672, 3716, 5672}},
      {"both", {4760, 6816, {-100, -100, 4960, 7016}, 600, 472, 0, 0, 472}, {522, 200, 4088, 6044}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PrintLayout layout = calendarPrintLayout(c.page, 826, 500, 13);
    EXPECT_EQ(layout.area, c.area);
    EXPECT_TRUE(layout.area.contains(layout.picture));
  }
}

TEST(PrintPageLayoutTest, NoRoomOrNoPictureLeavesThePictureOut) {
  const PrintLayout none = calendarPrintLayout(sheet(210, 297, 600), 0, 500, 13);
  EXPECT_FALSE(none.area.empty());
  EXPECT_TRUE(none.picture.empty());
  const PrintLayout tiny = calendarPrintLayout({300, 300, {0, 0, 300, 300}, 600}, 826, 500, 13);
  EXPECT_TRUE(tiny.area.empty());
  EXPECT_TRUE(tiny.picture.empty());
  EXPECT_EQ(titleScale(tiny, 10, 10), 0.0);
  // Without a resolution the page counts as 600 dpi.
  PrintPage unknown = kA4Portrait;
  unknown.dotsPerInch = 0;
  EXPECT_EQ(calendarPrintLayout(unknown, 826, 500, 13).picture, (PageRect{150, 500, 4660, 2820}));
}

TEST(PrintPageLayoutTest, ATitleTooLargeForThePageShrinks) {
  const PrintLayout layout = calendarPrintLayout(kA4Portrait, 826, 500, 13);
  struct Case {
    int width, height;
    double scale;
  } cases[] = {
      {3000, 250, 1.0},
      {4660, 300, 1.0},         // exactly the area's width and the room above the picture
      {9320, 250, 0.5},         // twice as wide as the area
      {2000, 600, 0.5},         // twice as high as the room
      {9320, 1200, 0.25},       // both: the tighter one holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_DOUBLE_EQ(titleScale(layout, c.width, c.height), c.scale);
  }
}

}  // namespace
}  // namespace fintrel
