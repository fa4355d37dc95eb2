/*
 * Maps single bytes of RTF text to UTF-16 units through tables of 256 entries, and charsets to the
 * page that selects a table. Each table is built once, at the first decoding.
 */
#include "core/reports/RtfCodePages.h"

#include <array>
#include <string>

#include "core/platform/AnsiCodePage.h"

namespace fintrel {

namespace {

// Decodes all 256 byte values in one call. The copy relies on one unit coming back for each byte,
// so that the index in the result is the byte.
std::array<char16_t, 256> pageTable(AnsiCodePage page) {
  std::string bytes(256, '\0');
  for (int i = 0; i < 256; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(i);
  const std::u16string decoded = decodeAnsi(bytes, page);
  std::array<char16_t, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = decoded[i];
  return table;
}

// Hebrew: Western punctuation, the sheqel sign, the points and the letters.
std::array<char16_t, 256> hebrewTable() {
  std::array<char16_t, 256> table = pageTable(AnsiCodePage::Windows1252);
  // These bytes have no character in the Hebrew page, so they map to the code of the same number
  // instead of keeping the Western one.
  for (int b : {0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F}) table[static_cast<std::size_t>(b)] = static_cast<char16_t>(b);
  table[0xA4] = u'\u20AA';
  table[0xAA] = u'\u00D7';
  table[0xBA] = u'\u00F7';
  for (int b = 0xC0; b <= 0xD3; ++b) table[static_cast<std::size_t>(b)] = static_cast<char16_t>(0x05B0 + (b - 0xC0));
  for (int b = 0xD4; b <= 0xD8; ++b) table[static_cast<std::size_t>(b)] = static_cast<char16_t>(0x05F0 + (b - 0xD4));
  for (int b = 0xD9; b <= 0xDF; ++b) table[static_cast<std::size_t>(b)] = static_cast<char16_t>(b);
  // The letters follow one another in both sets: 0xE0 gives U+05D0 and 0xFA gives U+05EA.
  for (int b = 0xE0; b <= 0xFA; ++b) table[static_cast<std::size_t>(b)] = static_cast<char16_t>(0x05D0 + (b - 0xE0));
  table[0xFB] = 0xFB;
  table[0xFC] = 0xFC;
  table[0xFD] = u'\u200E';
  table[0xFE] = u'\u200F';
  table[0xFF] = 0xFF;
  return table;
}

}  // namespace

char16_t decodeRtfByte(unsigned char byte, int codePage) {
  static const std::array<char16_t, 256> western = pageTable(AnsiCodePage::Windows1252);
  static const std::array<char16_t, 256> cyrillic = pageTable(AnsiCodePage::Windows1251);
  static const std::array<char16_t, 256> hebrew = hebrewTable();
  // The lower half is ASCII in all three pages and needs no table.
  if (byte < 0x80) return byte;
  if (codePage == 1251) return cyrillic[byte];
  if (codePage == 1255) return hebrew[byte];
  return western[byte];
}

int codePageOfCharset(int charset, int documentPage) {
  switch (charset) {
    case 0: return 1252;
    case 204: return 1251;
    case 177: return 1255;
    default: return documentPage;
  }
}

}  // namespace fintrel
