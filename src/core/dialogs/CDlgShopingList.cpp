/*
 * Keeps a shopping list dialog in step with the items behind it. Edits go through history.runEdit,
 * which hands the manager a step to fill with undo and redo scripts; afterwards the rows are built
 * again from the list. Rows hold copies of the item's texts and its id, so handlers go from a row
 * to its item by id. The selection lives twice, as a row number in selectionMark and as an item id
 * in selectedItemId, and the id is what survives a refill.
 */
#include "core/dialogs/CDlgShopingList.h"


#include <algorithm>

#include "core/dialogs/CalculatorField.h"
#include "core/dialogs/DayDialogPort.h"
#include "core/dialogs/PickListEntries.h"
#include "core/model/CCategory.h"
#include "core/model/CJournalEntry.h"
#include "core/model/CShoppingItem.h"
#include "core/model/CUtilFuncs.h"
#include "core/model/JournalScript.h"
#include "core/platform/NumberText.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/CaseInsensitiveOrder.h"
#include "core/storage/CManager.h"

namespace {

constexpr int kColumnTexts[CDlgShopingList::columnCount] = {102, 89, 170, 309, 50, 51, 305, 63};
constexpr int kTextLow = 306;

// A step that touches the category tree: its replay changes what the balances are grouped by.
bool holdsCategoryRecords(std::u16string_view script) {
  for (const std::u16string& record : fintrel::splitJournalScript(script)) {
    // The first two characters of a record give its operation; records with an unknown code are
    // passed over.
    const std::optional<std::int32_t> op = fintrel::journalOpForCode(std::u16string_view(record).substr(0, 2));
    if (!op) continue;
    // The range test relies on the numeric order of the operations: whatever lies from renaming a
    // category to setting its budget counts as a category edit.
    if (*op == fintrel::kJournalCreateCategory || *op == fintrel::kJournalDeleteCategory ||
        (*op >= fintrel::kJournalRenameCategory && *op <= fintrel::kJournalSetCategoryBudget))
      return true;
  }
  return false;
}

}  // namespace

CDlgShopingList::CDlgShopingList(CLanguage* languageObject, CUtilFuncs* utilFuncsObject)
    : language(languageObject), utilFuncs(utilFuncsObject) {}

std::vector<std::u16string> CDlgShopingList::columnTitles() const {
  std::vector<std::u16string> titles;
  for (int text : kColumnTexts) titles.push_back(language->currentTexts(text));
  return titles;
}

std::u16string CDlgShopingList::categoryText() const {
  // A choice outside the entries, such as the -1 of a failed lookup, reads as no category.
  if (categoryChoice < 0 || categoryChoice >= static_cast<int>(categoryEntries.size()))
    return std::u16string(fintrel::kNoEntry);
  return categoryEntries[static_cast<std::size_t>(categoryChoice)];
}

void CDlgShopingList::OnInitDialog() {
  checkEventsEnabled = true;
  // The combo comes before showSelectedItem, which looks up the item's category among its entries.
  fillCategoryCombo();
  fillItemList();
  if (!rows.empty()) selectionMark = 0;
  showSelectedItem();
}

void CDlgShopingList::fillItemList() {
  // Check events are ignored while the rows are rebuilt, so that filling the list is not taken for
  // the user's ticking.
  checkEventsEnabled = false;
  rows.clear();
  selectionMark = -1;
  if (shoppingList != nullptr && settings != nullptr) {
    for (const CShoppingItem& item : *shoppingList) {
      if (hideChecked && item.checkState != 0) continue;
      Row row;
      row.id = item.id;
      row.checked = item.checkState != 0;
      row.color = row.checked ? settings->fourthTextColor : settings->defaultTextColor;
      row.cells[1] = fintrel::integerText16(item.id);
      row.cells[2] = item.name;
      // Priorities 0, 1 and 2 map to the texts 306, 307 and 308; with another value the cell stays
      // empty.
      if (item.priority >= 0 && item.priority <= 2) row.cells[3] = language->currentTexts(kTextLow + item.priority);
      row.cells[4] = CUtilFuncs::categoryDisplayName(item.category);
      row.cells[5] = item.price;
      row.cells[6] = item.shop;
      row.cells[7] = item.comments;
      // Taken before the push, so the size is the index this row is about to get.
      if (item.id == selectedItemId) selectionMark = static_cast<int>(rows.size());
      rows.push_back(std::move(row));
    }
  }
  // The selected item is gone or hidden, so its id is dropped too; otherwise a later refill could
  // select it again.
  if (selectionMark < 0) selectedItemId = -1;
  checkEventsEnabled = true;
}

