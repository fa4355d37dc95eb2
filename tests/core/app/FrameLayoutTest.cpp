/*
 * Checks how the start placement of the main window and the sizes of its panes are derived from
 * stored settings. Each test writes raw fields into a CAppDefaults, calls startPlacement or
 * paneLayout and compares the plain values that come back; the tests themselves open no window.
 * The loops reuse one CAppDefaults, so a case must overwrite the fields it depends on before the
 * call.
 */
#include "core/app/FrameLayout.h"

#include <gtest/gtest.h>

#include <optional>

#include "TestEnvironment.h"
#include "core/services/CAppDefaults.h"

namespace fintrel {
namespace {

struct StoredWindow {
  int sizeX, sizeY, posX, posY;
};

// Where moveAndSize is false, the four expected numbers are only placeholders, as the test skips
// them.
struct PlacementCase {
  const char* name;
  StoredWindow stored;
  std::optional<DesktopSize> desktop;
  bool moveAndSize;
  int left, top, width, height;
};

// The folders member is declared first, so it is constructed before defaults and destroyed after
// it. GoogleTest builds a new fixture for each test, so fields set in one test do not reach the
// next.
class FrameLayoutTest : public ::testing::Test {
 protected:
  test::TemporaryUserFolders folders;
  CAppDefaults defaults;
};

TEST_F(FrameLayoutTest, StartPlacementFollowsTheStoredStateOrTheDesktop) {
  // Without a stored size the window keeps 30 from each desktop edge: 1920 - 60 = 1860 and 1080 -
  // 60 = 1020. With one, a negative left such as -1200 stays, while a negative top becomes 0 and
  // the height -5 becomes 600.
  const PlacementCase cases[] = {
      {"nothing stored, wide desktop", {0, 0, 0, 0}, DesktopSize{1920, 1080}, true, 30, 30, 1860, 1020},
      {"nothing stored, desktop 1000 wide", {0, 0, 0, 0}, DesktopSize{1000, 800}, false, 0, 0, 0, 0},
      {"nothing stored, desktop unknown", {0, 0, 0, 0}, std::nullopt, false, 0, 0, 0, 0},
      {"negative values", {800, -5, -1200, -20}, DesktopSize{1920, 1080}, true, -1200, 0, 800, 600},
      {"one size 0 counts as nothing stored", {800, 0, 10, 10}, DesktopSize{1920, 1080}, true, 30, 30, 1860, 1020},
      {"negative width with height 0", {-3, 0, 5, 6}, DesktopSize{800, 600}, false, 0, 0, 0, 0},
      {"stored size used", {1024, 700, 40, 50}, DesktopSize{1920, 1080}, true, 40, 50, 1024, 700},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    defaults.sizeX = c.stored.sizeX;
    defaults.sizeY = c.stored.sizeY;
    defaults.posX = c.stored.posX;
    defaults.posY = c.stored.posY;
    const StartPlacement placement = startPlacement(defaults, c.desktop);
    EXPECT_EQ(placement.moveAndSize, c.moveAndSize);
    if (!c.moveAndSize) continue;
    EXPECT_EQ(placement.left, c.left);
    EXPECT_EQ(placement.top, c.top);
    EXPECT_EQ(placement.width, c.width);
    EXPECT_EQ(placement.height, c.height);
  }
}

TEST_F(FrameLayoutTest, MaximizedAndNormalRectangleFollowTheState) {
  EXPECT_FALSE(startPlacement(defaults, std::nullopt).maximized);
  EXPECT_FALSE(startPlacement(defaults, std::nullopt).hasNormalRect);

  defaults.windowStyle = 1;
  defaults.wndNL = 10;
  defaults.wndNT = 20;
  defaults.wndNR = 810;
  // A bottom edge of 0 is enough to reject the normal rectangle, although the other three edges
  // are set.
  defaults.wndNB = 0;
  StartPlacement placement = startPlacement(defaults, std::nullopt);
  EXPECT_TRUE(placement.maximized);
  EXPECT_FALSE(placement.hasNormalRect);

  defaults.wndNB = 620;
  placement = startPlacement(defaults, std::nullopt);
  ASSERT_TRUE(placement.hasNormalRect);
  // The four values are edges, not sizes: this rectangle is 800 wide and 600 high.
  EXPECT_EQ(placement.normalLeft, 10);
  EXPECT_EQ(placement.normalTop, 20);
  EXPECT_EQ(placement.normalRight, 810);
  EXPECT_EQ(placement.normalBottom, 620);
}

TEST_F(FrameLayoutTest, PaneSizesTooSmallTakeTheDefaults) {
  struct PaneCase {
    int stored;
    int column;
    int rows[3];
  };
  // The two limits differ: a row height is kept from 31 on, the column width only from 151 on. So
  // 31 and 150 are valid rows, while the column still falls back to 180.
  const PaneCase cases[] = {
      {0, 180, {140, 220, 250}},
      {30, 180, {140, 220, 250}},
      {31, 180, {31, 31, 31}},
      {150, 180, {150, 150, 150}},
      {151, 151, {151, 151, 151}},
      {-7, 180, {140, 220, 250}},
  };
  for (const PaneCase& c : cases) {
    SCOPED_TRACE(c.stored);
    defaults.spltrv0 = c.stored;
    defaults.spltr1h0p1 = c.stored;
    defaults.spltr1h1p1 = c.stored;
    defaults.spltr1h2p1 = c.stored;
    const PaneLayout layout = paneLayout(defaults);
    EXPECT_EQ(layout.leftColumnWidth, c.column);
    EXPECT_EQ(layout.leftRowHeights[0], c.rows[0]);
    EXPECT_EQ(layout.leftRowHeights[1], c.rows[1]);
    EXPECT_EQ(layout.leftRowHeights[2], c.rows[2]);
  }
}

TEST_F(FrameLayoutTest, ATallerGuiFontWidensTheDefaultLeftColumnOnly) {
  // The default width grows with the font height over 13, sign ignored and rounded: 180 x 16 / 13
  // = 221.5 gives 222. Heights below 13, and 0, keep 180.
  struct Case {
    int stored, fontHeight, column;
  } cases[] = {
      {0, -13, 180}, {0, -11, 180}, {0, 0, 180},
      {0, -21, 291},  // 180 x 21 / 13
      {0, 16, 222},
      {151, -21, 151},  // a width the user left stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " / " << c.fontHeight);
    defaults.spltrv0 = c.stored;
    EXPECT_EQ(paneLayout(defaults, c.fontHeight).leftColumnWidth, c.column);
  }
}

}  // namespace
}  // namespace fintrel
