/*
 * Converts byte strings to UTF-16 and back under two Windows code pages and compares both
 * directions with fixed tables. Further tests cover text the page cannot hold, a sweep over every
 * byte value, and how a page is picked. That choice is tested twice: first from a locale name
 * passed in directly, then from environment variables, which are process-wide state and are
 * therefore set inside nested scopes.
 */
#include "core/platform/AnsiCodePage.h"

#include <gtest/gtest.h>

#include "TestEnvironment.h"

namespace fintrel {
namespace {

using test::ScopedEnvironmentVariable;

// Taking unsigned char lets values above 0x7F be listed without a narrowing error, and copying by
// iterator keeps the exact length.
std::string bytes(std::initializer_list<unsigned char> list) { return std::string(list.begin(), list.end()); }

struct PageCase {
  const char* name;
  AnsiCodePage page;
  std::string bytes;
  std::u16string text;
};

class AnsiRoundTripTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(AnsiRoundTripTest, DecodesAndEncodesBack) {
  const auto& c = GetParam();
  EXPECT_EQ(decodeAnsi(c.bytes, c.page), c.text);
  EXPECT_EQ(encodeAnsi(c.text, c.page), c.bytes);
}

// Bytes a page leaves unassigned decode to the control character of the same value, 0x81 to U+0081
// in 1252 and 0x98 to U+0098 in 1251, so they too survive the way back.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiRoundTripTest,
    ::testing::Values(
        PageCase{"Ascii1252", AnsiCodePage::Windows1252, "Plan=1", u"Plan=1"},
        PageCase{"Latin1252", AnsiCodePage::Windows1252, bytes({0xE4, 0xF6, 0xFC, 0xDF, 0xA0, 0xFF}), u"äöüß\u00A0ÿ"},
        PageCase{"Punctuation1252", AnsiCodePage::Windows1252, bytes({0x80, 0x84, 0x96, 0x99, 0x9F}), u"€„–™Ÿ"},
        PageCase{"FiveUnassigned1252", AnsiCodePage::Windows1252, bytes({0x81, 0x8D, 0x8F, 0x90, 0x9D}),
                 u"\u0081\u008D\u008F\u0090\u009D"},
        PageCase{"Cyrillic1251", AnsiCodePage::Windows1251, bytes({0xC0, 0xFF, 0xA8, 0xB8, 0xB9}), u"АяЁё№"},
        PageCase{"Extra1251", AnsiCodePage::Windows1251, bytes({0x80, 0x88, 0xA5, 0xB4, 0x98}),
                 u"Ђ€Ґґ\u0098"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(AnsiCodePageTest, WhatThePageLacksBecomesQuestionMarks) {
  struct Case {
    AnsiCodePage page;
    std::u16string text;
    std::string bytes;
  };
  // U+0080 and U+0098 have no byte here because 1252 uses 0x80 for the euro sign and 0x98 for the
  // small tilde. In the 1251 row ä is lost while Ж becomes 0xC6, so one bad unit does not disturb
  // its neighbour.
  const Case cases[] = {
      {AnsiCodePage::Windows1252, u"Жa", "?a"},
      {AnsiCodePage::Windows1252, u"\u0080\u0098", "??"},  // C1 controls that 1252 does not hold
      {AnsiCodePage::Windows1252, u"x\U0001F600", "x??"},  // one mark per UTF-16 unit
      {AnsiCodePage::Windows1251, u"äЖ", "?\xC6"},
      {AnsiCodePage::Windows1251, u"ŠŸ", "??"},
  };
  for (const auto& c : cases) EXPECT_EQ(encodeAnsi(c.text, c.page), c.bytes);
}

TEST(AnsiCodePageTest, EveryByteDecodesToOneUnitAndBack) {
  for (auto page : {AnsiCodePage::Windows1252, AnsiCodePage::Windows1251}) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::u16string text = decodeAnsi(all, page);
    ASSERT_EQ(text.size(), 256u);
    // Getting all 256 bytes back also proves that no two bytes of a page decode to the same unit.
    EXPECT_EQ(encodeAnsi(text, page), all);
  }
}

TEST(AnsiCodePageTest, PageFollowsTheLocaleLanguage) {
  struct Case {
    const char* locale;
    AnsiCodePage page;
  };
  // The language code has to match as a whole: "rup_MK" starts with "ru" but gets 1252. A missing
  // territory ("mk") or a script modifier ("sr_RS@latin") does not change the result.
  const Case cases[] = {{"ru_RU.UTF-8", AnsiCodePage::Windows1251}, {"uk_UA", AnsiCodePage::Windows1251},
                        {"be_BY.UTF-8", AnsiCodePage::Windows1251}, {"bg_BG", AnsiCodePage::Windows1251},
                        {"sr_RS@latin", AnsiCodePage::Windows1251}, {"mk", AnsiCodePage::Windows1251},
                        {"de_DE.UTF-8", AnsiCodePage::Windows1252}, {"C", AnsiCodePage::Windows1252},
                        {"rup_MK", AnsiCodePage::Windows1252},      {"", AnsiCodePage::Windows1252}};
  for (const auto& c : cases) EXPECT_EQ(ansiCodePageForLocale(c.locale), c.page) << c.locale;
}

TEST(AnsiCodePageTest, EnvironmentChoosesThePage) {
  ScopedEnvironmentVariable lcCtype("LC_CTYPE", std::nullopt);
  ScopedEnvironmentVariable lang("LANG", "en_US.UTF-8");
  {
    ScopedEnvironmentVariable forced("FINTREL_ANSI_CODEPAGE", "1251");
    ScopedEnvironmentVariable lcAll("LC_ALL", "de_DE.UTF-8");
    // The locale alone would give 1252, so this result shows that the forced page wins over
    // LC_ALL.
    EXPECT_EQ(activeAnsiCodePage(), AnsiCodePage::Windows1251);
  }
  {
    ScopedEnvironmentVariable forced("FINTREL_ANSI_CODEPAGE", "866");  // not ours: ignored
    ScopedEnvironmentVariable lcAll("LC_ALL", "ru_RU.UTF-8");
    // With 866 ignored the locale decides, and LC_ALL (Russian) goes before LANG (English).
    EXPECT_EQ(activeAnsiCodePage(), AnsiCodePage::Windows1251);
  }
  {
    ScopedEnvironmentVariable forced("FINTREL_ANSI_CODEPAGE", std::nullopt);
    ScopedEnvironmentVariable lcAll("LC_ALL", std::nullopt);
    EXPECT_EQ(activeAnsiCodePage(), AnsiCodePage::Windows1252);
  }
}

}  // namespace
}  // namespace fintrel
