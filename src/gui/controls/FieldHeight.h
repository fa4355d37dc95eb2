#pragma once
// Single-line fields at the user's font: GTK measures an entry before its window is on screen
// with less than its font needs, so a field sized then clips its text at a large font.

class wxTextCtrl;

namespace fintrel::gui {

// The height a single-line field needs to show its text whole: its font's line with the entry's
// own padding and border, and never less than the theme's least entry height.
int fieldHeightFor(wxTextCtrl& field);

}  // namespace fintrel::gui
