#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestEnvironment.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/AnsiText.h"
#include "core/services/CKyMd5.h"
#include "core/services/CTextScrambler.h"
#include "core/services/HexEscapes.h"
#include "core/services/ScramblerKeys.h"

namespace fintrel {
namespace {

using test::ScopedEnvironmentVariable;

TEST(HexEscapesTest, EncodesEachUnitAsItsUtf8Bytes) {
  struct Case {
    std::u16string text;
    std::u16string escaped;
  };
  const Case cases[] = {
      {u"", u""},
      {u"a=b", u"a=3Db"},
      {u"ä€", u"=C3=A4=E2=82=AC"},
      {u"\t\n\x01\x7F", u"\t\n\x01\x7F"},
      {u"\u0080\u07FF\u0800", u"=C2=80=DF=BF=E0=A0=80"},
      {u"😀", u"=ED=A0=BD=ED=B8=80"},  // one three-byte group per surrogate unit
      {u"\xFFFF", u"=EF=BF=BF"},
      {u"a=bä€😀", u"a=3Db=C3=A4=E2=82=AC=ED=A0=BD=ED=B8=80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodeHexEscapes(c.text), c.escaped);
    EXPECT_EQ(CUtilFuncs::encodeHexEscapes(c.text), c.escaped);
    EXPECT_EQ(decodeHexEscapes(c.escaped), c.text);
    EXPECT_EQ(CUtilFuncs::decodeHexEscapes(c.escaped), c.text);
  }
}

TEST(HexEscapesTest, EveryUnitExceptZeroSurvivesTheRoundTrip) {
  std::u16string all;
  for (unsigned u = 1; u <= 0xFFFF; ++u) all.push_back(static_cast<char16_t>(u));
  const auto escaped = encodeHexEscapes(all);
  for (char16_t c : escaped) ASSERT_LT(c, 0x80);
  EXPECT_EQ(decodeHexEscapes(escaped), all);
  // A lone low surrogate before a high one stays as it is.
  const std::u16string swapped = u"x\xDC00\xD800y";
  EXPECT_EQ(decodeHexEscapes(encodeHexEscapes(swapped)), swapped);
}

TEST(HexEscapesTest, DecodesMalformedEscapesByTheTable) {
  struct Case {
    std::u16string escaped;
    std::u16string text;
  };
  const Case cases[] = {
      {u"abc=", u"abc"},
      {u"abc=4", u"abc"},         // cut off: the rest is dropped
      {u"abc=C3", u"abc"},        // lead byte without its continuation
      {u"abc=C3=A", u"abc"},
      {u"=E2=82", u""},
      {u"=80x", u"80x"},          // not a lead byte: the "=" alone is dropped
      {u"=7F", u"7F"},
      {u"=FEab", u"FEab"},
      {u"=c3=a4", u"\x03\x04"},   // lower-case digits count as 0
      {u"=41", u"A"},
      {u"=00z", std::u16string(1, u'\0') + u"z"},
      {u"=C3xA4", u"ä"},          // the unit between pairs is not looked at
      {u"=C3=41", u"\x0081"},     // continuation bytes are not validated: 3*64 + (0x41-0x80)
      {u"=F0=9F=98=80", u"\xF600"},  // four-byte form keeps the low 16 bits of U+1F600
      {u"=F8=88=80=80=80!", std::u16string(1, u'\0') + u"!"},
      {u"=FC=84=80=80=81=81", u"\x0041"},
      {u"=F0=9F=98", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeHexEscapes(c.escaped), c.text) << std::string(c.escaped.begin(), c.escaped.end());
  }
}

TEST(HexEscapesTest, HexPairValue) {
  EXPECT_EQ(hexPairValue(u'0', u'0'), 0);
  EXPECT_EQ(hexPairValue(u'F', u'F'), 255);
  EXPECT_EQ(hexPairValue(u'3', u'D'), 0x3D);
  EXPECT_EQ(hexPairValue(u'a', u'f'), 0);
  EXPECT_EQ(hexPairValue(u'G', u'9'), 9);
  EXPECT_EQ(CUtilFuncs::hexPairValue(u'\xFF10', u'1'), 1);  // full-width digits are no digits
}

TEST(Md5Test, HashesTheUtf8BytesOfTheWholeText) {
  struct Case {
    std::u16string text;
    const char16_t* hash;
  };
  const Case cases[] = {
      {u"", u"d41d8cd98f00b204e9800998ecf8427e"},
      {u"ä", u"8419b71c87a225a2c70b50486fbee545"},
      {u"😀", u"2a02eac39d716a70ecf37579185927b6"},
      {std::u16string(55, u'a'), u"ef1772b6dff9a122358552954ad0df65"},  // padding fits the block
      {std::u16string(56, u'a'), u"3b0c8ac703f828b04c6c197006d17218"},  // padding needs a second block
      {std::u16string(64, u'a'), u"014842d480b571495a4a0363793f7367"},
      {std::u16string(1500, u'€'), u"7a2cc0e3a55c65e3d83bb5ae72fb7702"},  // 4500 bytes: hashed whole
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CKyMd5::getHash(c.text), c.hash);
    EXPECT_EQ(CKyMd5::getHash(c.text.c_str()), c.hash);
  }
  EXPECT_EQ(CKyMd5::getHash(nullptr), u"d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5Hex("\xC3\xA4"), u"8419b71c87a225a2c70b50486fbee545");
}

TEST(ScramblerTest, RoundTripsAcrossTheKeyPositions) {
  const std::u16string key = CKyMd5::getHash(u"key");
  for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 34u, 63u, 64u, 65u, 1023u, 1024u, 3000u}) {
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char16_t>(0xFFF0 + i * 7919));
    const auto scrambled = CTextScrambler::scrambleText(text, key);
    ASSERT_EQ(scrambled.size(), length);
    EXPECT_EQ(CTextScrambler::unscrambleText(scrambled, key), text) << length;
  }
}

