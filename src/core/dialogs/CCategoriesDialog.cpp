/*
 * Holds the state and the handlers of a dialog that edits a two-level category tree with budgets.
 * The tree is flattened into rows, and the selected row is turned back into a category by its id,
 * so that no pointer has to outlive an edit. Each edit handler checks the fields first, writes
 * through the manager inside history.runEdit, then rebuilds the rows, finds its row again and
 * reloads the fields. The caller sets the data pointers before initDialog, which passes them on to
 * the history.
 */
#include "core/dialogs/CCategoriesDialog.h"

#include <algorithm>
#include <cmath>

#include "core/model/CCategory.h"
#include "core/model/CProject.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/IUiServices.h"
#include "core/storage/CManager.h"

namespace {

constexpr int kTextCaption = 177;
constexpr int kTextCategoryExists1 = 80;
constexpr int kTextCategoryExists2 = 81;
constexpr int kTextCannotDelete = 82;
constexpr int kTextUsedByTransaction = 83;
constexpr int kTextIncome = 57;
constexpr int kTextExpense = 59;
constexpr int kTextSubcategory = 174;
constexpr int kTextForbidden1 = 175;
constexpr int kTextForbidden2 = 176;
constexpr int kTextCannotDeleteShopping = 310;
constexpr int kTextUsedByShopping = 311;
constexpr std::u16string_view kForbidden = u"[]:|^";
// Part of a sub-category's row name. showSelectedCategory cuts off exactly this many characters to
// get the name back, so both must go on using the same constant.
constexpr std::u16string_view kSubPrefix = u"  -  ";

std::u16string trimmed(std::u16string_view text) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::u16string(text);
}

// Searches the whole tree, since children share the id range with their parents. An empty tree
// gives 0, so the first category created gets id 1.
int largestId(const std::list<CCategory>& categories) {
  int id = 0;
  for (const CCategory& category : categories) {
    id = std::max(id, category.id);
    id = std::max(id, largestId(category.children));
  }
  return id;
}

}  // namespace

CCategoriesDialog::CCategoriesDialog(CLanguage& language, CUtilFuncs& utilFuncs)
    : language_(language), utilFuncs_(utilFuncs) {
  // A failed edit had the plan read again: the rows are found anew by id.
  history.onModelReloaded = [this] { refreshCategoryList(); };
}

void CCategoriesDialog::initDialog() {
  history.targets.manager = manager;
  history.targets.months = months;
  history.targets.accounts = accounts;
  history.targets.categories = categories;
  history.targets.project = project;
  history.targets.settings = settings;
  history.targets.document = document;
  history.targets.shoppingItems = shoppingItems;
  // May select a row through selectionText, which is why the choice of zeros for the budget fields
  // below comes after it.
  fillCategoryList();
  // Delete, Up and Down wait for the user's own selection, also after a preselection.
  deleteEnabled = upEnabled = downEnabled = false;
  // A preselected category shows its own budget: zeros over it would be written back by Change.
  if (selectedRow < 0)
    for (std::u16string& text : budgetTexts) text = utilFuncs_.numberText(0.0, -1);
  fillParentCombo();
  updateControls();
}

CCategoriesDialog::Row CCategoriesDialog::rowOf(const CCategory& category, const CCategory* parent) const {
  Row row;
  row.id = category.id;
  row.subcategory = parent != nullptr;
  // A sub-category takes the colour of its parent's type; its own type is not looked at.
  const CCategory& colored = parent != nullptr ? *parent : category;
  if (settings != nullptr) {
    row.color = colored.isExpense() ? settings->negativeTextColor
                : colored.isIncome() ? settings->positiveTextColor
                                     : settings->defaultTextColor;
  }
  row.bold = parent == nullptr;
  row.name = parent != nullptr ? std::u16string(kSubPrefix) + category.name : category.name;
  // showSelectedCategory compares this text to find the type choice again, so the income, expense
  // and sub-category texts must differ from each other.
  row.typeText = parent != nullptr ? language_.currentTexts(kTextSubcategory)
                                   : language_.currentTexts(category.type == 0 ? kTextIncome : kTextExpense);
  const std::u16string symbol = project != nullptr ? project->getBaseCurrencySymbol() : std::u16string();
  if (category.budgetKind == 1 && !category.budgetValues.empty()) {
    row.budgetText = utilFuncs_.currencyTextWithSymbol(category.budgetValues.front(), symbol, -1);
  } else if (category.budgetKind == 2) {
    double sum = 0.0;
    for (double value : category.budgetValues) sum += value;
    // The monthly kind shows an average, marked by "~": ten months of 100 and two of 400 add up to
    // 1800 and show as 150. The divisor is 12 even when fewer values are stored.
    row.budgetText = u"~" + utilFuncs_.currencyTextWithSymbol(sum / 12.0, symbol, -1);
  } else {
    row.budgetText = u"-";
  }
  return row;
}

