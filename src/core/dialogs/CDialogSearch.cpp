/*
 * Finds transactions by name, type, amount, account, category and period, and deletes or
 * batch-edits the selected hits as one undo step. A search keeps ids and dates in foundEntries;
 * resultRow looks the transaction up again for display, so the list shows current values.
 * selectedRows and selectionMark are indexes into foundEntries, so a new search clears them. Edit,
 * delete, undo and redo end in refreshAfterChange, which repeats the search. OnInitDialog has to
 * run before a search, with the data pointers already set, because it fills the check rows whose
 * ids the search tests against.
 */
#include "core/dialogs/CDialogSearch.h"

#include <algorithm>
#include <cmath>

#include "core/dialogs/CGEditGeneralDialog.h"
#include "core/dialogs/CGEditMoveDialog.h"
#include "core/dialogs/CPageCNTGeneral.h"
#include "core/dialogs/SearchDialogPort.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/NumberText.h"
#include "core/services/CLanguage.h"
#include "core/services/CTime.h"
#include "core/services/TextFormat.h"
#include "core/storage/CManager.h"

namespace {

// Numbers of the texts that currentTexts returns; they have to match the language's own numbering.
constexpr int kTextCheck = 102;
constexpr int kTextAccount = 48;
constexpr int kTextCategory = 50;
constexpr int kTextAmount = 51;
constexpr int kTextIncome = 57;
constexpr int kTextExpense = 59;
constexpr int kTextTransfer = 61;
constexpr int kTextDate = 62;
constexpr int kTextType = 64;
constexpr int kTextTransaction = 90;
constexpr int kTextFound = 219;
// Goes in front of subcategory names in the check list; the result list writes "parent::child"
// instead.
constexpr std::u16string_view kSubCategoryIndent = u"  -  ";

// Only A to Z: other letters are compared as typed.
void foldAsciiInPlace(std::u16string& text) {
  // "Quiz" becomes "quiz", while "Ä" stays as it is and so does not match "ä". Both the searched
  // text and the transaction's name pass through here, or upper case would never match.
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
}

// Ids to test many transactions against: few, so a sorted vector serves.
class IdSet {
 public:
  // The sort is what contains() relies on: a binary search needs ascending ids. -1 is an ordinary
  // member here and stands for "no category".
  explicit IdSet(std::vector<int> ids) : ids_(std::move(ids)) { std::sort(ids_.begin(), ids_.end()); }
  bool contains(int id) const { return std::binary_search(ids_.begin(), ids_.end(), id); }

 private:
  std::vector<int> ids_;
};

std::vector<int> checkedIds(const std::vector<CDialogSearch::CheckRow>& rows) {
  std::vector<int> ids;
  for (const CDialogSearch::CheckRow& row : rows)
    if (row.checked) ids.push_back(row.id);
  return ids;
}

// No checked row is tested first, so an empty list counts as Unchecked; the size comparison alone
// would call it Checked. With three rows, three checked give Checked and one or two give
// Indeterminate.
int stateOf(const std::vector<CDialogSearch::CheckRow>& rows) {
  const auto checked = std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row.checked; });
  if (checked == 0) return CDialogSearch::Unchecked;
  return static_cast<size_t>(checked) == rows.size() ? CDialogSearch::Checked : CDialogSearch::Indeterminate;
}

// The linked account object takes precedence; the stored id serves while no object is linked.
int accountIdOf(const CTransaction& t) { return t.account != nullptr ? t.account->id : t.accountId; }
int targetIdOf(const CTransaction& t) { return t.targetAccount != nullptr ? t.targetAccount->id : t.targetAccountId; }

