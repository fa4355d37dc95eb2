#pragma once
// The dialogs of the document's commands on wxWidgets. Dialogs this version does not have yet
// tell the user so and answer as a user who cancels.

#include <wx/string.h>
#include <wx/weakref.h>

#include "gui/controls/CKyCalculatorCtrl.h"

#include "core/app/IDialogHost.h"
#include "core/dialogs/DayDialogPort.h"

namespace fintrel {
class IUiServices;
}

class WxDialogHost : public fintrel::IDialogHost {
 public:
  explicit WxDialogHost(fintrel::IUiServices& ui) : ui_(ui) {}
  ~WxDialogHost() override;
  WxDialogHost(const WxDialogHost&) = delete;
  WxDialogHost& operator=(const WxDialogHost&) = delete;

  std::optional<std::u16string> askRenameProject(const std::u16string& currentName,
                                                 const std::u16string& projectPath) override;
  fintrel::NewPasswordAnswer askNewPassword(const std::u16string& currentDigest, const std::u16string& hint) override;
  std::optional<std::u16string> chooseBackup(const std::list<CBackupEntry>& entries,
                                             const std::u16string& backupFolder) override;
  fintrel::NewProjectAnswer askNewProject(const std::u16string& defaultName) override;
  void reportNotAvailable(int command) override;

  fintrel::NewTransactionInput askNewTransaction(const fintrel::DocumentMembers& members, const std::u16string& title,
                                                 std::int64_t start, std::int64_t end) override;
  fintrel::DialogEdits showAccountBalances(const fintrel::DocumentMembers& members,
                                           const std::u16string& caption) override;
  fintrel::DialogEdits editAccounts(const fintrel::DocumentMembers& members,
                                    const std::u16string& preselectName) override;
  fintrel::DialogEdits editCategories(const fintrel::DocumentMembers& members) override;
  fintrel::DialogEdits editDayTransactions(const fintrel::DocumentMembers& members, CDay& day,
                                           double openingTotal) override;
  void showProjectStatistics(const fintrel::DocumentMembers& members) override;
  void showCalculator() override;
  fintrel::CalendarPeriodAnswer askCalendarPeriod(const fintrel::DocumentMembers& members) override;
  void showCapitalSheet(const fintrel::DocumentMembers& members) override;
  fintrel::DialogEdits showVerifySheet(const fintrel::DocumentMembers& members, int activePage, std::int64_t start,
                                       std::int64_t finish, std::list<CDueTransaction>& due) override;
  fintrel::DialogEdits search(const fintrel::DocumentMembers& members) override;
  fintrel::DialogEdits editExchangeRates(const fintrel::DocumentMembers& members, bool automatic) override;
  void showCategoryChart(const fintrel::DocumentMembers& members, const std::u16string& title,
                         const std::u16string& dayText, int initialMode) override;
  bool editOptions(CSettings& copy) override;
  void showReminders(const fintrel::DocumentMembers& members) override;
  fintrel::DialogEdits showReports(const fintrel::DocumentMembers& members) override;
  fintrel::DialogEdits editShoppingList(const fintrel::DocumentMembers& members) override;
  std::u16string askDayNote(const std::u16string& note) override;
  void showExport(const fintrel::DocumentMembers& members) override;
  fintrel::ImportAnswer showImport(const fintrel::DocumentMembers& members) override;

  // "<command> is not available in this version yet." in the current language.
  static wxString notAvailableText(int command);

  // The categories dialog over parent; in pick mode it starts at selection and the result text
  // names the chosen category.
  fintrel::CategoryPick runCategories(wxWindow* parent, const fintrel::DocumentMembers& members, bool pickMode,
                                      const std::u16string& selection);
  // The day's transactions dialog over parent.
  fintrel::DialogEdits runDayTransactions(wxWindow* parent, const fintrel::DocumentMembers& members, CDay& day,
                                          double openingTotal);

 private:
  fintrel::IUiServices& ui_;
  // Made on first use; closing it only hides it, so it keeps its state between uses.
  wxWeakRef<CKyCalculatorCtrl> calculator_;
};