// Each top-level category is followed directly by its children. fillCategoryList counts its index
// in the same order, so a change of order here must be made there too.
std::vector<CCategoriesDialog::Row> CCategoriesDialog::buildRows() const {
  std::vector<Row> result;
  if (categories == nullptr) return result;
  for (const CCategory& top : *categories) {
    result.push_back(rowOf(top, nullptr));
    for (const CCategory& child : top.children) result.push_back(rowOf(child, &top));
  }
  return result;
}

// Rebuilds the rows and carries out a pending preselection. selectionText may name a top-level
// category or a "parent : child" pair, with or without the blanks around the colon. If nothing
// matches, the selection stays as it was.
void CCategoriesDialog::fillCategoryList() {
  rows = buildRows();
  const std::u16string wanted = trimmed(selectionText);
  int match = -1;
  if (!wanted.empty() && categories != nullptr) {
    int index = 0;
    for (const CCategory& top : *categories) {
      // The index counts rows, not top-level entries: with Food, its children Bread and Milk, then
      // Car, the text "Food : Milk" gives 2 and "Car" gives 3.
      if (top.name == wanted) match = index;
      ++index;
      for (const CCategory& child : top.children) {
        if (wanted == top.name + u" : " + child.name || wanted == top.name + u":" + child.name) match = index;
        ++index;
      }
    }
  }
  // The request is good for one fill; a later one must not pull the selection back.
  selectionText.clear();
  if (match >= 0) {
    selectedRow = match;
    showSelectedCategory();
  }
}

// Keeps the row index, not the category: after an insertion or a move the same index can be
// another category, so the edit handlers look up their row by id afterwards. An emptied list gives
// -1.
void CCategoriesDialog::refreshCategoryList() {
  rows = buildRows();
  if (selectedRow >= static_cast<int>(rows.size())) selectedRow = static_cast<int>(rows.size()) - 1;
}

int CCategoriesDialog::findRowById(int id) const {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].id == id) return static_cast<int>(i);
  return -1;
}

CCategory* CCategoriesDialog::selectedCategory() {
  if (selectedRow < 0 || selectedRow >= static_cast<int>(rows.size()) || categories == nullptr) return nullptr;
  return CUtilFuncs::findCategoryById(rows[static_cast<size_t>(selectedRow)].id, *categories);
}

CCategory* CCategoriesDialog::topLevelNamed(std::u16string_view name) {
  if (categories == nullptr) return nullptr;
  for (CCategory& top : *categories)
    if (top.name == name) return &top;
  return nullptr;
}

// Loads the fields from the selected row and notes which budget numbers were shown, for
// changedFieldAmount to compare with. Without a row the name and the budget texts are emptied and
// the row buttons disabled.
void CCategoriesDialog::showSelectedCategory() {
  const bool hasRow = selectedRow >= 0 && selectedRow < static_cast<int>(rows.size());
  for (std::u16string& text : budgetTexts) text.clear();
  shownBudgetCategoryId_ = 0;
  shownBudgetValues_.fill(std::nullopt);
  // Text and exact value are kept together because the text may be rounded: if 33.3333 is shown as
  // 33.33, an untouched field can still give back 33.3333.
  const auto show = [this](size_t field, double value) {
    budgetTexts[field] = utilFuncs_.numberText(value, -1);
    shownBudgetTexts_[field] = budgetTexts[field];
    shownBudgetValues_[field] = value;
  };
  if (!hasRow) {
    nameText.clear();
  } else {
    const Row& row = rows[static_cast<size_t>(selectedRow)];
    nameText = row.name;
    if (row.typeText == language_.currentTexts(kTextIncome)) {
      typeChoice = Income;
      parentEnabled = false;
    } else if (row.typeText == language_.currentTexts(kTextExpense)) {
      typeChoice = Expense;
      parentEnabled = false;
    } else {
      typeChoice = Subcategory;
      // "  -  Bread" loses its five prefix characters and becomes "Bread". The min keeps substr
      // from throwing if the name were shorter than the prefix.
      nameText = nameText.substr(std::min(nameText.size(), kSubPrefix.size()));
      if (categories != nullptr) {
        for (CCategory& top : *categories)
          if (top.findChildById(row.id) != nullptr) parentText = top.name;
      }
      parentEnabled = true;
    }
    budgetKindChoice = NoBudget;
    if (const CCategory* category = selectedCategory()) {
      shownBudgetCategoryId_ = category->id;
      if (category->budgetKind == 1 && !category->budgetValues.empty()) {
        budgetKindChoice = AverageAmount;
        show(0, category->budgetValues.front());
      } else if (category->budgetKind == 2) {
        budgetKindChoice = Monthly;
        // Field 0 is the single average amount and fields 1 to 12 are the months, so value m goes
        // to field m + 1.
        for (size_t m = 0; m < 12 && m < category->budgetValues.size(); ++m) show(m + 1, category->budgetValues[m]);
      }
    }
  }
  deleteEnabled = upEnabled = downEnabled = hasRow;
  updateControls();
}

