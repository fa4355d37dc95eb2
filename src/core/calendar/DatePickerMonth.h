#pragma once
// The month a date field's calendar shows: six weeks of days from the week's first day on, and
// the moves of its keys (a day, a week, a month, a year), which never leave the field's range.
// Dates are plain year, month and day: no time of day, so no daylight-saving shift.

#include <array>

#include "core/services/CDateParts.h"

namespace fintrel {

int daysInMonth(int year, int month);
// 1 Sunday .. 7 Saturday, as the program's months count weekdays.
int weekdayOf(const CDateParts& day);
CDateParts addDays(const CDateParts& day, int count);
// The same day of the month count months later (earlier when negative), at most the month's last.
CDateParts addMonths(const CDateParts& day, int count);
// The day itself, or the nearer end of [first, last].
CDateParts clampDay(const CDateParts& day, const CDateParts& first, const CDateParts& last);

// The 42 days of six weeks whose first week holds the 1st of the month, each week starting on
// startDayOfWeek (1 Sunday .. 7 Saturday; other values count as Sunday).
std::array<CDateParts, 42> pickerDays(int year, int month, int startDayOfWeek);

enum class PickerMove { PreviousDay, NextDay, PreviousWeek, NextWeek, PreviousMonth, NextMonth, PreviousYear, NextYear,
                        FirstOfMonth, LastOfMonth };

// Where the highlighted day goes on a move, kept inside [first, last].
CDateParts movePickerDay(const CDateParts& day, PickerMove move, const CDateParts& first, const CDateParts& last);

}  // namespace fintrel
