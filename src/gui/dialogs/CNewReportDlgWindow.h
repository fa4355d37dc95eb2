#pragma once
// The name dialog of "Save As...": one field for the new definition's name, OK and Cancel.

#include <wx/dialog.h>

class CNewReportDlg;
class wxTextCtrl;

class CNewReportDlgWindow : public wxDialog {
 public:
  enum { ID_NAME = 1123 };

  CNewReportDlgWindow(wxWindow* parent, CNewReportDlg& controller);

  wxTextCtrl* nameField() const { return name_; }

 private:
  CNewReportDlg& controller_;
  wxTextCtrl* name_ = nullptr;
};
