#pragma once
// Locale number and currency formatting driven only by a format record, never by the process
// locale. The value is a plain number text as "%.6f" writes it ("-1234.500000"): an optional
// "-", digits, an optional "." and digits. It is rounded half away from zero on its decimal
// digits, so 2.675 written as "2.675000" shows as 2.68 with two decimals.

#include <optional>
#include <string>
#include <string_view>

#include "core/platform/FormatRecords.h"

namespace fintrel {

// Nullopt when the value text is malformed or the record is invalid (null separators, more than
// 9 decimals, an unknown order, a grouping digit out of range).
std::optional<std::u16string> formatNumberWithRecord(std::u16string_view value, const NUMBERFMTW& format);
std::optional<std::u16string> formatCurrencyWithRecord(std::u16string_view value, const CURRENCYFMTW& format);

}  // namespace fintrel
