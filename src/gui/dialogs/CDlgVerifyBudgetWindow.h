#pragma once
// The verify sheet's second page over its controller: the budget overruns, the sentence that
// explains the selected one, Edit and Ignore, and the auto-check option.

#include <wx/panel.h>

#include <functional>

class CDlgVerifyBudget;
class CKyListCtrl;
class wxButton;
class wxCheckBox;
class wxKeyEvent;
class wxStaticText;

class CDlgVerifyBudgetWindow : public wxPanel {
 public:
  enum { ID_LIST = 1029, ID_EDIT = 1205, ID_IGNORE = 1230, ID_DESCRIPTION = 1231, ID_AUTO_CHECK = 1160 };

  CDlgVerifyBudgetWindow(wxWindow* parent, CDlgVerifyBudget& controller);

  void showController();
  // After an undo or redo from either page: refreshes both pages (set by the sheet's owner).
  std::function<void()> afterReplay;

 private:
  template <typename Handler>
  void run(Handler handler);
  void onCharHook(wxKeyEvent& event);

  CDlgVerifyBudget& controller_;
  CKyListCtrl* list_ = nullptr;
  wxStaticText* description_ = nullptr;
  wxButton* edit_ = nullptr;
  wxButton* ignore_ = nullptr;
  wxCheckBox* autoCheck_ = nullptr;
  bool showing_ = false;
};
