// Finders over the document's month list and the moves of a transaction to another day.

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <iterator>

#include "core/model/BudgetErrorList.h"
#include "core/model/CAccount.h"
#include "core/model/CBudgetError.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CReminderTime.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/NumberText.h"
#include "core/services/CSettings.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlText.h"
#include "core/database/TransactionWriteSupport.h"

namespace {

// Marks a criterion of findMatchingTransaction as unused; the amount has the same marker written
// as -10.0.
constexpr int kAny = -10;

// Day steps need no names or settings, so a bare utility object serves when none is attached.
const CUtilFuncs& dayStepper(const CUtilFuncs* utilFuncs) {
  // Built once on first use and kept until the program ends, so the returned reference does not
  // dangle.
  static const CUtilFuncs fallback;
  return utilFuncs != nullptr ? *utilFuncs : fallback;
}

// Noon lies twelve hours from either midnight, so a clock change of an hour cannot push the moment
// onto a neighbouring date.
CTime noonOf(const CDay& day) { return CTime(day.date.year, day.date.month, day.date.day, 12, 0, 0); }

std::size_t dayCountOf(const std::list<CMonth>& months) {
  std::size_t count = 0;
  for (const CMonth& month : months) count += month.days.size();
  return count;
}

// The error records hold plain pointers, which would still aim at the old place after a move. They
// are matched by id because the id survives the move.
void repoint(fintrel::BudgetErrorList& errors, int transactionId, CTransaction* transaction, CDay* day) {
  for (CBudgetError& error : errors) {
    if (error.transactionId == transactionId) {
      error.transaction = transaction;
      error.day = day;
    }
  }
}

}  // namespace

// Two steps: the transactionDays_ index gives the day, then the day is searched for the id. The
// result is null when either step finds nothing.
CTransaction* CManager::findTransactionById(std::list<CMonth>& months, int id) {
  CDay* day = transactionDays_.find(months, id);
  return day != nullptr ? day->findTransaction(id) : nullptr;
}

CDay* CManager::findTransactionDay(std::list<CMonth>& months, int transactionId) {
  return transactionDays_.find(months, transactionId);
}

// Only the calendar date of the moment counts, not its time. A date outside the month list gives
// null, which callers use to refuse a move.
CDay* CManager::findDay(CTime moment, std::list<CMonth>& months) {
  const CDateParts date(moment);
  for (CMonth& month : months) {
    if (month.year != date.year || month.month != date.month) continue;
    for (CDay& day : month.days)
      if (day.date.day == date.day) return &day;
  }
  return nullptr;
}

CMonth* CManager::findNextMonth(std::list<CMonth>& months, int year, int month) {
  // December wraps into the next year: 2024 and 12 look for month 1 of 2025. The result is null
  // when the list ends before that month.
  const int wantedYear = month == 12 ? year + 1 : year;
  const int wantedMonth = month == 12 ? 1 : month + 1;
  for (CMonth& candidate : months)
    if (candidate.year == wantedYear && candidate.month == wantedMonth) return &candidate;
  return nullptr;
}

CMonth* CManager::findPreviousMonth(std::list<CMonth>& months, int year, int month) {
  // January wraps the other way: 2025 and 1 look for month 12 of 2024.
  const int wantedYear = month == 1 ? year - 1 : year;
  const int wantedMonth = month == 1 ? 12 : month - 1;
  for (CMonth& candidate : months)
    if (candidate.year == wantedYear && candidate.month == wantedMonth) return &candidate;
  return nullptr;
}

// Returns the first transaction, in list order, that meets all the criteria in use. The pointer
// leads into the day's own list, so it lasts only as long as that transaction stays there.
CTransaction* CManager::findMatchingTransaction(std::list<CMonth>& months, std::u16string_view name, int type,
                                                double amount, CTime date, CTime timeOfDay, int accountId,
                                                int targetAccountId, int categoryId) {
  const bool anyTime = timeOfDay.getTime() == kAny;
  std::tm wanted{};
  // A time that cannot be turned into local parts is searched for as 00:00.
  if (!anyTime && !timeOfDay.getLocalTm(wanted)) wanted.tm_hour = wanted.tm_min = 0;

  const auto matches = [&](const CTransaction& t) {
    if (!name.empty() && t.name != name) return false;
    // Amounts are compared exactly, so a sum such as 0.1 + 0.2 does not match 0.3.
    if (amount != -10.0 && t.amount != amount) return false;
    if (type != kAny && t.type != type) return false;
    // The linked account decides when there is one; the stored accountId serves only for a
    // transaction without the link.
    if (accountId != kAny && (t.account != nullptr ? t.account->id : t.accountId) != accountId) return false;
    // Seconds of the wanted time are ignored, as only the hour and minute are compared.
    if (!anyTime && (t.startHour != wanted.tm_hour || t.startMinute != wanted.tm_min)) return false;
    if (targetAccountId != kAny && t.targetAccountId != targetAccountId) return false;
    if (categoryId != kAny && t.categoryId() != categoryId) return false;
    return true;
  };

  // Without a date every day is searched; with one, only that day is, even if another day holds a
  // match.
  if (date.getTime() == kAny) {
    for (CMonth& month : months)
      for (CDay& day : month.days)
        for (CTransaction& t : day.transactions)
          if (matches(t)) return &t;
    return nullptr;
  }
  CDay* day = findDay(date, months);
  if (day == nullptr) return nullptr;
  for (CTransaction& t : day->transactions)
    if (matches(t)) return &t;
  return nullptr;
}

