#pragma once
// Where each transaction lies: its id mapped to the date (YYYYMMDD) of its day. It holds no
// pointer into the month list, so a delete, move, reload or period change frees nothing it
// uses. An entry is only a hint: a lookup finds the day of that date in the list it is given
// and checks that the day holds the id; a stale or missing entry falls back to a walk.

#include <list>
#include <unordered_map>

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
  // For a list filled anew: clear, then record every transaction placed, then mark it complete
  // (cheaper than a rebuild, which walks the whole list once more).
  void clear();
  void markComplete();
  // The date stored for the id, 0 when there is none (for tests of the index itself).
  int dateOf(int id) const;

 private:
  CDay* checked(std::list<CMonth>& months, int id);

  std::unordered_map<int, int> dates_;
  // True after a whole list was indexed: a miss then most likely means the id is absent, so it
  // costs one walk instead of indexing everything again.
  bool complete_ = false;
};

}  // namespace fintrel
