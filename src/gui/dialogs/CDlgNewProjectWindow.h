#pragma once
// The New Project dialog's window over its controller.

#include <wx/dialog.h>

class CDlgNewProject;
class CKyStatic;
class MonthYearPicker;
class wxButton;
class wxTextCtrl;

class CDlgNewProjectWindow : public wxDialog {
 public:
  enum { ID_NAME = 1000, ID_START = 1002, ID_FINISH = 1003, ID_WARNING = 1238 };

  // The controller's defaultName and plansFolder are set; the window runs OnInitDialog.
  CDlgNewProjectWindow(wxWindow* parent, CDlgNewProject& controller);

  MonthYearPicker* startPicker() const { return start_; }
  MonthYearPicker* finishPicker() const { return finish_; }

 private:
  void onNameChanged();
  void onOK();

  CDlgNewProject& controller_;
  wxTextCtrl* name_ = nullptr;
  MonthYearPicker* start_ = nullptr;
  MonthYearPicker* finish_ = nullptr;
  CKyStatic* warning_ = nullptr;
  wxButton* ok_ = nullptr;
};
