#pragma once
// Fonts from the system's default GUI font. The settings' logical-font records become wx fonts
// through LogFontConversion.

#include <wx/font.h>

#include "core/platform/FontAndColor.h"

namespace fintrel::gui {

// Fills font from the system's default GUI font and returns it; all zeros when there is none.
// Start-up hands this record to the settings as the system GUI font.
LOGFONTW& getGuiLogFont(LOGFONTW& font);
// The system GUI font with the weight (400 regular, 700 bold); not IsOk() when there is none.
wxFont createGuiFont(int weight);

}  // namespace fintrel::gui
