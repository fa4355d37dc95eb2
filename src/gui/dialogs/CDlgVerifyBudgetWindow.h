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

  CDlgVerifyBudgetWindow(wxWindow* parent, CDlgVerifyBudget& controller);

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
};
