#pragma once
// Pieces the editing dialogs' windows share: the red "*" of a required field and drop-down lists
// that mirror their controller's entries and text.

#include <wx/defs.h>

#include <string>
#include <vector>

class CKyStatic;
class wxChoice;
class wxWindow;

namespace fintrel::gui {

// A red, bold, 11-point "*" that shows while its field is missing or invalid.
CKyStatic* requiredMarker(wxWindow* parent, wxWindowID id);
// Puts the entries into the list unless it holds exactly these already (keeping its selection).
void fillChoice(wxChoice* choice, const std::vector<std::u16string>& entries);
// Selects the entry that is exactly the text; none when no entry is.
void selectExactly(wxChoice* choice, const std::u16string& text);

}  // namespace fintrel::gui
