#pragma once
// The dialogs' standard buttons (OK, Cancel) labelled in the program's language. Made as GTK's
// stock buttons they would read in the desktop's language instead, whatever the Options chose.

#include <wx/defs.h>

class wxButton;
class wxDialog;
class wxSizer;
class wxWindow;

namespace fintrel::gui {

// A button with a standard id (wxID_OK, wxID_CANCEL, ...) and its standard label translated.
wxButton* createStandardButton(wxWindow* parent, wxWindowID id);

// What wxDialog::CreateStdDialogButtonSizer(flags) makes for wxOK and wxCANCEL (OK the default
// with the focus, the dialog's affirmative id), with the buttons above; under a line when
// separated, as CreateSeparatedButtonSizer puts it.
wxSizer* createDialogButtons(wxDialog& dialog, long flags, bool separated = true);

}  // namespace fintrel::gui
