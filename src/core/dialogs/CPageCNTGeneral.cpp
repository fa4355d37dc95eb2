/*
 * Keeps the state of a form for one new transaction and works out which markers show and whether
 * OK is enabled. OnInitDialog fills the entries and defaults; the handlers for type, account,
 * category, name and amount then change fields and call updateControls. A change of type rebuilds
 * the category list, while a category picked for the other type waits in pendingCategoryText.
 * resolveSelections comes last: it turns the texts into an id and clock values and rewrites
 * typeIndex in another numbering, which the handlers do not understand.
 */
#include "core/dialogs/CPageCNTGeneral.h"

#include <algorithm>
#include <ctime>

#include "core/dialogs/CalculatorField.h"
#include "core/dialogs/DayDialogPort.h"
#include "core/dialogs/PickListEntries.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CShoppingItem.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/CTime.h"
#include "core/services/CaseInsensitiveOrder.h"
#include "core/storage/CManager.h"

namespace {

constexpr int kTextTransfer = 61;
constexpr int kTextOk = 179;
using fintrel::accountEntry;
using fintrel::subCategoryEntry;
constexpr std::u16string_view kNoCategory = fintrel::kNoEntry;
constexpr int kDefaultHour = 9;

std::u16string trimmedBlanks(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u' ');
  // Text of blanks alone ends here, because substr would throw on a start of npos.
  if (first == std::u16string_view::npos) return {};
  return std::u16string(text.substr(first, text.find_last_not_of(u' ') - first + 1));
}

}  // namespace

CPageCNTGeneral::CPageCNTGeneral(CLanguage& language, CUtilFuncs& utilFuncs)
    : language_(language), utilFuncs_(utilFuncs) {}

std::vector<std::u16string> CPageCNTGeneral::nameHistoryOf(const std::list<CMonth>* months,
                                                           const std::list<CShoppingItem>* shoppingItems) {
  // Every name is widened into one buffer in one walk and sorted as a view; only the names kept
  // are copied.
  size_t count = shoppingItems != nullptr ? shoppingItems->size() : 0;
  if (months != nullptr)
    for (const CMonth& month : *months)
      for (const CDay& day : month.days) count += day.transactions.size();
  // Only an estimate for the reservation; longer names make the buffer grow.
  constexpr size_t kTypicalNameLength = 24;
  std::u16string buffer;
  buffer.reserve(count * kTypicalNameLength);
  // Offsets are kept instead of views because append may move the buffer. "Rent" and "Food" give
  // the ends 4 and 8, and the views 0 to 4 and 4 to 8 are cut only when the buffer is complete.
  std::vector<size_t> ends;
  ends.reserve(count);
  auto add = [&](std::u16string_view name) {
    buffer.append(name);
    ends.push_back(buffer.size());
  };
  if (months != nullptr)
    for (const CMonth& month : *months)
      for (const CDay& day : month.days)
        for (const CTransaction& transaction : day.transactions) {
          fintrel::CompactText::Buffer widened;
          add(transaction.name.view(widened));
        }
  if (shoppingItems != nullptr)
    for (const CShoppingItem& item : *shoppingItems) add(item.name);
  std::vector<std::u16string_view> names;
  names.reserve(ends.size());
  size_t start = 0;
  for (size_t end : ends) {
    names.push_back(std::u16string_view(buffer).substr(start, end - start));
    start = end;
  }
  // Exact duplicates go; names that differ in case stay, next to each other.
  std::vector<std::u16string> history;
  history.reserve(names.size());
  // Each name is compared with the last one kept only, so this relies on the order placing equal
  // names side by side: Rent, Rent, rent leaves Rent, rent.
  for (uint32_t position : fintrel::caseInsensitiveOrder(names))
    if (history.empty() || history.back() != names[position]) history.emplace_back(names[position]);
  return history;
}

std::u16string CPageCNTGeneral::okCaption() const { return language_.currentTexts(kTextOk); }

