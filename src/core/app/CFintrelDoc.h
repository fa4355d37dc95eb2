#pragma once
// The single document of the program: it owns the open project in memory (months, accounts,
// categories, reports and the side lists), the data-access object with the working database,
// the balance engine, the exchange-rate table, the undo and redo lists and the backups, and it
// brings plans in and out (new, open, save, rename, restore, password). Views and dialogs hold
// plain pointers to its members while they are open.
//
// Everything runs on the user-interface thread, except the background saves: each save hands a
// snapshot to the save queue, whose worker writes the project file. Whatever must ask or tell the
// user goes through the user-interface services; views are told to redraw through DocumentViews.
//
// Its members are implemented in several source files, one per area (CFintrelDoc*.cpp).

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/dialogs/CDueTransaction.h"
#include "core/app/IDialogHost.h"
#include "core/app/CUpdateViews.h"
#include "core/app/DocumentViews.h"
#include "core/dialogs/DialogDocumentPort.h"
#include "core/model/AccountFilter.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CJournalPair.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CProperty.h"
#include "core/model/CReminderTime.h"
#include "core/model/CReportInfo.h"
#include "core/model/CShoppingItem.h"
#include "core/services/CTime.h"
#include "core/storage/CBackupList.h"
#include "core/storage/CManager.h"
#include "core/storage/CRateManager.h"
#include "core/storage/PlanLock.h"
#include "core/storage/PlanNames.h"
#include "core/storage/ProjectSave.h"
#include "core/storage/WorkingArea.h"

class CAppDefaults;
class CLanguage;
class CSettings;
class CUtilFuncs;

namespace fintrel {

class CalendarDocumentPort;
class CalendarInputController;
class IClipboardPort;
class IUiServices;

// The document could not be made: the shared exchange-rate table can be neither opened nor
// created. The program cannot run without it.
class DocumentCreationError : public std::runtime_error {
 public:
  DocumentCreationError(const std::string& what, std::u16string file)
      : std::runtime_error(what), rateTablePath(std::move(file)) {}
  std::u16string rateTablePath;
};

// The program's shared exchange-rate table ("Resources/default.dat" in the user's data folder;
// the program folder stays read-only). Its folder is created when missing.
std::u16string sharedRateTablePath();

}  // namespace fintrel

class CFintrelDoc : public CUpdateViews, private fintrel::DialogDocumentPort {
 public:
  // What the document needs of the application around it.
  struct Environment {
    CSettings* settings = nullptr;          // the live options; required
    CAppDefaults* appDefaults = nullptr;    // the window state; required
    fintrel::IUiServices* ui = nullptr;     // required
    fintrel::IDialogHost* dialogs = nullptr;  // required
    CLanguage* language = nullptr;          // null: the program's language object
    CUtilFuncs* utilFuncs = nullptr;        // null: the program's utility object
    // The file named on the command line, empty when none; the first new-document step opens it.
    std::u16string commandLineFile;
    // The application's language switch (0 English .. 4 Russian); may be empty.
    std::function<void(int)> setLanguage;
    // The shared exchange-rate table; empty: fintrel::sharedRateTablePath().
    std::u16string rateTablePath;
    // The run's working folders (the application's, which outlive the document); null: the
    // document makes its own.
    fintrel::WorkingArea* workingArea = nullptr;
    // The system clipboard for Copy, Cut and Paste of transactions; null: those do nothing.
    fintrel::IClipboardPort* clipboard = nullptr;
  };

  // Throws fintrel::DocumentCreationError when the shared exchange-rate table stays closed.
  explicit CFintrelDoc(Environment environment);
  // Waits for the saves, saves once more and backs up when due (only when a plan was loaded),
  // then closes the rate table and the database and deletes the working files.
  virtual ~CFintrelDoc();
  CFintrelDoc(const CFintrelDoc&) = delete;
  CFintrelDoc& operator=(const CFintrelDoc&) = delete;

  // The document, or null after the user was told that the exchange-rate table named in the
  // message cannot be opened (start-up then ends).
  static std::unique_ptr<CFintrelDoc> create(Environment environment);

