/*
 * Lists one day's transactions with a running total and edits them through a single set of fields.
 * Selecting a row copies its transaction into the fields, updateControls judges the fields and
 * sets the markers and buttons, and an edit writes through the manager inside history.runEdit,
 * which gathers its undo and redo scripts. Afterwards the rows are rebuilt from the day, so they
 * are a copy matched to the model by transaction id. The day has to be set before OnInitDialog for
 * there to be anything to list. A failed edit can replace the model, which is why transactions are
 * looked up again by id.
 */
#include "core/dialogs/CDetailTransactionDlg.h"

#include <algorithm>
#include <cmath>

#include "core/calendar/TransactionClipboard.h"
#include "core/dialogs/CalculatorField.h"
#include "core/dialogs/DayDialogPort.h"
#include "core/dialogs/PickListEntries.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/CTime.h"
#include "core/services/IUiServices.h"
#include "core/storage/CManager.h"

namespace {

constexpr int kTextTransactions = 138;
constexpr int kTextWarning = 46;
constexpr int kTextDateFrom = 86;
constexpr int kTextDateTo = 87;
constexpr int kColumnTexts[9] = {102, 89, 170, 55, 54, 50, 52, 51, 53};
using fintrel::categoryEntry;
using fintrel::kSubCategoryIndent;
constexpr std::u16string_view kNoCategory = fintrel::kNoEntry;

// Leading blanks are removed in both cases, trailing ones just when asked: " Rent " becomes "Rent
// " with false and "Rent" with true. A text of nothing but blanks gives an empty string, which
// also keeps size() - 1 from being reached with an empty text.
std::u16string trimmed(std::u16string_view text, bool trailing) {
  constexpr std::u16string_view blanks = u" \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::u16string_view::npos) return {};
  const size_t last = trailing ? text.find_last_not_of(blanks) : text.size() - 1;
  return std::u16string(text.substr(first, last - first + 1));
}

}  // namespace

CDetailTransactionDlg::CDetailTransactionDlg(CLanguage* languageObject, CUtilFuncs* utilFuncsObject,
                                             fintrel::IUiServices& ui)
    : language(languageObject), utilFuncs(utilFuncsObject), ui_(ui) {
  // The current time is the starting value for a new transaction, until a selected row puts its
  // own time into the fields.
  const CTime now = CTime::getCurrentTime();
  hour = now.getHour();
  minute = now.getMinute();
}

void CDetailTransactionDlg::setDay(CDay& shownDay) {
  day = &shownDay;
  // The date is kept as a number because it outlives the day object. 20240315 splits into 2024 by
  // / 10000, 3 by / 100 % 100 and 15 by % 100, which is how the callback finds the day again.
  dayDate_ = shownDay.date.toInt();
  // A failed edit had the plan read again: the day is another object now.
  history.onModelReloaded = [this] {
    // Cleared before the search, so that a missing manager or a rejected date leaves null and not
    // a pointer into the old model. Methods that use the day test it for null.
    day = nullptr;
    if (manager == nullptr || months == nullptr) return;
    try {
      day = manager->findDay(CTime(dayDate_ / 10000, dayDate_ / 100 % 100, dayDate_ % 100, 12, 0, 0), *months);
    } catch (const CTimeError&) {
    }
  };
}

std::u16string CDetailTransactionDlg::caption() const {
  const std::u16string date =
      day != nullptr ? utilFuncs->longDateText(day->date.month, day->date.day, day->date.year) : std::u16string();
  return language->currentTexts(kTextTransactions) + u": " + date;
}

std::vector<std::u16string> CDetailTransactionDlg::columnTitles() const {
  std::vector<std::u16string> titles;
  for (int text : kColumnTexts) titles.push_back(language->currentTexts(text));
  return titles;
}

std::u16string CDetailTransactionDlg::accountEntry(const CAccount& account) const {
  return fintrel::accountEntry(account, severalCurrencies);
}

