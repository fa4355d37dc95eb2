#pragma once
// The day's transactions dialog: the transactions of one day with their running total, and the
// fields of the selected one. Change, New, Delete, the approval boxes, Cut and Paste write at
// once, each one step of the dialog's own undo history. The window mirrors the rows, the
// selection mark, the combos' entries, the fields and the states kept here, and reads the fields
// into the text members before every handler.

#include <list>
#include <string>
#include <vector>

#include "core/dialogs/DialogUndoHistory.h"
#include "core/model/AccountFilter.h"
#include "core/platform/FontAndColor.h"

class CAccount;
class CCategory;
class CDay;
class CLanguage;
class CManager;
class CMonth;
class CProject;
class CProjectCalculator;
class CSettings;
class CShoppingItem;
class CTransaction;
class CUtilFuncs;

namespace fintrel {
class DayDialogPort;
class IClipboardPort;
class IUiServices;
}  // namespace fintrel

class CDetailTransactionDlg {
 public:
  struct Row {
    int id = -1;
    bool checked = false;
    std::u16string name;
    std::u16string origin;
    std::u16string target;
    std::u16string category;
    std::u16string time;
    std::u16string amount;
    std::u16string total;
    COLORREF rowColor = 0;
    COLORREF amountColor = 0;
    COLORREF totalColor = 0;
  };
  enum TypeRadio { Expense = 0, Income = 1, Transfer = 2 };
  static constexpr int maxNameField = 128;
  static constexpr int maxStoredName = 60;
  static constexpr int maxAmountText = 30;

  CDetailTransactionDlg(CLanguage* language, CUtilFuncs* utilFuncs, fintrel::IUiServices& ui);
  CDetailTransactionDlg(const CDetailTransactionDlg&) = delete;
  CDetailTransactionDlg& operator=(const CDetailTransactionDlg&) = delete;
  // The day shown: kept by its date too, so that it is found again after the plan was read anew.
  void setDay(CDay& shownDay);

  bool changed = false;
  bool changeEnabled = false;
  bool listReady = true;
  CLanguage* language;
  fintrel::AccountFilterList* accountFilter = nullptr;
  CUtilFuncs* utilFuncs;
  fintrel::DialogUndoHistory history;
  std::list<CJournalPair>& undoList = history.undoList;
  std::list<CJournalPair>& redoList = history.redoList;
  std::list<CShoppingItem>* shoppingItems = nullptr;
  bool categoriesChanged = false;
  bool severalCurrencies = false;
  CSettings* settings = nullptr;
  std::list<CCategory>* categories = nullptr;
  std::list<CMonth>* months = nullptr;
  CDay* day = nullptr;
  std::list<CAccount>* accounts = nullptr;
  CProject* project = nullptr;
  CProjectCalculator* calculator = nullptr;
  CManager* manager = nullptr;
  fintrel::DayDialogPort* port = nullptr;  // "..." and the calculator; none: both do nothing
  fintrel::IClipboardPort* clipboard = nullptr;  // none: Copy, Cut and Paste do nothing
  int typeRadio = Expense;
  int selectedId = -1;
  double openingTotal = 0.0;
  int typeState = 1;
  int previousTypeState = -1;
  // The fields.
  std::u16string amountText;
  std::u16string categoryText;
  std::u16string notesText;
  std::u16string originText;
  std::u16string targetText;
  std::u16string nameText;
  int hour = 9;
  int minute = 0;
  // The date picker's day.
  int year = 0;
  int month = 0;
  int dayOfMonth = 0;

  // The list as shown and its selection mark (-1 none); the combos' entries.
  std::vector<Row> rows;
  int selectionMark = -1;
  std::vector<std::u16string> categoryEntries;
  std::vector<std::u16string> accountEntries;  // the origin and the target combo alike
  // What the window enables and shows.
  bool newEnabled = false;
  bool deleteEnabled = false;
  bool targetEnabled = false;
  bool nameMarkerShown = true;
  bool amountMarkerShown = true;
  bool sameAccountMarkerShown = false;
  bool originMarkerShown = true;
  bool categoryMarkerShown = true;

  // "Transactions: " and the day's date.
  std::u16string caption() const;
  std::vector<std::u16string> columnTitles() const;

  void OnInitDialog();
  void fillCategoryCombo();
  void showSelectedTransaction();
  void updateControls();
  void changeSelected();
  void onListClick(int row);
  void deleteSelected();
  void onListItemChanging(int row);
  void addNew();
  void onTypeExpense();
  void onTypeIncome();
  void onTypeTransfer();
  void onCalculate();
  void onChooseCategory();
  void onClose();
  void fillTransactionList();
  // The approval boxes as the window shows them now: each box that differs from its
  // transaction is written, one step per row.
  void syncApprovedChecks(const std::vector<bool>& boxes);
  void onUndo();
  void onRedo();
  // The selected transaction to the clipboard; Cut deletes it only once it is there. Paste adds
  // the clipboard's transactions to the day as one step.
  void onCopy();
  void onCut();
  void onPaste();

  // The text the combos show for an account: its name, with several currencies followed by
  // " (", its currency's code and ")".
  std::u16string accountEntry(const CAccount& account) const;

 private:
  void onType(int radio, int state);
  CTransaction* selectedTransaction();
  CAccount* resolveAccount(const std::u16string& text) const;
  // The category of the category text; ok is false when the text names none (for a transfer
  // "-" names no category and is ok).
  CCategory* resolveCategory(bool& ok) const;
  // The picker's date at the time field's hour and minute inside the plan's period.
  bool dateInPeriod() const;
  void refuseDate(bool longForm);
  void offerOwnEntries(const CTransaction& transaction);
  void recalcDay();
  void selectRowOfId(int id);
  void afterReplay();
  bool copySelected();
  void deleteRow(int row);

  fintrel::IUiServices& ui_;
  int dayDate_ = 0;  // YYYYMMDD of the day shown, to find it again after a reload
  // The amount text and the time the fields were given for the selected transaction: the fields
  // show fewer decimals and no seconds, so Change writes them only once the user edited them.
  std::u16string shownAmountText_;
  int shownHour_ = -1;
  int shownMinute_ = -1;
};
