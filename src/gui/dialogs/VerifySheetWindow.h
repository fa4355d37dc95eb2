#pragma once
// The verify sheet: its two pages on one property sheet without Apply. Ctrl+Z and Ctrl+Y act on
// the history both pages share, whichever page has the focus, and both pages then show the plan
// as it is; a page brought to the front shows what the other one changed.

#include "gui/controls/CKSPropertySheet.h"

class CDlgVerifyBudgetWindow;
class CScheduledTransactionsWindow;
class wxBookCtrlEvent;
class wxKeyEvent;

namespace fintrel {
class VerifySheet;
}

class VerifySheetWindow : public CKSPropertySheet {
 public:
  // firstPage 0 the due transactions, 1 the budget overruns.
  VerifySheetWindow(wxWindow* parent, const wxString& title, fintrel::VerifySheet& sheet, int firstPage);

  CScheduledTransactionsWindow* scheduledPage() const { return scheduled_; }
  CDlgVerifyBudgetWindow* budgetPage() const { return budget_; }

 private:
  void onCharHook(wxKeyEvent& event);
  void onPageChanged(wxBookCtrlEvent& event);
  // Enter applies on the due transactions' page, whose Apply is its default; OK elsewhere.
  void showDefaultButton(int page);

  fintrel::VerifySheet& sheet_;
  CScheduledTransactionsWindow* scheduled_ = nullptr;
  CDlgVerifyBudgetWindow* budget_ = nullptr;
};
