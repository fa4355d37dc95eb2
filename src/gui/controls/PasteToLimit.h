#pragma once
// A paste into a text field with a length limit takes what still fits, as typing stops at the
// limit. GTK refuses a paste that would pass the limit whole, so a long name pasted into an
// empty field left it empty.

#include <wx/string.h>

#include <cstddef>

class wxEvtHandler;

namespace fintrel::gui {

// The part of pasted that fits into a field of limit characters that holds length characters,
// selected of them selected (the paste replaces them).
wxString pasteThatFits(const wxString& pasted, std::size_t limit, std::size_t length, std::size_t selected);

// Installed once on the application, where every field's paste arrives that no window took.
void cutPastesToFieldLimits(wxEvtHandler& application);

}  // namespace fintrel::gui
