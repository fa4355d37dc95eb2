#pragma once
// The plain password prompt shown when a protected plan is opened: the file's name, its hint
// when one is stored, and the password field. OK needs something typed.

#include <wx/dialog.h>

class wxButton;
class wxTextCtrl;

class CPasswordPromptDlg : public wxDialog {
 public:
  enum { ID_PASSWORD = 1000, ID_FILE_LABEL = 1171, ID_HINT_LABEL = 1165 };
  static constexpr int maxPasswordLength = 30;

  CPasswordPromptDlg(wxWindow* parent, const wxString& filePath, const wxString& hint);

  wxString password() const;

 private:
  void updateOk();

  wxTextCtrl* passwordField_ = nullptr;
  wxButton* okButton_ = nullptr;
};
