#pragma once
// The set-password dialog's window over its controller.

#include <wx/dialog.h>

class CDlgSetPasswd;
class CKyStatic;
class wxButton;
class wxTextCtrl;

class CDlgSetPasswdWindow : public wxDialog {
 public:
  enum {
    ID_OLD = 1000,
    ID_NEW = 1001,
    ID_CONFIRM = 1002,
    ID_HINT = 1003,
    ID_LEGEND_MARK = 1162,
    ID_OLD_MARK = 1164,
    ID_NEW_MARK = 1165,
    ID_CONFIRM_MARK = 1166
  };

  // The controller's storedVerifier and hint are set; the window runs OnInitDialog.
  CDlgSetPasswdWindow(wxWindow* parent, CDlgSetPasswd& controller);
  ~CDlgSetPasswdWindow() override;

 private:
  void readFields();
  void updateMarkers();
  void onOK();

  CDlgSetPasswd& controller_;
  wxTextCtrl* old_ = nullptr;
  wxTextCtrl* new_ = nullptr;
  wxTextCtrl* confirm_ = nullptr;
  wxTextCtrl* hint_ = nullptr;
  CKyStatic* oldMark_ = nullptr;
  CKyStatic* newMark_ = nullptr;
  CKyStatic* confirmMark_ = nullptr;
  wxButton* ok_ = nullptr;
};
