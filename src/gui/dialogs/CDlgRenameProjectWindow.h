#pragma once
// The rename dialog's window over its controller.

#include <wx/dialog.h>

class CDlgRenameProject;
class CKyStatic;
class wxButton;
class wxTextCtrl;

class CDlgRenameProjectWindow : public wxDialog {
 public:
  enum { ID_NAME = 1000, ID_WARNING = 1238 };

  // The controller's currentName and projectPath are set; the window runs OnInitDialog.
  CDlgRenameProjectWindow(wxWindow* parent, CDlgRenameProject& controller);

 private:
  void onNameChanged();
  void onOK();

  CDlgRenameProject& controller_;
  wxTextCtrl* name_ = nullptr;
  CKyStatic* warning_ = nullptr;
  wxButton* ok_ = nullptr;
};
