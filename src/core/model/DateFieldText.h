#pragma once
// What a date field shows and takes: a day in the program's short date picture (the one of the
// interface language, day and month with two digits), and a typed text read back in that
// picture's order and checked against the field's first and last day.

#include <string>
#include <string_view>

#include "core/services/CDateParts.h"

class CUtilFuncs;

namespace fintrel {

struct DateFieldReading {
  enum Verdict { Day, NotADate, OutOfRange };
  Verdict verdict = NotADate;
  CDateParts day;  // the day read; also set when it lies outside the range
};

// Empty for a day the program's time values cannot hold.
std::u16string dateFieldText(const CUtilFuncs& util, const CDateParts& day);

// A text without a year takes the current one, as the program reads dates everywhere.
DateFieldReading readDateField(const CUtilFuncs& util, std::u16string_view text, const CDateParts& first,
                               const CDateParts& last);

}  // namespace fintrel
