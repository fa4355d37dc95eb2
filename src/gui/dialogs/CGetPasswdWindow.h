#pragma once
// The password prompt of a protected plan over its controller.

#include <wx/bmpbndl.h>
#include <wx/dialog.h>

class CGetPasswd;
class CKyStatic;
class wxButton;
class wxTextCtrl;

class CGetPasswdWindow : public wxDialog {
 public:
  enum { ID_PASSWORD = 1000, ID_HINT = 1165, ID_FILE = 1171, ID_PICTURE = 260 };

  // The controller's filePath and hint are set.
  CGetPasswdWindow(wxWindow* parent, CGetPasswd& controller);
  ~CGetPasswdWindow() override;

 private:
  void onOK();

  CGetPasswd& controller_;
  wxTextCtrl* password_ = nullptr;
  wxButton* ok_ = nullptr;
};
