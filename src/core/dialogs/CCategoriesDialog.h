#pragma once
// The categories dialog without a window: the list of the two-level category tree, the name,
// type, parent and budget fields, and New, Change, Delete, Up, Down with an undo history of its
// own. Every edit is written at once through the data-access object as one user action; every
// refusal is decided before anything is written. In pick mode a double click closes the dialog
// and the opener takes resultText.

#include <array>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "core/dialogs/DialogUndoHistory.h"
#include "core/platform/FontAndColor.h"

class CAccount;
class CCategory;
class CLanguage;
class CManager;
class CMonth;
class CProject;
class CSettings;
class CShoppingItem;
class CUtilFuncs;

namespace fintrel {
class DialogDocumentPort;
class IUiServices;
}  // namespace fintrel

class CCategoriesDialog {
 public:
  enum TypeChoice { Expense = 0, Income = 1, Subcategory = 2 };
  enum BudgetKindChoice { NoBudget = 0, AverageAmount = 1, Monthly = 2 };

  // One list row: column 0 is the id, 1 the name ("  -  " in front for a sub-category), 2 the
  // type, 3 the budget; color is that of columns 2 and 3.
  struct Row {
    int id = 0;
    std::u16string name;
    std::u16string typeText;
    std::u16string budgetText;
    COLORREF color = 0;
    bool bold = false;
    bool subcategory = false;
  };

  CCategoriesDialog(CLanguage& language, CUtilFuncs& utilFuncs);

  // --- set by the opener ---
  CProject* project = nullptr;
  CSettings* settings = nullptr;
  std::list<CMonth>* months = nullptr;
  std::list<CCategory>* categories = nullptr;
  std::list<CAccount>* accounts = nullptr;
  CManager* manager = nullptr;
  std::list<CShoppingItem>* shoppingItems = nullptr;
  fintrel::IUiServices* ui = nullptr;
  fintrel::DialogDocumentPort* document = nullptr;
  // The category to select at opening: "Name", "Parent : Name" or "Parent:Name", blanks around
  // it ignored. Emptied by the first fill.
  std::u16string selectionText;
  bool pickMode = false;

  // --- results ---
  bool changed = false;
  fintrel::DialogUndoHistory history;
  std::u16string resultText;

  // --- fields as the window shows them ---
  int typeChoice = Expense;
  int budgetKindChoice = NoBudget;
  std::u16string nameText;
  std::u16string parentText;
  // 0 the average amount, 1..12 the months.
  std::array<std::u16string, 13> budgetTexts;
  std::vector<Row> rows;
  int selectedRow = -1;
  // The parent choice, sorted: every top-level category but the selected one.
  std::vector<std::u16string> parentChoices;
  bool newEnabled = false;
  bool changeEnabled = false;
  bool deleteEnabled = false;
  bool upEnabled = false;
  bool downEnabled = false;
  bool parentEnabled = false;
  bool nameMarkerShown = true;
  bool parentMarkerShown = false;
  // A budget field of the chosen kind that holds no amount (an empty one is 0).
  bool budgetMarkerShown = false;

  // The opening: the list, the zero budgets, the parent choice and the enabled states.
  void initDialog();
  void fillCategoryList();
  void refreshCategoryList();
  void showSelectedCategory();
  // Also after every change of a budget field.
  void updateControls();
  void fillParentCombo();
  int findRowById(int id) const;

  // The user selects a row (-1: none): its name goes to the field and the category is shown.
  void selectRow(int row);
  void chooseType(int choice);
  void chooseBudgetKind(int choice);
  const CLanguage& language() const { return language_; }
  // The month's name (1 January .. 12 December) of the language's current table.
  std::u16string monthName(int month) const;
  bool averageEnabled() const { return budgetKindChoice == AverageAmount; }
  bool monthsEnabled() const { return budgetKindChoice == Monthly; }

  void onNew();
  void onChange();
  void onDelete();
  void moveUp();
  void moveDown();
  // Enter: New without a selected row, Change with one; nothing for an empty name or while New
  // and Change are disabled.
  void onOK();
  // A double click on a row: true when the dialog closes (pick mode).
  bool onRowDoubleClick();
  // Every way of closing: the selected category becomes resultText.
  void onClose();
  void onUndo();
  void onRedo();

 private:
  CCategory* selectedCategory();
  CCategory* topLevelNamed(std::u16string_view name);
  Row rowOf(const CCategory& category, const CCategory* parent) const;
  std::vector<Row> buildRows() const;
  // Name rule 1 (forbidden characters) and rule 2 (top-level duplicates, except exceptId).
  bool passesNameRules(int exceptId);
  double fieldAmount(int index) const;
  // A budget field for Change: the stored value while the field holds the text shown for it
  // (rounded to the decimals shown), else what was typed.
  double changedFieldAmount(int index, int categoryId) const;
  // The controls brought up to date; true when a budget field of the chosen kind holds no amount.
  bool budgetRefused();
  void showMessage(const std::u16string& text);
  void afterReplay();

  CLanguage& language_;
  CUtilFuncs& utilFuncs_;
  // The budget texts showSelectedCategory put into the fields, and the stored values they show.
  int shownBudgetCategoryId_ = 0;
  std::array<std::u16string, 13> shownBudgetTexts_;
  std::array<std::optional<double>, 13> shownBudgetValues_;
};
