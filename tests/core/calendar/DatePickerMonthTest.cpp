// The calendar of a date field: six weeks from the week's first day, and key moves that stay
// inside the field's range, across month and year ends and leap days.
#include <gtest/gtest.h>

#include "core/calendar/DatePickerMonth.h"

namespace {

using fintrel::PickerMove;

TEST(DatePickerMonthTest, SixWeeksStartOnTheWeeksFirstDayBeforeTheFirstOfTheMonth) {
  struct Case {
    int year, month, startDayOfWeek;
    CDateParts firstShown;
  } cases[] = {
      {2027, 3, 1, {2027, 2, 28}},   // 1 March 2027 is a Monday; weeks from Sunday
      {2027, 3, 2, {2027, 3, 1}},    // weeks from Monday start on the 1st itself
      {2024, 9, 1, {2024, 9, 1}},    // a Sunday
      {2024, 9, 2, {2024, 8, 26}},
      {2027, 1, 7, {2026, 12, 26}},  // weeks from Saturday reach into the year before
      {2027, 3, 9, {2027, 2, 28}},   // an unknown start counts as Sunday
  };
  for (const Case& c : cases) {
    const auto days = fintrel::pickerDays(c.year, c.month, c.startDayOfWeek);
    EXPECT_EQ(days.front(), c.firstShown) << c.year << "-" << c.month << " from " << c.startDayOfWeek;
    EXPECT_EQ(fintrel::weekdayOf(days.front()), c.startDayOfWeek >= 1 && c.startDayOfWeek <= 7 ? c.startDayOfWeek : 1);
    EXPECT_EQ(days.back(), fintrel::addDays(c.firstShown, 41));
  }
}

TEST(DatePickerMonthTest, MovesCrossMonthAndYearEndsAndStopAtTheRange) {
  const CDateParts first(2026, 12, 1);
  const CDateParts last(2028, 3, 15);
  struct Case {
    CDateParts from;
    PickerMove move;
    CDateParts to;
  } cases[] = {
      {{2026, 12, 31}, PickerMove::NextDay, {2027, 1, 1}},
      {{2027, 3, 1}, PickerMove::PreviousDay, {2027, 2, 28}},
      {{2028, 3, 1}, PickerMove::PreviousDay, {2028, 2, 29}},
      {{2027, 1, 31}, PickerMove::NextMonth, {2027, 2, 28}},
      {{2028, 1, 31}, PickerMove::NextMonth, {2028, 2, 29}},
      {{2027, 2, 28}, PickerMove::NextWeek, {2027, 3, 7}},
      {{2027, 5, 10}, PickerMove::NextYear, {2028, 3, 15}},   // past the last day: the last day
      {{2026, 12, 5}, PickerMove::PreviousWeek, {2026, 12, 1}},  // before the first: the first
      {{2027, 1, 15}, PickerMove::PreviousMonth, {2026, 12, 15}},
      {{2026, 12, 20}, PickerMove::PreviousMonth, {2026, 12, 1}},
      {{2027, 6, 9}, PickerMove::FirstOfMonth, {2027, 6, 1}},
      {{2027, 6, 9}, PickerMove::LastOfMonth, {2027, 6, 30}},
      {{2028, 3, 2}, PickerMove::LastOfMonth, {2028, 3, 15}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fintrel::movePickerDay(c.from, c.move, first, last), c.to)
        << c.from.toInt() << " move " << static_cast<int>(c.move);
  }
}

TEST(DatePickerMonthTest, WeekdaysAndMonthLengths) {
  EXPECT_EQ(fintrel::weekdayOf({1970, 1, 1}), 5);  // a Thursday
  EXPECT_EQ(fintrel::weekdayOf({2000, 2, 29}), 3);
  EXPECT_EQ(fintrel::daysInMonth(1900, 2), 28);
  EXPECT_EQ(fintrel::daysInMonth(2000, 2), 29);
  EXPECT_EQ(fintrel::addDays({1999, 12, 31}, 366), CDateParts(2000, 12, 31));
  EXPECT_EQ(fintrel::addMonths({2027, 1, 31}, -13), CDateParts(2025, 12, 31));
}

}  // namespace
