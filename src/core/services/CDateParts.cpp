/*
 * Converts between CTime and three plain integers, undoing the offsets of std::tm, which counts
 * years from 1900 and months from 0.
 */
#include "core/services/CDateParts.h"

#include "core/services/CTime.h"

CDateParts::CDateParts(const CTime& time) {
  std::tm t{};
  if (time.getLocalTm(t)) {
    year = t.tm_year + 1900;
    month = t.tm_mon + 1;
    day = t.tm_mday;
  }
}

void CDateParts::todayDate() { *this = CDateParts(CTime::getCurrentTime()); }

// 20240315 gives 2024, 3 and 15.
void CDateParts::fromInt(int32_t value) {
  year = value / 10000;
  month = (value % 10000) / 100;
  day = value % 100;
}

CTime CDateParts::toDate() const { return CTime(year, month, day, 0, 0, 0); }

CTime CDateParts::toTimeOfDay() const { return CTime(2009, 1, 1, year, month, day); }
