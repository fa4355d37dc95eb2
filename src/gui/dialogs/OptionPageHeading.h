#pragma once
// The heading of an options page: its name in a large white font on grey.

#include <wx/string.h>

#include "gui/controls/CKyStatic.h"

namespace fintrel::gui {

CKyStatic* makeOptionPageHeading(wxWindow* page, const wxString& text);

}  // namespace fintrel::gui