  // --- one user action (CFintrelDocActions.cpp) ---
  // Every command of the windows runs through here, and so do the dialogs' edits. The action
  // writes through the data-access object and records its undo step in the pair it is handed.
  // When it returns, the SQL transaction commits and the step goes on the undo list (an empty
  // step is dropped; otherwise the redo list empties). When anything throws, the transaction
  // rolls back, the project is read again from the database (the views are told that it was
  // replaced), the undo and redo lists are as they were before the action, the busy and modal
  // flags clear and the user is told once (caption text 177); the result is then false.
  // Actions may nest: an inner one is part of the outer one and, when it fails, takes back only
  // its own part. A save asked for while an action runs starts when the outermost one ends, so
  // that it copies the committed plan.
  bool runUserAction(const std::function<void(CJournalPair& step)>& action);
  // A dialog's steps (newest first, as it keeps them) join the undo list oldest first, so that
  // its newest step is the next one undone; empty steps are dropped.
  void handBackSteps(const std::list<CJournalPair>& dialogSteps);

  // --- undo steps, finders, emptying (CFintrelDoc.cpp) ---
  // A step with an empty undo script changes nothing; otherwise it goes in front of the undo list
  // and the redo list is emptied (inside a user action only until the action fails).
  void pushUndoEntry(const CJournalPair& entry);
  void clearAccountFilter();
  void clearMonths();
  void clearReports();
  // Empties the in-memory project, the undo and redo lists and the settings' currency list.
  void clearProjectData();
  CDay* currentDay();
  // The day of the local date at 12:00:00, or null when it lies outside the project.
  CDay* findDay(int year, int month, int day);
  CMonth* currentMonth();
  CMonth* findNextMonth(int month, int year);
  CMonth* findPreviousMonth(int month, int year);
  // Marks the entry of the settings' currency list with exactly this code as base, clears the
  // others, then makes the code the project's base currency.
  void setBaseCurrency(const std::u16string& code);

  // --- recalculation and redraw (CFintrelDoc.cpp) ---
  void recalculateAll();
  void recalcShownMonthTotals();
  void refreshShownMonth();
  void sortShownMonthDays();
  void rebuildAccountFilter();
  // Tells every view to update, in registration order; then the one-pass marks (projectReplaced,
  // titleChanged) go back to 0.
  void UpdateAllViews();
  // The refresh marks after the project's lists were replaced: every flag, hint 4,
  // accountsChanged and projectReplaced.
  void markProjectReplaced();
  // When the title changed since the last pass: a pass in which only titleChanged is set.
  void updateTitle();

  // --- identity (CFintrelDoc.cpp) ---
  // projectPath = path; the project's name = its file name with every ".fintrel" removed; title.
  void setProjectPath(const std::u16string& path);
  // The text is ignored: the title is always the project's name. A new title sets titleChanged.
  void SetTitle(const std::u16string& text);
  const std::u16string& GetTitle() const { return title; }

  // --- due transactions (CFintrelDocVerify.cpp) ---
  // start, end 0: the project's start or finish. Throws std::runtime_error for a transaction
  // whose date or time is out of range, CTimeError for one that cannot be converted.
  void verifyTransactions(int activePage, CTime start, CTime end, bool includeDue, bool includeNewErrors,
                          bool includeStoredErrors, bool reportNothingFound);
  // The verification sheet; its steps come back whether or not it wrote, and a change is saved.
  virtual void showVerifySheet(int activePage, CTime start, CTime end, std::list<CDueTransaction>& due);

  // --- new transaction and its series (CFintrelDocNewTransaction.cpp) ---
  // The new-transaction sheet for the shown day, then the copies its repeat rule places.
  void newTransaction();
  // Each places copies of the template on the days of the plan that match its rule, from the
  // start date's day on, until count copies are placed (count -1: until the end date's day),
  // all in one user action and one undo step. The copies of a series carry the first copy's id
  // as parent id; with remind each gets a reminder. Only the dates of start and end count.
  // The result is the number of copies placed, or -1 when the series failed: then none is
  // left, in memory or in the database, and the user was told.
  int addTransactionOnce(const CTransaction& transaction, CTime start, CTime end, bool remind, int count);
  // Every n-th day among the allowed weekdays (Sunday first).
  int addTransactionEveryNDays(const CTransaction& transaction, CTime start, CTime end,
                               const std::array<bool, 7>& allowedWeekdays, int n, bool remind, int count);
  // The chosen weekdays of every n-th week; a week begins on Sunday.
  int addTransactionEveryNWeeks(const CTransaction& transaction, CTime start, CTime end,
                                const std::array<bool, 7>& chosenWeekdays, int n, bool remind, int count);
  // Day dayOfMonth (the last day in shorter months) of every m-th month.
  int addTransactionMonthlyOnDay(const CTransaction& transaction, CTime start, CTime end, int dayOfMonth, int m,
                                 bool remind, int count);
  // The ordinal-th weekday (0 Sunday; ordinal 5: the last) of every m-th month.
  int addTransactionMonthlyOnWeekday(const CTransaction& transaction, CTime start, CTime end, int weekday,
                                     int ordinal, int m, bool remind, int count);

