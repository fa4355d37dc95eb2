/*
 * Keeps the state of a repeat form: the kind of repetition, the enabled groups and the combo
 * positions. OnInitDialog reads startDate and, if set, project, so both are to be given before it.
 * The handler of each repeating kind disables everything, then enables its own group and the
 * range. storeSelections finally turns the positions into numbers.
 */
#include "core/dialogs/CPageCNTRepeat.h"

#include "core/model/CProject.h"
#include "core/platform/NumberText.h"
#include "core/services/CLanguage.h"
#include "core/services/CTime.h"

namespace {

constexpr int kTextSunday = 24;
constexpr int kTextEvery = 140;      // "Every" .. "Every 12th"
constexpr int kTextEvery13th = 313;  // "Every 13th" .. "Every 31th"
constexpr int kTextEveryWeek = 195;  // "Every" .. "Every 12th" (weeks)
constexpr int kTextFirst = 152;      // "First" .. "Last"
constexpr int kMonthChoices = 12;
constexpr int kDayChoices = 31;
constexpr int kOrdinalChoices = 5;

// Relies on consecutive text numbers: first 24 with count 7 reads 24 to 30.
std::vector<std::u16string> texts(const CLanguage& language, int first, int count) {
  std::vector<std::u16string> entries;
  for (int i = 0; i < count; ++i) entries.push_back(language.currentTexts(first + i));
  return entries;
}

// An empty text, "0" or a text that is no number counts as below 1.
void atLeastOne(std::u16string& text) {
  // Only a value below 1 is replaced, so "-3" becomes "1" while "7" stays as typed; no upper limit
  // is applied.
  if (fintrel::leadingInteger(text) < 1) text = u"1";
}

}  // namespace

CPageCNTRepeat::CPageCNTRepeat(CLanguage& language, CUtilFuncs&) : language_(language) {
  weekdayText = language_.currentTexts(kTextSunday);
}

void CPageCNTRepeat::OnInitDialog() {
  // The start date proposes the day of the month: a start on the 17th gives "17".
  dayText = fintrel::integerText16(CTime(startDate).getDay());
  // The 31 day texts lie in two ranges, 140 to 151 and 313 to 331, since 152 already begins the
  // ordinals. They are joined in order, so that a position still equals the number less one.
  dayEntries = texts(language_, kTextEvery, kMonthChoices);
  for (std::u16string& text : texts(language_, kTextEvery13th, kDayChoices - kMonthChoices))
    dayEntries.push_back(std::move(text));
  weekEntries = texts(language_, kTextEveryWeek, kMonthChoices);
  monthEntries = texts(language_, kTextEvery, kMonthChoices);
  ordinalEntries = texts(language_, kTextFirst, kOrdinalChoices);
  weekdayEntries = texts(language_, kTextSunday, 7);
  daysPosition = weeksPosition = monthsForDayPosition = monthsForWeekdayPosition = ordinalPosition = 0;
  weekdayText = weekdayEntries.front();
  if (project != nullptr) {
    periodStart = project->startDate.getTime();
    periodEnd = project->finishDate.getTime();
  }
  disableAll();
}

void CPageCNTRepeat::disableAll() {
  daysEnabled = weeksEnabled = dayOfMonthEnabled = weekdayOfMonthEnabled = false;
  rangeEnabled = endPickerEnabled = countEnabled = false;
}

// Follows endChoice as it was left, so changing the kind keeps the chosen way of ending. It has to
// run after disableAll, which clears the same flags.
void CPageCNTRepeat::enableRange() {
  rangeEnabled = true;
  endPickerEnabled = endChoice == EndBy;
  countEnabled = endChoice == EndAfter;
}

void CPageCNTRepeat::onOnce() {
  kind = Once;
  disableAll();
}

void CPageCNTRepeat::onEveryNDays() {
  kind = EveryNDays;
  disableAll();
  daysEnabled = true;
  enableRange();
}

void CPageCNTRepeat::onEveryNWeeks() {
  kind = EveryNWeeks;
  disableAll();
  weeksEnabled = true;
  enableRange();
}

void CPageCNTRepeat::onMonthlyOnDay() {
  kind = MonthlyOnDay;
  disableAll();
  dayOfMonthEnabled = true;
  enableRange();
}

void CPageCNTRepeat::onMonthlyOnWeekday() {
  kind = MonthlyOnWeekday;
  disableAll();
  weekdayOfMonthEnabled = true;
  enableRange();
}

void CPageCNTRepeat::onEndBy() {
  endChoice = EndBy;
  endPickerEnabled = true;
  countEnabled = false;
}

void CPageCNTRepeat::onEndAfter() {
  endChoice = EndAfter;
  endPickerEnabled = false;
  countEnabled = true;
}

void CPageCNTRepeat::onDayKillFocus() { atLeastOne(dayText); }

void CPageCNTRepeat::onCountKillFocus() { atLeastOne(countText); }

// Positions count from 0, the results from 1: daysPosition 13 shows "Every 14th" and gives 14, and
// ordinalPosition 4, "Last", gives 5. The positions stay unchanged, so a repeated call gives the
// same numbers.
void CPageCNTRepeat::storeSelections() {
  everyNWeeks = weeksPosition + 1;
  everyNDays = daysPosition + 1;
  monthsForDay = monthsForDayPosition + 1;
  monthsForWeekday = monthsForWeekdayPosition + 1;
  ordinal = ordinalPosition + 1;
}