void CDetailTransactionDlg::OnInitDialog() {
  listReady = true;
  targetEnabled = false;
  // No type has the value -1, so the following fillCategoryCombo cannot take its early return.
  previousTypeState = -1;
  fillCategoryCombo();
  // Must be known before the account entries are built, since it shapes their text, and
  // resolveAccount later finds an account by comparing exactly that text.
  severalCurrencies = project != nullptr && project->hasSeveralCurrencies();
  fillTransactionList();
  if (day != nullptr) {
    year = day->date.year;
    month = day->date.month;
    dayOfMonth = day->date.day;
  }
  accountEntries.clear();
  if (accounts != nullptr)
    for (const CAccount& account : *accounts)
      if (account.isIncluded) accountEntries.push_back(accountEntry(account));
  if (!accountEntries.empty()) {
    // Origin starts at the last included account and target at the first. With a single account
    // both texts are equal, and updateControls then refuses a transfer.
    originText = accountEntries.back();
    targetText = accountEntries.front();
  }
  newEnabled = changeEnabled = deleteEnabled = false;
  updateControls();
  selectionMark = rows.empty() ? -1 : 0;
  showSelectedTransaction();
}

void CDetailTransactionDlg::fillCategoryCombo() {
  // The entries depend on the type, so an unchanged type keeps both the list and the chosen
  // category. Callers note the old type in previousTypeState before changing typeState, or set it
  // to -1 to force a refill after the categories themselves may have changed.
  if (typeState == previousTypeState) return;
  categoryEntries.clear();
  if (typeState == 2) {
    categoryEntries.emplace_back(kNoCategory);
    categoryText = kNoCategory;
  }
  bool first = true;
  if (categories != nullptr) {
    for (const CCategory& category : *categories) {
      // A transfer (2) may use categories of either type; income (0) and expense (1) see just
      // their own. Skipping a top-level category skips its children too.
      if (!category.legacyFlag || (typeState != 2 && category.type != typeState)) continue;
      categoryEntries.push_back(category.name);
      // The first fitting category is preselected for income and expense. If none fits, the old
      // text stays and updateControls decides whether it still names a category.
      if (first && typeState != 2) categoryText = category.name;
      first = false;
      for (const CCategory& child : category.children)
        if (child.legacyFlag) categoryEntries.push_back(categoryEntry(child));
    }
  }
}

// Searches by id on each call instead of keeping a pointer, because edits and a reload can replace
// the objects. Null means no row is selected or the day no longer holds that transaction.
CTransaction* CDetailTransactionDlg::selectedTransaction() {
  if (day == nullptr || selectionMark < 0 || selectionMark >= static_cast<int>(rows.size())) return nullptr;
  return day->findTransaction(rows[selectionMark].id);
}

// Runs after fillCategoryCombo, whose refill would throw away a category entry added here.
void CDetailTransactionDlg::offerOwnEntries(const CTransaction& transaction) {
  // The transaction's own account and category are offered even when the lists leave them out.
  for (const CAccount* account : {transaction.account, transaction.targetAccount})
    if (account != nullptr && !fintrel::containsEntry(accountEntries, accountEntry(*account)))
      accountEntries.push_back(accountEntry(*account));
  const std::u16string category =
      transaction.category != nullptr ? categoryEntry(*transaction.category) : std::u16string(kNoCategory);
  if (!fintrel::containsEntry(categoryEntries, category)) categoryEntries.push_back(category);
}