// The scripts of many transactions as one step: undo newest first, redo oldest first. Each
// transaction writes into scripts of its own, so no record is put in front of a long script.
class StepScripts {
 public:
  // The undo piece is kept apart until finish() because its place depends on the pieces that
  // follow; redo text can be appended at once. Consumes undoScript.
  void add(std::u16string&& undoScript, const std::u16string& redoScript) {
    if (!undoScript.empty()) undoPieces_.push_back(std::move(undoScript));
    redo_ += redoScript;
  }
  // Pieces U1, U2, U3 with redo R1, R2, R3 become undo U3U2U1 and redo R1R2R3. The new undo text
  // goes in front of what the step already holds and the new redo text behind it, which keeps the
  // same order across the whole step. To be called once, after the last add().
  void finish(CJournalPair& step) {
    size_t length = 0;
    for (const std::u16string& piece : undoPieces_) length += piece.size();
    std::u16string undo;
    undo.reserve(length + step.undoScript.size());
    for (auto piece = undoPieces_.rbegin(); piece != undoPieces_.rend(); ++piece) undo += *piece;
    step.undoScript = std::move(undo) + step.undoScript;
    step.redoScript += redo_;
  }

 private:
  std::vector<std::u16string> undoPieces_;
  std::u16string redo_;
};

}  // namespace

CDialogSearch::CDialogSearch(CLanguage* languageObject, CUtilFuncs* utilFuncsObject)
    : language(languageObject), utilFuncs(utilFuncsObject) {}

std::vector<std::u16string> CDialogSearch::resultColumnTitles() const {
  std::vector<std::u16string> titles;
  // -1 marks a column without a title. The order here is the column order of the result list.
  for (int text : {kTextCheck, -1, kTextDate, kTextTransaction, kTextType, kTextAmount, kTextAccount, kTextCategory})
    titles.push_back(text < 0 ? std::u16string() : language->currentTexts(text));
  return titles;
}

std::vector<std::u16string> CDialogSearch::checkColumnTitles(bool categories) const {
  return {language->currentTexts(kTextCheck), std::u16string(),
          language->currentTexts(categories ? kTextCategory : kTextAccount)};
}

void CDialogSearch::OnInitDialog() {
  fillNameCombo();
  if (project != nullptr) {
    const CTime& start = project->startDate;
    // The start is cut to midnight because runSearch compares the midnight of a day with it: a
    // start at 09:00 would shut out the first day. The finish can keep its time, as midnight of
    // the last day is never later than it.
    periodStart = CTime(start.getYear(), start.getMonth(), start.getDay(), 0, 0, 0).getTime();
    periodFinish = project->finishDate.getTime();
  }

  accountRows.clear();
  if (accounts != nullptr)
    for (const CAccount& account : *accounts) accountRows.push_back({account.id, account.name, true});
  categoryRows.clear();
  // The row for transactions without a category: its id -1 is what runSearch looks for when a
  // transaction has none. Unchecking it leaves those out.
  categoryRows.push_back({-1, u"-", true});
  if (categoryTree != nullptr) {
    for (const CCategory& top : *categoryTree) {
      categoryRows.push_back({top.id, top.name, true});
      for (const CCategory& child : top.children)
        categoryRows.push_back({child.id, std::u16string(kSubCategoryIndent) + child.name, true});
    }
  }
  allAccountsState = allCategoriesState = Checked;
  // The pick list sorts its entries.
  comparisonEntries = {u"<", u"=", u">"};
  comparisonText = u"=";
  incomeChecked = expenseChecked = transferChecked = true;
  foundEntries.clear();
  fillResultList();
  statusText = fintrel::formatText(language->currentTexts(kTextFound), 0);
}

// Replaces the date and keeps the time of day of that end, so a start at midnight stays at
// midnight. The new value is built completely before it is assigned, which is why a refused date
// changes nothing.
void CDialogSearch::setPeriodDate(bool last, int year, int month, int day) {
  int64_t& end = last ? periodFinish : periodStart;
  const CTime old(end);
  try {
    end = CTime(year, month, day, old.getHour(), old.getMinute(), old.getSecond()).getTime();
  } catch (const CTimeError&) {
    // A date the time class refuses leaves the end as it was.
  }
}

// checkEventsEnabled is off while the rows change, so that onListCheckChanged does not recompute
// the state from half-changed rows. It would also undo the indeterminate step: with every row
// still checked it would go straight back to Checked.
void CDialogSearch::selectAll(std::vector<CheckRow>& rows, int& state) {
  checkEventsEnabled = false;
  // Checked, then indeterminate (the rows stay), then unchecked, then checked again.
  state = state == Checked ? Indeterminate : state == Indeterminate ? Unchecked : Checked;
  if (state != Indeterminate)
    for (CheckRow& row : rows) row.checked = state == Checked;
  checkEventsEnabled = true;
}

