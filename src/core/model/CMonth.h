#pragma once
// One calendar month: its days (day 1 first) and the opening and closing balances per account.

#include <cstdint>
#include <list>
#include <string>

#include "core/model/CDay.h"
#include "core/model/CSaldo.h"

namespace fintrel {
class LegacyArchive;
}

class CMonth {
 public:
  std::u16string name;
  int32_t dayCount = -1;
  int32_t month = -1;  // 1..12
  int32_t year = -1;
  std::list<CDay> days;
  std::list<CSaldo> saldos;
  int32_t firstDayWeekday = -1;  // weekday of day 1, 1 Sunday .. 7 Saturday

  int firstWeekday() const { return firstDayWeekday; }
  // Works out firstDayWeekday and dayCount and appends the days; for a fresh month only.
  // Throws CTimeError, changing nothing, for a year or month the time class refuses.
  void buildDays();
  void setMonth(const std::u16string& monthName, int numberOfDays, int monthNumber, int yearNumber, int firstWeekdayOfMonth);
  // Deletes every saldo and every day; name and numbers stay.
  void clear();
  // The month record of a legacy archive (major 3, minor 0..3; other pairs read nothing),
  // without its days; firstDayWeekday is worked out again from the date. Throws as the archive does.
  void loadArchive(fintrel::LegacyArchive& archive, int major, int minor, const std::u16string& key);
};
