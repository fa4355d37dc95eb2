#pragma once
// The month strip above the calendar without a window: where a click lands, where the drop-down
// mark sits and the menu of the plan's months that the mark opens.

#include <array>
#include <string>
#include <vector>

#include "core/services/CTime.h"

namespace fintrel {

namespace monthstrip {
inline constexpr int kTodayCommand = 32777;
inline constexpr int kFirstDayCommand = 1025;
inline constexpr int kLastDayCommand = 1026;
}  // namespace monthstrip

// The command of a month in the menu: year x 100 + 2000 + month (March 2024 is 204403).
constexpr int monthMenuCommand(int year, int month) { return year * 100 + 2000 + month; }

struct MonthMenuEntry {
  enum class Kind { Command, Separator, SubMenu };
  Kind kind = Kind::Command;
  std::u16string text;
  int command = 0;
  std::vector<MonthMenuEntry> entries;  // a sub-menu's items
};

struct MonthMenuTexts {
  std::u16string today;
  std::u16string firstDay;
  std::u16string lastDay;
  std::array<std::u16string, 13> monthNames;  // 1..12, full names
};

// The menu of a plan from start to finish, opened at now. "Today" is offered while now lies in
// the plan (both ends included). A plan whose end lies before its start offers only the
// first three entries and the separator. One year lists "<month> <year>" directly; several
// years get one sub-menu " <year>" each with the plan's months of that year.
std::vector<MonthMenuEntry> monthStripMenu(CTime start, CTime finish, CTime now, const MonthMenuTexts& texts);

// What a chosen command asks for.
struct MonthMenuChoice {
  enum class Action { None, Today, FirstDay, LastDay, Month };
  Action action = Action::None;
  int year = 0;
  int month = 0;
};
// Month commands count for the years from firstYear to lastYear; anything else is None.
MonthMenuChoice monthMenuChoice(int command, int firstYear, int lastYear);

// What a left click at x does; dropDownX is where the mark was last painted.
struct MonthStripClick {
  bool previousMonth = false;
  bool nextMonth = false;
  bool openMenu = false;
};
MonthStripClick monthStripClick(int clientWidth, int x, float dropDownX);

// x of the drop-down mark for a title of width titleWidth centred in the middle third.
float monthStripDropDownX(int clientWidth, float titleWidth);

// How wide the side titles may be in a narrow strip: the previous month's, written from x = 30,
// ends a few pixels before the title; the next month's, right-aligned to the right arrow at
// width - 30, starts a few pixels after the drop-down mark.
double monthStripPreviousRoom(int clientWidth, float titleWidth);
double monthStripNextRoom(int clientWidth, float titleWidth);

}  // namespace fintrel
