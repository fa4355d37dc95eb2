/*
 * Computes where a month's title and picture go on a page, in device units. calendarPrintLayout
 * cuts the printable area by the user's margins, then by fixed ones, and fits the picture into
 * what remains below the title. titleScale comes second: it needs that layout and the title as
 * measured at the layout's titleHeight.
 */
#include "core/calendar/PrintPageLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fintrel {

namespace {

// The page as printed at 600 dots per inch: the month's title at (150, 200), the picture from
// y = 500, 150 from the sides and 200 from the bottom.
constexpr double kReferenceDotsPerInch = 600.0;
constexpr double kSideMargin = 150.0;
constexpr double kTitleTop = 200.0;
constexpr double kPictureTop = 500.0;
constexpr double kBottomMargin = 200.0;
constexpr int kTitleFontFactor = 14;

PageRect intersection(const PageRect& a, const PageRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.right(), b.right());
  const int bottom = std::min(a.bottom(), b.bottom());
  // Rectangles that do not meet give a size of 0, never a negative one.
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The largest size of the picture's shape inside the box; a side that does not fit is cut down
// in proportion, rounding towards the inside.
PageRect fitted(int x, int y, int boxWidth, int boxHeight, int pictureWidth, int pictureHeight) {
  // Also keeps the divisions below from dividing by zero.
  if (boxWidth <= 0 || boxHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
  // The products are taken in 64 bits so that large sizes do not overflow. An 800 x 600 picture in
  // a 4000 x 2000 box would be 3000 high at full width, so the height limits it and the width
  // becomes 2666.
  const long long widthLimited = static_cast<long long>(pictureHeight) * boxWidth / pictureWidth;
  if (widthLimited <= boxHeight) return {x, y, boxWidth, static_cast<int>(widthLimited)};
  const long long heightLimited = static_cast<long long>(pictureWidth) * boxHeight / pictureHeight;
  return {x, y, static_cast<int>(heightLimited), boxHeight};
}

}  // namespace

PrintLayout calendarPrintLayout(const PrintPage& page, int pictureWidth, int pictureHeight, int fontHeight) {
  // A resolution of 0 or less counts as 600. At 300 dots per inch the scale is 0.5 and the side
  // margin 75 units.
  const double scale = (page.dotsPerInch > 0 ? page.dotsPerInch : kReferenceDotsPerInch) / kReferenceDotsPerInch;
  const auto units = [scale](double reference) { return static_cast<int>(std::lround(reference * scale)); };

  // The user's margins count from the sheet's edge, not the printable one: with paper.x = -100 a
  // left margin of 250 starts at 150. Negative margins count as 0.
  const PageRect sheet{page.paper.x + std::max(0, page.marginLeft), page.paper.y + std::max(0, page.marginTop),
                       page.paper.width - std::max(0, page.marginLeft) - std::max(0, page.marginRight),
                       page.paper.height - std::max(0, page.marginTop) - std::max(0, page.marginBottom)};
  const PageRect base = intersection({0, 0, page.width, page.height}, sheet);

  PrintLayout layout;
  layout.area = {base.x + units(kSideMargin), base.y + units(kTitleTop),
                 base.width - 2 * units(kSideMargin), base.height - units(kTitleTop) - units(kBottomMargin)};
  if (layout.area.empty()) {
    layout.area = {};
    return layout;
  }
  layout.titleX = layout.area.x;
  layout.titleY = layout.area.y;
  // Only the size of fontHeight counts, not its sign: -12 gives 168 at 600 dots per inch.
  layout.titleHeight = units(static_cast<double>(kTitleFontFactor) * std::abs(fontHeight));
  // When this lies at or below the area's bottom, fitted returns an empty picture and the title
  // stays.
  const int pictureTop = base.y + units(kPictureTop);
  layout.picture = fitted(layout.area.x, pictureTop, layout.area.width, layout.area.bottom() - pictureTop,
                          pictureWidth, pictureHeight);
  return layout;
}

double titleScale(const PrintLayout& layout, int titleWidth, int titleHeight) {
  if (layout.area.empty()) return 0.0;
  // Without a picture the title may use the area's full height. With a room of 300, a title 400
  // high gets the scale 0.75.
  const int room = (layout.picture.empty() ? layout.area.bottom() : layout.picture.y) - layout.titleY;
  double scale = 1.0;
  if (titleWidth > layout.area.width) scale = std::min(scale, static_cast<double>(layout.area.width) / titleWidth);
  if (titleHeight > room) scale = std::min(scale, std::max(0, room) / static_cast<double>(titleHeight));
  return scale;
}

}  // namespace fintrel
