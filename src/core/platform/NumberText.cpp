/*
 * Turns numbers into ASCII text and back with std::to_chars and std::from_chars, which ignore the
 * locale. The strict parsers accept a text only if the conversion uses all of it, while the
 * lenient readers first cut out the leading numeric part and convert just that. Both remove a plus
 * sign beforehand, because from_chars does not accept one. The UTF-16 forms convert the text and
 * use the same code.
 */
#include "core/platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/platform/TextConversion.h"

namespace fintrel {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of the form [+-]?d*(.d*)?([eE][+-]?d+)? holding at least one digit.
size_t numericPrefixLength(std::string_view s, bool allowFraction, bool allowExponent = true) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Counts digits on both sides of the point, so "5." and ".5" are numbers, while "." or a lone
  // sign gives length 0.
  size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (allowFraction && i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (allowFraction && allowExponent && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    // The exponent is scanned with a second index and taken only if a digit follows: "12e+3" gives
    // 5, but "12e+" gives 2, leaving the "e+" outside the number.
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t expStart = j;
    while (j < s.size() && isDigit(s[j])) ++j;
    if (j > expStart) i = j;
  }
  return i;
}

std::string_view stripPlus(std::string_view s) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  return s;
}

// The number at the start of the text, after blanks and without a "+"; empty when there is none.
std::string_view leadingNumberText(std::string_view text, bool allowFraction, bool allowExponent = true) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  text.remove_prefix(i);
  // The result is a view into the caller's text, which must outlive it. "  +12abc" gives "12"; a
  // minus sign is kept.
  return stripPlus(text.substr(0, numericPrefixLength(text, allowFraction, allowExponent)));
}

}  // namespace

std::string integerText(long long value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::u16string integerText16(long long value) { return asciiToUtf16(integerText(value)); }

std::string fixedText(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 17) decimals = 17;
  // Large enough for the biggest double written in full with 17 decimals.
  char buf[400];
  // The largest double has 309 digits before the point, so a sign, the point and 17 decimals make
  // 328 characters.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

std::u16string fixedText16(double value, int decimals) { return asciiToUtf16(fixedText(value, decimals)); }

std::optional<long long> parseInteger(std::string_view text) {
  // The plus is kept when a minus follows, so that "+-5" fails in from_chars instead of being read
  // as -5.
  const std::string_view digits = (text.size() > 1 && text[0] == '+' && text[1] != '-') ? text.substr(1) : text;
  long long v = 0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return v;
}

std::optional<long long> parseInteger(std::u16string_view text) { return parseInteger(utf16ToAscii(text)); }

std::optional<double> parseDouble(std::string_view text) {
  // The form is checked first because from_chars would also accept words such as "inf" and "nan".
  if (text.empty() || numericPrefixLength(text, true) != text.size()) return std::nullopt;
  const std::string_view body = stripPlus(text);
  double v = 0;
  const auto r = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != body.data() + body.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> parseDouble(std::u16string_view text) { return parseDouble(utf16ToAscii(text)); }

long long leadingInteger(std::string_view text) {
  const std::string_view body = leadingNumberText(text, false);
  if (body.empty()) return 0;
  long long v = 0;
  const auto r = std::from_chars(body.data(), body.data() + body.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Too many digits give the nearest limit; the minus sign is still in body and tells which one.
    return body[0] == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
  }
  return r.ec == std::errc() ? v : 0;
}

long long leadingInteger(std::u16string_view text) { return leadingInteger(utf16ToAscii(text)); }

double leadingDouble(std::string_view text) {
  const std::string_view body = leadingNumberText(text, true);
  if (body.empty()) return 0.0;
  double v = 0;
  const auto r = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Saturate like strtod: a negative exponent underflowed to zero, anything else overflowed.
    const bool negative = body[0] == '-';
    const size_t e = body.find_first_of("eE");
    if (e != std::string_view::npos && e + 1 < body.size() && body[e + 1] == '-') return negative ? -0.0 : 0.0;
    // The bound is finite, not infinity: "-1e999" gives minus the largest double.
    return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
  }
  return r.ec == std::errc() ? v : 0.0;
}

double leadingDouble(std::u16string_view text) { return leadingDouble(utf16ToAscii(text)); }

double leadingPlainDecimal(std::u16string_view text) {
  // Held in a named string because body is a view into it.
  const std::string ascii = utf16ToAscii(text);
  // With exponents turned off, "1.5e3" reads as 1.5.
  const std::string_view body = leadingNumberText(ascii, true, false);
  if (body.empty()) return 0.0;
  double v = 0;
  const auto r = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::fixed);
  return r.ec == std::errc() ? v : 0.0;
}

}  // namespace fintrel