void CDlgShopingList::fillCategoryCombo() {
  categoryEntries.assign(1, std::u16string(fintrel::kNoEntry));
  if (categoryTree != nullptr) {
    for (const CCategory& top : *categoryTree) {
      categoryEntries.push_back(top.name);
      for (const CCategory& child : top.children)
        categoryEntries.push_back(std::u16string(fintrel::kSubCategoryIndent) + CUtilFuncs::categoryDisplayName(&child));
    }
  }
  // The last top-level category's name picks the first entry beginning with it.
  categoryChoice = 0;
  if (categoryTree != nullptr && !categoryTree->empty()) {
    const std::u16string& last = categoryTree->back().name;
    // Starts at 1 because entry 0 is the one for no category.
    for (std::size_t i = 1; i < categoryEntries.size(); ++i) {
      if (fintrel::startsWithCaseInsensitive(categoryEntries[i], last)) {
        categoryChoice = static_cast<int>(i);
        break;
      }
    }
  }
}

int CDlgShopingList::entryFor(const std::u16string& text) const {
  // An exact match goes first, so that Food is not taken for an earlier Food and Drink. Only then
  // does the first entry beginning with the text count, and -1 means that neither was found.
  const auto exact = std::find(categoryEntries.begin(), categoryEntries.end(), text);
  if (exact != categoryEntries.end()) return static_cast<int>(exact - categoryEntries.begin());
  for (std::size_t i = 1; i < categoryEntries.size(); ++i)
    if (fintrel::startsWithCaseInsensitive(categoryEntries[i], text)) return static_cast<int>(i);
  return -1;
}

CShoppingItem* CDlgShopingList::itemOfRow(int row) {
  if (manager == nullptr || shoppingList == nullptr || row < 0 || row >= static_cast<int>(rows.size()))
    return nullptr;
  return manager->findShoppingItem(*shoppingList, rows[static_cast<std::size_t>(row)].id);
}

void CDlgShopingList::showSelectedItem() {
  const int id = selectionMark >= 0 && selectionMark < static_cast<int>(rows.size())
                     ? rows[static_cast<std::size_t>(selectionMark)].id
                     : -1;
  // The fields are loaded only when another item becomes selected, so text being typed survives a
  // call for the same one. With no item selected they keep their contents.
  if (id != selectedItemId) {
    selectedItemId = id;
    if (const CShoppingItem* item = itemOfRow(selectionMark)) {
      nameText = item->name;
      priority = item->priority;
      priceText = item->price;
      shopText = item->shop;
      commentsText = item->comments;
      // The item's own category, not the first one whose name begins like it: Change would
      // otherwise move the item to another category.
      const std::u16string entry = item->category == nullptr ? std::u16string(fintrel::kNoEntry)
                                   : item->category->parent != nullptr
                                       ? std::u16string(fintrel::kSubCategoryIndent) + CUtilFuncs::categoryDisplayName(item->category)
                                       : item->category->name;
      categoryChoice = entryFor(entry);
    }
  }
  updateButtons();
}

void CDlgShopingList::updateButtons() {
  // The price is kept as typed, but only an amount is taken.
  priceMarkerShown = utilFuncs != nullptr && !utilFuncs->readAmountText(priceText).emptyOrNumber();
  nameMarkerShown = removeBlanks(nameText).empty();
  newEnabled = changeEnabled = !nameMarkerShown && !priceMarkerShown;
}

void CDlgShopingList::onNew() {
  updateButtons();
  if (!newEnabled || manager == nullptr || shoppingList == nullptr || categoryTree == nullptr) return;
  int newId = -1;
  const std::u16string category = categoryText();
  if (history.runEdit([&](CJournalPair& step) {
        newId = manager->addShoppingItem(*shoppingList, *categoryTree, nameText, category, priority, priceText,
                                         shopText, commentsText, step.undoScript, step.redoScript, true);
      })) {
    // Set before the refill, which then selects the new item wherever it lands in the list. If the
    // edit fails, the former selection stays.
    selectedItemId = newId;
    changed = true;
  }
  fillItemList();
  updateButtons();
}