  // --- dialog launchers (CFintrelDocLaunchers.cpp) ---
  // What the dialogs get of the document, for the shown date of now.
  fintrel::DocumentMembers dialogMembers();
  // Every account's balance history built again over the period, then all balances and the
  // budget check.
  void rebuildHistories();
  void showAccountsState();
  void openAccountManager();
  // Also called by the accounts panel for a double-clicked account; empty selects none.
  void showAccountManager(const std::u16string& accountName);
  void showCategoriesDialog();
  void showDayTransactions();
  void showProjectStatistics();
  void showCalculator();
  void setCalendarPeriod();
  void showCapitalSheet();
  void verifyTransactionsCommand();
  void showSearch();
  // The currency list: both commands hand it the same members and take back its edits.
  void showExchangeRates();
  void showCurrencyList();
  void showCategoryChart();
  void showCategoryChartForDay();
  void showOptions();
  void showReminders();
  void showReports();
  void showShoppingList();
  // Once a day, when the plan has several currencies: asks whether to update the rates now.
  void remindExchangeRates();
  // The export dialog; nothing follows.
  void showExportDialog();
  // The import dialog. An import is no undo step: after one the plan is recalculated and saved,
  // the undo and redo lists start afresh and the user sees what was imported.
  void showImportDialog();

  // --- undo and redo (CFintrelDocUndo.cpp) ---
  // The newest step's script runs in one SQL transaction. When a record fails, the transaction is
  // rolled back, the project is read again from the database, the step stays where it was and
  // the user is told.
  void undo();
  void redo();

  // --- new project (CFintrelDocNewProject.cpp) ---
  // A new default project in the open document, saved at once under a new name in the plans
  // folder. The same path as createProjectAt with an empty path.
  void newProject();
  // A new default project with fresh working files; its file is path, or a new file in the plans
  // folder when path is empty. False (the user told) when its working database cannot be made.
  bool createProjectAt(const std::u16string& path);
  void createDefaultAccounts();
  void createDefaultReports();
  void fillCurrencyList();
  void createDefaultCategories();

  // --- opening and saving (CFintrelDocStorage.cpp) ---
  // Opens a plan file of any kind; false when it was not opened (no regular file, unreadable,
  // damaged, held by another program, refused (openRefused), or the password prompt was
  // cancelled: then a new default plan is open). A plan no lock can be taken for is opened only
  // when the user agrees.
  bool openProjectFile(const std::u16string& path);
  // Checks the password of a project file and unpacks it as the open plan. True also for a file
  // that is no project file (nothing done). False when the file was abandoned (a new default plan
  // is then open, openSucceeded cleared) or could not be unpacked (the plan open before stays).
  bool readProjectContainer(const std::u16string& path);
  // Converts a legacy archive project into the open plan, saved at once under a name no file in
  // the plans folder has yet (CFintrelDocLegacy.cpp). False when it was not converted: an
  // unknown or damaged file (the user told) or a cancelled password prompt; a new default plan
  // is then open and openSucceeded cleared.
  bool readLegacyProject(const std::u16string& path);
  // The start-up choice and the New command: a due backup, then the command-line file (first
  // time only), the last plan, or a new default plan. False, with nothing made or remembered,
  // when the plan to open is refused (openRefused).
  bool OnNewDocument();
  // Opens a plan chosen by the user (the Open command, or the command line at start-up) and
  // remembers it. A plan that does not open leaves the plan open before, or none.
  bool OnOpenDocument(const std::u16string& path);
  bool OnSaveDocument(const std::u16string& path);
  // Waits for the saves and saves once more on this thread.
  void OnCloseDocument();
  // Marks a backup due, settles projectPath (path, else the plans folder + the name) and asks the
  // save queue for a save; returns at once.
  void saveProject(const std::u16string& path);
  // Saves on the calling thread after the saves asked for (the close path); returns 1. When the
  // save fails the user chooses another place or gives the changes up: it returns only after the
  // plan was written or the user chose to discard its unsaved changes.
  int saveProjectThread();
  // Saves waiting or running.
  int runningSaves() const;
  // Returns when no save waits or runs.
  void waitForSaves();
  void openProjectDialog();
  void saveProjectFile();
  void saveProjectAs();
  void saveNow();
  void rememberLastProject(const std::u16string& path);

