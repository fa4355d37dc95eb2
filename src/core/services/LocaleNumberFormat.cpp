/*
 * Turns a plain number text into a grouped, signed number or currency text, using just the fields
 * of the record it is given. Both public functions hand the value to magnitudeText, which decodes
 * the grouping, rounds the digits as text and joins the parts without a sign. They then place the
 * sign, brackets and symbol by the record's order fields. Invalid input travels up as nullopt from
 * whichever step meets it. No state is kept between calls.
 */
#include "core/services/LocaleNumberFormat.h"

#include <cstdint>
#include <vector>

namespace fintrel {
namespace {

// Bounds the zero padding in roundedDigits; magnitudeText refuses a larger count before any digits
// are built.
constexpr uint32_t kMaxDigits = 9;

struct Digits {
  bool negative = false;
  std::u16string integer;   // at least one digit, no leading zeros beyond one
  std::u16string fraction;  // exactly the requested count
};

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads "[-]d*[.d*]" with at least one digit and rounds it to `decimals` places.
std::optional<Digits> roundedDigits(std::u16string_view value, uint32_t decimals) {
  // Works on characters and never on a double, so no binary rounding error enters. "2.675000" with
  // 2 decimals keeps "67", sees the dropped 5, and turns "267" into "268", which splits into "2"
  // and "68".
  Digits out;
  size_t i = 0;
  if (i < value.size() && value[i] == u'-') {
    out.negative = true;
    ++i;
  }
  std::u16string integer, fraction;
  while (i < value.size() && isDigit(value[i])) integer += value[i++];
  if (i < value.size() && value[i] == u'.') {
    ++i;
    while (i < value.size() && isDigit(value[i])) fraction += value[i++];
  }
  // Leftover characters such as a "+", a space, an exponent or a second point end up here, as does
  // a lone "-" or ".". Both ".5" and "5." pass, because one side with digits is enough.
  if (i != value.size() || (integer.empty() && fraction.empty())) return std::nullopt;
  if (integer.empty()) integer.push_back(u'0');

  // The first dropped digit alone decides, and it must be read before the resize below cuts it
  // off.
  bool roundUp = fraction.size() > decimals && fraction[decimals] >= u'5';
  if (fraction.size() > decimals) fraction.resize(decimals);
  // Relies on the cut above: with more digits than decimals, the unsigned subtraction would wrap.
  fraction.append(decimals - fraction.size(), u'0');

  // Joining both parts lets a carry run from the decimals into the integer without special
  // handling.
  std::u16string all = integer + fraction;
  if (roundUp) {
    size_t k = all.size();
    while (k > 0) {
      --k;
      if (all[k] == u'9') {
        all[k] = u'0';
      } else {
        ++all[k];
        roundUp = false;
        break;
      }
    }
    // Still set only when every digit was a 9. "9.995" with 2 decimals goes from "999" to "000"
    // and then "1000", giving "10" and "00".
    if (roundUp) all.insert(all.begin(), u'1');
  }
  // Splits from the right, since the carry may have made the integer part one digit longer.
  out.integer = all.substr(0, all.size() - decimals);
  out.fraction = all.substr(all.size() - decimals);
  const size_t firstNonZero = out.integer.find_first_not_of(u'0');
  out.integer = firstNonZero == std::u16string::npos ? u"0" : out.integer.substr(firstNonZero);
  // A value that rounds to zero shows no sign.
  if (out.integer == u"0" && out.fraction.find_first_not_of(u'0') == std::u16string::npos) out.negative = false;
  return out;
}

// The group sizes from the right: each decimal digit of `grouping` names one group, most
// significant first; a last digit other than 0 repeats, a final 0 stops the grouping.
std::optional<std::vector<uint32_t>> groupSizes(uint32_t grouping, bool& repeatLast) {
  std::vector<uint32_t> sizes;
  // Zero means no grouping: the empty list makes groupedInteger return the digits unchanged.
  if (grouping == 0) {
    repeatLast = false;
    return sizes;
  }
  if (grouping > 999999999) return std::nullopt;
  std::u16string text;
  // Inserting at the front restores the written order, so sizes[0] is the group next to the
  // decimal separator. 32 gives {3, 2} with the 2 repeating, and 1234567 becomes 12,34,567; 30
  // gives {3} without repeat, and the result is 1234,567.
  for (uint32_t g = grouping; g > 0; g /= 10) text.insert(text.begin(), static_cast<char16_t>(u'0' + g % 10));
  for (char16_t c : text) sizes.push_back(static_cast<uint32_t>(c - u'0'));
  repeatLast = sizes.back() != 0;
  // The leading digit is never 0, so at least one size is left after this.
  if (!repeatLast) sizes.pop_back();
  // A zero inside the list, as in 300 or 302, is refused; groupedInteger would never advance on a
  // group of size 0.
  for (uint32_t s : sizes)
    if (s == 0) return std::nullopt;
  return sizes;
}

// Cuts groups off the right end until no digits are left. It needs sizes without zeros, which
// groupSizes ensures.
std::u16string groupedInteger(const std::u16string& integer, const std::vector<uint32_t>& sizes, bool repeatLast,
                              std::u16string_view separator) {
  if (sizes.empty()) return integer;
  std::vector<std::u16string> groups;
  size_t end = integer.size();
  size_t index = 0;
  while (end > 0) {
    size_t size;
    if (index < sizes.size()) {
      size = sizes[index++];
    } else if (repeatLast) {
      size = sizes.back();
    } else {
      // The sizes are used up and do not repeat, so all remaining digits form one group.
      size = end;
    }
    // The leftmost group may be shorter than its size: 1234567 in threes leaves just "1".
    if (size > end) size = end;
    groups.insert(groups.begin(), integer.substr(end - size, size));
    end -= size;
  }
  std::u16string out;
  for (size_t g = 0; g < groups.size(); ++g) {
    if (g > 0) out += separator;
    out += groups[g];
  }
  return out;
}

// The number without sign: grouped integer part, decimal separator and decimals.
std::optional<std::pair<bool, std::u16string>> magnitudeText(std::u16string_view value, uint32_t numDigits,
                                                             uint32_t leadingZero, uint32_t grouping,
                                                             const char16_t* decimalSep,
                                                             const char16_t* thousandSep) {
  if (numDigits > kMaxDigits || leadingZero > 1 || decimalSep == nullptr || thousandSep == nullptr)
    return std::nullopt;
  bool repeatLast = false;
  const auto sizes = groupSizes(grouping, repeatLast);
  if (!sizes) return std::nullopt;
  const auto digits = roundedDigits(value, numDigits);
  if (!digits) return std::nullopt;

  std::u16string text;
  // With LeadingZero 0, a zero integer part is dropped, so 0.50 shows as ".50". Without decimals
  // the zero stays, because the text would otherwise be empty.
  if (!(digits->integer == u"0" && leadingZero == 0 && numDigits > 0))
    text = groupedInteger(digits->integer, *sizes, repeatLast, thousandSep);
  if (numDigits > 0) {
    text += decimalSep;
    text += digits->fraction;
  }
  return std::make_pair(digits->negative, std::move(text));
}

}  // namespace

std::optional<std::u16string> formatNumberWithRecord(std::u16string_view value, const NUMBERFMTW& format) {
  const auto number = magnitudeText(value, format.NumDigits, format.LeadingZero, format.Grouping,
                                    format.lpDecimalSep, format.lpThousandSep);
  if (!number) return std::nullopt;
  const auto& [negative, n] = *number;
  if (!negative) {
    // The order is checked for positive values too, so a bad record fails whatever the sign of the
    // value.
    if (format.NegativeOrder > 4) return std::nullopt;
    return n;
  }
  switch (format.NegativeOrder) {
    case 0: return u"(" + n + u")";
    case 1: return u"-" + n;
    case 2: return u"- " + n;
    case 3: return n + u"-";
    case 4: return n + u" -";
    default: return std::nullopt;
  }
}

std::optional<std::u16string> formatCurrencyWithRecord(std::u16string_view value, const CURRENCYFMTW& format) {
  // All order fields are checked before the sign is known; this is what lets the default branches
  // below stand for positive order 3 and negative order 15.
  if (format.lpCurrencySymbol == nullptr || format.NegativeOrder > 15 || format.PositiveOrder > 3)
    return std::nullopt;
  const auto number = magnitudeText(value, format.NumDigits, format.LeadingZero, format.Grouping,
                                    format.lpDecimalSep, format.lpThousandSep);
  if (!number) return std::nullopt;
  const auto& [negative, n] = *number;
  const std::u16string s = format.lpCurrencySymbol;
  if (!negative) {
    switch (format.PositiveOrder) {
      case 0: return s + n;
      case 1: return n + s;
      case 2: return s + u" " + n;
      default: return n + u" " + s;
    }
  }
  // For 1.10 with the symbol "$", order 0 gives "($1.10)", 5 gives "-1.10$", 8 gives "-1.10 $" and
  // 12 gives "$ -1.10".
  switch (format.NegativeOrder) {
    case 0: return u"(" + s + n + u")";
    case 1: return u"-" + s + n;
    case 2: return s + u"-" + n;
    case 3: return s + n + u"-";
    case 4: return u"(" + n + s + u")";
    case 5: return u"-" + n + s;
    case 6: return n + u"-" + s;
    case 7: return n + s + u"-";
    case 8: return u"-" + n + u" " + s;
    case 9: return u"-" + s + u" " + n;
    case 10: return n + u" " + s + u"-";
    case 11: return s + u" " + n + u"-";
    case 12: return s + u" -" + n;
    case 13: return n + u"- " + s;
    case 14: return u"(" + s + u" " + n + u")";
    default: return u"(" + n + u" " + s + u")";
  }
}

}  // namespace fintrel
