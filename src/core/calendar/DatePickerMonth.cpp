/*
 * Does the date arithmetic behind a month calendar. Steps in days and weekdays go through a
 * running day number, which makes month and year ends disappear; steps in months go through a
 * running month number and then shorten the day to fit. The 42-day page and the key moves are
 * built from these two kinds of step, and a key move is clamped last.
 */
#include "core/calendar/DatePickerMonth.h"

#include "core/calendar/MonthGrid.h"

namespace fintrel {
namespace {

// Days since 1 March of year 0 in the proleptic Gregorian calendar, and back.
long long serialOf(const CDateParts& d) {
  // The year is counted from March, so the leap day falls at its end: January 2024 belongs to year
  // 2023 here.
  const long long y = d.month <= 2 ? d.year - 1 : d.year;
  // Division truncates toward zero; the shift by 399 rounds down instead, so year -1 lands in era
  // -1 and yearOfEra stays within 0..399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yearOfEra = y - era * 400;
  const long long m = d.month > 2 ? d.month - 3 : d.month + 9;
  // (153 * m + 2) / 5 is the number of days before month m: 0 for March, 31 for April, 61 for May.
  const long long dayOfYear = (153 * m + 2) / 5 + d.day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

CDateParts dayOfSerial(long long serial) {
  const long long era = (serial >= 0 ? serial : serial - 146096) / 146097;
  const long long dayOfEra = serial - era * 146097;
  // The corrections take out leap days before dividing: day 1460, a 29 February, gives 1459 / 365
  // = 3, where 1460 / 365 would already give year 4.
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long m = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * m + 2) / 5 + 1);
  const int month = static_cast<int>(m < 10 ? m + 3 : m - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

}  // namespace

int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

int weekdayOf(const CDateParts& day) {
  // 1 March of year 0 was a Wednesday.
  long long index = (serialOf(day) + 3) % 7;
  // The remainder of a negative serial is negative: serial -4 gives -1, then 6, which is Saturday.
  if (index < 0) index += 7;
  return static_cast<int>(index) + 1;
}

CDateParts addDays(const CDateParts& day, int count) { return dayOfSerial(serialOf(day) + count); }

CDateParts addMonths(const CDateParts& day, int count) {
  const long long index = static_cast<long long>(day.year) * 12 + (day.month - 1) + count;
  const int year = static_cast<int>(index >= 0 ? index / 12 : (index - 11) / 12);
  const int month = static_cast<int>(index - static_cast<long long>(year) * 12) + 1;
  const int last = daysInMonth(year, month);
  // 31 January 2024 plus one month gives 29 February. Going back gives 29 January, so the move
  // cannot always be undone.
  return {year, month, day.day > last ? last : day.day};
}

CDateParts clampDay(const CDateParts& day, const CDateParts& first, const CDateParts& last) {
  if (day.toInt() < first.toInt()) return first;
  if (day.toInt() > last.toInt()) return last;
  return day;
}

std::array<CDateParts, 42> pickerDays(int year, int month, int startDayOfWeek) {
  const CDateParts firstOfMonth(year, month, 1);
  // The page may start in the previous month and runs on day by day into the next.
  const CDateParts start = addDays(firstOfMonth, -leadingCellCount(weekdayOf(firstOfMonth), startDayOfWeek));
  std::array<CDateParts, 42> days;
  for (size_t i = 0; i < days.size(); ++i) days[i] = addDays(start, static_cast<int>(i));
  return days;
}

CDateParts movePickerDay(const CDateParts& day, PickerMove move, const CDateParts& first, const CDateParts& last) {
  CDateParts moved = day;
  switch (move) {
    case PickerMove::PreviousDay: moved = addDays(day, -1); break;
    case PickerMove::NextDay: moved = addDays(day, 1); break;
    case PickerMove::PreviousWeek: moved = addDays(day, -7); break;
    case PickerMove::NextWeek: moved = addDays(day, 7); break;
    case PickerMove::PreviousMonth: moved = addMonths(day, -1); break;
    case PickerMove::NextMonth: moved = addMonths(day, 1); break;
    case PickerMove::PreviousYear: moved = addMonths(day, -12); break;
    case PickerMove::NextYear: moved = addMonths(day, 12); break;
    case PickerMove::FirstOfMonth: moved = {day.year, day.month, 1}; break;
    case PickerMove::LastOfMonth: moved = {day.year, day.month, daysInMonth(day.year, day.month)}; break;
  }
  // A move past an end lands on that end: from 5 April back a month, with the range starting on 10
  // March, gives 10 March.
  return clampDay(moved, first, last);
}

}  // namespace fintrel
