#pragma once
// The select-an-account dialog's window over its controller: OK stays disabled until an account
// is chosen.

#include <wx/dialog.h>

class CDlgSelectAnAccount;
class wxButton;
class wxChoice;

class CDlgSelectAnAccountWindow : public wxDialog {
 public:
  enum { ID_ACCOUNT = 1028, ID_EDIT_ACCOUNTS = 1032 };

  CDlgSelectAnAccountWindow(wxWindow* parent, CDlgSelectAnAccount& controller);

 private:
  void fillChoice();

  CDlgSelectAnAccount& controller_;
  wxChoice* account_ = nullptr;
  wxButton* ok_ = nullptr;
};