void CDetailTransactionDlg::showSelectedTransaction() {
  CTransaction* transaction = selectedTransaction();
  if (transaction != nullptr) {
    // Old type first, then the new one: fillCategoryCombo compares the two. The category text is
    // set further down because a refill may put the first fitting category there.
    previousTypeState = typeState;
    typeState = transaction->type == 0 ? 0 : transaction->type == 1 ? 1 : 2;
    fillCategoryCombo();
    selectedId = transaction->id;
    nameText = transaction->name;
    amountText = utilFuncs->numberText(transaction->getAmount(), -1);
    hour = transaction->startHour;
    minute = transaction->startMinute;
    // What the fields showed is remembered so that changeSelected can tell an edited amount or
    // time from an untouched one and write just the edited one.
    shownAmountText_ = amountText;
    shownHour_ = hour;
    shownMinute_ = minute;
    typeRadio = transaction->type == 1 ? Expense : transaction->type == 0 ? Income : Transfer;
    categoryText = transaction->category != nullptr ? categoryEntry(*transaction->category)
                                                    : std::u16string(kNoCategory);
    notesText = transaction->description;
    if (transaction->account != nullptr) originText = accountEntry(*transaction->account);
    // Without a target the combo keeps what it showed.
    if (transaction->targetAccount != nullptr) targetText = accountEntry(*transaction->targetAccount);
    offerOwnEntries(*transaction);
    year = day->date.year;
    month = day->date.month;
    dayOfMonth = day->date.day;
    deleteEnabled = true;
  } else {
    // Without a transaction the name and amount are emptied, while type, accounts, category, date
    // and notes stay as a starting point for the next new entry.
    selectedId = -1;
    deleteEnabled = false;
    changeEnabled = false;
    nameText.clear();
    amountText.clear();
  }
  targetEnabled = typeRadio == Transfer;
  if (day != nullptr) day->sortTransactions();
  updateControls();
}

// Searches the whole account list, including accounts the combo leaves out, so a transaction on
// such an account can still be changed. The first account with an equal entry text wins.
CAccount* CDetailTransactionDlg::resolveAccount(const std::u16string& text) const {
  if (accounts == nullptr) return nullptr;
  for (CAccount& account : *accounts)
    if (accountEntry(account) == text) return &account;
  return nullptr;
}

// The null result has two meanings, told apart by ok: true means deliberately no category, false
// means the text names nothing in the plan. Callers have to test ok before using the pointer.
CCategory* CDetailTransactionDlg::resolveCategory(bool& ok) const {
  ok = false;
  // "-" is no category: what a transfer offers, and what a transaction without one shows.
  if (categoryText == kNoCategory) {
    ok = true;
    return nullptr;
  }
  if (categories == nullptr) return nullptr;
  // Exactly as an entry reads, or a sub-category's entry without its indent.
  const std::u16string& text = categoryText;
  for (CCategory& category : *categories) {
    if (category.name == text) {
      ok = true;
      return &category;
    }
    for (CCategory& child : category.children) {
      const std::u16string entry = categoryEntry(child);
      if (entry == text || std::u16string_view(entry).substr(kSubCategoryIndent.size()) == text) {
        ok = true;
        return &child;
      }
    }
  }
  return nullptr;
}

// Derives the markers and both buttons from the same checks, without writing to the model. It has
// to run after a field or the selection changes, because changeSelected relies on changeEnabled as
// it was last set here.
void CDetailTransactionDlg::updateControls() {
  changeEnabled = false;
  const bool nameValid = !removeBlanks(nameText).empty();
  const std::u16string amount = utilFuncs->normalizeAmountText(amountText);
  const bool amountValid = !amount.empty() && amount.size() <= maxAmountText;
  const bool originValid = !originText.empty() && resolveAccount(originText) != nullptr;
  bool categoryValid = false;
  resolveCategory(categoryValid);
  categoryValid = categoryValid && !categoryText.empty();
  const bool transfer = typeRadio == Transfer;
  // The target matters for transfers alone, where it must exist and differ from the origin. For
  // income and expense any leftover target text is ignored.
  const bool targetValid = !transfer || (originText != targetText && resolveAccount(targetText) != nullptr);
  nameMarkerShown = !nameValid;
  amountMarkerShown = !amountValid;
  sameAccountMarkerShown = !targetValid;
  originMarkerShown = !originValid;
  categoryMarkerShown = !categoryValid;
  newEnabled = nameValid && amountValid && originValid && categoryValid && targetValid;
  changeEnabled = newEnabled && selectionMark >= 0;
}

// Both ends of the period count as inside, and the hour and minute take part in the comparison. A
// date that CTime rejects with CTimeError counts as outside.
bool CDetailTransactionDlg::dateInPeriod() const {
  if (project == nullptr) return false;
  try {
    const CTime moment(year, month, dayOfMonth, hour, minute, 0);
    return !(moment < project->startDate) && !(project->finishDate < moment);
  } catch (const CTimeError&) {
    return false;
  }
}

