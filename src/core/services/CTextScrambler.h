#pragma once
// The keyed text scrambler: a position-dependent shift of every UTF-16 unit by a key unit.
// Used for the clipboard form of transactions, the proxy credentials in the settings file and
// the texts of legacy archive projects.

#include <string>
#include <string_view>

class CTextScrambler {
 public:
  // Both keep the length. An empty key leaves the text unchanged. A non-empty key too short for
  // the text (positions 0..31 use key unit 0, later positions key unit i mod 32) throws
  // std::invalid_argument; the key is never read past its end.
  static std::u16string scrambleText(std::u16string_view text, std::u16string_view key);
  static std::u16string unscrambleText(std::u16string_view text, std::u16string_view key);
};
