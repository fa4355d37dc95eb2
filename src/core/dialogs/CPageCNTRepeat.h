#pragma once
// The repeat page of the new-transaction sheet: once, or every N days, every N weeks on chosen
// weekdays, day D of every M-th month or an ordinal weekday of every M-th month, from a start
// date up to an end date or for a number of occurrences. It edits no data; the opener reads its
// fields after OK. The window mirrors the fields, the entries and the enabled groups kept here,
// reads the fields and the combos' positions into the members before every handler, and calls
// storeSelections when it closes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CLanguage;
class CProject;
class CUtilFuncs;

class CPageCNTRepeat {
 public:
  enum Kind { Once = 0, EveryNDays = 1, EveryNWeeks = 2, MonthlyOnDay = 3, MonthlyOnWeekday = 4 };
  enum EndChoice { EndBy = 0, EndAfter = 1 };
  static constexpr std::size_t maxDayText = 3;
  static constexpr std::size_t maxCountText = 4;

  CPageCNTRepeat(CLanguage& language, CUtilFuncs& utilFuncs);

  // --- set by the opener ---
  CProject* project = nullptr;
  int64_t startDate = 0;  // the selected day, 00:00:00
  int64_t endDate = 0;    // the plan's last day

  // --- the fields; the numbers of the combos are 0 until the page closes ---
  int kind = Once;
  int everyNDays = 0;
  int workdaysOnly = 0;
  int everyNWeeks = 0;
  std::array<int, 7> weekdayFlags{1, 1, 1, 1, 1, 1, 1};  // Sunday .. Saturday
  std::u16string dayText;
  int monthsForDay = 0;
  int ordinal = 0;
  std::u16string weekdayText;
  int monthsForWeekday = 0;
  int endChoice = EndBy;
  std::u16string countText = u"15";

  // --- what the window shows: the combos' entries and positions ---
  std::vector<std::u16string> dayEntries;      // 1015: every 1st .. 31st day
  std::vector<std::u16string> weekEntries;     // 1014
  std::vector<std::u16string> monthEntries;    // 1017 and 1018
  std::vector<std::u16string> ordinalEntries;  // 1016
  std::vector<std::u16string> weekdayEntries;  // 1028, Sunday first
  int daysPosition = 0;
  int weeksPosition = 0;
  int monthsForDayPosition = 0;
  int monthsForWeekdayPosition = 0;
  int ordinalPosition = 0;
  // The dates the pickers offer: the plan's first and last day.
  int64_t periodStart = 0;
  int64_t periodEnd = 0;
  // Controls enabled together.
  bool daysEnabled = false;            // combo 1015, radios "Day" and "Workday"
  bool weeksEnabled = false;           // the weekday boxes, label 1087, combo 1014
  bool dayOfMonthEnabled = false;      // labels 1082 and 1090, edit 1000, combo 1017
  bool weekdayOfMonthEnabled = false;  // combos 1028, 1016 and 1018, labels 1083 and 1089
  bool rangeEnabled = false;           // group 1084, labels 1085 and 1086, the start picker, the end radios
  bool endPickerEnabled = false;
  bool countEnabled = false;

  void OnInitDialog();
  void disableAll();
  void enableRange();
  void onOnce();
  void onEveryNDays();
  void onEveryNWeeks();
  void onMonthlyOnDay();
  void onMonthlyOnWeekday();
  void onEndBy();
  void onEndAfter();
  void onDayKillFocus();
  void onCountKillFocus();
  // The combos' positions into the numbers, as the page closes.
  void storeSelections();

 private:
  CLanguage& language_;
};
