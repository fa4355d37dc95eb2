/*
 * Asks the system for its default GUI font on each call and hands it out as a logical-font record
 * or as a wx font of the wanted weight.
 */
#include "gui/calendar/GuiFont.h"

#include <wx/settings.h>

#include "gui/dialogs/LogFontConversion.h"

namespace fintrel::gui {

LOGFONTW& getGuiLogFont(LOGFONTW& font) {
  font = LOGFONTW{};
  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  if (gui.IsOk()) font = logFontFromFont(gui);
  return font;
}

wxFont createGuiFont(int weight) {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  if (font.IsOk()) font.SetNumericWeight(weight);
  return font;
}

}  // namespace fintrel::gui
