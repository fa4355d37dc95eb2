/*
 * Reads an amount as a user types or pastes it and yields both a plain number text and its double.
 * Signs, parentheses and currency symbols are first peeled off the ends, then the rest is split
 * into digit runs, grouping separators and decimal marks. A lone separator may be reinterpreted as
 * a decimal mark before the pieces are checked against the one accepted order: grouped integer
 * digits, then an optional mark and fraction. Anything left over or wrongly grouped refuses the
 * whole text, so no amount is ever guessed from a part of it.
 */
#include "core/services/TypedAmount.h"

#include <cmath>

#include "core/platform/NumberText.h"

namespace fintrel {
namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The blanks a grouping of blanks may be typed or pasted with.
bool isBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00A0' || c == u'\u2007' ||
         c == u'\u2009' || c == u'\u202F';
}

// U+2212 is the typographic minus sign, which pasted text may hold instead of the hyphen.
bool isMinus(char16_t c) { return c == u'-' || c == u'\u2212'; }

// The characters of Unicode's currency-symbol category.
bool isCurrencySign(char16_t c) {
  return c == u'$' || (c >= u'\u00A2' && c <= u'\u00A5') || c == u'\u058F' || c == u'\u060B' || c == u'\u07FE' ||
         c == u'\u07FF' || c == u'\u09F2' || c == u'\u09F3' || c == u'\u09FB' || c == u'\u0AF1' || c == u'\u0BF9' ||
         c == u'\u0E3F' || c == u'\u17DB' || (c >= u'\u20A0' && c <= u'\u20C0') || c == u'\uA838' || c == u'\uFDFC' ||
         c == u'\uFE69' || c == u'\uFF04' || c == u'\uFFE0' || c == u'\uFFE1' || c == u'\uFFE5' || c == u'\uFFE6';
}

std::u16string_view trimmed(std::u16string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The length of the longest symbol the text begins (atEnd: ends) with; 0 when none.
size_t symbolLength(std::u16string_view text, const TypedAmountFormat& format, bool atEnd) {
  size_t longest = 0;
  for (std::u16string_view symbol : format.symbols) {
    // The longest match must win: if both "kr" and "kr." are listed, taking the shorter one would
    // leave a "." to be read as a decimal mark.
    if (symbol.empty() || symbol.size() > text.size() || symbol.size() <= longest) continue;
    if ((atEnd ? text.ends_with(symbol) : text.starts_with(symbol))) longest = symbol.size();
  }
  // A single currency sign is accepted even when the format does not list it.
  if (longest == 0 && !text.empty() && isCurrencySign(atEnd ? text.back() : text.front())) longest = 1;
  return longest;
}

// The group sizes from the right, as the format records hold them: each decimal digit one group,
// a last digit other than 0 repeating. Sizes of 0 give none.
std::vector<uint32_t> groupSizes(uint32_t grouping, bool& repeatLast) {
  std::vector<uint32_t> sizes;
  repeatLast = false;
  if (grouping == 0 || grouping > 999999999) return sizes;
  std::vector<uint32_t> digits;
  // Inserting at the front keeps the written order, and the first digit is the group nearest the
  // decimal mark. So 3 gives threes throughout, 32 gives a three and then twos (12,34,567), and 30
  // gives one three with all higher digits together (1234,567).
  for (uint32_t g = grouping; g > 0; g /= 10) digits.insert(digits.begin(), g % 10);
  repeatLast = digits.back() != 0;
  if (!repeatLast) digits.pop_back();
  for (uint32_t size : digits)
    if (size == 0) return {};
  return digits;
}

// Whether the runs of digits between grouping separators (left to right) are groups of these sizes.
bool groupedAs(const std::vector<size_t>& runs, const std::vector<uint32_t>& sizes, bool repeatLast) {
  if (sizes.empty()) return false;
  for (size_t fromRight = 0; fromRight < runs.size(); ++fromRight) {
    const size_t run = runs[runs.size() - 1 - fromRight];
    const bool leftmost = fromRight + 1 == runs.size();
    size_t size = 0;  // 0: the groups have ended, any length
    if (fromRight < sizes.size())
      size = sizes[fromRight];
    else if (repeatLast)
      size = sizes.back();
    // Once the sizes are used up without repeating, one last run of any length may remain, but no
    // further separator.
    if (size == 0) return leftmost;
    // Only the leftmost group may be short: for 3 then repeating 2, the runs 1, 23, 456 pass,
    // while 1, 2, 456 fail.
    if (leftmost ? run > size : run != size) return false;
  }
  return true;
}

enum class Piece { Digits, Group, Mark };

// The digits are a view into the caller's text, and are empty for separators and marks.
struct Token {
  Piece piece;
  std::u16string_view digits;
};

TypedAmount refused() {
  TypedAmount amount;
  amount.kind = TypedAmount::Kind::Refused;
  return amount;
}

}  // namespace

