#pragma once
// The "Calculate" button of an amount field: the amount typed in the field (0 when it holds none)
// starts the calculator; what it shows when it closes comes back in the user's number format
// with the options' decimals.

#include <string>
#include <string_view>

class CUtilFuncs;

namespace fintrel {

class DayDialogPort;

// The field's new text.
std::u16string calculateField(DayDialogPort& port, std::u16string_view fieldText, const CUtilFuncs& utilFuncs);

}  // namespace fintrel
