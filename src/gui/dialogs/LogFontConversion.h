#pragma once
// Fonts cross between the settings' logical-font records and wxFont only here. Heights are
// logical pixels, the units the windows lay out in.

#include <wx/font.h>

#include "core/platform/FontAndColor.h"

namespace fintrel::gui {

// Logical pixels per inch: 96, whatever the display's scale factor. Every conversion between
// points and pixels uses it.
int logicalPixelsPerInch();
// The record's font; the default GUI font's face and size stand in for a record without them.
wxFont fontFromLogFont(const LOGFONTW& font);
// The font as a record; fields a wxFont does not know keep the values of base.
LOGFONTW logFontFromFont(const wxFont& font, const LOGFONTW& base = LOGFONTW{});

}  // namespace fintrel::gui
