/*
 * Dates travel here as one number, year * 10000 + month * 100 + day, and are turned into times or
 * looked up as days of a month list. Each lookup and conversion first passes isRealDateNumber, so
 * the digit arithmetic after it works on a real calendar date. findDayByDateNumber walks the list
 * on every call, while DayIndex walks it once and then answers from a hash map. The index keeps
 * pointers into the lists, so it must not outlive their days.
 */
#include "core/storage/DateNumbers.h"

#include "core/model/CDay.h"
#include "core/model/CMonth.h"

namespace fintrel {

namespace {

bool isLeapYear(long long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(long long year, long long month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The table is read unchecked, so month must already be 1 to 12.
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool isRealDateNumber(long long value) {
  if (value <= 0) return false;
  const long long year = value / 10000;
  const long long month = value % 10000 / 100;
  const long long day = value % 100;
  // The month tests must come before daysInMonth. 20230229 fails because February 2023 has 28
  // days; 20240229 passes.
  return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

namespace {

bool dateNumberAt(long long value, int hour, int minute, int second, CTime& moment) {
  if (!isRealDateNumber(value)) return false;
  const long long year = value / 10000;
  // Compared while still long long, since narrowing a huge year to int first could change it into
  // an acceptable one.
  if (year < CTime::minYear || year > CTime::maxYear) return false;
  try {
    moment = CTime(static_cast<int>(year), static_cast<int>(value % 10000 / 100), static_cast<int>(value % 100),
                   hour, minute, second);
    return true;
  } catch (const CTimeError&) {
    return false;
  }
}

}  // namespace

bool dateNumberToTime(long long value, CTime& moment) { return dateNumberAt(value, 0, 0, 0, moment); }

bool dateNumberToDayEnd(long long value, CTime& moment) { return dateNumberAt(value, 23, 59, 59, moment); }

CDay* findDayByDateNumber(std::list<CMonth>& months, long long value) {
  if (!isRealDateNumber(value)) return nullptr;
  const long long year = value / 10000;
  const long long month = value % 10000 / 100;
  const long long dayNumber = value % 100;
  for (CMonth& candidate : months) {
    if (candidate.year != year || candidate.month != month) continue;
    for (CDay& day : candidate.days)
      if (day.date.day == dayNumber) return &day;
  }
  return nullptr;
}

DayIndex::DayIndex(std::list<CMonth>& months) {
  for (CMonth& month : months) {
    // The first month of a year and month wins, as in a walk from the front.
    auto [entry, added] = months_.try_emplace(static_cast<long long>(month.year) * 100 + month.month);
    if (!added) continue;
    std::vector<int>& positions = entry->second;
    for (CDay& day : month.days) {
      if (day.date.day < 1 || day.date.day > 31) continue;
      const auto slot = static_cast<std::size_t>(day.date.day - 1);
      // Slots grow up to the highest day seen; -1 marks a day the month lacks.
      if (positions.size() <= slot) positions.resize(slot + 1, -1);
      if (positions[slot] != -1) continue;
      positions[slot] = static_cast<int>(days_.size());
      days_.push_back(&day);
    }
  }
}

int DayIndex::position(long long value) const {
  if (!isRealDateNumber(value)) return -1;
  // 20240315 looks up key 202403, then slot 14.
  const auto entry = months_.find(value / 100);
  if (entry == months_.end()) return -1;
  const auto slot = static_cast<std::size_t>(value % 100 - 1);
  return slot < entry->second.size() ? entry->second[slot] : -1;
}

CDay* DayIndex::find(long long value) const {
  const int found = position(value);
  return found >= 0 ? days_[static_cast<std::size_t>(found)] : nullptr;
}

}  // namespace fintrel
