// The id-to-date index of the transactions that undo, redo and the finders look up.

#include "core/storage/TransactionDayIndex.h"

#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/storage/DateNumbers.h"
#include "core/storage/TransactionWriteSupport.h"

namespace fintrel {

CDay* TransactionDayIndex::find(std::list<CMonth>& months, int id) {
  if (CDay* day = checked(months, id)) return day;
  if (!complete_) {
    rebuild(months);
    return checked(months, id);
  }
  // Something placed the transaction without telling the index: the walk finds it anyway.
  for (CMonth& month : months) {
    for (CDay& day : month.days) {
      if (day.findTransaction(id) != nullptr) {
        record(id, day);
        return &day;
      }
    }
  }
  return nullptr;
}

CDay* TransactionDayIndex::checked(std::list<CMonth>& months, int id) {
  const auto entry = dates_.find(id);
  if (entry == dates_.end()) return nullptr;
  CDay* day = findDayByDateNumber(months, entry->second);
  if (day != nullptr && day->findTransaction(id) != nullptr) return day;
  // Moved or deleted behind the index's back: its other entries may be stale too.
  dates_.erase(entry);
  complete_ = false;
  return nullptr;
}

void TransactionDayIndex::rebuild(const std::list<CMonth>& months) {
  dates_.clear();
  for (const CMonth& month : months) {
    for (const CDay& day : month.days) {
      const int date = dayDateNumber(day);
      // The first day in list order wins, as in a walk.
      for (const CTransaction& transaction : day.transactions) dates_.try_emplace(transaction.id, date);
    }
  }
  complete_ = true;
}

void TransactionDayIndex::record(int id, const CDay& day) { dates_[id] = dayDateNumber(day); }

void TransactionDayIndex::forget(int id) { dates_.erase(id); }

void TransactionDayIndex::clear() {
  dates_.clear();
  complete_ = false;
}

void TransactionDayIndex::markComplete() { complete_ = true; }

int TransactionDayIndex::dateOf(int id) const {
  const auto entry = dates_.find(id);
  return entry != dates_.end() ? entry->second : 0;
}

}  // namespace fintrel
