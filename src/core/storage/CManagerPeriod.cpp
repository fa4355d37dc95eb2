// Changing the project period: the transactions of months that fall outside are deleted, the
// others move onto a new month list with their ids, and the period is stored.

#include <utility>
#include <vector>

#include "core/model/CAccount.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CTransaction.h"
#include "core/storage/CManager.h"
#include "core/storage/LastAccountOnce.h"
#include "core/storage/TransactionWriteSupport.h"

namespace {

std::u16string periodRecord(const std::u16string& firstDay, const std::u16string& lastDay) {
  return u"sp " + firstDay + u"::" + lastDay + u"::;";
}

}  // namespace

std::list<CMonth> CManager::setProjectPeriod(std::list<CMonth>& months, CProject& project, CTime first, CTime last,
                                             std::u16string& undoScript, std::u16string& redoScript) {
  const std::u16string oldFirstDay = fintrel::dateNumberText(project.startDate);
  const std::u16string oldLastDay = fintrel::dateNumberText(project.finishDate);
  const std::u16string newFirstDay = fintrel::dateNumberText(first);
  const std::u16string newLastDay = fintrel::dateNumberText(last);
  const CTime oldStart = project.startDate;
  const CTime oldFinish = project.finishDate;

  // What a failure must put back: the transactions taken off the old days (always the front
  // one), the project's period, the histories and the scripts.
  std::vector<std::pair<CDay*, CTransaction>> removed;
  // Undo records are collected and put in front once: putting each in front of a growing
  // script would copy the script once per transaction.
  std::vector<std::u16string> undoRecords;
  std::list<CMonth> newMonths;
  // Moving every transaction would otherwise rewrite the window-state file once per change of
  // account; the last account is remembered once at the end instead.
  fintrel::LastAccountOnce lastAccount(*this);

  fintrel::SqlSavepoint savepoint(database);
  fintrel::WriteRollback rollback(undoScript, redoScript);
  rollback.onFailure([&project, oldStart, oldFinish]() {
    project.startDate = oldStart;
    project.finishDate = oldFinish;
  });
  rollback.onFailure([&removed]() {
    for (auto entry = removed.rbegin(); entry != removed.rend(); ++entry) {
      entry->first->transactions.push_front(std::move(entry->second));
      entry->first->transactionCount += 1;
    }
  });

  {
    project.startDate = first;
    project.finishDate = last;

    std::u16string scratch;
    const auto takeFront = [&](CDay& day) -> const CTransaction& {
      const CTransaction& front = day.transactions.front();
      rollback.keepHistories(front);
      removed.emplace_back(&day, front);
      // A delete that fails leaves its transaction on the day, so it is not one to put back.
      fintrel::WriteRollback taking;
      taking.onFailure([&removed]() { removed.pop_back(); });
      deleteTransaction(&day, front.id, scratch, redoScript);
      taking.done();
      undoRecords.push_back(std::move(scratch));
      scratch.clear();
      return removed.back().second;
    };

    for (CMonth& month : months) {
      const CTime monthStart(month.year, month.month, 1, 0, 0, 0);
      if (!(monthStart < first) && !(last < monthStart)) continue;
      for (CDay& day : month.days)
        while (!day.transactions.empty()) takeFront(day);
    }

    buildMonthList(project.startDate, project.finishDate, newMonths);

    for (CMonth& month : months) {
      for (CDay& day : month.days) {
        if (day.transactions.empty()) continue;
        CDay* target = findDay(day.dayTime(), newMonths);
        if (target == nullptr) continue;
        while (!day.transactions.empty()) {
          const CTransaction& copy = takeFront(day);
          addTransactionToDay(target, &copy, &newMonths, scratch, redoScript, true);
          undoRecords.push_back(std::move(scratch));
          scratch.clear();
        }
        target->sortTransactions();
      }
    }

    saveProjectSettings(project);
  }

  std::u16string prefix = periodRecord(oldFirstDay, oldLastDay);
  for (auto record = undoRecords.rbegin(); record != undoRecords.rend(); ++record) prefix += *record;
  undoScript.insert(0, prefix);
  redoScript += periodRecord(newFirstDay, newLastDay);

  savepoint.release();
  rollback.done();

  months.clear();
  lastAccount.commit();
  return newMonths;
}
