/*
 * Builds months from a year and a month number and checks their length, weekdays and dates, then
 * how months copy and clear, and how balance records compare. setMonth stores the plain values and
 * buildDays fills the day list from them, so it has to run after setMonth.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ModelFixtures.h"
#include "core/model/CMonth.h"
#include "core/services/CTime.h"

namespace {

using fintrel::test::ScopedTimeZone;

TEST(CMonthTest, BuildDaysGivesLengthAndWeekdays) {
  // Santiago starts summer time at midnight, so 00:00 does not exist on some days there.
  for (const char* zone : {"Europe/Berlin", "America/Santiago"}) {
    ScopedTimeZone pinned(zone);
    // firstWeekday counts from 1 for Sunday, while a day's weekday counts from 0: February 2024
    // gives 5, and its first day has 4. The years 2000 and 2100 cover the century rule, as 2000 is
    // a leap year and 2100 is not.
    struct Case {
      int year, month, days, firstWeekday;
    } cases[] = {
        {2024, 2, 29, 5},  // Thursday
        {2023, 2, 28, 4},  // Wednesday
        {2024, 4, 30, 2},  // Monday
        {2024, 9, 30, 1},  // Sunday
        {2024, 12, 31, 1},
        {2000, 2, 29, 3},
        {2100, 2, 28, 2},
    };
    for (const Case& c : cases) {
      CMonth month;
      month.setMonth(u"name", -1, c.month, c.year, -1);
      month.buildDays();
      EXPECT_EQ(month.dayCount, c.days) << zone << " " << c.year << "-" << c.month;
      EXPECT_EQ(month.firstWeekday(), c.firstWeekday) << zone << " " << c.year << "-" << c.month;
      ASSERT_EQ(month.days.size(), static_cast<size_t>(c.days));
      int expectedWeekday = c.firstWeekday - 1;
      int dayNumber = 1;
      for (const CDay& day : month.days) {
        EXPECT_EQ(day.date, CDateParts(c.year, c.month, dayNumber));
        EXPECT_EQ(day.weekday, expectedWeekday);
        // Noon is used for the cross-check because midnight may be missing on a day when the
        // clocks change.
        EXPECT_EQ(CTime(c.year, c.month, dayNumber, 12, 0, 0).getDayOfWeek() - 1, day.weekday);
        expectedWeekday = (expectedWeekday + 1) % 7;
        ++dayNumber;
      }
    }
  }
}

TEST(CMonthTest, BuildDaysRefusesDatesOutsideTheTimeRange) {
  CMonth month;
  month.setMonth(u"", -1, 13, 2024, -1);
  EXPECT_THROW(month.buildDays(), CTimeError);
  month.setMonth(u"", -1, 5, 1969, -1);
  EXPECT_THROW(month.buildDays(), CTimeError);
  EXPECT_TRUE(month.days.empty());
  // A refused build leaves the month as it was, with no days and the count still at -1.
  EXPECT_EQ(month.dayCount, -1);
}

TEST(CMonthTest, CopiesAreDeepAndClearEndsEverything) {
  CMonth month;
  month.setMonth(u"May", -1, 5, 2024, -1);
  month.buildDays();
  month.days.front().note = u"first";
  CTransaction& t = month.days.front().transactions.emplace_back();
  t.id = 7;
  t.rate = 2.5f;
  t.linkId = 3;
  t.overBudget = 1;
  month.saldos.emplace_back(true, 1, 10.0);

  CMonth copy = month;
  ASSERT_EQ(copy.days.size(), 31u);
  EXPECT_EQ(copy.name, u"May");
  const CTransaction& copied = copy.days.front().transactions.front();
  EXPECT_NE(&copied, &t);
  EXPECT_EQ(copied.rate, 2.5f);
  EXPECT_EQ(copied.linkId, 3);
  EXPECT_EQ(copied.overBudget, 1);
  EXPECT_EQ(copy.days.front().note, u"first");
  EXPECT_EQ(copy.saldos.front().getAmount(), 10.0);

  copy.clear();
  EXPECT_TRUE(copy.days.empty());
  EXPECT_TRUE(copy.saldos.empty());
  EXPECT_EQ(copy.name, u"May");
  // clear empties the lists but keeps the name and dayCount, so afterwards dayCount no longer
  // equals the size of days.
  EXPECT_EQ(copy.dayCount, 31);
  EXPECT_EQ(month.days.front().transactions.size(), 1u);
}

TEST(CSaldoTest, AccessorsAndExactComparison) {
  // In doubles 0.1 + 0.2 is slightly more than 0.3, so this amount differs from the closing one
  // under exact comparison.
  CSaldo opening(true, 4, 0.1 + 0.2);
  EXPECT_TRUE(opening.isOpening());
  EXPECT_FALSE(opening.isClosing());
  EXPECT_EQ(opening.getAccountId(), 4);
  CSaldo closing(false, 4, 0.3);
  EXPECT_TRUE(closing.isClosing());
  EXPECT_FALSE(opening.sameAmount(closing));
  closing.setAmount(0.1 + 0.2);
  EXPECT_TRUE(opening.sameAmount(closing));
  closing.setAmount(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(opening.sameAmount(closing));
  // NaN is unequal to itself, so a record with such an amount does not even match itself.
  EXPECT_FALSE(closing.sameAmount(closing));
}

}  // namespace
