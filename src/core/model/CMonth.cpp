/*
 * Fills a month with its calendar days, taking weekday and length from the time class before any
 * member changes, and empties it again.
 */
#include "core/model/CMonth.h"

#include "core/services/CTime.h"

void CMonth::buildDays() {
  // 00:01 rather than midnight: a zone that skips midnight still gives the right day.
  const int weekdayOfFirst = CTime(year, month, 1, 0, 1, 0).getDayOfWeek();
  int length = dayCount;
  // The last day still inside the month wins: with 30 days, day 31 has another month number and
  // length stays 30.
  for (int d = 28; d <= 31; ++d) {
    if (CTime(year, month, d, 0, 1, 0).getMonth() == month) length = d;
  }
  firstDayWeekday = weekdayOfFirst;
  dayCount = length;
  // CDay counts weekdays from 0, so 7 becomes 6 and the next day wraps to 0.
  int wd = firstDayWeekday - 1;
  for (int i = 1; i <= dayCount; ++i) {
    CDay& day = days.emplace_back();
    day.date = CDateParts(year, month, i);
    day.weekday = wd;
    wd = wd + 1 < 7 ? wd + 1 : 0;
  }
}

void CMonth::setMonth(const std::u16string& monthName, int numberOfDays, int monthNumber, int yearNumber,
                      int firstWeekdayOfMonth) {
  name = monthName;
  dayCount = numberOfDays;
  month = monthNumber;
  year = yearNumber;
  firstDayWeekday = firstWeekdayOfMonth;
}

void CMonth::clear() {
  saldos.clear();
  for (CDay& day : days) day.clear();
  days.clear();
}
