#pragma once
// Reading an amount the user typed, in the user's number format: the text is read whole or
// refused, never cut down to the characters that look like a number. Machine-readable numbers
// (SQL, journal records, JSON, imported files) never come here; NumberText reads those.
//
// - A grouping separator counts only between groups of digits as the user's grouping makes them
//   (or groups of three).
// - A single "." or "," that is the grouping character and is followed by other than three digits
//   is the decimal mark (the number pad's key); any "." or "," that is not the grouping character
//   is a decimal mark too. A second decimal mark refuses the text.
// - Where the grouping is a blank, every kind of blank between the groups groups.
// - A sign in front or behind, parentheses around, and a currency symbol on either side are taken
//   as the format records write them; every other letter or character refuses the text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fintrel {

struct TypedAmountFormat {
  std::u16string_view decimalSeparator = u".";
  std::u16string_view groupSeparator = u",";
  // As the number format records hold it: 3 groups of three, 32 three and then twos, 0 none (a
  // typed grouping of threes is still read).
  uint32_t grouping = 3;
  // Symbols that may stand beside the number; a single currency sign character always may.
  std::vector<std::u16string_view> symbols;
};

struct TypedAmount {
  enum class Kind { Empty, Number, Refused };
  Kind kind = Kind::Empty;
  // For a number: the sign, the digits without grouping and "." with the decimals as typed
  // ("-1234.50"); empty otherwise.
  std::u16string number;
  double value = 0.0;

  bool isEmpty() const { return kind == Kind::Empty; }
  bool isNumber() const { return kind == Kind::Number; }
  bool isRefused() const { return kind == Kind::Refused; }
  // Empty or a number: what a field that may stay empty accepts.
  bool emptyOrNumber() const { return kind != Kind::Refused; }
};

// Blanks alone read as empty.
TypedAmount readTypedAmount(std::u16string_view text, const TypedAmountFormat& format);

}  // namespace fintrel
