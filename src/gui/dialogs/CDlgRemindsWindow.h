#pragma once
// The reminders' window: the list of the controller's rows, "X" (which does nothing) and Close.

#include <wx/dialog.h>

class CDlgReminds;
class CKyListCtrl;

class CDlgRemindsWindow : public wxDialog {
 public:
  enum { ID_LIST = 1029, ID_X = 1032 };

  // The controller has its members; the window runs its opening.
  CDlgRemindsWindow(wxWindow* parent, CDlgReminds& controller);

  CKyListCtrl* list() const { return list_; }

 private:
  CKyListCtrl* list_ = nullptr;
};