void CPageCNTGeneral::OnInitDialog() {
  nameHistory = nameHistoryOf(months, shoppingList);
  fillCategoryCombo(false);

  accountEntries.clear();
  // Zero, also the value without a manager or its defaults, means that there is no last account to
  // look for.
  const int lastAccount = manager != nullptr && manager->appDefaults != nullptr ? manager->appDefaults->lastAccount : 0;
  std::u16string lastAccountText;
  if (accounts != nullptr) {
    for (const CAccount& account : *accounts) {
      if (account.isIncluded) accountEntries.push_back(accountEntry(account, showCurrencies));
      if (lastAccount != 0 && account.id == lastAccount) lastAccountText = accountEntry(account, showCurrencies);
    }
  }
  // Both combos start on the same entry. updateControls objects to that only for a transfer, so a
  // switch to Transfer keeps OK disabled until one of them changes.
  originAccountText = targetAccountText = accountEntries.empty() ? std::u16string() : accountEntries.front();
  // The last used account only when it is offered; otherwise the first one stays.
  if (fintrel::containsEntry(accountEntries, lastAccountText)) originAccountText = lastAccountText;

  startTime = CTime::getCurrentTime().getTime();
  // initialName remembers the proposal, so that onTypeTransfer can tell an untouched name from one
  // the user entered.
  nameText = initialName = nameHistory.empty() ? std::u16string() : nameHistory.front();
  updateControls();
}

void CPageCNTGeneral::updateControls() {
  const std::u16string amount = utilFuncs_.normalizeAmountText(amountText);
  targetMarkerShown = typeIndex == Transfer && originAccountText == targetAccountText;
  // The limit applies to the normalized text, not to what stands in the field.
  amountMarkerShown = amount.empty() || amount.size() > maxNormalizedAmount;
  // A name made of blanks and tabs alone counts as missing; nameText itself is not altered.
  nameMarkerShown = removeBlanks(nameText).empty();
  originMarkerShown = originAccountText.empty();
  categoryMarkerShown = categoryText.empty() && typeIndex != Transfer;
  okEnabled = !(targetMarkerShown || amountMarkerShown || nameMarkerShown || originMarkerShown || categoryMarkerShown);
}

// Rebuilds the entries for categoryListType and resets the choice to the first entry before a
// pending one is applied. Callers therefore set typeIndex and categoryListType first.
void CPageCNTGeneral::fillCategoryCombo(bool dashFirst) {
  categoryEntries.clear();
  categoryEntries.emplace_back(dashFirst ? kNoCategory : std::u16string_view());
  if (categoryTree != nullptr) {
    for (const CCategory& top : *categoryTree) {
      // A skipped top-level category takes its sub-categories with it; their own type is not
      // looked at.
      if (!top.legacyFlag || (categoryListType != AllCategories && top.type != categoryListType)) continue;
      categoryEntries.push_back(top.name);
      for (const CCategory& child : top.children) categoryEntries.push_back(subCategoryEntry(top, child));
    }
  }
  categoryText = categoryEntries.front();
  // A choice made for the other type waits, through any other list, until its own type is shown.
  if (!pendingCategoryText.empty() && pendingCategoryType == typeIndex) {
    if (fintrel::containsEntry(categoryEntries, pendingCategoryText)) categoryText = pendingCategoryText;
    // Cleared even when no entry matched, so that an outdated choice cannot turn up at a later
    // change of type.
    pendingCategoryText.clear();
  }
}

// Searches the whole tree, not just the entries on show, so it also finds a category of the other
// type. A sub-category answers with its parent's type, and the first match in tree order decides.
int CPageCNTGeneral::typeRadioOfEntry(std::u16string_view entry, int fallback) const {
  if (categoryTree == nullptr) return fallback;
  for (const CCategory& top : *categoryTree) {
    if (top.name == entry) return top.isIncome() ? Income : Expense;
    for (const CCategory& child : top.children)
      if (subCategoryEntry(top, child) == entry) return top.isIncome() ? Income : Expense;
  }
  return fallback;
}

void CPageCNTGeneral::onTypeExpense() {
  targetEnabled = false;
  // Must be set before fillCategoryCombo, which compares it with the type of the pending choice.
  typeIndex = Expense;
  categoryListType = ExpenseCategories;
  fillCategoryCombo(false);
  updateControls();
}

void CPageCNTGeneral::onTypeIncome() {
  targetEnabled = false;
  typeIndex = Income;
  categoryListType = IncomeCategories;
  fillCategoryCombo(false);
  updateControls();
}

bool CPageCNTGeneral::startsWithTransferText() const {
  return nameText.starts_with(language_.currentTexts(kTextTransfer));
}

