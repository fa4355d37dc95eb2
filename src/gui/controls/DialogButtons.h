#pragma once
// The dialogs' and message boxes' standard buttons (OK, Cancel, Yes, No) labelled in the
// program's language. As GTK's stock buttons they would read in the desktop's language instead,
// whatever the Options chose.

#include <wx/defs.h>

class wxButton;
class wxDialog;
class wxMessageDialog;
class wxSizer;
class wxWindow;

namespace fintrel::gui {

// A button with a standard id (wxID_OK, wxID_CANCEL, ...) and its standard label translated.
wxButton* createStandardButton(wxWindow* parent, wxWindowID id);

// What wxDialog::CreateStdDialogButtonSizer(flags) makes for wxOK and wxCANCEL (OK the default
// with the focus, the dialog's affirmative id), with the buttons above; under a line when
// separated, as CreateSeparatedButtonSizer puts it.
wxSizer* createDialogButtons(wxDialog& dialog, long flags, bool separated = true);

// Labels the buttons that the message box's style (wxOK, wxCANCEL, wxYES_NO) gives it.
void labelMessageButtons(wxMessageDialog& dialog, long style);

}  // namespace fintrel::gui
