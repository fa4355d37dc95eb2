/*
 * Checks that calendar fields, raw seconds and date parts convert into one another in a pinned
 * time zone. The parameterized tests run once for Berlin and once for Sao Paulo, whose clock
 * changes fall on different dates, while the CTimeTest cases pin a zone themselves. The zone has
 * to be in place before a CTime is built from fields or taken apart, since both steps go through
 * local time. The current time is read through a replaceable clock, which lets a test choose what
 * today is.
 */
#include <gtest/gtest.h>

#include <string>

#include "PinnedTimeZone.h"
#include "core/services/CDateParts.h"
#include "core/services/CTime.h"
#include "core/services/Clock.h"

namespace {

using fintrel::test::PinnedTimeZone;

struct Fields {
  int year, month, day, hour, minute, second;
};

class CTimeZoneTest : public ::testing::TestWithParam<const char*> {
 protected:
  PinnedTimeZone zone_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Zones, CTimeZoneTest, ::testing::Values("Europe/Berlin", "America/Sao_Paulo"));

TEST_P(CTimeZoneTest, FieldsComeBackAsBuilt) {
  // Noon on a changeover day lies clear of the missing or repeated hour. 2019-02-16 23:30:15
  // occurs twice in Sao Paulo, and either instant has to give these same fields.
  const Fields cases[] = {
      {1970, 1, 1, 0, 0, 0},     {3000, 12, 31, 23, 59, 59}, {2024, 2, 29, 12, 0, 0},
      {2024, 3, 31, 12, 0, 0},   {2024, 10, 27, 12, 0, 0},   {2018, 11, 4, 12, 0, 0},
      {2019, 2, 16, 23, 30, 15}, {2009, 1, 1, 9, 30, 0},
  };
  for (const Fields& f : cases) {
    const CTime t(f.year, f.month, f.day, f.hour, f.minute, f.second);
    SCOPED_TRACE(std::to_string(f.year) + "-" + std::to_string(f.month) + "-" + std::to_string(f.day));
    EXPECT_EQ(t.getYear(), f.year);
    EXPECT_EQ(t.getMonth(), f.month);
    EXPECT_EQ(t.getDay(), f.day);
    EXPECT_EQ(t.getHour(), f.hour);
    EXPECT_EQ(t.getMinute(), f.minute);
    EXPECT_EQ(t.getSecond(), f.second);
  }
}

// The limits apply to the fields, not to the seconds they produce: 1970-01-01 00:00 in Berlin is
// -3600 and is accepted, while a date in 1969 throws.
TEST_P(CTimeZoneTest, FieldsOutOfRangeThrowTheTimeError) {
  const Fields cases[] = {
      {1969, 12, 31, 12, 0, 0}, {3001, 1, 1, 0, 0, 0},  {2024, 0, 1, 0, 0, 0},  {2024, 13, 1, 0, 0, 0},
      {2024, 1, 0, 0, 0, 0},    {2024, 1, 32, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, -1, 0, 0},
      {2024, 1, 1, 0, 60, 0},   {2024, 1, 1, 0, 0, 60}, {2024, 1, 1, 0, 0, -1}, {-5, 1, 1, 0, 0, 0},
  };
  for (const Fields& f : cases) {
    EXPECT_THROW(CTime(f.year, f.month, f.day, f.hour, f.minute, f.second), CTimeError)
        << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":" << f.second;
  }
}

TEST_P(CTimeZoneTest, DayPastTheMonthEndRollsOver) {
  // The day is checked against 31, not against the month's length: February 2023 has 28 days, so
  // day 31 becomes 31 - 28 = 3 March.
  const CTime t(2023, 2, 31, 12, 0, 0);
  EXPECT_EQ(t.getMonth(), 3);
  EXPECT_EQ(t.getDay(), 3);
}

TEST_P(CTimeZoneTest, WeekdayCountsFromSunday) {
  EXPECT_EQ(CTime(2024, 5, 7, 12, 0, 0).getDayOfWeek(), 3);  // Tuesday
  EXPECT_EQ(CTime(2024, 5, 5, 12, 0, 0).getDayOfWeek(), 1);  // Sunday
  EXPECT_EQ(CTime(2024, 5, 11, 12, 0, 0).getDayOfWeek(), 7);  // Saturday
}

TEST(CTimeTest, SkippedHourMovesForwardOnTheSameDay) {
  PinnedTimeZone zone("America/Sao_Paulo");
  // 2018-11-04 starts at 01:00 there: midnight does not exist.
  const CTime midnight(2018, 11, 4, 0, 0, 0);
  EXPECT_EQ(midnight.getDay(), 4);
  EXPECT_EQ(midnight.getHour(), 1);
  const CTime noon(2018, 11, 4, 12, 0, 0);
  // Noon to noon across the lost hour is 82800 seconds, so adding 86400 to a time does not keep
  // its wall-clock hour here.
  EXPECT_EQ(noon.getTime() - CTime(2018, 11, 3, 12, 0, 0).getTime(), 23 * 3600);
}

TEST(CTimeTest, RawSecondsAreTakenAsTheyAre) {
  PinnedTimeZone zone("Europe/Berlin");
  EXPECT_EQ(CTime(int64_t{-10}).getTime(), -10);
  EXPECT_EQ(CTime().getTime(), 0);
  EXPECT_LT(CTime(int64_t{-10}), CTime(int64_t{0}));
  // 1715076000 is 10:00 UTC, which is 12:00 in Berlin's summer time.
  EXPECT_EQ(CTime(int64_t{1715076000}), CTime(2024, 5, 7, 12, 0, 0));
  // A value the platform cannot break down gives zeros, not garbage.
  const CTime huge(INT64_MAX);
  std::tm fields{};
  EXPECT_FALSE(huge.getLocalTm(fields));
  EXPECT_EQ(huge.getYear(), 0);
  // Weekdays start at 1, so 0 cannot be mistaken for a day.
  EXPECT_EQ(huge.getDayOfWeek(), 0);
}

TEST(CTimeTest, NowComesFromTheInstalledClock) {
  PinnedTimeZone zone("Europe/Berlin");
  fintrel::FixedClock clock(CTime(2024, 5, 7, 12, 0, 0).getTime());
  {
    fintrel::ScopedClock installed(clock);
    EXPECT_EQ(CTime::getCurrentTime(), CTime(2024, 5, 7, 12, 0, 0));
    CDateParts today;
    today.todayDate();
    EXPECT_EQ(today, CDateParts(2024, 5, 7));
    // The change shows through the clock already installed. 00:30 in Berlin is still 31 December
    // in UTC, so the date has to come from local time.
    clock.set(CTime(2025, 1, 1, 0, 30, 0).getTime());
    today.todayDate();
    EXPECT_EQ(today, CDateParts(2025, 1, 1));
  }
  EXPECT_NE(CTime::getCurrentTime(), CTime(2025, 1, 1, 0, 30, 0));
}

TEST(CDatePartsTest, FromIntSplitsDatesAndTimes) {
  CDateParts parts;
  parts.fromInt(20240131);
  EXPECT_EQ(parts, CDateParts(2024, 1, 31));
  parts.fromInt(93000);
  EXPECT_EQ(parts, CDateParts(9, 30, 0));
  // Each part keeps the sign, as C++ integer division and remainder truncate toward zero.
  parts.fromInt(-20240131);
  EXPECT_EQ(parts, CDateParts(-2024, -1, -31));
}

TEST_P(CTimeZoneTest, DatePartsConvertToTimes) {
  // Midnight is missing on this day in Sao Paulo, yet the date must survive the move to 01:00.
  const CTime date = CDateParts(2018, 11, 4).toDate();
  EXPECT_EQ(CDateParts(date), CDateParts(2018, 11, 4));
  const CTime timeOfDay = CDateParts(14, 30, 59).toTimeOfDay();
  EXPECT_EQ(CDateParts(timeOfDay), CDateParts(2009, 1, 1));
  EXPECT_EQ(timeOfDay.getHour(), 14);
  EXPECT_EQ(timeOfDay.getMinute(), 30);
  EXPECT_EQ(timeOfDay.getSecond(), 59);
  EXPECT_THROW(CDateParts(1969, 12, 31).toDate(), CTimeError);
  EXPECT_THROW(CDateParts(24, 0, 0).toTimeOfDay(), CTimeError);
  EXPECT_EQ(CDateParts(CTime(INT64_MAX)), CDateParts(0, 0, 0));
}

}  // namespace
