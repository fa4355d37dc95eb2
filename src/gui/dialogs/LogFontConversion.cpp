/*
 * Translates fonts between logical-font records and wxFont, using one fixed ratio of pixels to
 * points in both directions. A height of -16 becomes 16 * 72 / 96 = 12 points, and 12 points
 * become -16 again.
 */
#include "gui/dialogs/LogFontConversion.h"

#include <wx/display.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "gui/app/WxText.h"

namespace fintrel::gui {

int logicalPixelsPerInch() {
  // Not the screen's physical density: on a scaled display the toolkit already multiplies
  // logical pixels and points alike, so converting with the physical density would shrink
  // every font by the scale factor.
  return wxDisplay::GetStdPPIValue();
}

wxFont fontFromLogFont(const LOGFONTW& record) {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  std::u16string face;
  // A name that fills the whole array has no terminator, so the loop also ends at the array's end.
  for (char16_t unit : record.lfFaceName) {
    if (unit == u'\0') break;
    face += unit;
  }
  if (!face.empty()) font.SetFaceName(toWx(face));
  if (record.lfHeight != 0) {
    // The sign of the height is ignored here, and the size never falls below one point.
    const double points = std::abs(record.lfHeight) * 72.0 / logicalPixelsPerInch();
    font.SetFractionalPointSize(std::max(1.0, points));
  }
  // A weight of 0 keeps the default font's weight.
  if (record.lfWeight > 0) font.SetNumericWeight(std::clamp(record.lfWeight, 1, 1000));
  font.SetStyle(record.lfItalic != 0 ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  font.SetUnderlined(record.lfUnderline != 0);
  font.SetStrikethrough(record.lfStrikeOut != 0);
  return font;
}

LOGFONTW logFontFromFont(const wxFont& font, const LOGFONTW& base) {
  LOGFONTW record = base;
  record.lfHeight = -static_cast<int32_t>(std::lround(font.GetFractionalPointSize() * logicalPixelsPerInch() / 72.0));
  record.lfWidth = 0;
  record.lfWeight = font.GetNumericWeight();
  // A slanted font is recorded as italic too and reads back as italic.
  record.lfItalic = font.GetStyle() == wxFONTSTYLE_NORMAL ? 0 : 1;
  record.lfUnderline = font.GetUnderlined() ? 1 : 0;
  record.lfStrikeOut = font.GetStrikethrough() ? 1 : 0;
  // One unit is left for the terminator. Clearing the array first removes the rest of a longer
  // name from base.
  const std::u16string face = fromWx(font.GetFaceName()).substr(0, LF_FACESIZE - 1);
  std::fill(std::begin(record.lfFaceName), std::end(record.lfFaceName), u'\0');
  std::copy(face.begin(), face.end(), record.lfFaceName);
  return record;
}

}  // namespace fintrel::gui
