#pragma once
// The search dialog: finds the plan's transactions that pass its filters, lists them in
// calendar order, deletes the selected ones, or changes and moves them all at once through the
// batch edit sheet. Every delete and every confirmed sheet is one step of the dialog's own undo
// history; the opener takes the steps over when the dialog reports a change.
//
// The window mirrors the filters, the check rows, the name list and the states kept here, reads
// its controls into them before every handler, and asks for the texts of the result rows it
// shows (resultRow): the results are ids and dates, never pointers into the plan.

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "core/dialogs/CFoundEntry.h"
#include "core/dialogs/DialogUndoHistory.h"

class CAccount;
class CCategory;
class CGEditGeneralDialog;
class CGEditMoveDialog;
class CLanguage;
class CManager;
class CMonth;
class CProject;
class CProjectCalculator;
class CSettings;
class CUtilFuncs;

namespace fintrel {
class DayDialogPort;
class SearchDialogPort;
}  // namespace fintrel

class CDialogSearch {
 public:
  // A row of the accounts or the categories list: the id (-1 the row of transactions without
  // category), the text shown and its check box.
  struct CheckRow {
    int id = 0;
    std::u16string name;
    bool checked = true;
  };
  // The texts of one result row, column by column after the approved mark.
  struct ResultRow {
    bool approved = false;
    std::u16string id;
    std::u16string date;
    std::u16string name;
    std::u16string type;
    std::u16string amount;
    std::u16string account;
    std::u16string category;
  };
  enum BoxState { Unchecked = 0, Checked = 1, Indeterminate = 2 };
  static constexpr std::size_t maxAmountText = 25;
  static constexpr int resultColumnCount = 8;

  CDialogSearch(CLanguage* language, CUtilFuncs* utilFuncs);
  CDialogSearch(const CDialogSearch&) = delete;
  CDialogSearch& operator=(const CDialogSearch&) = delete;

  // --- set by the opener; none is owned ---
  std::list<CMonth>* months = nullptr;
  std::list<CAccount>* accounts = nullptr;
  std::list<CCategory>* categoryTree = nullptr;
  CProject* project = nullptr;
  CSettings* settings = nullptr;
  CManager* manager = nullptr;
  CProjectCalculator* calculator = nullptr;  // its overrun lists follow moved transactions
  fintrel::SearchDialogPort* port = nullptr;  // the batch edit sheet; none: it never opens
  fintrel::DayDialogPort* calculatorPort = nullptr;  // the sheet's "Calculate"

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  bool changed = false;
  fintrel::DialogUndoHistory history;
  std::list<CJournalPair>& undoPairs = history.undoList;
  std::list<CJournalPair>& redoPairs = history.redoList;

  // --- the result of the last search and the filters ---
  std::vector<CFoundEntry> foundEntries;
  std::vector<int> checkedAccountIds;
  std::vector<int> checkedCategoryIds;
  bool nameFilter = false;
  bool periodFilter = false;
  bool typeFilter = false;
  bool amountFilter = false;
  bool incomeChecked = false;
  bool expenseChecked = false;
  bool transferChecked = false;
  int allAccountsState = Checked;
  int allCategoriesState = Checked;
  bool checkEventsEnabled = true;
  std::u16string nameText;
  std::u16string amountText;
  std::u16string comparisonText = u"=";
  int64_t periodStart = 0;   // local seconds; the day's midnight must not lie before it
  int64_t periodFinish = 0;  // nor after this

  // --- what the window shows ---
  std::vector<CheckRow> accountRows;
  std::vector<CheckRow> categoryRows;
  std::vector<std::u16string> comparisonEntries;
  // Every transaction name once, in pick-list order; made again only after a change.
  std::vector<std::u16string> nameList;
  // The selected result rows in ascending order, and the row last clicked (-1 none).
  std::vector<int> selectedRows;
  int selectionMark = -1;
  bool editEnabled = false;
  bool deleteEnabled = false;
  // While the amount filter is on and its text is no amount (an empty one compares as 0): the
  // field is marked and Search does not run.
  bool amountMarkerShown = false;
  bool searchEnabled = true;
  std::u16string statusText;

  std::vector<std::u16string> resultColumnTitles() const;
  std::vector<std::u16string> checkColumnTitles(bool categories) const;
  // The texts of a row of foundEntries; an empty row for a transaction that is gone.
  ResultRow resultRow(std::size_t row) const;
  // Moves one end of the period to another day; its time of day stays.
  void setPeriodDate(bool last, int year, int month, int day);

  void OnInitDialog();
  void onSelectAllAccounts();
  void onSelectAllCategories();
  // A check box of either list was clicked: the window has set the row's checked flag.
  void onListCheckChanged();
  // After every change of the amount field or of its filter box.
  void updateControls();
  // Refused while the amount text is no amount: the last results stay as they were.
  void onSearch();
  void fillNameCombo();
  void fillResultList();
  void deleteSelectedResults();
  void selectAllResults();
  void onResultSelectionChanged();
  void editSelectedResults();
  void onUndo();
  void onRedo();
  void pushUndoStep(const CJournalPair& pair);

 private:
  void selectAll(std::vector<CheckRow>& rows, int& state);
  // The walk over the plan with the filters read, the amount filter as given.
  void runSearch(bool byAmount, double amount);
  // The search again, the name list first when the plan changed, then the row at mark selected.
  void refreshAfterChange(bool namesChanged, int mark);
  // The sheet's values and move for one transaction; false when it is gone.
  void applyBatch(int transactionId, const CGEditGeneralDialog& general, const CGEditMoveDialog& move,
                  std::u16string& undoScript, std::u16string& redoScript);

  // The amount filter of the last search that ran: a change refreshes the list with it while the
  // text typed since is no amount.
  bool searchedByAmount_ = false;
  double searchedAmount_ = 0.0;
};
