#pragma once
// Which days of the plan a report covers.

#include "core/services/CTime.h"

class CDay;
class CMonth;

namespace fintrel {

// The day's noon lies in [first, last]; a day with an impossible date is never inside.
bool dayInPeriod(const CMonth& month, const CDay& day, CTime first, CTime last);

}  // namespace fintrel
