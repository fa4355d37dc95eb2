/*
 * Turns what the repeat page holds into a rule the expansions can work with, then reads the typed
 * texts when asked. fromPage forces the kind, the periods and the ordinal into range but copies
 * the count, day and weekday texts unchecked. count, dayOfMonth and weekdayIndex interpret those
 * texts later, and each falls back to a usable value instead of reporting an error.
 */
#include "core/app/CRepeatRule.h"

#include <algorithm>
#include <cstdlib>

#include "core/dialogs/CPageCNTRepeat.h"
#include "core/platform/NumberText.h"
#include "core/services/CLanguage.h"

namespace {

constexpr int kTextSunday = 24;
constexpr std::size_t kNumberLength = 4;

// Cutting to four characters bounds the number: "12345" is read as 1234.
long long leadingNumber(const std::u16string& text) {
  return fintrel::leadingInteger(std::u16string_view(text).substr(0, kNumberLength));
}

}  // namespace

CRepeatRule CRepeatRule::fromPage(const CPageCNTRepeat& page) {
  // A count of 0 would divide by zero in the expansions.
  auto atLeastOne = [](int value) { return std::max(1, value); };
  CRepeatRule rule;
  rule.kind = page.kind >= kOnce && page.kind <= kMonthlyOnWeekday ? page.kind : kOnce;
  rule.start = page.startDate;
  rule.end = page.endDate;
  rule.endAfter = page.endChoice == CPageCNTRepeat::EndAfter;
  rule.countText = page.countText;
  rule.daysN = atLeastOne(page.everyNDays);
  rule.workdaysOnly = page.workdaysOnly != 0;
  rule.weeksN = atLeastOne(page.everyNWeeks);
  for (size_t day = 0; day < rule.weekdays.size(); ++day) rule.weekdays[day] = page.weekdayFlags[day] != 0;
  rule.dayText = page.dayText;
  rule.monthsByDay = atLeastOne(page.monthsForDay);
  rule.ordinal = std::clamp(page.ordinal, 1, 5);
  rule.weekdayText = page.weekdayText;
  rule.monthsByWeekday = atLeastOne(page.monthsForWeekday);
  return rule;
}

int CRepeatRule::count() const {
  // The once kind wins over End After, so a leftover count text cannot multiply it.
  if (kind == kOnce) return 1;
  if (!endAfter) return -1;
  // The page keeps the count at 1 or more; a text that says otherwise still places one copy.
  return static_cast<int>(std::max(1LL, leadingNumber(countText)));
}

int CRepeatRule::dayOfMonth() const {
  // The sign is dropped, so "-15" gives 15. There is no upper limit here: "45" stays 45, and the
  // caller has to fit it to the month.
  const long long day = std::llabs(leadingNumber(dayText));
  return day == 0 ? 1 : static_cast<int>(day);
}

int CRepeatRule::weekdayIndex(const CLanguage& language) const {
  for (int weekday = 0; weekday < 7; ++weekday) {
    if (language.currentTexts(kTextSunday + weekday) == weekdayText) return weekday;
  }
  return 0;
}