void CDialogSearch::onSelectAllAccounts() { selectAll(accountRows, allAccountsState); }

void CDialogSearch::onSelectAllCategories() { selectAll(categoryRows, allCategoriesState); }

// Derives both "all" boxes from the rows, the reverse direction of selectAll; the flag keeps the
// two from triggering each other.
void CDialogSearch::onListCheckChanged() {
  if (!checkEventsEnabled) return;
  checkEventsEnabled = false;
  allAccountsState = stateOf(accountRows);
  allCategoriesState = stateOf(categoryRows);
  onResultSelectionChanged();
  checkEventsEnabled = true;
}

void CDialogSearch::updateControls() {
  // The amount text matters only while its filter is on; with the filter off, a refused text
  // neither shows the marker nor blocks the search.
  amountMarkerShown = amountFilter && utilFuncs->readAmountText(amountText).isRefused();
  searchEnabled = !amountMarkerShown;
}

void CDialogSearch::onSearch() {
  updateControls();
  if (!searchEnabled) return;
  // The amount filter and value are remembered so that refreshAfterChange can repeat this search
  // even when the amount field has become unreadable.
  searchedByAmount_ = amountFilter;
  // The sign is dropped: "-25" searches for 25.
  searchedAmount_ = std::fabs(utilFuncs->readAmountText(amountText).value);
  runSearch(searchedByAmount_, searchedAmount_);
}

// Takes the amount as parameters instead of reading the field; the other conditions come from the
// dialog's current state. The found list is rebuilt from nothing.
void CDialogSearch::runSearch(bool byAmount, double amount) {
  foundEntries.clear();
  checkedAccountIds = checkedIds(accountRows);
  checkedCategoryIds = checkedIds(categoryRows);
  // Changes the field's own text too: it is folded for the search, or emptied when the name filter
  // is off.
  if (nameFilter)
    foldAsciiInPlace(nameText);
  else
    nameText.clear();
  const std::u16string searchText = nameText;
  const IdSet accountIds(checkedAccountIds);
  const IdSet categoryIds(checkedCategoryIds);

  // True when a transaction meets all active conditions. folded is a scratch buffer handed in by
  // the caller, so its memory is reused from one name to the next.
  const auto passes = [&](const CTransaction& t, std::u16string& folded) {
    if (typeFilter) {
      // Type 0 is income, 1 expense, 2 transfer; another value fails whenever the type filter is
      // on.
      const bool wanted = t.type == 0 ? incomeChecked : t.type == 1 ? expenseChecked : t.type == 2 && transferChecked;
      if (!wanted) return false;
    }
    if (nameFilter && !searchText.empty()) {
      fintrel::CompactText::Buffer buffer;
      folded.assign(t.name.view(buffer));
      foldAsciiInPlace(folded);
      if (folded.find(searchText) == std::u16string::npos) return false;
    }
    if (byAmount) {
      const double stored = t.getAmount();
      // A comparison text other than "<" or ">" means equality.
      const bool wanted = comparisonText == u"<" ? stored < amount : comparisonText == u">" ? stored > amount
                                                                                            : stored == amount;
      if (!wanted) return false;
    }
    // A transfer is found through either of its accounts: from A to B it passes with just B
    // checked. Other types are judged by their own account alone.
    if (!accountIds.contains(accountIdOf(t)) && !(t.isTransfer() && accountIds.contains(targetIdOf(t)))) return false;
    return categoryIds.contains(t.category != nullptr ? t.category->id : -1);
  };

  if (months != nullptr) {
    std::u16string folded;
    for (const CMonth& month : *months) {
      for (const CDay& day : month.days) {
        if (day.transactions.empty()) continue;
        // A day whose date the time class refuses is left out only under the period filter;
        // without it, the date is not converted and its transactions are tested like others.
        if (periodFilter) {
          int64_t midnight = 0;
          try {
            midnight = CTime(day.date.year, day.date.month, day.date.day, 0, 0, 0).getTime();
          } catch (const CTimeError&) {
            continue;
          }
          // Both ends belong to the period.
          if (midnight < periodStart || midnight > periodFinish) continue;
        }
        for (const CTransaction& t : day.transactions)
          if (passes(t, folded))
            foundEntries.push_back({t.id, day.date.year, static_cast<int16_t>(day.date.month),
                                    static_cast<int16_t>(day.date.day)});
      }
    }
  }
  // Has to follow the rebuild: row numbers selected in the former list would point at other
  // transactions.
  fillResultList();
  statusText = fintrel::formatText(language->currentTexts(kTextFound), static_cast<long long>(foundEntries.size()));
}

