/*
 * Checks the month strip: the menu built for a plan's time span, the decoding of a chosen command,
 * and where clicks and titles fall on the strip. monthStripMenu packs year and month into each
 * month's command number, and monthMenuChoice unpacks them again, so both must keep the same
 * numbering. The click and room functions all work from the same centred title and the drop-down
 * mark to its right, and they take pixel widths rather than a window.
 */
#include "core/calendar/MonthStripModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PinnedTimeZone.h"

namespace fintrel {
namespace {

MonthMenuTexts englishTexts() {
  MonthMenuTexts texts;
  texts.today = u"Today";
  texts.firstDay = u"First Day";
  texts.lastDay = u"Last Day";
  // The empty first entry lets a month number from 1 to 12 serve directly as the index.
  texts.monthNames = {u"", u"January", u"February", u"March", u"April", u"May", u"June", u"July",
                      u"August", u"September", u"October", u"November", u"December"};
  return texts;
}

using Kind = MonthMenuEntry::Kind;

TEST(MonthStripModelTest, APlanOverThreeYearsGetsOneSubMenuPerYear) {
  // Declared before the CTime values because CTime builds a time from calendar fields in local
  // time, so the zone has to be set by then.
  test::PinnedTimeZone zone("Europe/Berlin");
  const CTime start(2024, 11, 1, 0, 0, 0);
  const CTime finish(2026, 2, 28, 23, 59, 59);
  const std::vector<MonthMenuEntry> menu = monthStripMenu(start, finish, CTime(2025, 6, 15, 10, 0, 0), englishTexts());
  ASSERT_EQ(menu.size(), 7u);
  EXPECT_EQ(menu[0].text, u"Today");
  EXPECT_EQ(menu[0].command, 32777);
  EXPECT_EQ(menu[1].text, u"First Day");
  EXPECT_EQ(menu[1].command, 1025);
  EXPECT_EQ(menu[2].text, u"Last Day");
  EXPECT_EQ(menu[2].command, 1026);
  EXPECT_EQ(menu[3].kind, Kind::Separator);

  struct Year {
    std::u16string title;
    int firstMonth;
    int lastMonth;
  } years[] = {{u" 2024", 11, 12}, {u" 2025", 1, 12}, {u" 2026", 1, 2}};
  for (int i = 0; i < 3; ++i) {
    const MonthMenuEntry& sub = menu[static_cast<size_t>(4 + i)];
    const Year& year = years[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(sub.kind, Kind::SubMenu);
    EXPECT_EQ(sub.text, year.title);
    // Only months inside the plan are listed: 2024 runs from November to December, 12 - 11 + 1 = 2
    // entries, while 2025 gets all twelve.
    ASSERT_EQ(static_cast<int>(sub.entries.size()), year.lastMonth - year.firstMonth + 1);
    const int number = 2024 + i;
    for (int month = year.firstMonth; month <= year.lastMonth; ++month) {
      const MonthMenuEntry& item = sub.entries[static_cast<size_t>(month - year.firstMonth)];
      EXPECT_EQ(item.text, englishTexts().monthNames[month]);
      // For November 2024 this is 202400 + 2000 + 11 = 204411.
      EXPECT_EQ(item.command, number * 100 + 2000 + month);
    }
  }
  EXPECT_EQ(menu[4].entries[0].command, 204411);
  EXPECT_EQ(menu[6].entries[1].command, 204602);
}

TEST(MonthStripModelTest, TodayIsOfferedWhileNowLiesInThePlan) {
  test::PinnedTimeZone zone("Europe/Berlin");
  const CTime start(2024, 11, 1, 0, 0, 0);
  const CTime finish(2026, 2, 28, 23, 59, 59);
  // Both ends of the plan are inclusive to the second, so the cases sit on each end and one second
  // outside it.
  struct Case {
    const char* what;
    CTime now;
    bool today;
  } cases[] = {
      {"a second before the start", CTime(start.getTime() - 1), false},
      {"the start", start, true},
      {"the 28th of the last month at midnight", CTime(2026, 2, 28, 0, 0, 0), true},
      {"later on the last day", CTime(2026, 2, 28, 18, 0, 0), true},
      {"the finish", finish, true},
      {"a second after the finish", CTime(finish.getTime() + 1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<MonthMenuEntry> menu = monthStripMenu(start, finish, c.now, englishTexts());
    // "Today" comes first when it is offered. Otherwise the menu opens with "First Day", so
    // looking at the front entry is enough.
    EXPECT_EQ(menu.front().command == 32777, c.today);
  }
  // A plan that ends on the 31st keeps "Today" on the 29th to the 31st.
  const CTime march(2025, 3, 1, 0, 0, 0);
  const CTime marchEnd(2025, 3, 31, 23, 59, 59);
  EXPECT_EQ(monthStripMenu(march, marchEnd, CTime(2025, 3, 30, 12, 0, 0), englishTexts()).front().command, 32777);
}

TEST(MonthStripModelTest, OneYearListsItsMonthsAndAReversedPlanListsNone) {
  const std::vector<MonthMenuEntry> year =
      monthStripMenu(CTime(2024, 3, 1, 0, 0, 0), CTime(2024, 5, 31, 23, 59, 59), CTime(2030, 1, 1, 0, 0, 0), englishTexts());
  ASSERT_EQ(year.size(), 6u);  // no "Today": now lies after the plan
  EXPECT_EQ(year[0].command, 1025);
  EXPECT_EQ(year[3].kind, Kind::Command);
  // Within one year the months follow the separator directly. No sub-menu title names the year, so
  // each entry carries it.
  EXPECT_EQ(year[3].text, u"March 2024");
  EXPECT_EQ(year[3].command, 204403);
  EXPECT_EQ(year[5].text, u"May 2024");

  const std::vector<MonthMenuEntry> reversed =
      monthStripMenu(CTime(2025, 5, 1, 0, 0, 0), CTime(2025, 3, 31, 23, 59, 59), CTime(2030, 1, 1, 0, 0, 0), englishTexts());
  // Both dates lie in 2025 but May comes before March, so the month range is empty. The two day
  // commands and the separator remain.
  ASSERT_EQ(reversed.size(), 3u);
  EXPECT_EQ(reversed.back().kind, Kind::Separator);
}

TEST(MonthStripModelTest, ChosenCommandsMapToTheirActions) {
  using Action = MonthMenuChoice::Action;
  struct Case {
    int command;
    Action action;
    int year;
    int month;
  } cases[] = {
      {32777, Action::Today, 0, 0},   {1025, Action::FirstDay, 0, 0}, {1026, Action::LastDay, 0, 0},
      {204411, Action::Month, 2024, 11}, {204602, Action::Month, 2026, 2}, {204413, Action::None, 0, 0},
      {204400, Action::None, 0, 0},   {204701, Action::None, 0, 0},   {204311, Action::None, 0, 0},
      {0, Action::None, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // Taking off 2000 leaves year and month: 204411 becomes 2024 and 11. Refused are month 13
    // (204413), month 0 (204400) and the years 2027 (204701) and 2023 (204311), which lie outside
    // the two bounds. A refused command leaves year and month at 0.
    const MonthMenuChoice choice = monthMenuChoice(c.command, 2024, 2026);
    EXPECT_EQ(choice.action, c.action);
    EXPECT_EQ(choice.year, c.year);
    EXPECT_EQ(choice.month, c.month);
  }
}

TEST(MonthStripModelTest, ClicksByThirdAndOnTheDropDownMark) {
  // 300 pixels wide: thirds end at 100 and 200; the title of 100 pixels puts the mark at 220.
  const float mark = monthStripDropDownX(300, 100.0F);
  // The centred title ends at (300 + 100) / 2 = 200, and the mark stands 20 pixels further right.
  EXPECT_FLOAT_EQ(mark, 220.0F);
  struct Case {
    int x;
    bool previous;
    bool next;
    bool menu;
  } cases[] = {
      {0, false, false, false},  {1, true, false, false},   {99, true, false, false},
      {100, false, false, false}, {200, false, false, false}, {201, false, true, false},
      {211, false, true, true},  {249, false, true, true},  {250, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // Moving on and opening the menu do not exclude each other: this mark lies in the right third,
    // so a click at 211 does both. The borders at 100 and 200 belong to the middle third, and x =
    // 0 hits nothing.
    const MonthStripClick click = monthStripClick(300, c.x, mark);
    EXPECT_EQ(click.previousMonth, c.previous);
    EXPECT_EQ(click.nextMonth, c.next);
    EXPECT_EQ(click.openMenu, c.menu);
  }
  // A short title puts the mark inside the middle third: the menu alone opens.
  const MonthStripClick middle = monthStripClick(300, 185, monthStripDropDownX(300, 40.0F));
  // The title now ends at 170 and its mark stands at 190, so a click at 185 is near the mark yet
  // short of the right third, which starts after 200.
  EXPECT_TRUE(middle.openMenu);
  EXPECT_FALSE(middle.nextMonth);
}

TEST(MonthStripModelTest, SideTitlesKeepClearOfTheTitleAndItsMark) {
  struct Case {
    int width;
    float title;
    double previous, next;
  } cases[] = {
      // Thirds of 200: the title from 220 to 380, its mark from 400 to 415; the right arrow at 570.
      {600, 160, 187, 152},
      // Thirds of 140: the title from 130, its mark from 310 to 325; the right arrow at 390.
      {420, 160, 97, 62},
      {90, 160, 0, 0},  // no room at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // Room before the title is its left edge less 33: 220 - 33 = 187. Room after it runs from the
    // mark's end to the right arrow, less 3: 570 - 415 - 3 = 152. At a width of 90 both
    // differences turn negative and are held at 0.
    EXPECT_DOUBLE_EQ(monthStripPreviousRoom(c.width, c.title), c.previous);
    EXPECT_DOUBLE_EQ(monthStripNextRoom(c.width, c.title), c.next);
  }
}

}  // namespace
}  // namespace fintrel
