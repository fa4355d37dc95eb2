#pragma once
// Conversions between UTF-8 bytes and the program's UTF-16 text. They never throw on bad input.

#include <string>
#include <string_view>

namespace fintrel {

// Invalid or truncated sequences, overlong forms and encoded surrogates become U+FFFD,
// one for each maximal invalid subpart, as the Unicode standard recommends.
std::u16string utf8ToUtf16(std::string_view utf8);

// Surrogate pairs become four-byte sequences; a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

// Widens ASCII text unit by unit (bytes above 0x7F become U+FFFD).
std::u16string asciiToUtf16(std::string_view ascii);

// Narrows text that is known to be ASCII; any other unit becomes '?'.
std::string utf16ToAscii(std::u16string_view text);

// Bytes taken two at a time as little-endian UTF-16 units, a byte-order mark included; an odd
// last byte is a unit of its own.
std::u16string utf16FromLittleEndian(std::string_view bytes);

// The first count UTF-16 units, one fewer where the cut would end inside a surrogate pair.
std::u16string_view leadingUnits(std::u16string_view text, std::size_t count);

}  // namespace fintrel