void CDetailTransactionDlg::refuseDate(bool longForm) {
  const auto dateOf = [&](const CTime& time) {
    const int y = time.getYear();
    const int m = time.getMonth();
    const int d = time.getDay();
    if (longForm) return utilFuncs->dateText(m, d, y);
    // Month texts start at 0, so March, month 3, takes text 2. The result has the form "(month
    // day, year)".
    return u"(" + language->currentTexts(m - 1) + u" " + CManager::intToText(d) + u", " + CManager::intToText(y) +
           u")";
  };
  ui_.showMessage(language->currentTexts(kTextDateFrom) + dateOf(project->startDate) +
                      language->currentTexts(kTextDateTo) + dateOf(project->finishDate),
                  language->currentTexts(kTextWarning), fintrel::MessageIcon::Exclamation,
                  fintrel::MessageButtons::Ok);
}

void CDetailTransactionDlg::recalcDay() {
  if (day != nullptr && accounts != nullptr && categories != nullptr && accountFilter != nullptr && project != nullptr)
    day->recalcFiltered(*accounts, *categories, *accountFilter, *project);
}

// Finds the row again after a refill, since sorting may have moved it. An id that is not listed,
// such as one now on another day, leaves no row selected.
void CDetailTransactionDlg::selectRowOfId(int id) {
  selectionMark = -1;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].id == id) selectionMark = static_cast<int>(i);
}

void CDetailTransactionDlg::changeSelected() {
  if (!changeEnabled) return;
  changed = true;
  // Taken before the edit because the rows are rebuilt afterwards and the index may then point to
  // another transaction.
  const int notedId = selectionMark >= 0 ? rows[selectionMark].id : -1;
  if (selectedId == -1 || day == nullptr || manager == nullptr) return;
  if (day->findTransaction(selectedId) == nullptr) {
    recalcDay();
    return;
  }
  const int type = typeRadio == Expense ? 1 : typeRadio == Income ? 0 : 2;
  CAccount* origin = resolveAccount(originText);
  CAccount* target = type == 2 ? resolveAccount(targetText) : nullptr;
  bool categoryOk = false;
  CCategory* category = resolveCategory(categoryOk);
  // Nothing is written for a text that names nothing in the plan, nor for a date outside it.
  if (origin == nullptr || (type == 2 && target == nullptr) || !categoryOk) return;
  if (!dateInPeriod()) {
    refuseDate(true);
    return;
  }
  // The sign is dropped because the type carries the direction: a typed -20 is stored as 20, and
  // the list shows it as negative if it is an expense.
  const double amount = std::abs(utilFuncs->readAmountText(amountText).value);
  const bool amountEdited = amountText != shownAmountText_;
  const bool timeEdited = hour != shownHour_ || minute != shownMinute_;
  const int id = selectedId;
  // All the setters share this step's two scripts, so the whole change is undone at once. The
  // account and category pointers found above are not used after this call, as a failed edit may
  // have replaced the model.
  history.runEdit([&](CJournalPair& step) {
    std::u16string& undo = step.undoScript;
    std::u16string& redo = step.redoScript;
    CTransaction* transaction = day->findTransaction(id);
    if (transaction->type != type) manager->setTransactionType(day, transaction, type, *months, undo, redo, target);
    manager->setTransactionAccount(transaction, origin, *months, undo, redo);
    manager->setTransactionTargetAccount(transaction, target, *months, undo, redo);
    manager->setTransactionCategory(category, transaction, undo, redo);
    if (amountEdited) manager->setTransactionAmount(amount, transaction, day, *project, undo, redo);
    manager->setTransactionName(transaction, trimmed(nameText, true), undo, redo);
    manager->setTransactionDescription(transaction, notesText, undo, redo);
    if (timeEdited)
      manager->setTransactionTime(transaction, CTime(year, month, dayOfMonth, hour, minute, 0), undo, redo);
    // Read before the move, which leaves the transaction under the same id in another day. A time
    // of 14:30:45 would arrive there as 14:30:00 and is then set back to 45 seconds; an edited
    // time was already written with 0 seconds.
    const int second = transaction->startSecond;
    CDay* newDay = manager->findDay(CTime(year, month, dayOfMonth, 12, 0, 0), *months);
    if (newDay != nullptr && newDay != day) {
      manager->moveTransaction(transaction, *months, day, newDay, calculator->budgetErrors,
                               calculator->ignoredBudgetErrors, undo, redo);
      // A move places the copy at whole minutes; a time the user left alone keeps its seconds.
      CTransaction* moved = newDay->findTransaction(id);
      if (moved != nullptr && second != moved->startSecond)
        manager->setTransactionTime(moved, CTime(year, month, dayOfMonth, hour, minute, second), undo, redo);
      newDay->sortTransactions();
    }
  });
  fillTransactionList();
  selectRowOfId(notedId);
  showSelectedTransaction();
  recalcDay();
}