  // --- navigation and small commands (CFintrelDocNavigation.cpp) ---
  // Shows a month: 0 is December of the year before, 13 January of the year after. Selects day 1.
  void setShownMonth(int month, int year);
  // Selects a day of the shown month; a day the month does not have is ignored.
  void selectDay(int day);
  // Shows today's month and selects today.
  void goToToday();
  // At the project's last (first) month nothing happens.
  void goToNextMonth();
  void goToPreviousMonth();
  void goToFirstMonth();
  void goToLastMonth();
  void selectFirstDay();
  void selectLastDay();
  // Move the selection by a week or a day inside the shown month; at its edges only the refresh
  // flags are set and the views are not told.
  void moveSelectionUp();
  void moveSelectionDown();
  void moveSelectionLeft();
  void moveSelectionRight();
  // Deletes every transaction of the selected day as one undo step, without a question.
  void deleteDayTransactions();
  // The note of the selected day.
  void editDayNote();
  // The selected day's transactions through the clipboard (the calendar's Copy, Cut and Paste).
  void copyDay();
  void cutDay();
  void pasteDay();
  void requestPrint();
  void requestPrintPreview();
  // Opens the user guide of the settings' language from the program folder, when it is there.
  void showHelp();
  // The pages are build settings; a page that is not configured opens nothing.
  void openWebSite();
  void openSupportPage();
  enum class SocialPage { Twitter, Facebook };
  void openSocialPage(SocialPage page);
  // Saves the settings and switches the user interface to the settings' language.
  void applyLanguage();

  // --- the command table (CFintrelDocCommandMap.cpp) ---
  // Runs a command of the menus, accelerators or toolbar. False for commands that belong to the
  // frame or the application and for unknown numbers. Nothing is thrown: a failure is reported.
  bool onCommand(int command);

  // --- project commands (CFintrelDocCommands.cpp) ---
  void renameProject();
  void setProjectPassword();
  void clearProjectPassword();
  void restoreBackup();
  void showNewProjectDialog();

  // --- members, in the order of the program's document ---
  CBackupList backupList;
  int replayBusy = 0;
  std::list<CJournalPair> undoList;  // newest first
  std::list<CJournalPair> redoList;  // newest first
  std::list<CShoppingItem> shoppingItems;
  std::list<CProperty> properties;
  CManager manager;
  int64_t newProjectStart = 0;
  int64_t newProjectFinish = 0;
  std::u16string newProjectName;
  std::u16string workingFileStem;
  CProjectCalculator calculator;
  bool savingDocument = false;
  fintrel::AccountFilterList accountFilter;
  std::list<CReminderTime> reminders;
  CUtilFuncs* utilFuncs = nullptr;
  std::u16string programFolder;
  std::list<CMonth>* months = &monthList;
  std::list<CCategory> categories;
  std::list<CAccount> accounts;
  CSettings* settings = nullptr;
  std::list<CReportInfo> reports;
  std::unique_ptr<CProject> project;
  int shownYear = 1;
  int shownMonth = 1;
  int shownDay = 1;
  int todayYear = 1;
  int todayMonth = 1;
  int todayDay = 1;
  // Told when a budget check ends, so the calendar view redraws at once.
  CProjectCalculator::BudgetCheckListener calendarWindow;
  int16_t dragState = 0;
  CRateManager rateManager;
  bool modalDialogOpen = false;
  int printRequest = 0;
  std::u16string projectPath;
  std::u16string restoredCopyPath;
  bool openSucceeded = true;

