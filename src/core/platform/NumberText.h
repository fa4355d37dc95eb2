#pragma once
// Machine-readable numbers (SQL, journal records, JSON, file names). None of these functions looks
// at the process locale: "." is always the decimal separator and there is never any grouping.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fintrel {

// As "%d"/"%lld" would write it in the C locale.
std::string integerText(long long value);
std::u16string integerText16(long long value);

// As "%.*f" would write it in the C locale ("%.6f" is fixedText(v, 6)); decimals are clamped to 0..17.
std::string fixedText(double value, int decimals);
std::u16string fixedText16(double value, int decimals);

// The whole text must be the number (an optional sign, no blanks); nullopt otherwise or on overflow.
std::optional<long long> parseInteger(std::string_view text);
std::optional<long long> parseInteger(std::u16string_view text);
// Decimal notation with optional exponent; infinities and NaN are refused.
std::optional<double> parseDouble(std::string_view text);
std::optional<double> parseDouble(std::u16string_view text);

// Lenient readers in the manner of atoi/atof: leading blanks are skipped, the longest numeric
// prefix is read, anything after it is ignored and no number gives 0. Integers saturate.
long long leadingInteger(std::string_view text);
long long leadingInteger(std::u16string_view text);
double leadingDouble(std::string_view text);
double leadingDouble(std::u16string_view text);
// The same for the plain decimal form only (blanks, a sign, digits, one "."): no exponent, no
// infinity or NaN, no hexadecimal form. A value too large for a double reads as 0.
double leadingPlainDecimal(std::u16string_view text);

}  // namespace fintrel
