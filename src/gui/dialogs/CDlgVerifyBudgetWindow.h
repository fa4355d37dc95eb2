#pragma once
// The verify sheet's second page over its controller: the budget overruns, the sentence that
// explains the selected one, Edit and Ignore, and the auto-check option.

#include <wx/panel.h>

class CDlgVerifyBudget;
class CKyListCtrl;
class wxButton;
class wxCheckBox;
class wxStaticText;

class CDlgVerifyBudgetWindow : public wxPanel {
 public:
  enum { ID_LIST = 1029, ID_EDIT = 1205, ID_IGNORE = 1230, ID_DESCRIPTION = 1231, ID_AUTO_CHECK = 1160 };

  // The page is filled when it is first shown, not with the sheet: a big plan has thousands of
  // overruns, and the sheet mostly opens on the due transactions and closes without coming here.
  CDlgVerifyBudgetWindow(wxWindow* parent, CDlgVerifyBudget& controller);

  // The page comes to the front: filled the first time, brought up to date after that.
  void showPage();
  // What a handler of the controller left; nothing until the page was first shown.
  void showController();

 private:
  template <typename Handler>
  void run(Handler handler);

  CDlgVerifyBudget& controller_;
  CKyListCtrl* list_ = nullptr;
  wxStaticText* description_ = nullptr;
  wxButton* edit_ = nullptr;
  wxButton* ignore_ = nullptr;
  wxCheckBox* autoCheck_ = nullptr;
  bool showing_ = false;
  bool filled_ = false;
};
