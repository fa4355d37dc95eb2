#pragma once
// The dialogs of the document's commands. A command calls the modal call of its dialog here and
// goes on with what the dialog returns; the GUI builds the dialog's window and returns when it
// closes, tests answer from a script. Dialogs that edit the plan hand their undo steps back to
// the document (CFintrelDoc::handBackSteps), oldest first.
//
// Every call is made on the user-interface thread. To add a dialog: add a pure virtual call here
// with its inputs and its answer as plain core types, then implement it in the GUI and in the
// scripted host of the tests.

#include <cstdint>
#include <list>
#include <optional>
#include <string>

#include "core/dialogs/CDueTransaction.h"
#include "core/app/CRepeatRule.h"
#include "core/dialogs/DialogDocumentPort.h"
#include "core/model/AccountFilter.h"
#include "core/model/CJournalPair.h"

class CAccount;
class CAppDefaults;
class CBackupEntry;
class CCategory;
class CDay;
class CLanguage;
class CManager;
class CMonth;
class CProject;
class CProjectCalculator;
class CProperty;
class CRateManager;
class CReminderTime;
class CReportInfo;
class CSettings;
class CShoppingItem;
class CUtilFuncs;

namespace fintrel {

class IClipboardPort;

// The answer of the set-password dialog (which checks the old password against the current
// digest and the confirmation itself). password is the new password as typed; callers turn it
// into its digest at once and keep nothing else.
struct NewPasswordAnswer {
  bool ok = false;
  std::u16string password;
  std::u16string hint;
};

// The answer of the New Project dialog: the name (the default name when the field was left
// empty) and the period as seconds since 1970.
struct NewProjectAnswer {
  bool ok = false;
  std::u16string name;
  std::int64_t start = 0;
  std::int64_t finish = 0;
};

// The document's members that its dialogs work on while they are open; none of them is owned.
// A dialog writes through the data-access object and keeps its own undo steps.
struct DocumentMembers {
  CManager* manager = nullptr;
  CProject* project = nullptr;
  CSettings* settings = nullptr;
  std::list<CAccount>* accounts = nullptr;
  std::list<CCategory>* categories = nullptr;
  std::list<CMonth>* months = nullptr;
  CProjectCalculator* calculator = nullptr;
  AccountFilterList* accountFilter = nullptr;
  std::list<CShoppingItem>* shoppingItems = nullptr;
  std::list<CProperty>* properties = nullptr;
  std::list<CReminderTime>* reminders = nullptr;
  std::list<CReportInfo>* reports = nullptr;
  CRateManager* rateManager = nullptr;
  CLanguage* language = nullptr;
  CUtilFuncs* utilFuncs = nullptr;
  // Where a dialog's failed edit goes: the model read again, the user told.
  DialogDocumentPort* documentPort = nullptr;
  // The system clipboard for transactions; null: Copy, Cut and Paste do nothing.
  IClipboardPort* clipboard = nullptr;
  int shownYear = 0;
  int shownMonth = 0;
  int shownDay = 0;
  // The window state: the export and import dialogs' last files.
  CAppDefaults* appDefaults = nullptr;
};

// What an editing dialog hands back when it closes. Its steps reach the document's undo list
// whenever changed is set, OK or Cancel alike.
struct DialogEdits {
  bool ok = false;       // closed with OK
  bool changed = false;  // it wrote to the plan
  std::list<CJournalPair> undoSteps;  // newest first
  // The day's transactions and the shopping list: the categories dialog opened from it changed
  // something.
  bool categoriesChanged = false;
  // The account balances: left through its "Manager" button.
  bool openAccountManager = false;
};

// What the new-transaction sheet hands over after OK: its general page with the texts already
// resolved where the page resolves them (type, category), and its repeat page.
struct NewTransactionInput {
  bool ok = false;
  std::u16string amountText;
  std::u16string name;
  std::u16string notes;
  int type = 1;  // 0 income, 1 expense, 2 transfer
  // Account names; with several currencies followed by " (", the currency code and ")".
  std::u16string originAccountText;
  std::u16string targetAccountText;
  int categoryId = -1;  // -1: none
  int hour = 9;
  int minute = 0;
  int second = 0;
  bool approved = false;
  bool remind = false;
  // Made through the general page's categories dialog, newest first; handed back on OK and on
  // Cancel.
  std::list<CJournalPair> categorySteps;
  bool categoriesChanged = false;
  CRepeatRule repeat;
};

// The calendar period dialog: on OK the chosen start and finish as local seconds.
struct CalendarPeriodAnswer {
  bool ok = false;
  std::int64_t start = 0;
  std::int64_t finish = 0;
};

// What the import dialog hands back when it closes.
struct ImportAnswer {
  bool imported = false;   // the plan changed: it is recalculated and saved, and undo starts afresh
  std::u16string summary;  // what an import added and passed over; empty when none ran to its end
  // The accounts dialog opened from the account question made these steps, newest first.
  std::list<CJournalPair> accountSteps;
};

class IDialogHost {
 public:
  virtual ~IDialogHost() = default;