void CManager::collectTransactionsInRange(std::list<std::pair<CTransaction*, CDay*>>& entries, CTime first,
                                          CTime last, std::list<CMonth>& months, int categoryId) {
  entries.clear();
  for (CMonth& month : months) {
    for (CDay& day : month.days) {
      const CTime moment = noonOf(day);
      // Both ends are included, but a day is judged by its noon. With first at midnight on 10
      // March and last at midnight on 12 March, the 10th and 11th are taken and the 12th is not.
      if (moment < first || last < moment) continue;
      for (CTransaction& t : day.transactions)
        if (t.categoryId() == categoryId) entries.emplace_back(&t, &day);
    }
  }
}

// The date comes from the caller because the entry is filled without looking up the transaction's
// day.
void CManager::appendTransactionEntry(std::list<CReminderTime>& reminders, CTransaction& transaction,
                                      const CDateParts& date) {
  CReminderTime& entry = reminders.emplace_back();
  entry.transactionId = transaction.id;
  entry.year = date.year;
  entry.month = date.month;
  entry.day = date.day;
  entry.hour = transaction.startHour;
  entry.minute = transaction.startMinute;
  entry.second = 0;
}

// Moves by deleting from one day and adding to the other, then gives the new row its old id back
// so that references by id still hold. The element passed in leaves its day on the way, so callers
// should look the transaction up again by id afterwards.
void CManager::moveTransaction(CTransaction* transaction, std::list<CMonth>& months, CDay* sourceDay,
                               CDay* targetDay, fintrel::BudgetErrorList& budgetErrors,
                               fintrel::BudgetErrorList& ignoredBudgetErrors, std::u16string& undoScript,
                               std::u16string& redoScript) {
  if (transaction == nullptr || sourceDay == nullptr || targetDay == nullptr || sourceDay == targetDay) return;
  // Read up front, because the pointer must not be used once the delete has run.
  const int oldId = transaction->id;
  auto found = std::find_if(sourceDay->transactions.begin(), sourceDay->transactions.end(),
                            [oldId](const CTransaction& t) { return t.id == oldId; });
  // Only a transaction that can be put back on a day may leave its own.
  if (found == sourceDay->transactions.end() || found->account == nullptr) return;
  // The delete takes the original out of its list, so both the add and the rollback work from this
  // copy.
  const CTransaction copy = *found;
  // Kept so that a failure returns the transaction to its old place among the day's others, not to
  // the end.
  const auto position = std::distance(sourceDay->transactions.begin(), found);

  fintrel::SqlSavepoint savepoint(database);
  fintrel::WriteRollback rollback(undoScript, redoScript);
  // The balance histories have to be saved before the delete, which is the first step to change
  // them.
  rollback.keepHistories(copy);

  deleteTransaction(sourceDay, oldId, undoScript, redoScript);
  // Registered only after the delete has succeeded; any earlier, a failing delete could leave the
  // transaction on the day twice.
  rollback.onFailure([sourceDay, position, copy]() {
    sourceDay->transactions.insert(std::next(sourceDay->transactions.begin(), position), copy);
    sourceDay->transactionCount += 1;
  });

  const int newId = addTransactionToDay(targetDay, &copy, &months, undoScript, redoScript, true);
  // Looks for both ids, since a failure can come before or after the renumbering below.
  rollback.onFailure([targetDay, oldId, newId]() {
    auto& list = targetDay->transactions;
    auto placed = std::find_if(list.begin(), list.end(),
                               [&](const CTransaction& t) { return t.id == newId || t.id == oldId; });
    if (placed == list.end()) return;
    list.erase(placed);
    targetDay->transactionCount -= 1;
  });

  CTransaction* moved = targetDay->findTransaction(newId);
  // The copy keeps the id it was given; only another id needs the row renumbered.
  if (moved != nullptr && newId != oldId) {
    // If 17 was stored again as 42, row 42 becomes 17 here. The object and the index follow only
    // after the statement succeeds, so they do not run ahead of the database.
    fintrel::executeSql(database, u"update transactions set id='" + fintrel::integerText16(oldId) + u"' where id='" +
                                      fintrel::integerText16(newId) + u"'");
    moved->id = oldId;
    // The index must drop the temporary id and learn the old one with its new day, or
    // findTransactionById would look in the wrong place.
    transactionDays_.forget(newId);
    transactionDays_.record(oldId, *targetDay);
  }
  savepoint.release();
  rollback.done();

  // Done last, when the move can no longer be taken back; until then the records keep their former
  // pointers.
  repoint(budgetErrors, oldId, moved, targetDay);
  repoint(ignoredBudgetErrors, oldId, moved, targetDay);
}