// Derives the markers and the New and Change states from the current fields. It must run after any
// change of name, type, parent list or budget, or the buttons show an older state.
void CCategoriesDialog::updateControls() {
  nameMarkerShown = nameText.empty();
  const bool parentMissing = typeChoice == Subcategory && parentChoices.empty();
  parentMarkerShown = parentMissing;
  budgetMarkerShown = false;
  const int first = budgetKindChoice == AverageAmount ? 0 : 1;
  // Only the fields of the chosen kind are checked: 0 to 0 for the average, 1 to 12 for monthly.
  // Without a budget the range is 1 to -1, so the loop does not run and leftover text blocks
  // nothing.
  const int last = budgetKindChoice == AverageAmount ? 0 : budgetKindChoice == Monthly ? 12 : -1;
  for (int field = first; field <= last; ++field)
    if (!utilFuncs_.readAmountText(budgetTexts[static_cast<size_t>(field)]).emptyOrNumber()) budgetMarkerShown = true;
  newEnabled = changeEnabled = !nameText.empty() && !parentMissing && !budgetMarkerShown;
}

// The list is sorted by name, but parentText becomes the first candidate in tree order: with Food
// before Car in the tree, the choices read Car, Food and the text is Food. This overwrites an
// earlier parent choice.
void CCategoriesDialog::fillParentCombo() {
  parentChoices.clear();
  if (categories == nullptr) return;
  // A category is never offered as its own parent.
  const int selectedId =
      selectedRow >= 0 && selectedRow < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(selectedRow)].id : 0;
  std::u16string first;
  for (const CCategory& top : *categories) {
    if (top.id == selectedId) continue;
    if (first.empty()) first = top.name;
    parentChoices.push_back(top.name);
  }
  std::sort(parentChoices.begin(), parentChoices.end());
  parentText = first;
}

void CCategoriesDialog::selectRow(int row) {
  selectedRow = row >= 0 && row < static_cast<int>(rows.size()) ? row : -1;
  if (selectedRow >= 0) nameText = rows[static_cast<size_t>(selectedRow)].name;
  // Must come before showSelectedCategory, which puts a sub-category's real parent over the
  // default text set here.
  fillParentCombo();
  updateControls();
  showSelectedCategory();
}

void CCategoriesDialog::chooseType(int choice) {
  typeChoice = choice;
  parentEnabled = choice == Subcategory;
  updateControls();
}

bool CCategoriesDialog::budgetRefused() {
  // Worked out afresh, because the budget texts may have changed since the marker was last set.
  updateControls();
  return budgetMarkerShown;
}

void CCategoriesDialog::chooseBudgetKind(int choice) {
  budgetKindChoice = choice;
  updateControls();
}

// Months count from 1 and their texts from 0, so month 1 is text 0.
std::u16string CCategoriesDialog::monthName(int month) const { return language_.currentTexts(month - 1); }

// An empty field counts as 0 and the sign is dropped, so a typed value of -50 is taken as 50. Text
// that is no amount would also give 0 here; the callers stop it earlier with budgetRefused.
double CCategoriesDialog::fieldAmount(int index) const {
  const fintrel::TypedAmount typed = utilFuncs_.readAmountText(budgetTexts[static_cast<size_t>(index)]);
  return typed.isNumber() ? std::fabs(typed.value) : 0.0;
}

