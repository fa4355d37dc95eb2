/*
 * Builds the menu of a plan's months, turns a chosen command back into an action, and maps title
 * widths and clicks to places in a strip of three equal parts. The menu and its decoding both rest
 * on monthMenuCommand, so a change of that numbering must suit both. No state is kept here: the
 * click test takes the mark's x as an argument instead of computing it again.
 */
#include "core/calendar/MonthStripModel.h"

#include <algorithm>
#include <string>

#include "core/calendar/TextRoom.h"

namespace fintrel {

namespace {

// The side titles keep clear of their arrows; the drop-down mark is 15 pixels wide.
constexpr double kSideTextInset = 30;
constexpr double kDropDownMarkWidth = 15;

// Decimal digits and a minus sign are ASCII, so widening each char gives valid UTF-16.
std::u16string yearText(int year) {
  const std::string digits = std::to_string(year);
  return std::u16string(digits.begin(), digits.end());
}

MonthMenuEntry command(std::u16string text, int number) {
  MonthMenuEntry entry;
  entry.text = std::move(text);
  entry.command = number;
  return entry;
}

}  // namespace

std::vector<MonthMenuEntry> monthStripMenu(CTime start, CTime finish, CTime now, const MonthMenuTexts& texts) {
  std::vector<MonthMenuEntry> menu;
  if (now >= start && now <= finish) menu.push_back(command(texts.today, monthstrip::kTodayCommand));
  menu.push_back(command(texts.firstDay, monthstrip::kFirstDayCommand));
  menu.push_back(command(texts.lastDay, monthstrip::kLastDayCommand));
  MonthMenuEntry separator;
  separator.kind = MonthMenuEntry::Kind::Separator;
  menu.push_back(separator);

  const int y1 = start.getYear();
  const int m1 = start.getMonth();
  const int y2 = finish.getYear();
  const int m2 = finish.getMonth();
  // Only year and month are compared, so a finish earlier in the same month still lists that
  // month.
  if (y2 < y1 || (y1 == y2 && m2 < m1)) return menu;
  if (y1 == y2) {
    for (int month = m1; month <= m2; ++month)
      menu.push_back(command(texts.monthNames[month] + u" " + yearText(y1), monthMenuCommand(y1, month)));
    return menu;
  }
  for (int year = y1; year <= y2; ++year) {
    MonthMenuEntry sub;
    sub.kind = MonthMenuEntry::Kind::SubMenu;
    sub.text = u" " + yearText(year);
    // Only the end years are cut: November 2023 to February 2025 gives months 11 to 12, 1 to 12
    // and 1 to 2.
    const int first = year == y1 ? m1 : 1;
    const int last = year == y2 ? m2 : 12;
    for (int month = first; month <= last; ++month)
      sub.entries.push_back(command(texts.monthNames[month], monthMenuCommand(year, month)));
    menu.push_back(std::move(sub));
  }
  return menu;
}

MonthMenuChoice monthMenuChoice(int command, int firstYear, int lastYear) {
  MonthMenuChoice choice;
  switch (command) {
    case monthstrip::kTodayCommand: choice.action = MonthMenuChoice::Action::Today; return choice;
    case monthstrip::kFirstDayCommand: choice.action = MonthMenuChoice::Action::FirstDay; return choice;
    case monthstrip::kLastDayCommand: choice.action = MonthMenuChoice::Action::LastDay; return choice;
    default: break;
  }
  for (int year = firstYear; year <= lastYear; ++year) {
    // Years lie 100 apart, so at most one year yields 1 to 12: 204403 leaves 103 for 2023 but 3
    // for 2024.
    const int month = command - monthMenuCommand(year, 0);
    if (month >= 1 && month <= 12) {
      choice.action = MonthMenuChoice::Action::Month;
      choice.year = year;
      choice.month = month;
      return choice;
    }
  }
  return choice;
}

MonthStripClick monthStripClick(int clientWidth, int x, float dropDownX) {
  const int third = clientWidth / 3;
  MonthStripClick click;
  // The three tests are independent and can overlap: with width 300 and the mark at 190, x = 205
  // sets both nextMonth and openMenu.
  click.previousMonth = x > 0 && x < third;
  click.nextMonth = x > 2 * third;
  click.openMenu = static_cast<float>(x) > dropDownX - 10 && static_cast<float>(x) < dropDownX + 30;
  return click;
}

float monthStripDropDownX(int clientWidth, float titleWidth) {
  const float third = static_cast<float>(clientWidth) / 3.0F;
  // One and a half thirds is the strip's middle: width 300 and title 60 give 150 + 30 + 20 = 200.
  return 1.5F * third + titleWidth / 2.0F + 20.0F;
}

double monthStripPreviousRoom(int clientWidth, float titleWidth) {
  const double third = clientWidth / 3.0;
  const double titleLeft = third + (third - titleWidth) / 2;
  // For width 300 and title 60 the title starts at 120, which leaves 120 - 3 - 30 = 87.
  return std::max(0.0, titleLeft - kTextGap - kSideTextInset);
}

double monthStripNextRoom(int clientWidth, float titleWidth) {
  const double markRight = monthStripDropDownX(clientWidth, titleWidth) + kDropDownMarkWidth;
  const double right = clientWidth - kSideTextInset;
  return std::max(0.0, right - kTextGap - markRight);
}

}  // namespace fintrel