void CPageCNTGeneral::onTypeTransfer() {
  targetEnabled = true;
  typeIndex = Transfer;
  // A name the user did not choose gives way to the transfer text.
  if (nameText == u" " || startsWithTransferText() || nameText == initialName)
    nameText = language_.currentTexts(kTextTransfer);
  categoryListType = AllCategories;
  fillCategoryCombo(true);
  updateControls();
}

// For a transfer, an empty name or one beginning with the transfer text is set back to exactly
// that text; a name of the user's own stays.
void CPageCNTGeneral::onAccountChanged() {
  if (typeIndex == Transfer && (nameText.empty() || startsWithTransferText()))
    nameText = language_.currentTexts(kTextTransfer);
  updateControls();
}

void CPageCNTGeneral::onTimeDefault() {
  timeChoice = 0;
  timePickerEnabled = false;
}

void CPageCNTGeneral::onTimeCustom() {
  timeChoice = 1;
  timePickerEnabled = true;
}

void CPageCNTGeneral::onChooseCategory() {
  // An older pending choice has to go before the list is refilled below, or the refill could
  // select it.
  pendingCategoryText.clear();
  if (port == nullptr) return;
  fintrel::CategoryPick pick = port->pickCategory(categoryText);
  // Categories may have been added, renamed or deleted.
  fillCategoryCombo(false);
  // Newest first, so that Undo takes back a later rename before the creation it renamed.
  history.takeSteps(pick.undoSteps);
  pendingCategoryText = pick.resultText;
  // The refill has reset categoryText to the empty entry, so a pick that the current list lacks
  // leaves the field empty for now.
  if (fintrel::containsEntry(categoryEntries, pendingCategoryText)) categoryText = pendingCategoryText;
  // The dialog's "Subcategory of" is no type of the page: a sub-category waits for its parent's.
  pendingCategoryType = typeRadioOfEntry(pendingCategoryText, pick.typeChoice);
  // The flag is only raised, so a later visit without changes does not hide an earlier edit.
  if (pick.changed) categoriesEdited = true;
  updateControls();
}

void CPageCNTGeneral::onCalculate() {
  if (port == nullptr) return;
  amountText = fintrel::calculateField(*port, amountText, utilFuncs_);
  updateControls();
}

void CPageCNTGeneral::onNameComboEvent() { updateControls(); }

// Finds the category by comparing texts with the tree; categoryId stays -1 when nothing matches,
// and the last match wins because the loops run on. Call it once: the swap at the end works in
// place, so a second call would turn an expense from 1 back to 0.
void CPageCNTGeneral::resolveSelections() {
  categoryId = -1;
  if (categoryTree != nullptr) {
    // No colon means a top-level name and one colon a sub-category entry; with two or more the id
    // stays -1.
    const size_t colon = categoryText.find(u':');
    if (colon == std::u16string::npos) {
      for (const CCategory& top : *categoryTree)
        if (top.name == categoryText) categoryId = top.id;
    } else if (categoryText.find(u':', colon + 1) == std::u16string::npos) {
      // Only a sub-category's own entry: a top-level name holding ":" resolves to none rather
      // than to a sub-category its parts happen to name.
      const std::u16string parentName = trimmedBlanks(std::u16string_view(categoryText).substr(0, colon));
      // Trimming makes the parts independent of blanks around the colon: "Car : Fuel" gives "Car"
      // and "Fuel". The comparison of the full entry below still demands the exact spelling.
      const std::u16string childName = trimmedBlanks(std::u16string_view(categoryText).substr(colon + 1));
      for (const CCategory& top : *categoryTree) {
        if (top.name != parentName) continue;
        for (const CCategory& child : top.children)
          if (child.name == childName && subCategoryEntry(top, child) == categoryText) categoryId = child.id;
      }
    }
  }

  if (timeChoice == 1) {
    std::tm local{};
    // A time that cannot be converted is reported as -1 in all three fields, which no clock time
    // can equal.
    const bool converted = CTime(startTime).getLocalTm(local);
    startHour = converted ? local.tm_hour : -1;
    startMinute = converted ? local.tm_min : -1;
    // The time field shows no seconds.
    startSecond = converted ? 0 : -1;
  } else {
    startHour = kDefaultHour;
    startMinute = 0;
    startSecond = 0;
  }

  // The radios' order differs from the transaction types' (0 income, 1 expense, 2 transfer).
  if (typeIndex == Expense)
    typeIndex = 1;
  else if (typeIndex == Income)
    typeIndex = 0;
}