// Returns the stored number when the field still holds the text shown for this same category,
// otherwise the typed one. So a Change that only renames a category does not round its budget. The
// id check keeps numbers shown for one category from being used for another.
double CCategoriesDialog::changedFieldAmount(int index, int categoryId) const {
  const auto field = static_cast<size_t>(index);
  if (categoryId == shownBudgetCategoryId_ && shownBudgetValues_[field].has_value() &&
      budgetTexts[field] == shownBudgetTexts_[field])
    return *shownBudgetValues_[field];
  return fieldAmount(index);
}

void CCategoriesDialog::showMessage(const std::u16string& text) {
  if (ui == nullptr) return;
  ui->showMessage(text, language_.currentTexts(kTextCaption), fintrel::MessageIcon::Exclamation,
                  fintrel::MessageButtons::Ok);
}

// Checks the forbidden characters for any category, but duplicates only among top-level names. A
// sub-category's name has to be unique just within its parent, which onNew and onChange check
// themselves. The category with exceptId may keep its own name.
bool CCategoriesDialog::passesNameRules(int exceptId) {
  if (nameText.find_first_of(kForbidden) != std::u16string::npos) {
    showMessage(language_.currentTexts(kTextForbidden1) + u" " + std::u16string(kForbidden) + u"\r\n" +
                language_.currentTexts(kTextForbidden2));
    return false;
  }
  if (typeChoice != Subcategory && categories != nullptr) {
    for (const CCategory& top : *categories) {
      if (top.id != exceptId && top.name == nameText) {
        showMessage(language_.currentTexts(kTextCategoryExists1) + nameText + language_.currentTexts(kTextCategoryExists2));
        return false;
      }
    }
  }
  return true;
}

void CCategoriesDialog::onNew() {
  // A budget that is no amount is never stored, not even as 0.
  if (budgetRefused()) return;
  changed = true;
  if (categories == nullptr || manager == nullptr) return;
  if (nameText.find_first_of(kForbidden) != std::u16string::npos) {
    // Called here for its message only. Forbidden characters end the command without touching the
    // history, unlike a duplicate name below.
    passesNameRules(0);
    return;
  }
  if (!passesNameRules(0)) {
    // A duplicate still ends the redo history.
    history.pushUndoPair(CJournalPair{});
    return;
  }
  CCategory category;
  category.name = nameText;
  // With ids 1 and 2 at the top level and a child with id 7, the new category gets 8.
  category.id = largestId(*categories) + 1;
  category.budgetKind = static_cast<int16_t>(budgetKindChoice);
  if (budgetKindChoice == AverageAmount) category.budgetValues = {fieldAmount(0)};
  if (budgetKindChoice == Monthly)
    for (int m = 1; m <= 12; ++m) category.budgetValues.push_back(fieldAmount(m));
  const int newId = category.id;
  CCategory* parent = typeChoice == Subcategory ? topLevelNamed(parentText) : nullptr;
  if (typeChoice == Subcategory && parent != nullptr && parent->hasChildNamed(nameText)) {
    showMessage(language_.currentTexts(kTextCategoryExists1) + parent->name + u" : " + nameText +
                language_.currentTexts(kTextCategoryExists2));
    // Clearing the parent makes adds false below, so a duplicate among the siblings takes the same
    // way as a parent name that was not found.
    parent = nullptr;
  }
  const bool adds = typeChoice != Subcategory || parent != nullptr;
  history.runEdit([&](CJournalPair& step) {
    // Nothing to add leaves the step empty, but the command still goes through runEdit and the
    // refresh after it.
    if (!adds) return;
    if (parent != nullptr) {
      parent->adoptChild(category);
      manager->addCategory(category, parent->children, step.undoScript, step.redoScript, true);
    } else {
      category.type = typeChoice == Expense ? 1 : 0;
      manager->addCategory(category, *categories, step.undoScript, step.redoScript, true);
    }
    // The new category changes the numbering, so the order is saved within the same edit.
    manager->saveCategoryOrder(*categories);
  });
  resultText = nameText;
  refreshCategoryList();
  fillParentCombo();
  showSelectedCategory();
  // A new sub-category appears in the middle of the rows, so it is found by id. When nothing was
  // added, or no row has the id, the selection stays.
  const int row = findRowById(newId);
  if (adds && row >= 0) selectRow(row);
}