void CDialogSearch::fillNameCombo() { nameList = CPageCNTGeneral::nameHistoryOf(months, nullptr); }

void CDialogSearch::fillResultList() {
  selectedRows.clear();
  selectionMark = -1;
  onResultSelectionChanged();
}

// Builds one row on demand. A row out of range, or one whose transaction no longer exists, comes
// back with its default values.
CDialogSearch::ResultRow CDialogSearch::resultRow(std::size_t row) const {
  ResultRow result;
  if (row >= foundEntries.size() || manager == nullptr || months == nullptr) return result;
  const CFoundEntry& entry = foundEntries[row];
  const CTransaction* t = manager->findTransactionById(*months, entry.transactionId);
  if (t == nullptr) return result;
  result.approved = t->isChecked;
  result.id = fintrel::integerText16(entry.transactionId);
  result.date = utilFuncs->numericDateText(entry.month, entry.day, entry.year);
  fintrel::CompactText::Buffer buffer;
  result.name = std::u16string(t->name.view(buffer));
  result.type = language->currentTexts(t->isIncome() ? kTextIncome : t->isExpense() ? kTextExpense : kTextTransfer);
  // Expenses are shown negated: a stored 20 appears as -20. The amount filter, in contrast,
  // compares the stored value.
  result.amount = utilFuncs->currencyTextWithSymbol(t->type == 1 ? -t->getAmount() : t->getAmount(),
                                                    t->accountCurrencySymbol(), -1);
  if (t->account != nullptr) result.account = t->account->name;
  if (t->category != nullptr)
    result.category = t->category->parent != nullptr ? t->category->parent->name + u"::" + t->category->name
                                                     : t->category->name;
  return result;
}

void CDialogSearch::onResultSelectionChanged() { editEnabled = deleteEnabled = !selectedRows.empty(); }

void CDialogSearch::selectAllResults() {
  selectedRows.resize(foundEntries.size());
  for (size_t row = 0; row < selectedRows.size(); ++row) selectedRows[row] = static_cast<int>(row);
  onResultSelectionChanged();
}

void CDialogSearch::pushUndoStep(const CJournalPair& pair) { history.pushUndoPair(pair); }

// mark is the row to select again, -1 for none. Callers take it from selectionMark before calling,
// because the search resets that member.
void CDialogSearch::refreshAfterChange(bool namesChanged, int mark) {
  if (namesChanged) fillNameCombo();
  // The list follows the change; an amount typed since that is no amount leaves the one it was
  // found with.
  updateControls();
  if (searchEnabled) {
    onSearch();
  } else {
    runSearch(searchedByAmount_, searchedAmount_);
  }
  // The mark is a position, not a transaction: after row 2 is deleted, the entry that moved up to
  // row 2 is selected. If the list became too short, nothing is.
  if (mark >= 0 && static_cast<size_t>(mark) < foundEntries.size()) {
    selectedRows = {mark};
    selectionMark = mark;
  }
  // Needed again after the search, which switched Edit and Delete off while the selection was
  // empty.
  onResultSelectionChanged();
}