void CManager::moveTransactionToDate(CTransaction* transaction, std::list<CMonth>& months, CTime moment,
                                     fintrel::BudgetErrorList& budgetErrors,
                                     fintrel::BudgetErrorList& ignoredBudgetErrors, std::u16string& undoScript,
                                     std::u16string& redoScript) {
  if (transaction == nullptr) return;
  CDay* source = findTransactionDay(months, transaction->id);
  CDay* target = findDay(moment, months);
  // An unknown transaction or a date outside the month list leaves everything as it was.
  if (source != nullptr && target != nullptr)
    moveTransaction(transaction, months, source, target, budgetErrors, ignoredBudgetErrors, undoScript, redoScript);
}

// Moves to the next day whose day-off state equals dayOff, starting from the day after the current
// one. With Saturday and Sunday off and dayOff false, a Friday transaction goes to Monday on the
// third step.
void CManager::moveTransactionToBusinessDay(CTransaction* transaction, std::list<CMonth>& months, bool dayOff,
                                            fintrel::BudgetErrorList& budgetErrors,
                                            fintrel::BudgetErrorList& ignoredBudgetErrors,
                                            std::u16string& undoScript, std::u16string& redoScript) {
  if (transaction == nullptr || utilFuncs == nullptr || utilFuncs->settings == nullptr) return;
  const CDay* source = findTransactionDay(months, transaction->id);
  if (source == nullptr) return;
  const CSettings& settings = *utilFuncs->settings;
  CTime date = noonOf(*source);
  // A week holds every weekday once: when none gives the flag, no day ever will.
  for (int step = 0; step < 7; ++step) {
    date = utilFuncs->nextDay(date);
    if (settings.isDayOff(date.getTime()) == dayOff) {
      moveTransactionToDate(transaction, months, date, budgetErrors, ignoredBudgetErrors, undoScript, redoScript);
      // The first fitting day ends the search even if it lies past the month list, in which case
      // nothing moves.
      return;
    }
  }
}

void CManager::moveTransactionToWeekday(CTransaction* transaction, std::list<CMonth>& months, int weekday,
                                        fintrel::BudgetErrorList& budgetErrors,
                                        fintrel::BudgetErrorList& ignoredBudgetErrors, std::u16string& undoScript,
                                        std::u16string& redoScript) {
  if (transaction == nullptr || weekday < 1 || weekday > 7) return;
  const CDay* source = findTransactionDay(months, transaction->id);
  if (source == nullptr) return;
  const CUtilFuncs& stepper = dayStepper(utilFuncs);
  CTime date = noonOf(*source);
  // Seven steps reach every weekday once. Asking for the weekday the transaction already has moves
  // it a full week ahead.
  for (int step = 0; step < 7; ++step) {
    date = stepper.nextDay(date);
    if (date.getDayOfWeek() == weekday) {
      moveTransactionToDate(transaction, months, date, budgetErrors, ignoredBudgetErrors, undoScript, redoScript);
      return;
    }
  }
}

void CManager::moveTransactionBySteps(CTransaction* transaction, std::list<CMonth>& months, int days, bool forward,
                                      fintrel::BudgetErrorList& budgetErrors,
                                      fintrel::BudgetErrorList& ignoredBudgetErrors, std::u16string& undoScript,
                                      std::u16string& redoScript) {
  if (transaction == nullptr || days <= 0) return;
  // A step count beyond the plan's length cannot land on one of its days.
  if (static_cast<std::size_t>(days) >= dayCountOf(months)) return;
  const CDay* source = findTransactionDay(months, transaction->id);
  if (source == nullptr) return;
  const CUtilFuncs& stepper = dayStepper(utilFuncs);
  CTime date = noonOf(*source);
  // The length check above also bounds this loop. In a plan of 31 days at most 30 steps pass,
  // exactly the distance from the first day to the last.
  for (int step = 0; step < days; ++step) date = forward ? stepper.nextDay(date) : stepper.previousDay(date);
  moveTransactionToDate(transaction, months, date, budgetErrors, ignoredBudgetErrors, undoScript, redoScript);
}
