/*
 * Checks the conversions between UTF-8, UTF-16 and ASCII, mostly on input that is malformed or cut
 * short. Two parameterized suites run tables of cases, one for each direction, and plain tests
 * cover the round trip, the ASCII helpers and cutting a text to a length. Bad input does not fail:
 * it turns into replacement characters, and the tables fix how many.
 */
#include "core/platform/TextConversion.h"

#include <gtest/gtest.h>

namespace fintrel {
namespace {

// The name becomes part of the test's name, so it must be unique within its table and use only
// letters and digits.
struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class Utf8ToUtf16Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8ToUtf16Test, Decodes) { EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16); }

// A sequence that starts well but breaks off gives one U+FFFD for the whole piece, as E2 82 does.
// Where the second byte is already impossible, each byte counts alone: E0 80 AF gives three.
// EmbeddedNul passes its length because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToUtf16Test,
    ::testing::Values(
        Utf8Case{"Empty", "", u""}, Utf8Case{"Ascii", "abc", u"abc"},
        Utf8Case{"TwoAndThreeBytes", "\xC3\xA4\xE2\x82\xAC", u"ä€"},
        Utf8Case{"SurrogatePair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        Utf8Case{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        Utf8Case{"LoneContinuation", "a\x80z", u"a\uFFFDz"},
        Utf8Case{"TruncatedAtEnd", "a\xE2\x82", u"a\uFFFD"},
        Utf8Case{"TruncatedBeforeAscii", "\xE2\x82z", u"\uFFFDz"},
        Utf8Case{"Overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        Utf8Case{"OverlongThreeByte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"EncodedSurrogate", "\xED\xA0\xBD", u"\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"InvalidLeadByte", "\xFF", u"\uFFFD"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct Utf16Case {
  const char* name;
  std::u16string utf16;
  std::string utf8;
};

class Utf16ToUtf8Test : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16ToUtf8Test, Encodes) { EXPECT_EQ(utf16ToUtf8(GetParam().utf16), GetParam().utf8); }

// EF BF BD is U+FFFD in UTF-8, written once for each unpaired half. The literal before "b" is
// split because the hex escape would otherwise take the b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16ToUtf8Test,
    ::testing::Values(Utf16Case{"Ascii", u"a=b", "a=b"},
                      Utf16Case{"Bmp", u"ä€", "\xC3\xA4\xE2\x82\xAC"},
                      Utf16Case{"SurrogatePair", u"\U0001F600", "\xF0\x9F\x98\x80"},
                      Utf16Case{"LoneHighSurrogate", std::u16string{u'a', char16_t(0xD83D), u'b'},
                                "a\xEF\xBF\xBD" "b"},
                      Utf16Case{"LoneLowSurrogate", std::u16string{char16_t(0xDE00)}, "\xEF\xBF\xBD"},
                      Utf16Case{"SwappedPair", std::u16string{char16_t(0xDE00), char16_t(0xD83D)},
                                "\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(TextConversionTest, RoundTripKeepsEveryValidText) {
  const std::u16string text = u"Plan 2027 – Miete, Überweisung, Квартплата, 😀, 中文";
  EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(text)), text);
}

TEST(TextConversionTest, AsciiHelpersMarkWhatIsNotAscii) {
  EXPECT_EQ(asciiToUtf16("a\xC3"), u"a\uFFFD");
  // The ä is one UTF-16 unit and so gives one question mark, not one for each of its UTF-8 bytes.
  EXPECT_EQ(utf16ToAscii(u"1.5ä"), "1.5?");
}

TEST(TextConversionTest, LeadingUnitsNeverEndInsideASurrogatePair) {
  const std::u16string pair = u"ab\U0001F600c";  // a, b, two halves, c
  // The pair fills units 2 and 3. A count of 3 would cut between them, so the result shrinks to
  // "ab"; a count of 9 exceeds the length of 5 and gives the whole text.
  const struct {
    std::size_t count;
    std::u16string_view expected;
  } cases[] = {
      {0, u""}, {2, u"ab"}, {3, u"ab"}, {4, std::u16string_view(pair).substr(0, 4)}, {5, pair}, {9, pair},
  };
  for (const auto& c : cases) EXPECT_EQ(leadingUnits(pair, c.count), c.expected) << c.count;
}

}  // namespace
}  // namespace fintrel
