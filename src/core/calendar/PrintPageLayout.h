#pragma once
// Where the month calendar goes on a printed page: the month's title at the top left and the
// month's picture under it, as large as the page allows without changing its shape. Lengths are
// the device's units. The margins, the title's place and its size are those of a page printed
// at 600 dots per inch, scaled to the device's resolution, so every printer and the preview show
// the same page.

namespace fintrel {

struct PageRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(const PageRect& other) const {
    return other.x >= x && other.y >= y && other.right() <= right() && other.bottom() <= bottom();
  }
  bool operator==(const PageRect&) const = default;
};

struct PrintPage {
  // The printable area; its top-left corner is the origin.
  int width = 0;
  int height = 0;
  // The whole sheet in the same units; it may begin left of and above the printable area.
  PageRect paper;
  // Device units per inch (600 when unknown).
  int dotsPerInch = 600;
  // The margins the user chose, from the sheet's edges; 0 for none.
  int marginLeft = 0;
  int marginTop = 0;
  int marginRight = 0;
  int marginBottom = 0;
};

struct PrintLayout {
  // Everything printed lies in here: inside the printable area, the user's margins and ours.
  PageRect area;
  // The title's top-left corner and its character height before it is fitted to the area.
  int titleX = 0;
  int titleY = 0;
  int titleHeight = 0;
  // The month's picture; empty when the page has no room or there is no picture.
  PageRect picture;
};

// The page for a month picture of that size, with the settings font's character height
// fontHeight (screen pixels): the title is 14 times as high, in 600-dpi units.
PrintLayout calendarPrintLayout(const PrintPage& page, int pictureWidth, int pictureHeight, int fontHeight);

// How much a title that measures titleWidth by titleHeight at the layout's title height must
// shrink to fit the area's width and the room above the picture: 1 when it fits, 0 when nothing
// can.
double titleScale(const PrintLayout& layout, int titleWidth, int titleHeight);

}  // namespace fintrel
