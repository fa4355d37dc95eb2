// Outside text (settings values, clipboard texts) through the "=XX" decoder and the scrambler.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/services/CTextScrambler.h"
#include "core/services/HexEscapes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  const std::u16string decoded = fintrel::decodeHexEscapes(text);
  if (decoded.size() > text.size()) std::abort();
  // Whatever the decoder yields, the encoder's form of it decodes back to it.
  if (decoded.find(u'\0') == std::u16string::npos &&
      fintrel::decodeHexEscapes(fintrel::encodeHexEscapes(decoded)) != decoded) {
    std::abort();
  }
  const std::u16string key = text.substr(0, text.size() % 40);
  try {
    if (CTextScrambler::unscrambleText(CTextScrambler::scrambleText(text, key), key) != text) std::abort();
  } catch (const std::invalid_argument&) {
    // A key too short for the text is refused.
  }
  return 0;
}
