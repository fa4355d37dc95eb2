/*
 * Converts text between UTF-16 and two 8-bit code pages, and chooses the page from environment
 * variables. Values below 0x80 pass through unchanged in both directions; the upper 128 bytes go
 * through tables. Decoding indexes a table by byte, while encoding searches a sorted reverse of
 * that same table, derived at compile time, so a change to a table reaches both directions. The
 * tables are constants and the environment is read again on every query, so no state is kept
 * between calls.
 */
#include "core/platform/AnsiCodePage.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace fintrel {
namespace {

// Bytes 0x80..0xFF; the unassigned bytes map to the C1 control of the same value, as Windows does.
constexpr std::array<char16_t, 128> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF};

// The list fills entries 0 to 63 (bytes 0x80 to 0xBF) and the loop the other 64, where the units
// are consecutive: byte 0xE0 is entry 96, so i is 32 and the unit 0x0430.
constexpr std::array<char16_t, 128> makeHigh1251() {
  std::array<char16_t, 128> t = {
      0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
      0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
      0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
      0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
      0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
  for (int i = 0; i < 64; ++i) t[64 + i] = static_cast<char16_t>(0x0410 + i);  // А..я
  return t;
}
constexpr std::array<char16_t, 128> kHigh1251 = makeHigh1251();

const std::array<char16_t, 128>& highTable(AnsiCodePage page) {
  return page == AnsiCodePage::Windows1251 ? kHigh1251 : kHigh1252;
}

// The page's units in order, each with its byte, so that encoding a unit is a binary search.
struct UnitByte {
  // The sort key, which the search in encodeAnsi compares.
  char16_t unit;
  unsigned char byte;
};
using ReverseTable = std::array<UnitByte, 128>;

// Sorting by unit is what makes the binary search valid. Should a table hold a unit twice, the
// lower byte comes first and is the one the search finds.
constexpr ReverseTable makeReverse(const std::array<char16_t, 128>& high) {
  ReverseTable reverse{};
  for (std::size_t i = 0; i < high.size(); ++i) reverse[i] = {high[i], static_cast<unsigned char>(0x80 + i)};
  std::sort(reverse.begin(), reverse.end(), [](const UnitByte& a, const UnitByte& b) {
    return a.unit != b.unit ? a.unit < b.unit : a.byte < b.byte;
  });
  return reverse;
}
constexpr ReverseTable kReverse1252 = makeReverse(kHigh1252);
constexpr ReverseTable kReverse1251 = makeReverse(kHigh1251);

// substr stops at the end of s, so a name shorter than the prefix compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::u16string decodeAnsi(std::string_view bytes, AnsiCodePage page) {
  const auto& high = highTable(page);
  std::u16string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    // Where char is signed, a high byte is negative; without the cast it would pass the test below
    // 0x80 and miss the table.
    const auto b = static_cast<unsigned char>(c);
    out.push_back(b < 0x80 ? static_cast<char16_t>(b) : high[b - 0x80]);
  }
  return out;
}

std::string encodeAnsi(std::u16string_view text, AnsiCodePage page) {
  const ReverseTable& reverse = page == AnsiCodePage::Windows1251 ? kReverse1251 : kReverse1252;
  std::string out;
  out.reserve(text.size());
  for (char16_t u : text) {
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    // The search gives the first entry not below u, which may be a larger unit or the end, hence
    // the equality test. 0x20AC becomes 0x80 in 1252 but 0x88 in 1251.
    const auto found = std::lower_bound(reverse.begin(), reverse.end(), u,
                                        [](const UnitByte& entry, char16_t unit) { return entry.unit < unit; });
    out.push_back(found != reverse.end() && found->unit == u ? static_cast<char>(found->byte) : '?');
  }
  return out;
}

AnsiCodePage ansiCodePageForLocale(std::string_view localeName) {
  for (std::string_view lang : {"ru", "uk", "be", "bg", "sr", "mk"}) {
    // The language must be the whole name or end at a separator: "ru_RU" matches, "run" does not.
    // The size is compared first, so the index stays inside the name. The match is case-sensitive.
    if (startsWith(localeName, lang) &&
        (localeName.size() == lang.size() || localeName[lang.size()] == '_' || localeName[lang.size()] == '.' ||
         localeName[lang.size()] == '@' || localeName[lang.size()] == '-')) {
      return AnsiCodePage::Windows1251;
    }
  }
  return AnsiCodePage::Windows1252;
}

// Any other value of the override is ignored and the locale decides.
AnsiCodePage activeAnsiCodePage() {
  if (const char* forced = std::getenv("FINTREL_ANSI_CODEPAGE")) {
    const std::string_view v(forced);
    if (v == "1251") return AnsiCodePage::Windows1251;
    if (v == "1252") return AnsiCodePage::Windows1252;
  }
  // The user's locale as the C library would resolve it for character handling.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is not empty settles it, even with an unlisted language: LC_ALL=C
    // gives 1252 although LANG may be ru_RU.
    if (value && *value) return ansiCodePageForLocale(value);
  }
  return AnsiCodePage::Windows1252;
}

}  // namespace fintrel
