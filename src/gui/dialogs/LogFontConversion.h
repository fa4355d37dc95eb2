#pragma once
// Fonts cross between the settings' logical-font records and wxFont only here. Heights are
// pixels at the screen's resolution, as the records keep them.

#include <wx/font.h>

#include "core/platform/FontAndColor.h"

namespace fintrel::gui {

// The screen's logical pixels per inch (96 when the display does not say).
int screenPixelsPerInch();
// The record's font; the default GUI font's face and size stand in for a record without them.
wxFont fontFromLogFont(const LOGFONTW& font);
// The font as a record; fields a wxFont does not know keep the values of base.
LOGFONTW logFontFromFont(const wxFont& font, const LOGFONTW& base = LOGFONTW{});

}  // namespace fintrel::gui
