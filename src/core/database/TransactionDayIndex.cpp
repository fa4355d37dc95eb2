// The id-to-date index of the transactions that undo, redo and the finders look up.

#include "core/database/TransactionDayIndex.h"

#include <algorithm>

#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/database/DateNumbers.h"
#include "core/database/TransactionWriteSupport.h"

namespace fintrel {

// A stale entry and a missing one take different ways. For a stale one checked() clears complete_,
// so this same call rebuilds the index; an id without an entry in a complete index costs just the
// walk below.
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
  const int date = lookup(id);
  if (date == 0) return nullptr;
  CDay* day = findDayByDateNumber(months, date);
  if (day != nullptr && day->findTransaction(id) != nullptr) return day;
  // Moved or deleted behind the index's back: its other entries may be stale too.
  erase(id);
  // This also holds when the call came through findIndexed(), which does not rebuild: the next
  // find() that misses does it.
  complete_ = false;
  return nullptr;
}

bool TransactionDayIndex::isDense(int id) const {
  constexpr std::size_t kAlwaysDense = 65536;
  // The limit grows with the entries: at 20000 of them it is 4 * 20001 = 80004, so id 80003 goes
  // to the vector and 80004 to the map.
  return id >= 0 && static_cast<std::size_t>(id) < std::max({kAlwaysDense, 4 * (entries_ + 1), reserved_});
}

// Both places are searched, since an id put into the map earlier may count as dense by now.
int TransactionDayIndex::lookup(int id) const {
  if (id >= 0 && static_cast<std::size_t>(id) < dense_.size() && dense_[static_cast<std::size_t>(id)] != 0)
    return dense_[static_cast<std::size_t>(id)];
  if (sparse_.empty()) return 0;
  const auto entry = sparse_.find(id);
  return entry != sparse_.end() ? entry->second : 0;
}

void TransactionDayIndex::store(int id, int date, bool onlyNew) {
  const int old = lookup(id);
  if (old != 0 && onlyNew) return;
  // The old entry goes first because the new date may land in the other container; otherwise the
  // id would have two dates and be counted twice.
  if (old != 0) erase(id);
  slotOf(id) = date;
  ++entries_;
}

int& TransactionDayIndex::slotOf(int id) {
  if (!isDense(id)) return sparse_[id];
  const auto slot = static_cast<std::size_t>(id);
  if (slot >= dense_.size()) {
    // Within the reserved room, growing never moves the vector.
    const std::size_t grown = std::max(slot + 1, dense_.size() * 3 / 2);
    dense_.resize(slot < dense_.capacity() ? std::min(grown, dense_.capacity()) : grown, 0);
  }
  return dense_[slot];
}

void TransactionDayIndex::fill(int id, const CDay& day) {
  int& slot = slotOf(id);
  const int date = dayDateNumber(day);
  // A fresh slot holds 0 and takes the date as it is; after that 20240305 gives way to 20240301,
  // but not the other way round.
  slot = slot == 0 || date < slot ? date : slot;
}

void TransactionDayIndex::erase(int id) {
  bool erased = false;
  if (id >= 0 && static_cast<std::size_t>(id) < dense_.size() && dense_[static_cast<std::size_t>(id)] != 0) {
    dense_[static_cast<std::size_t>(id)] = 0;
    erased = true;
  } else {
    erased = sparse_.erase(id) != 0;
  }
  if (erased && entries_ > 0) --entries_;
}

void TransactionDayIndex::rebuild(const std::list<CMonth>& months) {
  clear();
  for (const CMonth& month : months) {
    for (const CDay& day : month.days) {
      const int date = dayDateNumber(day);
      // The first day in list order wins, as in a walk.
      for (const CTransaction& transaction : day.transactions) store(transaction.id, date, true);
    }
  }
  complete_ = true;
}

void TransactionDayIndex::record(int id, const CDay& day) { store(id, dayDateNumber(day), false); }

void TransactionDayIndex::forget(int id) { erase(id); }

// Has to come before reserve(), as it gives up the vector's room and the reserved limit.
void TransactionDayIndex::clear() {
  dense_.clear();
  dense_.shrink_to_fit();
  sparse_.clear();
  entries_ = 0;
  reserved_ = 0;
  complete_ = false;
}

void TransactionDayIndex::markComplete() {
  // fill() leaves entries_ alone, so the dates are counted here; zeros in the vector are ids
  // without a day.
  const auto noted = std::count_if(dense_.begin(), dense_.end(), [](int date) { return date != 0; });
  entries_ = sparse_.size() + static_cast<std::size_t>(noted);
  complete_ = true;
}

int TransactionDayIndex::dateOf(int id) const { return lookup(id); }

}  // namespace fintrel