void CDetailTransactionDlg::addNew() {
  updateControls();
  if (!newEnabled || manager == nullptr || months == nullptr || project == nullptr) return;
  const int type = typeRadio == Expense ? 1 : typeRadio == Income ? 0 : 2;
  CAccount* origin = resolveAccount(originText);
  CAccount* target = type == 2 ? resolveAccount(targetText) : nullptr;
  bool categoryOk = false;
  CCategory* category = resolveCategory(categoryOk);
  if (origin == nullptr || (type == 2 && target == nullptr) || !categoryOk) return;
  CTransaction transaction;
  transaction.account = origin;
  // Pointer and id must name the same account: the list takes the currency from the pointer, but
  // the name and the filter test from the id. For the target, -1 stands for none.
  transaction.accountId = origin->id;
  transaction.targetAccount = target;
  transaction.targetAccountId = target != nullptr ? target->id : -1;
  transaction.category = category;
  transaction.setAmount(utilFuncs->readAmountText(amountText).value);
  // Leading blanks go before the cut, so they do not use up part of maxStoredName. Trailing blanks
  // are kept here, unlike in changeSelected.
  transaction.name = std::u16string(fintrel::leadingUnits(trimmed(nameText, false), maxStoredName));
  transaction.type = static_cast<int8_t>(type);
  transaction.description = notesText;
  transaction.setStartTime(hour, minute, 0);
  if (!dateInPeriod()) {
    refuseDate(false);
    return;
  }
  // The date fields may name another day than the one shown. The transaction then goes there, its
  // id is absent from the rebuilt rows, and no row ends up selected.
  CDay* newDay = manager->findDay(CTime(year, month, dayOfMonth, 12, 0, 0), *months);
  if (newDay == nullptr) return;
  int newId = -1;
  const bool added = history.runEdit([&](CJournalPair& step) {
    newId = manager->addTransactionToDay(newDay, &transaction, months, step.undoScript, step.redoScript, true);
  });
  if (added) changed = true;
  recalcDay();
  fillTransactionList();
  if (added) selectRowOfId(newId);
  updateControls();
}

void CDetailTransactionDlg::deleteSelected() {
  changed = true;
  if (selectionMark < 0) return;
  deleteRow(selectionMark);
}

// Shared by delete and cut. The id is taken from the row before anything changes, because the
// refill rebuilds the rows.
void CDetailTransactionDlg::deleteRow(int row) {
  if (day == nullptr || manager == nullptr || row < 0 || row >= static_cast<int>(rows.size())) return;
  const int id = rows[row].id;
  if (day->findTransaction(id) == nullptr) return;
  const bool deleted = history.runEdit(
      [&](CJournalPair& step) { manager->deleteTransaction(day, id, step.undoScript, step.redoScript); });
  recalcDay();
  fillTransactionList();
  // The selection moves to the row that took the deleted one's place, or to the new last row.
  // Deleting row 2 of rows 0 to 2 gives min(2, 1) = 1; deleting the sole row gives min(0, -1) =
  // -1, meaning none.
  if (deleted) selectionMark = std::min(row, static_cast<int>(rows.size()) - 1);
  showSelectedTransaction();
}