void CDialogSearch::deleteSelectedResults() {
  if (selectedRows.empty() || manager == nullptr || months == nullptr) return;
  const int mark = selectionMark;
  changed = true;
  history.runEdit([&](CJournalPair& step) {
    StepScripts scripts;
    // foundEntries stays untouched during the loop, so deleting one transaction does not shift the
    // rows still to come.
    for (int row : selectedRows) {
      if (row < 0 || static_cast<size_t>(row) >= foundEntries.size()) continue;
      CJournalPair one;
      manager->deleteTransactionById(*months, foundEntries[static_cast<size_t>(row)].transactionId, one.undoScript,
                                     one.redoScript);
      scripts.add(std::move(one.undoScript), one.redoScript);
    }
    scripts.finish(step);
  });
  refreshAfterChange(true, mark);
}

// Ids rather than pointers are kept, since applying the batch to one transaction can move others
// in memory.
void CDialogSearch::editSelectedResults() {
  // The selected entries, each once, counted by their approval; gone transactions are skipped.
  std::vector<int> ids;
  int approvedCount = 0;
  int unapprovedCount = 0;
  for (int row : selectedRows) {
    if (row < 0 || static_cast<size_t>(row) >= foundEntries.size() || manager == nullptr || months == nullptr)
      continue;
    const int id = foundEntries[static_cast<size_t>(row)].transactionId;
    const CTransaction* t = manager->findTransactionById(*months, id);
    if (t == nullptr) continue;
    ids.push_back(id);
    ++(t->isChecked ? approvedCount : unapprovedCount);
  }

  CGEditGeneralDialog general(language, utilFuncs);
  general.settings = settings;
  general.accounts = accounts;
  general.categoryTree = categoryTree;
  general.port = calculatorPort;
  // Three approved and none unapproved start the sheet as Checked; two and one start it as
  // Indeterminate, which applyBatch leaves unwritten, so mixed approvals survive unless the user
  // decides.
  general.approvedState = unapprovedCount == 0 ? Checked : approvedCount == 0 ? Unchecked : Indeterminate;
  CGEditMoveDialog move(language);
  move.project = project;
  const int mark = selectionMark;
  // Without a port, or when the sheet returns false, the search is repeated but nothing is written
  // and changed keeps its value.
  if (port == nullptr || !port->runBatchSheet(general, move)) {
    refreshAfterChange(false, mark);
    return;
  }

  changed = true;
  history.runEdit([&](CJournalPair& step) {
    StepScripts scripts;
    for (int id : ids) {
      CJournalPair one;
      applyBatch(id, general, move, one.undoScript, one.redoScript);
      scripts.add(std::move(one.undoScript), one.redoScript);
    }
    scripts.finish(step);
  });
  refreshAfterChange(true, mark);
}