TEST(ScramblerTest, ShiftsByKeyUnitAndPosition) {
  const std::u16string key = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  const std::u16string text(40, u'\0');
  const auto s = CTextScrambler::scrambleText(text, key);
  EXPECT_EQ(s[0], u'A');
  EXPECT_EQ(s[31], u'A' + 31);  // positions below 32 all use key unit 0
  EXPECT_EQ(s[32], u'A' + 32);  // from 32 on the key restarts at unit 0
  EXPECT_EQ(s[33], u'B' + 33);
  EXPECT_EQ(CTextScrambler::scrambleText(u"\xFFFF", u"\x0002"), u"\x0001");  // mod 65536
  EXPECT_EQ(CTextScrambler::unscrambleText(std::u16string(2, u'\0'), u"\x0001"), u"\xFFFF\xFFFE");
}

TEST(ScramblerTest, EmptyKeyKeepsTextAndShortKeyIsRefused) {
  EXPECT_EQ(CTextScrambler::scrambleText(u"plain", u""), u"plain");
  EXPECT_EQ(CTextScrambler::unscrambleText(u"plain", u""), u"plain");
  const std::u16string text(40, u'x');
  // Positions 32..39 need key units 0..7.
  EXPECT_NO_THROW(CTextScrambler::unscrambleText(text, u"12345678"));
  EXPECT_THROW(CTextScrambler::unscrambleText(text, u"1234567"), std::invalid_argument);
  EXPECT_THROW(CTextScrambler::scrambleText(text, u"1234567"), std::invalid_argument);
  EXPECT_NO_THROW(CTextScrambler::scrambleText(std::u16string(32, u'x'), u"1"));
}

TEST(ScramblerKeysTest, KeysNeverChange) {
  // Clipboard texts and stored proxy credentials are read back only with the keys they were
  // written with, so the keys are pinned here.
  EXPECT_EQ(kProxyScramblerKeyText.size(), 3u);
  EXPECT_EQ(clipboardScramblerKey(), u"890210416104f8cf8c631dafcf879f7c");
  EXPECT_EQ(proxyScramblerKey(), u"2378d47b9beb9f25576ed876cdaa886e");
}

TEST(AnsiTextTest, ConvertsWithThePageInForce) {
  {
    ScopedEnvironmentVariable page("FINTREL_ANSI_CODEPAGE", "1252");
    EXPECT_EQ(toAnsiText(u"a€Ж\t"), "a\x80?\t");
    EXPECT_EQ(fromAnsiText("a\x80\x81\n"), u"a€\x0081\n");
  }
  {
    ScopedEnvironmentVariable page("FINTREL_ANSI_CODEPAGE", "1251");
    EXPECT_EQ(toAnsiText(u"Жä"), "\xC6?");
    EXPECT_EQ(fromAnsiText("\xC6"), u"Ж");
  }
}

}  // namespace
}  // namespace fintrel
