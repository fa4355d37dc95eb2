/*
 * Runs an import from a modal dialog and answers what the controller asks meanwhile. The
 * constructor initialises the controller, makes the window its port, then fills the controls and
 * binds the handlers. During onImport the controller can call back into selectAccount and
 * importProgress through that port. When the import returns, onOK destroys the progress dialog and
 * either closes the window or shows the members again.
 */
#include "gui/dialogs/CDlgImportWindow.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/translation.h>

#include "core/dialogs/CDlgImport.h"
#include "core/dialogs/CDlgSelectAnAccount.h"
#include "core/dialogs/DialogDocumentPort.h"
#include "core/dialogs/SelectAccountPort.h"
#include "gui/app/WxText.h"
#include "gui/dialogs/CDlgSelectAnAccountWindow.h"

using fintrel::gui::toWx;

namespace {

// Adapts the window's callback to the account question's port. It holds a reference to the
// callback, so the window must outlive it; with an empty callback it reports that nothing was
// edited.
class EditorPort : public fintrel::SelectAccountPort {
 public:
  explicit EditorPort(const CDlgImportWindow::AccountsEditor& editor) : editor_(editor) {}
  bool editAccounts(std::list<CJournalPair>& steps) override { return editor_ && editor_(steps); }

 private:
  const CDlgImportWindow::AccountsEditor& editor_;
};

}  // namespace

CDlgImportWindow::CDlgImportWindow(wxWindow* parent, CDlgImport& controller, AccountsEditor editAccounts)
    : wxDialog(parent, wxID_ANY, _("Import")), controller_(controller), editAccounts_(std::move(editAccounts)) {
  controller_.OnInitDialog();
  controller_.port = this;
  auto* grid = new wxFlexGridSizer(2, FromDIP(wxSize(10, 10)));
  grid->AddGrowableCol(1, 1);
  controls_.addPathRow(this, grid);
  controls_.addPartsAndRange(this, grid, _("Import:"), controller_.range);

  ExchangeControls::finishLayout(this, grid);
  showMembers();
  controls_.bindHandlers(controller_, [this] { readControls(); }, [this] { showMembers(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onOK(); }, wxID_OK);
  CentreOnParent();
}

void CDlgImportWindow::readControls() { controls_.read(controller_); }

void CDlgImportWindow::showMembers() { controls_.show(controller_); }

void CDlgImportWindow::onOK() {
  // A refused date keeps the dialog open for the user to mend.
  if (!Validate()) return;
  readControls();
  bool done = false;
  try {
    done = controller_.onImport();
  } catch (...) {
    // The controller tells every failure of an import; what escapes it anyway is told here.
    if (controller_.document != nullptr) controller_.document->reportFailure(std::current_exception());
  }
  // The progress dialog is asked before reset destroys it.
  if (progress_) progressShown_ = progress_->wasShown();
  progress_.reset();
  if (done) {
    EndModal(wxID_OK);
    return;
  }
  showMembers();
}

std::u16string CDlgImportWindow::selectAccount(std::list<CJournalPair>& accountSteps) {
  CDlgSelectAnAccount question(controller_.language, controller_.utilFuncs);
  question.accounts = controller_.accounts;
  // The port and the question are declared before the window that uses them, so they are destroyed
  // after it.
  EditorPort port(editAccounts_);
  question.port = &port;
  CDlgSelectAnAccountWindow window(this, question);
  const bool chosen = window.ShowModal() == wxID_OK;
  // The steps are moved even when the question was cancelled, because the accounts may already
  // have been edited from it. They go to the front to keep the newest first: [c, b] before [a]
  // gives [c, b, a].
  accountSteps.splice(accountSteps.begin(), question.accountSteps);
  return chosen ? question.chosenName : std::u16string();
}

fintrel::ImportProgress* CDlgImportWindow::importProgress() {
  // The window keeps ownership; the returned pointer holds until onOK resets it or another call
  // replaces the dialog.
  progress_ = std::make_unique<ImportProgressDialog>(this, wxFileName(toWx(controller_.path)).GetFullName());
  return progress_.get();
}
