#pragma once
// The account balances' window: the list of balances, "Manager" and "Close".

#include <wx/dialog.h>

class CAccountsStateDlg;
class CKyListCtrl;

class CAccountsStateDlgWindow : public wxDialog {
 public:
  enum { ID_LIST = 1029, ID_MANAGER = 1104 };

  // The controller's title, settings, accounts and date are set; the window fills the list.
  CAccountsStateDlgWindow(wxWindow* parent, CAccountsStateDlg& controller);

 private:
  CAccountsStateDlg& controller_;
  CKyListCtrl* list_ = nullptr;
};
