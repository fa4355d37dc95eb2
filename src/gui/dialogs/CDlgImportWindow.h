#pragma once
// The import dialog's window over its controller. It answers the controller's questions while
// an import runs: the account for transactions before any account, and the progress.

#include <wx/dialog.h>

#include <functional>
#include <list>
#include <memory>

#include "core/dialogs/ExchangeDialogPort.h"
#include "gui/dialogs/ExchangeControls.h"
#include "gui/dialogs/ImportProgressDialog.h"

class CDlgImport;

class CDlgImportWindow : public wxDialog, private fintrel::ExchangeDialogPort {
 public:
  // Opens the accounts dialog for the account question's "..."; true when it changed accounts,
  // its steps added to the list, newest first.
  using AccountsEditor = std::function<bool(std::list<CJournalPair>& steps)>;

  // The controller's lists, data-access object, project and window state are set; the window runs
  // OnInitDialog and becomes the controller's port.
  CDlgImportWindow(wxWindow* parent, CDlgImport& controller, AccountsEditor editAccounts);

  // Whether the last import showed its progress dialog.
  bool progressShown() const { return progressShown_; }

 private:
  void readControls();
  void showMembers();
  void onOK();
  std::u16string selectAccount(std::list<CJournalPair>& accountSteps) override;
  fintrel::ImportProgress* importProgress() override;

  CDlgImport& controller_;
  ExchangeControls controls_;
  AccountsEditor editAccounts_;
  std::unique_ptr<ImportProgressDialog> progress_;
  bool progressShown_ = false;
};
