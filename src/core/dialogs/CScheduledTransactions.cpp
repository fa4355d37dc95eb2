/*
 * Shows the due entries as rows and approves, moves or deletes the ticked ones. The opener's
 * dueEntries hold the lasting state (tick, pending, transaction id), and rows are a copy that
 * fillList rebuilds from them. apply picks one of three actions, and each sends its writes through
 * runAction, which makes them one undo step or, on failure, looks every entry up again. Pointers
 * in the entries may be stale after any change to the plan, so refreshEntries or lookUp has to run
 * before they are followed. fillList leaves the control states alone, so updateControls has to
 * come after it.
 */
#include "core/dialogs/CScheduledTransactions.h"

#include <algorithm>

#include "core/dialogs/DialogUndoHistory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/CTime.h"
#include "core/database/CManager.h"

namespace {

constexpr int kColumnTexts[3] = {90, 62, 51};

int dateNumber(const CDay& day) { return day.date.toInt(); }

}  // namespace

CScheduledTransactions::CScheduledTransactions(CLanguage* languageObject, CUtilFuncs* utilFuncsObject)
    : language(languageObject), utilFuncs(utilFuncsObject) {}

std::vector<std::u16string> CScheduledTransactions::columnTitles() const {
  std::vector<std::u16string> titles = {std::u16string(), std::u16string()};
  for (int text : kColumnTexts) titles.push_back(language->currentTexts(text));
  return titles;
}

// Packed in the same way as dateNumber, year first, so comparing two of these numbers compares the
// dates: 20240229 is less than 20240301.
int CScheduledTransactions::todayDate() const {
  const CTime now = CTime::getCurrentTime();
  return CDateParts(now.getYear(), now.getMonth(), now.getDay()).toInt();
}

// Both pointers are cleared first and end up either both set or both null, so no caller meets a
// day without its transaction. The old pointers are not read, which makes this usable on an entry
// whose objects are gone.
CTransaction* CScheduledTransactions::lookUp(CDueTransaction& entry) {
  entry.transaction = nullptr;
  entry.day = nullptr;
  if (manager == nullptr || months == nullptr) return nullptr;
  entry.day = manager->findTransactionDay(*months, entry.transactionId);
  if (entry.day != nullptr) entry.transaction = entry.day->findTransaction(entry.transactionId);
  if (entry.transaction == nullptr) entry.day = nullptr;
  return entry.transaction;
}

// Entries without a transaction are skipped on purpose. A moved transaction keeps its id, so
// lookUp would find it on its new day and could bring its row back.
void CScheduledTransactions::refreshEntries() {
  if (dueEntries == nullptr) return;
  // Only whether an entry has a transaction is read from the old pointer, never what it points at.
  for (CDueTransaction& entry : *dueEntries)
    if (entry.transaction != nullptr) lookUp(entry);
}

void CScheduledTransactions::OnInitDialog() {
  // The picker starts at today, or at the plan's nearest end when today lies outside it.
  CTime shown = CTime::getCurrentTime();
  // std::clamp needs the start date to be no later than the finish date.
  if (project != nullptr) shown = std::clamp(shown, project->startDate, project->finishDate);
  year = shown.getYear();
  month = shown.getMonth();
  day = shown.getDay();
  action = Approve;
  datePickerEnabled = false;
  markerShown = false;
  fillList();
  selectionMark = rows.empty() ? -1 : 0;
  // onSelectAll copies this flag to the entries, so it has to be set before the call. The page
  // thus opens with every entry ticked.
  selectAll = true;
  onSelectAll();
  autoCheck = settings != nullptr && settings->autoCheckTransactions != 0;
}

void CScheduledTransactions::fillList() {
  refreshEntries();
  rows.clear();
  if (dueEntries != nullptr && settings != nullptr) {
    const int today = todayDate();
    for (const CDueTransaction& entry : *dueEntries) {
      const CTransaction* t = entry.transaction;
      // A row needs a transaction that is not approved, an entry still pending and a day no later
      // than today. With today at 20240309, an entry dated 20240310 stays out.
      if (t == nullptr || t->isChecked || entry.pending == 0 || entry.day == nullptr || dateNumber(*entry.day) > today)
        continue;
      Row row;
      row.id = entry.transactionId;
      // The tick comes from the entry, so it survives each refill.
      row.ticked = entry.ticked;
      row.name = t->name;
      row.date = utilFuncs->dateText(entry.day->date.month, entry.day->date.day, entry.day->date.year);
      double shown = t->getAmount();
      // Transfers are tested first and keep their amount and a neutral colour. An expense has its
      // sign turned, so 50 is shown as -50.
      if (t->isTransfer()) {
        row.amountColor = settings->defaultTextColor;
      } else if (t->isExpense()) {
        shown = -shown;
        row.amountColor = settings->negativeTextColor;
      } else {
        row.amountColor = settings->positiveTextColor;
      }
      row.amount = utilFuncs->currencyTextWithSymbol(shown, t->accountCurrencySymbol(), -1);
      rows.push_back(std::move(row));
    }
  }
  // A shorter list pulls the selection back to its last row: mark 4 with three rows left becomes
  // 2, and an empty list gives -1.
  if (selectionMark >= static_cast<int>(rows.size())) selectionMark = static_cast<int>(rows.size()) - 1;
}