TypedAmount readTypedAmount(std::u16string_view text, const TypedAmountFormat& format) {
  std::u16string_view body = trimmed(text);
  // Blank input returns a default amount, which keeps it distinct from a refusal.
  if (body.empty()) return {};

  // The sign, parentheses and a currency symbol around the digits, in whatever order the format
  // records put them.
  int signs = 0;
  int symbols = 0;
  bool negative = false;
  bool parentheses = false;
  // Each pass removes one item from either end and trims again, so "-$5", "$-5" and "($ 5)" all
  // reduce to "5". The counters let the check below refuse repeated items instead of cancelling
  // them out.
  for (;;) {
    body = trimmed(body);
    if (body.empty()) break;
    if (!parentheses && body.size() >= 2 && body.front() == u'(' && body.back() == u')') {
      parentheses = negative = true;
      // Parentheses count as a sign, so "(-5)" has two and is refused.
      ++signs;
      body = body.substr(1, body.size() - 2);
    } else if (isMinus(body.front()) || body.front() == u'+') {
      negative = negative || body.front() != u'+';
      ++signs;
      body.remove_prefix(1);
    } else if (isMinus(body.back())) {
      negative = true;
      ++signs;
      body.remove_suffix(1);
    } else if (const size_t front = symbolLength(body, format, false); front > 0) {
      ++symbols;
      body.remove_prefix(front);
    } else if (const size_t back = symbolLength(body, format, true); back > 0) {
      ++symbols;
      body.remove_suffix(back);
    } else {
      break;
    }
  }
  // A sign or symbol with no digits, such as "$" alone, ends up empty here and is refused too.
  if (body.empty() || signs > 1 || symbols > 1) return refused();

  const std::u16string_view decimal = format.decimalSeparator;
  // If both separators are the same, the character can only be read as the decimal mark.
  const std::u16string_view group = format.groupSeparator == decimal ? std::u16string_view() : format.groupSeparator;
  // With a blank as the separator, any kind of blank will do, so an ordinary space matches a
  // format that uses a no-break space.
  const bool blankGroups = group.size() == 1 && isBlank(group.front());
  std::vector<Token> tokens;
  for (size_t i = 0; i < body.size();) {
    const std::u16string_view rest = body.substr(i);
    if (isDigit(body[i])) {
      size_t end = i;
      while (end < body.size() && isDigit(body[end])) ++end;
      tokens.push_back({Piece::Digits, body.substr(i, end - i)});
      i = end;
    } else if (blankGroups && isBlank(body[i])) {
      tokens.push_back({Piece::Group, {}});
      ++i;
    } else if (!decimal.empty() && rest.starts_with(decimal)) {
      tokens.push_back({Piece::Mark, {}});
      i += decimal.size();
    } else if (!group.empty() && rest.starts_with(group)) {
      tokens.push_back({Piece::Group, {}});
      // The format's own separators are tried before this point, so "." or "," becomes a decimal
      // mark below only when it has no role in the format.
      i += group.size();
    } else if (body[i] == u'.' || body[i] == u',') {
      tokens.push_back({Piece::Mark, {}});
      ++i;
    } else {
      return refused();
    }
  }

  size_t marks = 0;
  size_t groups = 0;
  size_t lastGroup = 0;
  for (size_t k = 0; k < tokens.size(); ++k) {
    if (tokens[k].piece == Piece::Mark) ++marks;
    if (tokens[k].piece == Piece::Group) {
      ++groups;
      lastGroup = k;
    }
  }
  if (marks > 1) return refused();
  // The number pad's key where "." or "," groups: not followed by a group of three, it is the
  // decimal mark.
  if (marks == 0 && groups == 1 && (group == u"." || group == u",")) {
    const bool threeFollow = lastGroup + 1 < tokens.size() && tokens[lastGroup + 1].digits.size() == 3;
    // Where "," groups, "1,5" is read as 1.5 and ",5" as 0.5, but "1,234" stays 1234.
    if (!threeFollow) tokens[lastGroup].piece = Piece::Mark;
  }

  std::u16string integer;
  std::u16string fraction;
  std::vector<size_t> runs;
  size_t k = 0;
  if (k < tokens.size() && tokens[k].piece == Piece::Digits) {
    runs.push_back(tokens[k].digits.size());
    integer.append(tokens[k++].digits);
  }
  bool grouped = false;
  while (k < tokens.size() && tokens[k].piece == Piece::Group) {
    // A separator must stand between two digit runs, so "1,,234" and a trailing separator after a
    // grouped number are refused.
    if (runs.empty() || k + 1 >= tokens.size() || tokens[k + 1].piece != Piece::Digits) return refused();
    grouped = true;
    runs.push_back(tokens[k + 1].digits.size());
    integer.append(tokens[k + 1].digits);
    k += 2;
  }
  if (k < tokens.size() && tokens[k].piece == Piece::Mark) {
    ++k;
    // Digits may be missing on one side of the mark: "5." reads as 5 and ".5" as 0.5.
    if (k < tokens.size() && tokens[k].piece == Piece::Digits) fraction.append(tokens[k++].digits);
  }
  // Leftover pieces mean a wrong order, such as a grouping separator after the decimal mark.
  if (k != tokens.size() || (integer.empty() && fraction.empty())) return refused();
  if (grouped) {
    bool repeatLast = false;
    const std::vector<uint32_t> ownSizes = groupSizes(format.grouping, repeatLast);
    // Plain groups of three are accepted besides the format's own sizes, so "1,234,567" is read
    // even where the format expects "12,34,567".
    if (!groupedAs(runs, ownSizes, repeatLast) && !groupedAs(runs, {3}, true)) return refused();
  }

  TypedAmount amount;
  // The number text is independent of the format: a minus if negative, no grouping, "." as the
  // mark and at least one integer digit. "(1,234.50)" becomes "-1234.50", with the typed trailing
  // zero kept.
  amount.number = negative ? u"-" : u"";
  amount.number += integer.empty() ? u"0" : integer;
  if (!fraction.empty()) amount.number += u"." + fraction;
  const std::optional<double> value = parseDouble(amount.number);
  // A digit run too long for a finite double is refused rather than passed on as infinity.
  if (!value || !std::isfinite(*value)) return refused();
  amount.kind = TypedAmount::Kind::Number;
  amount.value = *value;
  return amount;
}

}  // namespace fintrel