  // The document's file path, title and modified mark.
  std::u16string pathName;
  std::u16string title;
  bool modified = false;

  fintrel::DocumentViews views;
  // Sets the periodic save's interval in milliseconds; 0 stops it. Set by the calendar view.
  std::function<void(int milliseconds)> saveTimer;
  // Opens a file that is neither empty nor a project file (an old archive); none: refused.
  std::function<bool(CFintrelDoc& document, const std::u16string& path)> legacyReader;

  // True once a plan has been created or opened into the document (it has working files).
  bool projectLoaded() const { return projectLoaded_; }
  // The last open was refused before anything changed: another run has the plan open, or the
  // user chose not to open a plan that cannot be locked.
  bool openRefused() const { return openRefused_; }
  // The run folder that holds the open plan's working files: the working database's folder;
  // empty while no plan is open.
  std::filesystem::path workingFolder() const;
  fintrel::IUiServices& ui() const { return *ui_; }
  fintrel::IDialogHost& dialogs() const { return *dialogs_; }
  // The calendar's mouse, keys and clipboard commands; the drag state is the document's.
  fintrel::CalendarInputController& calendarInput() const { return *calendarInput_; }
  CAppDefaults* appDefaults() const { return appDefaults_; }
  CLanguage& language() const { return *language_; }
  // What the user is told of a failed action: the error's own text, or, when the disk of the
  // working folder is full, that the action on this plan was not made and nothing was lost.
  std::u16string failureMessage(const std::exception_ptr& failure) const;
  // For tests: the fault hook of the save queue.
  fintrel::ProjectSaveQueue& saveQueue() { return saveQueue_; }

 private:
  // Keeps saves out while plan files or working files change (taking it waits for running
  // saves). A save asked for meanwhile is asked for again, with what the document holds then,
  // when the last hold ends. Nothing may be shown to the user while one lives: a dialog's event
  // loop may ask for a save and wait for it.
  class SaveHold {
   public:
    explicit SaveHold(CFintrelDoc& document);
    ~SaveHold();
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;

   private:
    CFintrelDoc& document_;
    std::optional<fintrel::ProjectSaveQueue::Hold> hold_;
  };