void CScheduledTransactions::updateControls() {
  const bool anyTicked = std::any_of(rows.begin(), rows.end(), [](const Row& row) { return row.ticked; });
  radiosEnabled = anyTicked;
  // A refused date keeps Apply off whatever is ticked.
  applyEnabled = anyTicked && (action != SetNewDate || dateValid_);
  // This looks at all entries, not just the listed ones, so one unlisted entry without a tick
  // keeps it false even when every row is ticked. An empty list counts as all ticked.
  selectAll = dueEntries != nullptr && std::all_of(dueEntries->begin(), dueEntries->end(),
                                                   [](const CDueTransaction& entry) { return entry.ticked; });
}

void CScheduledTransactions::onRowCheckToggled(int row, bool checked) {
  if (row < 0 || row >= static_cast<int>(rows.size()) || dueEntries == nullptr) return;
  rows[row].ticked = checked;
  // The entry has to take the tick as well: the actions read entries, and the next fillList would
  // overwrite a tick kept only in the row.
  for (CDueTransaction& entry : *dueEntries)
    if (entry.transactionId == rows[row].id) entry.ticked = checked;
  updateControls();
}

void CScheduledTransactions::onSelectAll() {
  if (dueEntries != nullptr)
    for (CDueTransaction& entry : *dueEntries) entry.ticked = selectAll;
  fillList();
  updateControls();
}

void CScheduledTransactions::onApproveOrDelete() {
  datePickerEnabled = false;
  markerShown = false;
  updateControls();
}

void CScheduledTransactions::onSetNewDate() {
  // Set before onDateChanged, which shows the marker only while the picker is enabled.
  datePickerEnabled = true;
  onDateChanged();
}

bool CScheduledTransactions::pickedMoment(CTime& moment) const {
  const CTime now = CTime::getCurrentTime();
  try {
    // The constructor throws for a day such as 31 April. The assignment then never happens, and
    // moment keeps its former value.
    moment = CTime(year, month, day, now.getHour(), now.getMinute(), now.getSecond());
  } catch (const CTimeError&) {
    return false;
  }
  return true;
}

bool CScheduledTransactions::dateValid() const {
  CTime moment(0);
  if (project == nullptr || !pickedMoment(moment)) return false;
  // The finish date itself is excluded: a moment equal to it is refused.
  return moment >= CTime::getCurrentTime() && moment < project->finishDate;
}

void CScheduledTransactions::onDateChanged() {
  // The result is stored because updateControls reads it, so this must come before that call.
  dateValid_ = dateValid();
  markerShown = datePickerEnabled && !dateValid_;
  updateControls();
}

void CScheduledTransactions::apply() {
  switch (action) {
    case Approve:
      approveChecked();
      break;
    case SetNewDate:
      moveCheckedToDate();
      break;
    case Delete:
      deleteChecked();
      break;
    default:
      break;
  }
  updateControls();
}

bool CScheduledTransactions::runAction(
    const std::function<void(std::u16string& undoScript, std::u16string& redoScript)>& writes) {
  // False also means that nothing was run because a needed object is absent. In that case the
  // entries are left as they are.
  if (history == nullptr || manager == nullptr || months == nullptr || dueEntries == nullptr) return false;
  const bool committed = history->runEdit([&](CJournalPair& step) { writes(step.undoScript, step.redoScript); });
  if (committed) {
    changed = true;
  } else {
    // The plan was read again: every entry finds its transaction anew.
    for (CDueTransaction& entry : *dueEntries) lookUp(entry);
  }
  return committed;
}

void CScheduledTransactions::approveChecked() {
  refreshEntries();
  // Ticked entries are approved whether listed or not.
  const bool committed = runAction([&](std::u16string& undoScript, std::u16string& redoScript) {
    for (CDueTransaction& entry : *dueEntries) {
      if (!entry.ticked || entry.transaction == nullptr) continue;
      manager->setTransactionChecked(manager->findTransactionById(*months, entry.transactionId), true, undoScript,
                                     redoScript);
    }
  });
  if (committed) {
    // The lookup must come before isChecked is read, so that the flag is taken from the current
    // objects.
    refreshEntries();
    // This covers every entry whose transaction is now approved, ticked or not. Nothing on this
    // page sets pending back, so such an entry stays out of the list from here on.
    for (CDueTransaction& entry : *dueEntries)
      if (entry.transaction != nullptr && entry.transaction->isChecked) entry.pending = 0;
  }
  fillList();
}

