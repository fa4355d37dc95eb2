#pragma once
// The day note's window: a text of several lines, "Delete" and "Close" (the default). Escape
// closes as "Close" does, keeping the text.

#include <wx/dialog.h>

class CDlgNotes;
class wxTextCtrl;

class CDlgNotesWindow : public wxDialog {
 public:
  enum { ID_TEXT = 1000, ID_DELETE = 1 };

  CDlgNotesWindow(wxWindow* parent, CDlgNotes& controller);

  wxTextCtrl* text() const { return text_; }

 private:
  CDlgNotes& controller_;
  wxTextCtrl* text_ = nullptr;
};
