#pragma once
// Dates stored as YYYYMMDD integers: checking them, turning them into points in time, and finding
// their day in a month list without going through local time for every row.

#include <list>
#include <unordered_map>
#include <vector>

#include "core/services/CTime.h"

class CDay;
class CMonth;

namespace fintrel {

// True when YYYYMMDD names a real calendar day (any year from 1 on).
bool isRealDateNumber(long long value);
// That day at 00:00:00 local time; false (moment untouched) when it is no real day or lies outside
// the years the time class accepts.
bool dateNumberToTime(long long value, CTime& moment);
// The same day at 23:59:59: a plan's finish, which counts its last day whole.
bool dateNumberToDayEnd(long long value, CTime& moment);
// The first day of the list with that date; null when the list has none (or the date is no day).
CDay* findDayByDateNumber(std::list<CMonth>& months, long long value);

// The same lookup for many rows: built once over a month list that does not change meanwhile.
class DayIndex {
 public:
  explicit DayIndex(std::list<CMonth>& months);
  CDay* find(long long value) const;
  // Where that day stands in days(); -1 when the list has none.
  int position(long long value) const;
  // Every day a date finds, in the order of the list.
  const std::vector<CDay*>& days() const { return days_; }

 private:
  std::unordered_map<long long, std::vector<int>> months_;  // year * 100 + month -> positions by day - 1
  std::vector<CDay*> days_;
};

}  // namespace fintrel
