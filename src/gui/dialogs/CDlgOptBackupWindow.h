/*
 * Declares a panel that edits a backup controller it refers to but does not own.
 */
#pragma once
// The Backup page of the options.

#include <wx/panel.h>

class CDlgOptBackup;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class CDlgOptBackupWindow : public wxPanel {
 public:
  enum { ID_COUNT = 1000, ID_ENABLE = 1050, ID_LIMIT_LABEL = 1142, ID_FILES_LABEL = 1144, ID_RESTORE = 1155 };

  CDlgOptBackupWindow(wxWindow* parent, CDlgOptBackup& controller, const wxString& heading);

  // Call this before using the controller's count: typing in the field does not update it by
  // itself.
  void readControls();

 private:
  void showValues();
  void updateEnabling();

  CDlgOptBackup& controller_;
  wxCheckBox* enable_ = nullptr;
  wxStaticText* limit_ = nullptr;
  wxTextCtrl* count_ = nullptr;
  wxStaticText* files_ = nullptr;
};