// Works in two halves: first every check that can refuse, with nothing written, then one edit that
// renames, sets the budget, moves the category and saves the order. The id carries the category
// across, since its row may change.
void CCategoriesDialog::onChange() {
  if (budgetRefused()) return;
  changed = true;
  CCategory* category = selectedCategory();
  if (category == nullptr || categories == nullptr || manager == nullptr) return;
  const int id = category->id;
  if (nameText.find_first_of(kForbidden) != std::u16string::npos) {
    passesNameRules(id);
    return;
  }
  if (!passesNameRules(id)) {
    updateControls();
    history.pushUndoPair(CJournalPair{});
    fillParentCombo();
    showSelectedCategory();
    return;
  }
  // Where the category ends up, and who its siblings will be there; decided before any write.
  CCategory* newParent = nullptr;
  if (typeChoice == Subcategory) {
    newParent = topLevelNamed(parentText);
    if (newParent == nullptr || newParent->id == id) return;  // no parent, or itself
  }
  // To the top level, rule 2 has checked the name already.
  const std::list<CCategory>* siblings = newParent != nullptr ? &newParent->children : nullptr;
  // All names that will join the new parent's children are checked together. Moving Drinks with
  // its child Tea under Food checks both Drinks and Tea there, and a single clash refuses the
  // whole change.
  std::vector<std::u16string> arriving = {nameText};
  // A top-level category made a sub-category brings its own sub-categories to the new parent.
  if (newParent != nullptr && category->parent == nullptr)
    for (const CCategory& child : category->children) arriving.push_back(child.name);
  if (siblings != nullptr) {
    for (const std::u16string& name : arriving) {
      for (const CCategory& sibling : *siblings) {
        // The category itself is skipped, as it is already among these siblings when only its name
        // or budget changes.
        if (sibling.id != id && sibling.name == name) {
          showMessage(language_.currentTexts(kTextCategoryExists1) + newParent->name + u" : " + name +
                      language_.currentTexts(kTextCategoryExists2));
          return;
        }
      }
    }
  }
  const std::u16string parentName = newParent != nullptr ? newParent->name : std::u16string();
  std::array<double, 12> amounts;
  // Slots the chosen kind does not use stay at -1: the average fills slot 0 alone, monthly fills
  // all twelve, and no budget fills none.
  amounts.fill(-1.0);
  if (budgetKindChoice == AverageAmount) amounts[0] = changedFieldAmount(0, id);
  if (budgetKindChoice == Monthly)
    for (int m = 0; m < 12; ++m) amounts[static_cast<size_t>(m)] = changedFieldAmount(m + 1, id);
  const int typeArgument = typeChoice == Expense ? 1 : typeChoice == Income ? 0 : 2;
  history.runEdit([&](CJournalPair& step) {
    CCategory* target = CUtilFuncs::findCategoryById(id, *categories);
    if (target == nullptr) return;
    // The rename can come before the move, which finds the parent by name: the parent is always
    // another category, so parentName still fits.
    manager->renameCategory(target, nameText, step.undoScript, step.redoScript);
    manager->setCategoryBudgets(target, budgetKindChoice, amounts, step.undoScript, step.redoScript);
    manager->setCategoryTypeAndParent(*categories, id, parentName, typeArgument, &language_, step.undoScript,
                                      step.redoScript);
    manager->saveCategoryOrder(*categories);
  });
  refreshCategoryList();
  updateControls();
  const int row = findRowById(id);
  // Set before fillParentCombo, which leaves out the category of the selected row. After a move
  // the old index could leave out the wrong one.
  if (row >= 0) selectedRow = row;
  fillParentCombo();
  showSelectedCategory();
}

