#pragma once
// The "=XX" escape: any UTF-16 text as pure ASCII, each UTF-16 unit above 127 (and "=" itself)
// written as the bytes of its UTF-8 form, one "=" and two upper-case hex digits per byte.
// Surrogate units are escaped one by one (CESU-8), so every unit survives a round trip.

#include <string>
#include <string_view>

namespace fintrel {

std::u16string encodeHexEscapes(std::u16string_view text);

// Lenient inverse: malformed groups never fail, an escape cut off at the end ends the text.
std::u16string decodeHexEscapes(std::u16string_view text);

// high*16 + low; only "0".."9" and "A".."F" count, anything else (lower case included) is 0.
unsigned char hexPairValue(char16_t high, char16_t low);

}  // namespace fintrel
