/*
 * Turns UTF-16 text into ASCII escapes and back. The encoder walks the text unit by unit and picks
 * one, two or three byte groups by the size of the unit. The decoder reads the first pair after
 * "=" as a lead byte, which fixes how many units the group spans and how far to advance. Both
 * directions share the digit conventions of the helpers, and neither keeps state between calls.
 */
#include "core/services/HexEscapes.h"

#include <cstddef>
#include <cstdint>

namespace fintrel {
namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

void appendGroup(std::u16string& out, unsigned byte) {
  out.push_back(u'=');
  out.push_back(kHexDigits[(byte >> 4) & 0xF]);
  out.push_back(kHexDigits[byte & 0xF]);
}

unsigned digitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return static_cast<unsigned>(c - u'0');
  if (c >= u'A' && c <= u'F') return static_cast<unsigned>(c - u'A' + 10);
  return 0;
}

}  // namespace

unsigned char hexPairValue(char16_t high, char16_t low) {
  return static_cast<unsigned char>(digitValue(high) * 16 + digitValue(low));
}

std::u16string encodeHexEscapes(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    const unsigned u = c;
    // "=" must be escaped although it is ASCII, since the decoder takes a bare one as the start of
    // a group.
    if (u == u'=') {
      appendGroup(out, u);
    } else if (u < 0x80) {
      out.push_back(c);
    } else if (u < 0x800) {
      // For example U+00E9 gives 0xC3 and 0xA9, written "=C3=A9".
      appendGroup(out, 0xC0 + (u >> 6));
      appendGroup(out, 0x80 + (u & 0x3F));
    } else {
      appendGroup(out, 0xE0 + (u >> 12));
      appendGroup(out, 0x80 + ((u >> 6) & 0x3F));
      appendGroup(out, 0x80 + (u & 0x3F));
    }
  }
  return out;
}

std::u16string decodeHexEscapes(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  const std::size_t n = text.size();
  std::size_t i = 0;
  // The pair whose high digit sits at offset `at` after the "=".
  auto pair = [&](std::size_t at) -> std::uint32_t { return hexPairValue(text[i + at], text[i + at + 1]); };
  while (i < n) {
    if (text[i] != u'=') {
      out.push_back(text[i]);
      ++i;
      continue;
    }
    // Both digits must be present: "ab=4" decodes to "ab".
    if (i + 2 >= n) break;
    const std::uint32_t b = pair(1);
    // Units needed after the "=", offsets of the last three pairs, advance; 0 = drop the "=".
    std::size_t needed = 0;
    std::uint32_t value = 0;
    std::size_t advance = 0;
    // 127 is left out and falls to the last branch, so "=7F" decodes to the plain text "7F"; the
    // encoder writes U+007F unescaped.
    if (b <= 126) {
      value = b;
      advance = 3;
    } else if (b >= 0xC0 && b <= 0xDF) {
      needed = 5;
      advance = 6;
    } else if (b >= 0xE0 && b <= 0xEF) {
      needed = 8;
      advance = 9;
    } else if (b >= 0xF0 && b <= 0xF7) {
      needed = 11;
      advance = 12;
    } else if (b >= 0xF8 && b <= 0xFB) {
      needed = 14;
      advance = 15;
    } else if (b >= 0xFC && b <= 0xFD) {
      needed = 17;
      advance = 18;
    } else {
      ++i;  // not a lead byte: the digits that follow stay plain text
      continue;
    }
    if (needed > 0) {
      if (i + needed >= n) break;
      if (needed == 5) {
        // The second pair starts at offset 4, past two digits and the next "=". "=C3=A9" gives 3 *
        // 64 + 41 = 233, U+00E9.
        value = (b - 0xC0) * 64 + (pair(4) - 0x80);
      } else if (needed == 8) {
        value = (b - 0xE0) * 4096 + (pair(4) - 0x80) * 64 + (pair(7) - 0x80);
      } else {
        // Longer forms keep the low 16 bits of the code point from their last three bytes.
        const std::size_t c = needed - 7, d = needed - 4, e = needed - 1;
        value = (pair(c) - 0x80) * 4096 + (pair(d) - 0x80) * 64 + (pair(e) - 0x80);
      }
    }
    // The mask matters for the longer forms: "=F0=9F=98=80" computes 0x1F600 and yields the single
    // unit 0xF600.
    out.push_back(static_cast<char16_t>(value & 0xFFFF));
    i += advance;
  }
  return out;
}

}  // namespace fintrel
