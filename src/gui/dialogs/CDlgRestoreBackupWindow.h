#pragma once
// The restore dialog's window: the backups in the program's list, Restore and Close.

#include <wx/dialog.h>

class CDlgRestoreBackup;
class CKyListCtrl;
class wxButton;

class CDlgRestoreBackupWindow : public wxDialog {
 public:
  enum { ID_LIST = 1029 };

  // The controller's backup list and folder are set; the window runs OnInitDialog.
  CDlgRestoreBackupWindow(wxWindow* parent, CDlgRestoreBackup& controller);

  CKyListCtrl* list() const { return list_; }

 private:
  void onRestore();
  void updateRestore();

  CDlgRestoreBackup& controller_;
  CKyListCtrl* list_ = nullptr;
  wxButton* restore_ = nullptr;
};