  // Storage helpers (CFintrelDocStorage.cpp).
  fintrel::ProjectSaveSnapshot saveSnapshot() const;
  void onSaveFailed(const fintrel::ProjectSaveSnapshot& snapshot, const fintrel::ProjectSaveResult& result);
  // The save dialog after a failed save; the chosen path or nothing.
  std::optional<std::u16string> askOtherSavePath(const std::u16string& current);
  // Before another plan takes the working files: a plan whose last save failed is saved now,
  // elsewhere, or its changes given up by the user.
  void settleFailedSave();
  void reportSaveFailure(const std::u16string& path, const fintrel::ProjectSaveResult& result);
  // Reads every table of the working database into the emptied project.
  void loadProjectFromDatabase();
  // After a plan came in: the shown date inside its period, the filter and the balances.
  void settleOpenedProject();
  // A today outside the period shows the month of the period's nearer end, from its first day:
  // every command works on the shown day.
  void moveShownDateIntoPeriod();
  // Closes the rate table and the database and deletes their files.
  void closeWorkingFiles();
  void abandonOpen();
  // Reports why the plan at path cannot be opened and gives it up (abandonOpen).
  void failOpen(const std::u16string& path, const std::u16string& reason);
  // A run folder with room for a plan file of that size; nothing, with the reason, when none has.
  std::optional<std::filesystem::path> workingFolderFor(std::uint64_t planFileBytes, std::string& error);
  // Takes the locks of the plan at path unless this document holds them. HeldElsewhere when
  // another run has the plan open; Unavailable, with the reason, when no lock file can be made
  // beside the plan (the plan may still be worked on, unprotected).
  enum class PlanLockResult { Locked, HeldElsewhere, Unavailable };
  PlanLockResult lockPlanPath(const std::u16string& path, std::string* reason = nullptr);
  // Gives up the locks of every plan but the one at projectPath.
  void releaseOtherPlanLocks();
  // New-transaction helpers (CFintrelDocNewTransaction.cpp).
  using DayRule = std::function<bool(const CMonth& month, const CDay& day)>;
  int placeSeries(const CTransaction& transaction, CTime start, CTime end, bool remind, int count, bool series,
                  const DayRule& matches);
  // The template of the sheet's general page; false when its origin account does not exist.
  bool buildNewTransaction(const fintrel::NewTransactionInput& input, CTransaction& transaction);
  // Launcher helpers (CFintrelDocLaunchers.cpp).
  void showExchangeRateList(int command);
  // After a new month list: notes read again, overruns pointed at the moved transactions.
  void settleNewMonthList();
  // Undo helpers (CFintrelDocUndo.cpp).
  void replayNewestStep(bool undoing);
  // User-action helpers (CFintrelDocActions.cpp).
  class ActionPort;
  // Drops the reminders whose transactions are gone (an id may be given out again later).
  void dropRemindersOfMissingTransactions();
  // Reads the project again from the database; the undo and redo lists, the reminders and the
  // shown date stay where they can. Also what an open dialog asks for after its edit failed.
  void resyncWithDatabase() override;
  // A dialog's failed edit, told to the user.
  void reportFailure(const std::exception_ptr& failure) override;
  void saveInBackground() override;
  // Moves the front step of one list to the front of the other; an action that fails moves it back.
  void moveFrontStep(std::list<CJournalPair>& from, std::list<CJournalPair>& to);
  // Undoes the list changes of the failed action(s) back to mark, newest first.
  void revertListChanges(std::size_t mark);
  // New-project helpers (CFintrelDocNewProject.cpp).
  std::u16string newWorkingFileStem() const;
  bool makeWorkingRateCopy(const std::u16string& workingFolder);
  // The steps of createProjectAt that run while saves are held; what to tell the user goes to
  // messages.
  bool replaceWithNewProject(const std::u16string& path, std::vector<std::u16string>& messages);
  void setShownAndTodayDate();
  // Messages.
  void showError(const std::u16string& text);
  // The characters a plan name must not hold; askAnother adds the request for another name,
  // for a dialog that asks again.
  void showInvalidPlanName(bool askAnother);
  void reportException(const std::exception& error);

  fintrel::IUiServices* ui_ = nullptr;
  fintrel::IDialogHost* dialogs_ = nullptr;
  fintrel::IClipboardPort* clipboard_ = nullptr;  // for the dialogs' Copy, Cut and Paste
  std::unique_ptr<fintrel::CalendarDocumentPort> calendarPort_;
  std::unique_ptr<fintrel::CalendarInputController> calendarInput_;
  CAppDefaults* appDefaults_ = nullptr;
  CLanguage* language_ = nullptr;
  std::u16string rateTablePath_;
  std::u16string commandLineFile_;
  std::function<void(int)> setLanguage_;
  std::list<CMonth> monthList;
  bool projectLoaded_ = false;
  // The user gave up the changes that the closing save could not write.
  bool changesDiscarded_ = false;
  // The last save of the open plan failed: its changes lie only in the working database. Written
  // by the save worker; the queue, the last member, ends its worker before this goes.
  std::atomic<bool> lastSaveFailed_{false};
  // The running user actions (nested ones counted), what they changed in the undo and redo lists
  // (each entry takes one change back), and a save asked for meanwhile.
  int actionDepth_ = 0;
  std::vector<std::function<void()>> listReverts_;
  bool saveAfterAction_ = false;
  // Tasks posted to the user-interface thread check it before they touch the document.
  std::shared_ptr<CFintrelDoc*> alive_;
  std::unique_ptr<fintrel::WorkingArea> ownWorkingArea_;
  fintrel::WorkingArea* workingArea_ = nullptr;
  // By plan key: the open plan's locks, and during an open also those of the plan coming in.
  struct HeldPlanLocks {
    std::unique_ptr<fintrel::PlanLock> besidePlan;
    std::unique_ptr<fintrel::PlanLock> inPrivateFolder;
  };
  std::map<std::string, HeldPlanLocks> planLocks_;
  bool openRefused_ = false;
  // Last member: destroyed first, so its worker ends before what the saves read.
  fintrel::ProjectSaveQueue saveQueue_;
};