// Writes the sheet's choices to one transaction and records them in the scripts. Empty text fields
// mean "leave as is". The order matters: time first, because it can invalidate t, then category
// and type, then accounts, and the move last.
void CDialogSearch::applyBatch(int id, const CGEditGeneralDialog& general, const CGEditMoveDialog& move,
                               std::u16string& undoScript, std::u16string& redoScript) {
  CManager& m = *manager;
  std::list<CMonth>& monthList = *months;
  CTransaction* t = m.findTransactionById(monthList, id);
  CDay* day = m.findTransactionDay(monthList, id);
  if (t == nullptr || day == nullptr) return;

  if (!general.nameText.empty()) m.setTransactionName(t, general.nameText, undoScript, redoScript);
  if (general.approvedState == Unchecked || general.approvedState == Checked)
    m.setTransactionChecked(t, general.approvedState == Checked, undoScript, redoScript);
  if (!general.notesText.empty()) m.setTransactionDescription(t, general.notesText, undoScript, redoScript);
  if (general.timeChoice == 1) {
    m.setTransactionTime(t, CTime(general.newTime), undoScript, redoScript);
    // The day keeps its order by time of day; sorting moves the contents between its nodes.
    day->sortTransactions();
    // After the sort, the old pointer may hold another transaction's contents, so the following
    // writes would hit the wrong one.
    t = day->findTransaction(id);
    if (t == nullptr) return;
  }
  // Only a whole amount is written: an empty field, or one the sheet refused, leaves the amounts.
  const fintrel::TypedAmount amount = utilFuncs->readAmountText(general.amountText);
  if (amount.isNumber() && project != nullptr)
    m.setTransactionAmountById(amount.value, t, monthList, *project, undoScript, redoScript);

  CAccount* target =
      general.targetAccountText.empty() || accounts == nullptr ? nullptr : m.findAccountByName(general.targetAccountText, *accounts);
  // The type follows the category: an expense (1) given an income category is switched to 0, and
  // names that match no category ask for type 2. The type is written only if it differs from the
  // former one.
  if (!general.categoryText.empty() && categoryTree != nullptr) {
    const int oldType = t->type;
    CCategory* category = CUtilFuncs::findCategoryByNames(*categoryTree, general.categoryText, general.subCategoryText);
    m.setTransactionCategory(category, t, undoScript, redoScript);
    // No category found: a transfer; a transfer keeps its type; else the category's type.
    const int wanted = category == nullptr || t->isTransfer() ? 2 : category->isIncome() ? 0 : 1;
    // A transfer to the account it comes from is no transfer.
    if (wanted != oldType && !(wanted == 2 && target == t->account))
      m.setTransactionType(day, t, wanted, monthList, undoScript, redoScript, target);
  }

  CAccount* origin =
      general.originAccountText.empty() || accounts == nullptr ? nullptr : m.findAccountByName(general.originAccountText, *accounts);
  if (origin != nullptr) {
    // A transfer's origin changes only if its two ends stay different. With A to B, origin B alone
    // is ignored. Origin B with target A swaps them: the origin is written first, after which A
    // differs from the origin and is accepted as target below.
    if (!t->isTransfer())
      m.setTransactionAccount(t, origin, monthList, undoScript, redoScript);
    else if (general.targetAccountText.empty() ? origin != t->targetAccount : target != nullptr && target != origin)
      m.setTransactionAccount(t, origin, monthList, undoScript, redoScript);
  }
  // A target equal to the origin would make a transfer to the same account: it keeps its own.
  if (target != nullptr && t->isTransfer() && target != t->account)
    m.setTransactionTargetAccount(t, target, monthList, undoScript, redoScript);

  // Local lists stand in when there is no calculator, since the move functions need lists to refer
  // to. With one, the references reach its own lists, not copies.
  fintrel::BudgetErrorList noErrors;
  fintrel::BudgetErrorList noIgnoredErrors;
  fintrel::BudgetErrorList& errors = calculator != nullptr ? calculator->budgetErrors : noErrors;
  fintrel::BudgetErrorList& ignored = calculator != nullptr ? calculator->ignoredBudgetErrors : noIgnoredErrors;
  // Runs last, as a move can take the transaction to another day; t and day are not used
  // afterwards. A choice without a case leaves the date alone.
  switch (move.moveChoice) {
    case CGEditMoveDialog::ToWeekday:
      m.moveTransactionToWeekday(t, monthList, move.weekday, errors, ignored, undoScript, redoScript);
      break;
    case CGEditMoveDialog::ToBusinessDay:
      m.moveTransactionToBusinessDay(t, monthList, move.holidayWanted, errors, ignored, undoScript, redoScript);
      break;
    case CGEditMoveDialog::ToDate:
      m.moveTransactionToDate(t, monthList, CTime(move.moveDate), errors, ignored, undoScript, redoScript);
      break;
    case CGEditMoveDialog::BySteps:
      m.moveTransactionBySteps(t, monthList, move.dayCount, move.forward, errors, ignored, undoScript, redoScript);
      break;
    default:
      break;
  }
}

void CDialogSearch::onUndo() {
  // With nothing to undo, the list and its selection stay as they are; otherwise the refresh would
  // clear the selection.
  if (undoPairs.empty()) return;
  history.undo();
  refreshAfterChange(true, -1);
}

void CDialogSearch::onRedo() {
  if (redoPairs.empty()) return;
  history.redo();
  // No mark is passed, so no row is selected afterwards: the replayed step may have added or
  // removed hits, and an old position would say little.
  refreshAfterChange(true, -1);
}
