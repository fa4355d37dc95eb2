#pragma once
// The general page of the new-transaction sheet: name, type, category, amount, accounts, time of
// day, notes and the approved box of one new transaction. It writes nothing itself; the opener
// reads its fields after OK. Only its categories dialog ("...") writes, and the steps of that
// dialog collect in the page's undo list. The window mirrors the fields, the entries and the
// states kept here, and reads the fields into the text members before every handler.

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "core/dialogs/DialogUndoHistory.h"

class CAccount;
class CCategory;
class CLanguage;
class CManager;
class CMonth;
class CSettings;
class CShoppingItem;
class CUtilFuncs;

namespace fintrel {
class DayDialogPort;
}  // namespace fintrel

class CPageCNTGeneral {
 public:
  enum TypeRadio { Expense = 0, Income = 1, Transfer = 2 };
  enum CategoryListType { IncomeCategories = 0, ExpenseCategories = 1, AllCategories = 2 };
  static constexpr std::size_t maxNameText = 60;
  static constexpr std::size_t maxAmountText = 20;
  static constexpr std::size_t maxNormalizedAmount = 30;

  CPageCNTGeneral(CLanguage& language, CUtilFuncs& utilFuncs);
  CPageCNTGeneral(const CPageCNTGeneral&) = delete;
  CPageCNTGeneral& operator=(const CPageCNTGeneral&) = delete;

  // The names offered for the name field: every transaction's name, then every shopping item's,
  // exact duplicates dropped, in the pick lists' order.
  static std::vector<std::u16string> nameHistoryOf(const std::list<CMonth>* months,
                                                   const std::list<CShoppingItem>* shoppingItems);

  // --- set by the opener; none is owned ---
  std::list<CCategory>* categoryTree = nullptr;
  std::list<CAccount>* accounts = nullptr;
  std::list<CMonth>* months = nullptr;
  CSettings* settings = nullptr;
  CManager* manager = nullptr;  // its window state holds the last used account
  std::list<CShoppingItem>* shoppingList = nullptr;
  bool showCurrencies = false;             // account texts carry the currency code
  fintrel::DayDialogPort* port = nullptr;  // "..." and "Calculate"; none: both do nothing

  // --- the fields ---
  std::u16string nameText;
  int typeIndex = Expense;  // the radio while open; the transaction type after resolveSelections
  int categoryListType = ExpenseCategories;
  std::u16string categoryText;
  std::u16string amountText;
  std::u16string originAccountText;
  std::u16string targetAccountText;
  int timeChoice = 0;  // 0 the default 09:00, 1 the time picker
  int64_t startTime = 0;
  std::u16string notesText;
  bool approved = false;
  bool remindMe = false;  // its box is hidden
  std::u16string initialName;
  std::u16string pendingCategoryText;
  int pendingCategoryType = 0;  // the type radio that takes the pending choice: 0 expense, 1 income
  bool categoriesEdited = false;
  // Results of resolveSelections.
  int categoryId = -1;
  int startHour = 9;
  int startMinute = 0;
  int startSecond = 0;
  // The categories dialog's steps, newest first.
  fintrel::DialogUndoHistory history;
  std::list<CJournalPair>& undoPairs = history.undoList;

  // --- what the window shows ---
  std::vector<std::u16string> nameHistory;
  std::vector<std::u16string> categoryEntries;
  std::vector<std::u16string> accountEntries;  // the origin and the target combo alike
  bool targetEnabled = false;
  bool timePickerEnabled = false;
  bool nameMarkerShown = true;
  bool categoryMarkerShown = true;
  bool amountMarkerShown = true;
  bool originMarkerShown = true;
  bool targetMarkerShown = false;
  bool okEnabled = false;
  CUtilFuncs& utilFuncs() const { return utilFuncs_; }
  // The caption of the sheet's OK button.
  std::u16string okCaption() const;

  void OnInitDialog();
  void updateControls();
  void fillCategoryCombo(bool dashFirst);
  void onTypeExpense();
  void onTypeIncome();
  void onTypeTransfer();
  void onAccountChanged();
  void onTimeDefault();
  void onTimeCustom();
  void onChooseCategory();
  void onCalculate();
  void onNameComboEvent();
  void resolveSelections();

 private:
  // The type radio whose category list holds the entry; fallback when no category reads so.
  int typeRadioOfEntry(std::u16string_view entry, int fallback) const;
  // True when the name is to be replaced by the transfer text.
  bool startsWithTransferText() const;

  CLanguage& language_;
  CUtilFuncs& utilFuncs_;
};