void CDetailTransactionDlg::onListClick(int row) {
  selectionMark = row >= 0 && row < static_cast<int>(rows.size()) ? row : -1;
  showSelectedTransaction();
}

void CDetailTransactionDlg::onListItemChanging(int row) { onListClick(row); }

void CDetailTransactionDlg::onType(int radio, int state) {
  typeRadio = radio;
  targetEnabled = radio == Transfer;
  updateControls();
  // Noted before typeState changes, or fillCategoryCombo would see no difference. Choosing the
  // same type again therefore keeps the chosen category.
  previousTypeState = typeState;
  typeState = state;
  fillCategoryCombo();
  // Needed again because the refill may have changed categoryText, on which the category marker
  // and the buttons depend.
  updateControls();
}

void CDetailTransactionDlg::onTypeExpense() { onType(Expense, 1); }

void CDetailTransactionDlg::onTypeIncome() { onType(Income, 0); }

void CDetailTransactionDlg::onTypeTransfer() { onType(Transfer, 2); }

void CDetailTransactionDlg::onCalculate() {
  if (port == nullptr) return;
  amountText = fintrel::calculateField(*port, amountText, *utilFuncs);
  updateControls();
}

void CDetailTransactionDlg::onChooseCategory() {
  if (port == nullptr) return;
  fintrel::CategoryPick pick = port->pickCategory(categoryText);
  // The categories dialog may have had the plan read again after a failure.
  if (history.onModelReloaded) history.onModelReloaded();
  history.takeSteps(pick.undoSteps);
  fillTransactionList();
  // Categories may have been added or renamed while the type stayed the same, so the refill is
  // forced. The picked text is assigned after it, since the refill can overwrite categoryText.
  previousTypeState = -1;
  fillCategoryCombo();
  categoryText = pick.resultText;
  if (pick.changed) {
    categoriesChanged = true;
    changed = true;
  }
  updateControls();
}

void CDetailTransactionDlg::onClose() {}

void CDetailTransactionDlg::fillTransactionList() {
  // While this is false, syncApprovedChecks ignores the boxes, so half-built rows cannot be taken
  // for the user's ticks.
  listReady = false;
  rows.clear();
  if (day != nullptr && project != nullptr && settings != nullptr && accountFilter != nullptr) {
    day->sortTransactions();
    double total = openingTotal;
    const int baseId = project->getBaseCurrencyId();
    const std::u16string baseSymbol = project->getBaseCurrencySymbol();
    for (const CTransaction& t : day->transactions) {
      // The running total is kept in the base currency, converted for this day's date. A
      // transaction without an account is taken to be in the base currency already.
      const double base = project->convertAmount(t.getAmount(), t.account != nullptr ? t.account->currencyIdOrBase(*project) : baseId,
                                                 baseId, day->date.year, day->date.month, day->date.day);
      const bool originCounts = CUtilFuncs::isAccountIncluded(t.accountId, *accountFilter);
      const bool targetCounts = t.isTransfer() && t.targetAccountId != -1 &&
                                CUtilFuncs::isAccountIncluded(t.targetAccountId, *accountFilter);
      // A transaction counts if the filter includes either of its accounts. Others are still
      // listed, in the fourth text colour, but leave the total unchanged.
      const bool counts = originCounts || targetCounts;
      Row row;
      row.id = t.id;
      row.checked = t.isChecked;
      row.rowColor = counts ? settings->defaultTextColor : settings->fourthTextColor;
      row.name = t.name;
      row.origin = fintrel::accountNameById(accounts, t.accountId);
      row.target = fintrel::accountNameById(accounts, t.targetAccountId);
      row.category = t.categoryDisplayText();
      row.time = utilFuncs->timeText(t.startHour, t.startMinute, -1);
      const std::u16string symbol =
          t.account != nullptr && t.account->currency != nullptr ? t.account->currency->symbol : baseSymbol;
      double shown = t.getAmount();
      row.amountColor = settings->defaultTextColor;
      if (t.isIncome()) {
        row.amountColor = settings->positiveTextColor;
      } else if (t.isExpense()) {
        shown = -shown;
        row.amountColor = settings->negativeTextColor;
      }
      if (!counts) row.amountColor = settings->fourthTextColor;
      row.amount = utilFuncs->currencyTextWithSymbol(shown, symbol, -1);
      if (t.isTransfer()) {
        // A transfer changes the total just when one side is in the filter. From 100, moving 30
        // out of an included account to an excluded one gives 70, the reverse gives 130, and
        // between two included accounts it stays 100.
        if (originCounts && !targetCounts) total -= base;
        if (targetCounts && !originCounts) total += base;
      } else if (counts && t.isIncome()) {
        total += base;
      } else if (counts && t.isExpense()) {
        total -= base;
      }
      row.total = utilFuncs->currencyTextWithSymbol(total, baseSymbol, -1);
      row.totalColor = settings->amountColor(total);
      rows.push_back(std::move(row));
    }
  }
  // Keeps the mark inside a list that has become shorter: mark 4 with three rows becomes 2, and
  // with no rows it becomes -1.
  if (selectionMark >= static_cast<int>(rows.size())) selectionMark = rows.empty() ? -1 : static_cast<int>(rows.size()) - 1;
  listReady = true;
}

