#pragma once
// List columns at the user's font: the widths the lists are given suit the desktop's usual font;
// a larger font widens them in proportion, and a column is never narrower than its heading.

#include <wx/string.h>

class wxWindow;

namespace fintrel::gui {

// The width for a column of list given width for the usual font; 0 (a hidden column) stays 0.
int columnWidthFor(const wxWindow& list, const wxString& heading, int width);

}  // namespace fintrel::gui
