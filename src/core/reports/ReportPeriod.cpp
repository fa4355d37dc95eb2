/*
 * Tests a plan day against a report's bounds through its noon. Range checks come first; a
 * CTimeError for a date that passes them becomes false.
 */
#include "core/reports/ReportPeriod.h"

#include "core/model/CDay.h"
#include "core/model/CMonth.h"

namespace fintrel {

bool dayInPeriod(const CMonth& month, const CDay& day, CTime first, CTime last) {
  if (month.year < 1970 || month.month < 1 || month.month > 12 || day.date.day < 1 || day.date.day > 31) return false;
  try {
    const CTime noon(month.year, month.month, day.date.day, 12, 0, 0);
    return noon >= first && noon <= last;
  } catch (const CTimeError&) {
    return false;
  }
}

}  // namespace fintrel