void CDlgShopingList::onChange() {
  updateButtons();
  if (!changeEnabled || categoryTree == nullptr) return;
  CShoppingItem* item = itemOfRow(selectionMark);
  // Ties the selection to the edited item, so the refill finds its row even if the change moved
  // it.
  selectedItemId = item != nullptr ? item->id : -1;
  if (item == nullptr) return;
  const int id = item->id;
  const std::u16string category = categoryText();
  if (history.runEdit([&](CJournalPair& step) {
        // Looked up again by id inside the step instead of carrying the pointer in from outside.
        manager->updateShoppingItem(*shoppingList, *categoryTree, manager->findShoppingItem(*shoppingList, id),
                                    nameText, category, priority, priceText, shopText, commentsText,
                                    step.undoScript, step.redoScript);
      }))
    changed = true;
  fillItemList();
  updateButtons();
}

void CDlgShopingList::onDelete() {
  // Remembered here because the refill resets selectionMark once the item is gone.
  const int formerRow = selectionMark;
  const CShoppingItem* item = itemOfRow(formerRow);
  if (item == nullptr) return;
  const int id = item->id;
  if (history.runEdit([&](CJournalPair& step) {
        manager->deleteShoppingItem(*shoppingList, id, step.undoScript, step.redoScript);
      }))
    changed = true;
  fillItemList();
  // The row that moved up takes the selection, or the new last one: deleting row 2 of three
  // selects row 1, and deleting the only row gives -1.
  selectionMark = std::min(formerRow, static_cast<int>(rows.size()) - 1);
  showSelectedItem();
}

void CDlgShopingList::onItemCheckToggled(const std::vector<bool>& checks) {
  if (!checkEventsEnabled || manager == nullptr || shoppingList == nullptr) return;
  // The ids first: every write sorts the list again.
  std::vector<std::pair<int, bool>> wanted;
  // Checks are matched to rows by position, and surplus ones on either side are ignored.
  for (std::size_t row = 0; row < checks.size() && row < rows.size(); ++row) wanted.emplace_back(rows[row].id, checks[row]);
  for (const auto& [id, checked] : wanted) {
    const CShoppingItem* item = manager->findShoppingItem(*shoppingList, id);
    // Only a state that differs gets a step, so ticking one box among many adds one undo step, not
    // one for each row.
    if (item == nullptr || (item->checkState != 0) == checked) continue;
    if (history.runEdit([&, id = id, checked = checked](CJournalPair& step) {
          manager->setShoppingItemChecked(*shoppingList, manager->findShoppingItem(*shoppingList, id), checked,
                                          step.undoScript, step.redoScript);
        }))
      changed = true;
  }
  // With checked items hidden, the rows just ticked disappear here.
  fillItemList();
}

void CDlgShopingList::onHideChecked() {
  hideChecked = !hideChecked;
  fillItemList();
}

void CDlgShopingList::onChooseCategory() {
  if (port == nullptr) return;
  fintrel::CategoryPick pick = port->pickCategory(categoryText());
  // The picker's steps join this dialog's history, so Undo here can take back category edits made
  // there.
  history.takeSteps(pick.undoSteps);
  // The rows show category names, which the picker may have changed, so they are refilled along
  // with the combo.
  fillItemList();
  fillCategoryCombo();
  categoryChoice = entryFor(pick.resultText);
  if (pick.changed) {
    categoriesEdited = true;
    changed = true;
  }
  updateButtons();
}

void CDlgShopingList::onCalculate() {
  if (port == nullptr) return;
  priceText = fintrel::calculateField(*port, priceText, *utilFuncs);
  updateButtons();
}

void CDlgShopingList::afterReplay(bool categoryStep) {
  // Undoing a category edit changes what the balances are grouped by: the opener rebuilds them.
  if (categoryStep) {
    categoriesEdited = true;
    changed = true;
    // The choice is kept by its text, since the replay may shift the indexes. If the text no
    // longer matches an entry, the default of fillCategoryCombo stands.
    const std::u16string shown = categoryText();
    fillCategoryCombo();
    if (const int kept = entryFor(shown); kept >= 0) categoryChoice = kept;
  }
  fillItemList();
  showSelectedItem();
}

void CDlgShopingList::onUndo() {
  if (history.undoList.empty()) return;
  // Read before the undo, while the step to be replayed is still at the front of the list.
  const bool categoryStep = holdsCategoryRecords(history.undoList.front().undoScript);
  if (history.undo()) afterReplay(categoryStep);
}

void CDlgShopingList::onRedo() {
  if (history.redoList.empty()) return;
  // Here the redo script is examined, as that is the one about to run.
  const bool categoryStep = holdsCategoryRecords(history.redoList.front().redoScript);
  if (history.redo()) afterReplay(categoryStep);
}
