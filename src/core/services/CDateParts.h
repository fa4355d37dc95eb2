#pragma once
// A calendar date as three integers; some operations use the same three fields for an hour,
// a minute and a second.

#include <cstdint>

class CTime;

struct CDateParts {
  int32_t year = 0;
  int32_t month = 0;  // 1..12
  int32_t day = 0;    // 1..31

  CDateParts() = default;
  CDateParts(int32_t y, int32_t m, int32_t d) : year(y), month(m), day(d) {}
  // The local calendar date of the time; a part whose conversion fails is 0.
  explicit CDateParts(const CTime& time);

  // Today's local date, from the core's clock; a part whose conversion fails is 0.
  void todayDate();
  // Splits YYYYMMDD (or HHMMSS): v / 10000, (v % 10000) / 100, v % 100, truncating toward zero.
  void fromInt(int32_t value);
  // The other way: YYYYMMDD, as records and date keys hold a day.
  int32_t toInt() const { return year * 10000 + month * 100 + day; }
  // The date at 00:00:00 local time; throws CTimeError for a date out of range.
  CTime toDate() const;
  // 1 January 2009 at the three fields taken as hour, minute and second; throws CTimeError.
  CTime toTimeOfDay() const;

  friend bool operator==(const CDateParts&, const CDateParts&) = default;
};