// Refuses while a transaction or a shopping item uses the category; otherwise deletes it from the
// list it lives in. The selection then stays at the same index, as far as there are rows left.
void CCategoriesDialog::onDelete() {
  changed = true;
  if (selectedRow < 0 || selectedRow >= static_cast<int>(rows.size()) || categories == nullptr ||
      manager == nullptr) {
    return;
  }
  const int row = selectedRow;
  const int id = rows[static_cast<size_t>(row)].id;
  CCategory* parent = nullptr;
  CCategory* category = nullptr;
  for (CCategory& top : *categories) {
    if (top.id == id) category = &top;
    // The row must be a sub-category as well, so that a top-level row is not taken for a child.
    if (CCategory* child = top.findChildById(id); child != nullptr && rows[static_cast<size_t>(row)].subcategory) {
      parent = &top;
      category = child;
    }
  }
  if (category != nullptr) {
    const std::u16string name = parent != nullptr ? parent->name + u" : " + category->name : category->name;
    if (months != nullptr && CUtilFuncs::isCategoryUsed(id, *months)) {
      showMessage(language_.currentTexts(kTextCannotDelete) + name + language_.currentTexts(kTextUsedByTransaction));
      return;
    }
    if (shoppingItems != nullptr && CUtilFuncs::listRefersToCategory(id, *shoppingItems)) {
      showMessage(language_.currentTexts(kTextCannotDeleteShopping) + name +
                  language_.currentTexts(kTextUsedByShopping));
      return;
    }
    // deleteCategory works on one list of siblings, so it gets the parent's children or the top
    // level.
    std::list<CCategory>& list = parent != nullptr ? parent->children : *categories;
    history.runEdit([&](CJournalPair& step) {
      // The undo records carry the order values, by which the categories are put back: they
      // must be the tree's numbering, which an import or an older file may not have left.
      manager->saveCategoryOrder(*categories);
      manager->deleteCategory(id, list, step.undoScript, step.redoScript);
      // Saved again because the deletion changed the sequence.
      manager->saveCategoryOrder(*categories);
    });
  } else {
    // The category is no longer in the tree. The empty pair has the same effect on the redo
    // history as for a duplicate in onNew.
    history.pushUndoPair(CJournalPair{});
  }
  refreshCategoryList();
  // Removing a top-level category can take its children's rows too, so the index is cut to what is
  // left: row 5 with three rows remaining becomes 2.
  selectedRow = rows.empty() ? -1 : std::min(row, static_cast<int>(rows.size()) - 1);
  fillParentCombo();
  showSelectedCategory();
}

void CCategoriesDialog::moveUp() {
  CCategory* category = selectedCategory();
  if (category == nullptr || manager == nullptr) return;
  const int id = category->id;
  // The argument 1 moves up and 0, in moveDown, moves down.
  history.runEdit([&](CJournalPair& step) { manager->moveCategory(*categories, id, 1, step.undoScript, step.redoScript); });
  refreshCategoryList();
  // The row can shift by more than one, because a top-level category's children stand between it
  // and the next; hence the search by id.
  const int row = findRowById(id);
  selectRow(row >= 0 ? row : 0);
}

void CCategoriesDialog::moveDown() {
  CCategory* category = selectedCategory();
  if (category == nullptr || manager == nullptr) return;
  const int id = category->id;
  history.runEdit([&](CJournalPair& step) { manager->moveCategory(*categories, id, 0, step.undoScript, step.redoScript); });
  refreshCategoryList();
  const int row = findRowById(id);
  // In an empty list this gives -1, which selectRow takes as no selection.
  selectRow(row >= 0 ? row : static_cast<int>(rows.size()) - 1);
}

// OK stores the fields as well: as a new category when no row is selected, otherwise as a change
// of the selected one.
void CCategoriesDialog::onOK() {
  if (nameText.empty() || budgetRefused()) return;
  if (selectedRow < 0) {
    onNew();
  } else {
    onChange();
  }
}

// Outside pick mode a double click does nothing. In pick mode onClose sets the result first, so
// resultText is ready when the caller sees true.
bool CCategoriesDialog::onRowDoubleClick() {
  if (!pickMode) return false;
  onClose();
  return true;
}

void CCategoriesDialog::onClose() {
  const CCategory* category = selectedCategory();
  if (category == nullptr) return;
  resultText = CUtilFuncs::categoryDisplayName(category);
  // The blanks mark a sub-category. fillCategoryList trims its selectionText, so they do not
  // hinder a match when the result is passed in again.
  if (category->parent != nullptr) resultText = u"   " + resultText;
}

// The selection stays at its index, cut to the new row count, and the fields are read again
// because the replay may have changed the category shown.
void CCategoriesDialog::afterReplay() {
  // The replay put re-created categories back in their places and stored the order.
  refreshCategoryList();
  updateControls();
  showSelectedCategory();
}

void CCategoriesDialog::onUndo() {
  if (history.undo()) afterReplay();
}

void CCategoriesDialog::onRedo() {
  if (history.redo()) afterReplay();
}
