#pragma once
// Where each transaction lies: its id mapped to the date (YYYYMMDD) of its day. It holds no
// pointer into the month list, so a delete, move, reload or period change frees nothing it
// uses. An entry is only a hint: a lookup finds the day of that date in the list it is given
// and checks that the day holds the id; a stale or missing entry falls back to a walk.

#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

class CDay;
class CMonth;

namespace fintrel {

class TransactionDayIndex {
 public:
  // The day of the list that holds the id, as a walk from the front finds it; null for none.
  CDay* find(std::list<CMonth>& months, int id);
  // The day the index names for the id, when that day still holds it; null otherwise. Never walks.
  CDay* findIndexed(std::list<CMonth>& months, int id) { return checked(months, id); }
  void record(int id, const CDay& day);
  void forget(int id);
  // Indexes every transaction of the list, dropping what was there.
  void rebuild(const std::list<CMonth>& months);
  // For a list filled anew: clear, reserve, fill in every transaction read, then mark it
  // complete (cheaper than a rebuild, which walks the whole list once more).
  void clear();
  // Room for ids up to count without growing step by step (each step left a freed copy behind);
  // ids up to count stay in the vector whatever order they come in.
  void reserve(std::size_t count) {
    dense_.reserve(count + 1);
    reserved_ = count + 1;
  }
  // Notes the id's day; of days holding the same id the earliest wins, as in a rebuild. Ids of a
  // stored plan come in no order: nothing waits here for what was noted before.
  void fill(int id, const CDay& day);
  // Counts what fill noted.
  void markComplete();
  // The date stored for the id, 0 when there is none (for tests of the index itself).
  int dateOf(int id) const;

 private:
  CDay* checked(std::list<CMonth>& months, int id);
  // The stored date of the id, 0 for none; a date is never 0.
  int lookup(int id) const;
  // Stores the date; with onlyNew an id that has one keeps it.
  void store(int id, int date, bool onlyNew);
  // Where the id's date lies, in the vector or the map, made when missing (0: no date).
  int& slotOf(int id);
  void erase(int id);
  bool isDense(int id) const;

  // Ids count up from 1, so most dates lie in a vector indexed by id: a few bytes a transaction
  // where a hash map took some fifty. Ids far beyond the number of entries go to the map.
  std::vector<int> dense_;
  std::unordered_map<int, int> sparse_;
  std::size_t entries_ = 0;
  std::size_t reserved_ = 0;
  // True after a whole list was indexed: a miss then most likely means the id is absent, so it
  // costs one walk instead of indexing everything again.
  bool complete_ = false;
};

}  // namespace fintrel