void CScheduledTransactions::moveCheckedToDate() {
  CTime moment(0);
  if (calculator == nullptr || manager == nullptr || months == nullptr || !pickedMoment(moment)) return;
  // A day outside the plan ends the action before any step is begun, and the rows stay as they
  // are.
  if (manager->findDay(moment, *months) == nullptr) return;
  refreshEntries();
  const int today = todayDate();
  std::vector<CDueTransaction*> moved;
  const bool committed = runAction([&](std::u16string& undoScript, std::u16string& redoScript) {
    moved.clear();
    // Searched for again inside the action, so that target and source come from the same state of
    // the plan and can be compared by address.
    CDay* target = manager->findDay(moment, *months);
    for (CDueTransaction& entry : *dueEntries) {
      if (!entry.ticked || entry.pending == 0 || entry.transaction == nullptr) continue;
      CTransaction* transaction = manager->findTransactionById(*months, entry.transactionId);
      CDay* source = manager->findTransactionDay(*months, entry.transactionId);
      // A transaction already on the target day stays where it is, and so does its row.
      if (transaction == nullptr || transaction->isChecked || source == nullptr || source == target ||
          dateNumber(*source) > today)
        continue;
      manager->moveTransaction(transaction, *months, source, target, calculator->budgetErrors,
                               calculator->ignoredBudgetErrors, undoScript, redoScript);
      // The addresses stay good because dueEntries is a std::list and nothing is added to it or
      // removed from it here.
      moved.push_back(&entry);
    }
  });
  if (committed) {
    // Moved entries stay pending: an undo of the move lists them again.
    for (CDueTransaction* entry : moved) {
      // Cleared only after the commit, which makes refreshEntries pass the entry over. Otherwise a
      // transaction moved from 20240305 to today, 20240310, would be found by its id and listed as
      // due again.
      entry->transaction = nullptr;
      entry->day = nullptr;
    }
  }
  fillList();
}

// Takes only ticked entries that are still pending, unapproved and dated today or earlier. A
// ticked entry dated tomorrow is left alone here, whereas approveChecked would approve it.
void CScheduledTransactions::deleteChecked() {
  refreshEntries();
  const int today = todayDate();
  std::vector<CDueTransaction*> deleted;
  const bool committed = runAction([&](std::u16string& undoScript, std::u16string& redoScript) {
    // Filled during the run but used only after a commit, so a failed delete leaves every entry
    // pending.
    deleted.clear();
    for (CDueTransaction& entry : *dueEntries) {
      if (!entry.ticked || entry.pending == 0 || entry.transaction == nullptr) continue;
      const CTransaction* transaction = manager->findTransactionById(*months, entry.transactionId);
      const CDay* source = manager->findTransactionDay(*months, entry.transactionId);
      if (transaction == nullptr || transaction->isChecked || source == nullptr || dateNumber(*source) > today)
        continue;
      manager->deleteTransactionById(*months, entry.transactionId, undoScript, redoScript);
      deleted.push_back(&entry);
    }
  });
  if (committed) {
    // Only what this delete removed ends: an entry moved earlier comes back when its move is undone.
    for (CDueTransaction* entry : deleted) {
      entry->transaction = nullptr;
      entry->day = nullptr;
      entry->pending = 0;
    }
  }
  fillList();
}

void CScheduledTransactions::storeAutoCheck() {
  // Any nonzero setting is read as on by OnInitDialog, and on is written back as 1.
  if (settings != nullptr) settings->autoCheckTransactions = autoCheck ? 1 : 0;
}

// Unlike refreshEntries this looks up entries without a transaction too, since an undo may have
// restored what was moved or deleted. An entry whose pending is 0 still gets no row.
void CScheduledTransactions::refreshAfterReplay() {
  if (dueEntries != nullptr)
    for (CDueTransaction& entry : *dueEntries) lookUp(entry);
  fillList();
  updateControls();
}

void CScheduledTransactions::onUndo() {
  // An empty std::function throws when called, so the shortcut does nothing until the sheet has
  // set replay.
  if (replay) replay(true);
}

void CScheduledTransactions::onRedo() {
  if (replay) replay(false);
}

void CScheduledTransactions::onActivate() {
  // fillList looks the transactions up again first, which matters here because the other page may
  // have freed the objects the entries point at.
  fillList();
  updateControls();
}
