/*
 * Fills a format in one left-to-right scan, taking the arguments in order. Plain characters are
 * copied, and each understood placeholder is parsed into a Spec that steers how its argument is
 * written and padded. The output is never scanned again, so a "%" inside an argument stays
 * literal. Parsing works on a position of its own, and the scan moves past the placeholder only
 * once its conversion letter is recognized.
 */
#include "core/services/TextFormat.h"

#include <charconv>

namespace fintrel {

namespace {

struct Spec {
  bool leftAlign = false;
  bool zeroPad = false;
  std::size_t width = 0;
  bool hasPrecision = false;
  std::size_t precision = 0;
};

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads a run of digits; absurd widths are capped so that a hostile format cannot ask for gigabytes.
std::size_t readNumber(std::u16string_view format, std::size_t& pos) {
  constexpr std::size_t cap = 1024;
  std::size_t value = 0;
  while (pos < format.size() && isDigit(format[pos])) {
    value = value * 10 + static_cast<std::size_t>(format[pos] - u'0');
    // Capping after every digit also keeps the value from overflowing, while the remaining digits
    // are still consumed: "99999" gives 1024.
    if (value > cap) value = cap;
    ++pos;
  }
  return value;
}

std::u16string digitsOf(std::uint64_t magnitude) {
  // The largest 64-bit magnitude has 20 digits, so the conversion cannot run out of room and its
  // error code needs no check.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  return std::u16string(buffer, result.ptr);
}

void pad(std::u16string& out, std::u16string_view body, const Spec& spec, bool zeroAllowed) {
  if (body.size() >= spec.width) {
    out.append(body);
    return;
  }
  const std::size_t fill = spec.width - body.size();
  // Left alignment wins over the zero flag, since zeros on the right would change the number: 42
  // under "%-05d" becomes "42" and three spaces.
  if (spec.leftAlign) {
    out.append(body);
    out.append(fill, u' ');
  } else if (spec.zeroPad && zeroAllowed) {
    // Zeros go after the sign.
    std::size_t sign = (!body.empty() && body[0] == u'-') ? 1 : 0;
    // With "%05d", -42 becomes "-0042".
    out.append(body.substr(0, sign));
    out.append(fill, u'0');
    out.append(body.substr(sign));
  } else {
    out.append(fill, u' ');
    out.append(body);
  }
}

void appendInteger(std::u16string& out, const FormatArgument& argument, const Spec& spec) {
  std::u16string digits = digitsOf(argument.magnitude());
  if (spec.hasPrecision) {
    // As in printf, zero with an explicit precision of 0 has no digits at all; width padding still
    // applies.
    if (spec.precision == 0 && argument.magnitude() == 0) digits.clear();
    if (digits.size() < spec.precision) digits.insert(0, spec.precision - digits.size(), u'0');
  }
  // The sign is added after the precision zeros because precision counts digits only: -7 under
  // "%.3d" gives "-007".
  if (argument.negative()) digits.insert(0, 1, u'-');
  // As printf: a precision turns the zero flag off.
  pad(out, digits, spec, !spec.hasPrecision);
}

void appendText(std::u16string& out, std::u16string_view text, const Spec& spec, bool applyPrecision) {
  if (applyPrecision && spec.hasPrecision && text.size() > spec.precision) text = text.substr(0, spec.precision);
  pad(out, text, spec, false);
}

}  // namespace

std::u16string formatTextWith(std::u16string_view format, std::span<const FormatArgument> arguments) {
  std::u16string out;
  out.reserve(format.size());
  std::size_t next = 0;
  std::size_t pos = 0;
  while (pos < format.size()) {
    const char16_t c = format[pos];
    if (c != u'%') {
      out.push_back(c);
      ++pos;
      continue;
    }
    if (pos + 1 < format.size() && format[pos + 1] == u'%') {
      out.push_back(u'%');
      pos += 2;
      continue;
    }
    // Parse a conversion; when it is not one we understand, the "%" is kept as plain text.
    std::size_t p = pos + 1;
    Spec spec;
    while (p < format.size() && (format[p] == u'-' || format[p] == u'0')) {
      if (format[p] == u'-') spec.leftAlign = true;
      else spec.zeroPad = true;
      ++p;
    }
    // The flag loop has already taken any leading zeros, so "%05d" is the zero flag with width 5.
    spec.width = readNumber(format, p);
    if (p < format.size() && format[p] == u'.') {
      ++p;
      spec.hasPrecision = true;
      spec.precision = readNumber(format, p);
    }
    if (format.substr(p, 3) == u"I64") {
      p += 3;
    } else {
      while (p < format.size() && (format[p] == u'h' || format[p] == u'l')) ++p;
    }
    const char16_t conversion = p < format.size() ? format[p] : u'\0';
    const bool isText = conversion == u's' || conversion == u'S';
    const bool isNumber = conversion == u'd' || conversion == u'i' || conversion == u'u';
    if (!isText && !isNumber) {
      // Only the "%" is emitted, and the scan resumes right behind it, so the characters parsed in
      // vain are copied as plain text and no argument is used up.
      out.push_back(u'%');
      ++pos;
      continue;
    }
    pos = p + 1;
    if (next >= arguments.size()) continue;  // missing argument: the placeholder becomes empty
    const FormatArgument& argument = arguments[next++];
    if (argument.isInteger()) {
      appendInteger(out, argument, spec);
    } else {
      // Precision shortens a text only under s: "abc" gives "ab" for "%.2s" but stays whole for
      // "%.2d".
      appendText(out, argument.text(), spec, isText);
    }
  }
  return out;
}

}  // namespace fintrel
