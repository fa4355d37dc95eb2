#include "core/services/CTextScrambler.h"

#include <cstddef>
#include <stdexcept>

namespace {

std::u16string shift(std::u16string_view text, std::u16string_view key, bool forward) {
  if (key.empty()) return std::u16string(text);
  std::u16string out(text.size(), u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t k = i < 32 ? 0 : i % 32;
    // Only a damaged legacy archive carries such a key; its reader treats the error as a bad file.
    if (k >= key.size()) throw std::invalid_argument("scrambler key too short for the text");
    const unsigned delta = static_cast<unsigned>(key[k]) + static_cast<unsigned>(i);
    const unsigned unit = text[i];
    out[i] = static_cast<char16_t>((forward ? unit + delta : unit - delta) & 0xFFFF);
  }
  return out;
}

}  // namespace

std::u16string CTextScrambler::scrambleText(std::u16string_view text, std::u16string_view key) {
  return shift(text, key, true);
}

std::u16string CTextScrambler::unscrambleText(std::u16string_view text, std::u16string_view key) {
  return shift(text, key, false);
}
