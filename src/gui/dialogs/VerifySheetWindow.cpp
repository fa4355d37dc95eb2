/*
 * Keeps two pages over one sheet controller in step. Undo and redo run through the controller and
 * refresh both pages, while a page switch refreshes the page brought forward and moves the default
 * button. Both pages must exist before the handlers are bound, since these use them unchecked.
 */
#include "gui/dialogs/VerifySheetWindow.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/translation.h>

#include "core/dialogs/VerifySheet.h"
#include "gui/controls/DialogUndoKeys.h"
#include "gui/dialogs/CDlgVerifyBudgetWindow.h"
#include "gui/dialogs/CScheduledTransactionsWindow.h"

VerifySheetWindow::VerifySheetWindow(wxWindow* parent, const wxString& title, fintrel::VerifySheet& sheet,
                                     int firstPage)
    : CKSPropertySheet(title, parent, firstPage), sheet_(sheet) {
  scheduled_ = new CScheduledTransactionsWindow(bookCtrl(), sheet_.scheduled);
  budget_ = new CDlgVerifyBudgetWindow(bookCtrl(), sheet_.budget);
  addPage(scheduled_, _("Scheduled Transactions"));
  addPage(budget_, _("Exceeded Defined Budget"));
  finishLayout();
  showDefaultButton(firstPage);
  // Bound last, so that page changes during construction do not reach the handler.
  bookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &VerifySheetWindow::onPageChanged, this);
  Bind(wxEVT_CHAR_HOOK, &VerifySheetWindow::onCharHook, this);
}

void VerifySheetWindow::onCharHook(wxKeyEvent& event) {
  const auto replay = [this](bool undoing) {
    sheet_.replay(undoing);
    scheduled_->showController();
    budget_->showController();
  };
  if (fintrel::gui::handleDialogUndoKeys(event, [&] { replay(true); }, [&] { replay(false); })) return;
  // Without this the focused control would not get ordinary keys, as the hook sees them first.
  event.Skip();
}

void VerifySheetWindow::showDefaultButton(int page) {
  wxWindow* button = page == 0 ? scheduled_->FindWindow(CScheduledTransactionsWindow::ID_APPLY) : FindWindow(wxID_OK);
  // The cast also covers a button that was not found: the default then stays as it is.
  if (auto* shown = dynamic_cast<wxButton*>(button)) shown->SetDefault();
}

void VerifySheetWindow::onPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  showDefaultButton(event.GetSelection());
  if (event.GetSelection() == 0) {
    sheet_.scheduled.onActivate();
    scheduled_->showController();
  } else {
    budget_->showPage();
  }
}