// Boxes correspond to rows by position, so the rows are rebuilt after the loop and not within it.
// A box equal to the stored state is skipped, and each difference becomes an undo step of its own.
void CDetailTransactionDlg::syncApprovedChecks(const std::vector<bool>& boxes) {
  if (!listReady || day == nullptr || manager == nullptr) return;
  for (size_t i = 0; i < boxes.size() && i < rows.size(); ++i) {
    const int id = rows[i].id;
    const CTransaction* transaction = day->findTransaction(id);
    if (transaction == nullptr || transaction->isChecked == boxes[i]) continue;
    // A real edit: its step reaches the document, which then saves.
    if (history.runEdit([&](CJournalPair& step) {
          manager->setTransactionChecked(day->findTransaction(id), boxes[i], step.undoScript, step.redoScript);
        }))
      changed = true;
  }
  fillTransactionList();
}

// True just when the copy succeeded. onCut depends on this result before it deletes the row.
bool CDetailTransactionDlg::copySelected() {
  if (clipboard == nullptr || selectionMark < 0 || day == nullptr) return false;
  const CTransaction* transaction = day->findTransaction(selectedId);
  return transaction != nullptr && fintrel::copyTransactionToClipboard(*clipboard, *transaction);
}

void CDetailTransactionDlg::onCopy() { copySelected(); }

void CDetailTransactionDlg::onCut() {
  if (selectionMark < 0) return;
  // Only what is safely on the clipboard leaves the day.
  if (!copySelected()) return;
  changed = true;
  deleteRow(selectionMark);
}

void CDetailTransactionDlg::onPaste() {
  changed = true;
  if (clipboard == nullptr || day == nullptr || manager == nullptr) return;
  const fintrel::ClipboardPaste pasted =
      fintrel::readClipboardPaste(*clipboard, *accounts, *categories,
                                  [this](std::size_t count) { return fintrel::askToPasteMany(count, *language, ui_); });
  if (!pasted.clipboardRead) return;
  if (!pasted.transactions.empty()) {
    // The pasted transactions are added in one step, so a single undo takes them all back. When
    // the clipboard was read but held none, no step is made.
    history.runEdit([&](CJournalPair& step) {
      manager->addTransactionsToDay(day, pasted.transactions, months, step.undoScript, step.redoScript);
    });
  }
  recalcDay();
  fillTransactionList();
  updateControls();
}

// Undo and redo may add, alter or remove transactions. The rows are rebuilt before the fields are
// filled, because the selection is a position in those rows and has to be brought into range
// first.
void CDetailTransactionDlg::afterReplay() {
  recalcDay();
  fillTransactionList();
  showSelectedTransaction();
}

void CDetailTransactionDlg::onUndo() {
  if (history.undoList.empty()) return;
  history.undo();
  afterReplay();
}

void CDetailTransactionDlg::onRedo() {
  if (history.redoList.empty()) return;
  history.redo();
  afterReplay();
}
