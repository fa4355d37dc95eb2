#pragma once
// The arithmetic of the main window: where it starts from the stored window state, and the
// sizes of its panes. The GUI applies the results.

#include <array>
#include <optional>

class CAppDefaults;

namespace fintrel {

struct DesktopSize {
  int width = 0;
  int height = 0;
};

struct StartPlacement {
  // True: move and size the window to left, top, width, height. False: keep the toolkit's
  // default size and place.
  bool moveAndSize = false;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool maximized = false;
  // The restored rectangle to set after showing, when one was stored.
  bool hasNormalRect = false;
  int normalLeft = 0;
  int normalTop = 0;
  int normalRight = 0;
  int normalBottom = 0;
};

// The start placement from the stored window state; desktop is the desktop's size when it
// could be read.
StartPlacement startPlacement(const CAppDefaults& defaults, std::optional<DesktopSize> desktop);

struct PaneLayout {
  static constexpr int kLeftColumnMinimum = 150;
  static constexpr int kRowMinimum = 25;
  static constexpr int kMonthStripHeight = 28;
  // The character height of the GUI font that the default left column holds the panes' texts at.
  static constexpr int kLeftColumnFontHeight = 13;

  int leftColumnWidth = 0;
  // Accounts panel, daily chart, summary.
  std::array<int, 3> leftRowHeights{};
};

// The pane sizes from the stored window state; sizes stored too small take the defaults. The
// left column's default of 180 pixels widens in proportion for a GUI font whose character height
// (in pixels) is taller than 13, so that the panes' texts keep their room.
PaneLayout paneLayout(const CAppDefaults& defaults, int guiFontHeight = PaneLayout::kLeftColumnFontHeight);

}  // namespace fintrel
