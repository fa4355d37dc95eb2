/*
 * Maintains budget overrun records, day notes and the bulk removal of a day's transactions.
 * Changes to overruns and notes are made in memory first and then written, with rollback steps
 * registered in between, and their journal records follow only after success. Removing a day's
 * transactions instead repeats deleteTransaction inside one savepoint and can rebuild the day's
 * list if a later delete fails.
 */
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/model/BudgetErrorList.h"
#include "core/model/CBudgetError.h"
#include "core/model/CDay.h"
#include "core/model/CTransaction.h"
#include "core/model/JournalScript.h"
#include "core/platform/NumberText.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlText.h"
#include "core/database/TransactionWriteSupport.h"

using fintrel::addJournalRecords;
using fintrel::executeSql;
using fintrel::integerText16;

namespace {

// Returns end() when no record has the id, so callers must test the result before using it.
fintrel::BudgetErrorList::iterator findOverrun(fintrel::BudgetErrorList& errors, int transactionId) {
  auto it = errors.begin();
  while (it != errors.end() && it->transactionId != transactionId) ++it;
  return it;
}

}  // namespace

// A nonzero ignore moves the record from the active list to the ignored one, and zero moves it
// back. The errors table holds a row only for ignored overruns, hence the insert in one direction
// and the delete in the other.
void CManager::setBudgetError(int transactionId, int ignore, fintrel::BudgetErrorList& budgetErrors,
                              fintrel::BudgetErrorList& ignoredBudgetErrors, std::u16string& undoScript,
                              std::u16string& redoScript) {
  fintrel::BudgetErrorList& from = ignore != 0 ? budgetErrors : ignoredBudgetErrors;
  fintrel::BudgetErrorList& to = ignore != 0 ? ignoredBudgetErrors : budgetErrors;
  const auto it = findOverrun(from, transactionId);
  // A record already on the wanted side is not found in the source list, so repeating the call
  // changes nothing.
  if (it == from.end()) return;

  // The stored id is the overrun's own: its transaction pointer may be stale after a reload.
  const std::u16string id = integerText16(it->transactionId);
  const std::u16string statement =
      ignore != 0 ? u"insert into errors (id, categoryLimit, categoryAmount) values ('" + id + u"', '" +
                        fintrel::fixedText16(it->categoryLimit, 6) + u"', '" +
                        fintrel::fixedText16(it->categoryAmount, 6) + u"')"
                  : u"delete from errors where id = '" + id + u"'";

  // The record moves as it is (no copy), so a failure can put it back exactly where it was.
  const int32_t oldIgnored = it->ignored;
  // A record may have no day; the 0 is then only a filler, as the rollback tests the pointer
  // again.
  const int32_t oldDayFlag = it->day != nullptr ? it->day->hasBudgetError : 0;
  const int32_t flag = ignore != 0 ? ignore : 0;
  if (it->day != nullptr) it->day->hasBudgetError = flag;
  it->ignored = flag;
  // Remembers the neighbour before the splice, which keeps both iterators valid, so the rollback
  // can insert the record in front of it again.
  const auto next = std::next(it);
  to.splice(to.end(), from, it);
  fintrel::WriteRollback rollback;
  rollback.onFailure([&from, &to, it, next, oldIgnored, oldDayFlag]() {
    from.splice(next, to, it);
    it->ignored = oldIgnored;
    if (it->day != nullptr) it->day->hasBudgetError = oldDayFlag;
  });
  executeSql(database, statement);
  rollback.done();

  const std::u16string t = integerText16(transactionId);
  // Ignoring the overrun of transaction 17 records "sg 17::N;" for undo and "sg 17::Y;" for redo.
  addJournalRecords(undoScript, redoScript, u"sg " + t + (ignore != 0 ? u"::N;" : u"::Y;"),
                    u"sg " + t + (ignore != 0 ? u"::Y;" : u"::N;"));
}

// Changes only the list passed in, with no statement and no journal record; an unknown id is
// accepted silently.
void CManager::removeBudgetError(int transactionId, fintrel::BudgetErrorList& errors) {
  const auto it = findOverrun(errors, transactionId);
  if (it != errors.end()) errors.erase(it);
}

void CManager::setDayNote(CDay* day, std::u16string_view note, std::u16string& undoScript,
                          std::u16string& redoScript) {
  if (day == nullptr || day->note == note) return;

  std::u16string oldNote = day->note;
  day->note = std::u16string(note);
  fintrel::WriteRollback rollback;
  // Moves the old text out only on failure, so the undo record at the end can still use it.
  rollback.onFailure([day, &oldNote]() { day->note = std::move(oldNote); });
  const std::u16string dayId = integerText16(fintrel::dayDateNumber(*day));
  // Delete and insert stand or fall together.
  fintrel::SqlSavepoint savepoint(database);
  // Deleting first means the insert needs no check for an existing row. An empty note stops after
  // this step and leaves no row for the day.
  executeSql(database, u"delete from notes where dayId='" + dayId + u"'");
  if (!note.empty())
    executeSql(database,
               u"insert into notes (dayId, content) values ('" + dayId + u"', '" + escapeSqlText(note) + u"');");
  savepoint.release();
  rollback.done();
  addJournalRecords(undoScript, redoScript, u"cn " + dayId + u"::" + fintrel::journalTextField(oldNote) + u";",
                    u"cn " + dayId + u"::" + fintrel::journalTextField(note) + u";");
}

void CManager::deleteDayTransactions(CDay* day, std::u16string& undoScript, std::u16string& redoScript) {
  if (day == nullptr || day->transactions.empty()) return;

  // The scripts, the balance histories and the deleted transactions all come back on a failure.
  const std::vector<CTransaction> before(day->transactions.begin(), day->transactions.end());
  fintrel::WriteRollback rollback(undoScript, redoScript);
  // Saved for every transaction before the first delete, because each delete may change balances
  // that the later ones share.
  for (const CTransaction& transaction : before) rollback.keepHistories(transaction);
  rollback.onFailure([day, &before]() {
    // The deletes take the first transaction each time and a failed one leaves its own in place,
    // so what is gone is a prefix of the day's old list.
    const std::size_t gone = before.size() - std::min(before.size(), day->transactions.size());
    // If five transactions shrank to three before the failure, the first two copies go back in
    // front of the remaining three.
    day->transactions.insert(day->transactions.begin(), before.begin(),
                             before.begin() + static_cast<std::ptrdiff_t>(gone));
    day->transactionCount += static_cast<int32_t>(gone);
  });

  fintrel::SqlSavepoint savepoint(database);
  // The count is fixed beforehand, so the loop ends even if a delete leaves its transaction in
  // place.
  const std::size_t count = before.size();
  for (std::size_t i = 0; i < count && !day->transactions.empty(); ++i)
    deleteTransaction(day, day->transactions.front().id, undoScript, redoScript);
  savepoint.release();
  rollback.done();
}