  // The rename dialog, showing the plan's name; the typed name (without ".fintrel"), or nothing.
  virtual std::optional<std::u16string> askRenameProject(const std::u16string& currentName,
                                                         const std::u16string& projectPath) = 0;
  // The set-password dialog with the plan's current digest (empty: no password yet) and hint.
  virtual NewPasswordAnswer askNewPassword(const std::u16string& currentDigest, const std::u16string& hint) = 0;
  // The restore dialog over the backups (oldest first); the chosen backup's full path
  // (backupFolder + "/" + its file name), or nothing.
  virtual std::optional<std::u16string> chooseBackup(const std::list<CBackupEntry>& entries,
                                                     const std::u16string& backupFolder) = 0;
  // The New Project dialog with the proposed name.
  virtual NewProjectAnswer askNewProject(const std::u16string& defaultName) = 0;
  // A command whose dialog this version does not have yet: tells the user so, naming the command.
  virtual void reportNotAvailable(int command) = 0;

  // The new-transaction sheet titled title, its repeat page starting at start and ending at end
  // (local seconds).
  virtual NewTransactionInput askNewTransaction(const DocumentMembers& members, const std::u16string& title,
                                                std::int64_t start, std::int64_t end) = 0;
  // The account balances at the shown date.
  virtual DialogEdits showAccountBalances(const DocumentMembers& members, const std::u16string& caption) = 0;
  // The accounts dialog with the row of preselectName selected (empty: none).
  virtual DialogEdits editAccounts(const DocumentMembers& members, const std::u16string& preselectName) = 0;
  virtual DialogEdits editCategories(const DocumentMembers& members) = 0;
  // The day's transactions dialog over day, whose opening total is given.
  virtual DialogEdits editDayTransactions(const DocumentMembers& members, CDay& day, double openingTotal) = 0;
  virtual void showProjectStatistics(const DocumentMembers& members) = 0;
  // The calculator tool: one modeless window for the host's life, shown again on every use.
  virtual void showCalculator() = 0;
  virtual CalendarPeriodAnswer askCalendarPeriod(const DocumentMembers& members) = 0;
  // The capital sheet; each property and price it stores is saved at once.
  virtual void showCapitalSheet(const DocumentMembers& members) = 0;
  // The verify sheet: page 0 the due transactions, 1 the budget overruns. Both pages share one
  // undo list; changed is set when either page wrote.
  virtual DialogEdits showVerifySheet(const DocumentMembers& members, int activePage, std::int64_t start,
                                      std::int64_t finish, std::list<CDueTransaction>& due) = 0;
  virtual DialogEdits search(const DocumentMembers& members) = 0;
  // The currency list with its exchange rates; in automatic mode it updates the rates of every
  // project currency and closes itself.
  virtual DialogEdits editExchangeRates(const DocumentMembers& members, bool automatic) = 0;
  // The category chart; initialMode 1 shows the range up to the shown day, 0 the shown day.
  virtual void showCategoryChart(const DocumentMembers& members, const std::u16string& title,
                                 const std::u16string& dayText, int initialMode) = 0;
  // The options over a copy of the settings, edited in place; true on OK.
  virtual bool editOptions(CSettings& copy) = 0;
  // The document's reminders, read only.
  virtual void showReminders(const DocumentMembers& members) = 0;
  // The reports dialog keeps its undo steps; only changed counts.
  virtual DialogEdits showReports(const DocumentMembers& members) = 0;
  virtual DialogEdits editShoppingList(const DocumentMembers& members) = 0;
  // The note dialog over the shown day's note; the text to store, whichever way it was closed.
  virtual std::u16string askDayNote(const std::u16string& note) = 0;
  // The export and import dialogs over the open plan.
  virtual void showExport(const DocumentMembers& members) = 0;
  virtual ImportAnswer showImport(const DocumentMembers& members) = 0;
};

}  // namespace fintrel
