#include "gui/controls/ColumnWidth.h"

#include <wx/font.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>

namespace fintrel::gui {

namespace {

// The desktop's usual font size, for which the widths are given.
constexpr double kUsualPointSize = 10.0;

}  // namespace

int columnWidthFor(const wxWindow& list, const wxString& heading, int width) {
  if (width <= 0) return width;
  const double scale = std::max(1.0, list.GetFont().GetFractionalPointSize() / kUsualPointSize);
  const int scaled = static_cast<int>(std::lround(width * scale));
  // The heading's text with the header's margins and its sort mark.
  const int headingWidth = heading.empty() ? 0 : list.GetTextExtent(heading).x + list.FromDIP(16);
  return std::max(scaled, headingWidth);
}

}  // namespace fintrel::gui
