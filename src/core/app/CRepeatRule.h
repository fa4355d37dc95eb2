#pragma once
// The repeat rule of a new transaction, as the sheet's repeat page hands it over: which kind of
// series, where it starts and ends, and the numbers of its kind. The texts are those the user
// typed; the new-transaction command reads its numbers through the helpers below.

#include <array>
#include <cstdint>
#include <string>

class CLanguage;
class CPageCNTRepeat;

class CRepeatRule {
 public:
  enum Kind : int {
    kOnce = 0,
    kEveryNDays = 1,
    kEveryNWeeks = 2,
    kMonthlyOnDay = 3,
    kMonthlyOnWeekday = 4,
  };

  int kind = kOnce;
  int64_t start = 0;  // local seconds; only the date counts
  int64_t end = 0;    // the End By date
  bool endAfter = false;  // "End After" chosen instead of "End By"
  std::u16string countText = u"1";
  int daysN = 1;  // 1..31
  bool workdaysOnly = false;
  int weeksN = 1;  // 1..12
  std::array<bool, 7> weekdays{};  // Sunday .. Saturday
  std::u16string dayText = u"1";
  int monthsByDay = 1;  // 1..12
  int ordinal = 1;      // 1 First .. 5 Last
  std::u16string weekdayText;
  int monthsByWeekday = 1;  // 1..12

  // The rule the sheet's repeat page holds after it closed; a page never opened gives the once
  // kind. Every period count is at least 1 and the ordinal lies in 1..5.
  static CRepeatRule fromPage(const CPageCNTRepeat& page);

  // How many copies to place: 1 for the once kind; with End After the number in the first four
  // characters of the count text, at least 1; otherwise -1 (up to the End By date).
  int count() const;
  // The day of the month: the absolute number in the first four characters of the day text;
  // 0 counts as 1.
  int dayOfMonth() const;
  // The weekday text's index among the language's day names (texts 24 to 30), 0 Sunday; a text
  // that matches none gives 0.
  int weekdayIndex(const CLanguage& language) const;
};
