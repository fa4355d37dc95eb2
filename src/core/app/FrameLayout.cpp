/*
 * Turns the stored window state into the main window's start placement and its pane sizes. Both
 * functions only read the defaults and return plain structs, so the caller has to apply the
 * result. Stored sizes that cannot be used are replaced here, before the caller sees them.
 */
#include "core/app/FrameLayout.h"

#include <algorithm>
#include <cstdlib>

#include "core/services/CAppDefaults.h"

namespace fintrel {

namespace {

constexpr int kReplacementSize = 600;
constexpr int kSmallestDesktopWidth = 1000;
constexpr int kDesktopMargin = 30;
constexpr int kLeftColumnDefault = 180;
constexpr int kSmallestStoredRow = 30;
constexpr std::array<int, 3> kRowDefaults{140, 220, 250};

// The limit itself falls back too: a stored 30 gives the default, 31 is kept.
int storedRow(int stored, int fallback) { return stored <= kSmallestStoredRow ? fallback : stored; }

}  // namespace

StartPlacement startPlacement(const CAppDefaults& defaults, std::optional<DesktopSize> desktop) {
  StartPlacement placement;
  // A negative size becomes 600 and then counts as stored. A zero in either size drops the stored
  // position as well and leaves the choice to the desktop rule below. posX may stay negative,
  // while posY is raised to 0.
  const int width = defaults.sizeX < 0 ? kReplacementSize : defaults.sizeX;
  const int height = defaults.sizeY < 0 ? kReplacementSize : defaults.sizeY;
  const int top = defaults.posY < 0 ? 0 : defaults.posY;
  if (width != 0 && height != 0) {
    placement.moveAndSize = true;
    placement.left = defaults.posX;
    placement.top = top;
    placement.width = width;
    placement.height = height;
  } else if (desktop && desktop->width > kSmallestDesktopWidth) {
    placement.moveAndSize = true;
    placement.left = kDesktopMargin;
    placement.top = kDesktopMargin;
    placement.width = desktop->width - 2 * kDesktopMargin;
    placement.height = desktop->height - 2 * kDesktopMargin;
  }
  placement.maximized = defaults.windowStyle == 1;
  if (defaults.wndNR != 0 && defaults.wndNB != 0) {
    placement.hasNormalRect = true;
    placement.normalLeft = defaults.wndNL;
    placement.normalTop = defaults.wndNT;
    placement.normalRight = defaults.wndNR;
    placement.normalBottom = defaults.wndNB;
  }
  return placement;
}

PaneLayout paneLayout(const CAppDefaults& defaults, int guiFontHeight) {
  PaneLayout layout;
  const int fontHeight = std::max(std::abs(guiFontHeight), PaneLayout::kLeftColumnFontHeight);
  // Adding half the divisor, 6, rounds to the nearest pixel: height 16 gives (2880 + 6) / 13 =
  // 222. The absolute value above accepts negative font heights, and its floor of 13 keeps a small
  // font from narrowing the column below 180.
  const int columnDefault = (kLeftColumnDefault * fontHeight + PaneLayout::kLeftColumnFontHeight / 2) /
                            PaneLayout::kLeftColumnFontHeight;
  layout.leftColumnWidth = defaults.spltrv0 <= PaneLayout::kLeftColumnMinimum ? columnDefault : defaults.spltrv0;
  layout.leftRowHeights = {storedRow(defaults.spltr1h0p1, kRowDefaults[0]),
                           storedRow(defaults.spltr1h1p1, kRowDefaults[1]),
                           storedRow(defaults.spltr1h2p1, kRowDefaults[2])};
  return layout;
}

}  // namespace fintrel
