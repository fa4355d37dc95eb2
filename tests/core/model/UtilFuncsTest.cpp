/*
 * Exercises CUtilFuncs: its name tables and its small text, rectangle and platform helpers. The
 * month and weekday tables are copied from the CLanguage object the instance points to, at
 * construction and again on fillNameTables(), so a language switch shows up only after a refill.
 * The currency tables need no language. The remaining helpers are checked against fixed inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/services/CLanguage.h"

namespace {

std::string u8(const std::u16string& text) { return fintrel::utf16ToUtf8(text); }

TEST(UtilFuncsTest, NameTablesFollowTheCurrentLanguage) {
  CLanguage language;
  CUtilFuncs util(&language);
  EXPECT_EQ(util.language, &language);
  EXPECT_EQ(util.settings, nullptr);
  // Slot 0 holds the error text, so months and weekdays are addressed from 1, with Sunday as
  // weekday 1.
  EXPECT_EQ(util.monthNames[0], u"Error");
  EXPECT_EQ(util.monthNames[1], u"January");
  EXPECT_EQ(util.monthNames[12], u"December");
  EXPECT_EQ(util.shortMonthNames[0], u"Error");
  EXPECT_EQ(util.shortMonthNames[5], u"May");
  EXPECT_EQ(util.weekdayNames[1], u"Sunday");
  EXPECT_EQ(util.weekdayNames[7], u"Saturday");
  EXPECT_EQ(util.shortWeekdayNames[0], u"Error");
  EXPECT_EQ(util.shortWeekdayNames[7], u"Sat");

  language.selectGerman();
  EXPECT_EQ(util.monthNames[1], u"January");  // only a refill changes them
  util.fillNameTables();
  EXPECT_EQ(util.monthNames[0], language.currentTexts(45));
  EXPECT_EQ(util.monthNames[3], u"M\u00E4rz");
  EXPECT_EQ(util.weekdayNames[2], u"Montag");
  // The currency names stay English in every language.
  EXPECT_EQ(util.currencyNames[47], u"EUR\tEuro");
}

TEST(UtilFuncsTest, CurrencyTables) {
  // Without a language the month names stay empty even after a refill, while the currency names
  // are still filled.
  CUtilFuncs util(nullptr);
  EXPECT_TRUE(util.monthNames[1].empty());
  util.fillNameTables();
  EXPECT_TRUE(util.monthNames[1].empty());
  ASSERT_EQ(util.currencyNames.size(), 159u);
  EXPECT_EQ(util.currencyNames.front(), u"ALL\tAlbanian Lek");
  EXPECT_EQ(util.currencyNames.back(), u"ZWD\tZimbabwe Dollar");
  int malaysian = 0;
  for (const auto& entry : util.currencyNames) {
    // This check has to be fatal because entry[3] is read next. Five characters are a three-letter
    // code, the tab and at least one letter of the name.
    ASSERT_GE(entry.size(), 5u) << u8(entry);
    EXPECT_EQ(entry[3], u'\t') << u8(entry);
    if (entry == u"MYR\tMalaysian Ringgit") ++malaysian;
  }
  // The Malaysian entry stands in the table twice, and both count towards the 159. Dropping one
  // would shift the index of every entry behind it.
  EXPECT_EQ(malaysian, 2);
  for (const char16_t* expected : {u"GBP\tBritish Pound", u"XAU\tGold Ounces", u"RUB\tRussian Rouble",
                                   u"USD\tU.S. Dollar"}) {
    bool found = false;
    for (const auto& entry : util.currencyNames) found = found || entry == expected;
    EXPECT_TRUE(found) << u8(expected);
  }
  EXPECT_EQ(util.currencySymbols.front(), u"$");
  EXPECT_EQ(util.currencySymbols[5], u"\u0E3F");
  EXPECT_EQ(util.currencySymbols.back(), u"\u20AC");
}

TEST(UtilFuncsTest, TheGlobalObjectIsBoundToTheLanguageObject) {
  CUtilFuncs& first = utilFuncsObject();
  EXPECT_EQ(&first, &utilFuncsObject());
  EXPECT_EQ(first.language, &languageObject());
  // The first month is text 0 of the language but slot 1 of the table.
  EXPECT_EQ(first.monthNames[1], languageObject().currentTexts(0));
}

TEST(UtilFuncsTest, TextHelpers) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  } quotes[] = {
      {u"\"abc\"", u"abc"}, {u"\"abc", u"abc"}, {u"abc\"", u"abc"}, {u"a\"b", u"a\"b"},
      {u"\"", u""},         {u"\"\"", u""},     {u"abc", u"abc"},   {u"", u""},
      {u"\"a\"b\"", u"a\"b"},
  };
  // A quote at either end goes even without its partner, and inner quotes stay. A lone quote is
  // both first and last character and must give empty text.
  for (const Case& c : quotes) EXPECT_EQ(CUtilFuncs::stripQuotes(c.text), c.expected) << u8(c.text);

  CUtilFuncs util;
  EXPECT_EQ(util.removeBlanks(u"1 000\t,5"), u"1000,5");
  // Backspace, line feed and blank are dropped, but the carriage return stays.
  EXPECT_EQ(removeBlanks(u"\ba\nb\r c"), u"ab\rc");
  EXPECT_TRUE(isNotEmpty(u" "));
  EXPECT_FALSE(isNotEmpty(u""));

  const char16_t* types[] = {u"Other", u"Bank", u"Cash", u"Checking", u"CCard", u"Saving"};
  for (int type = 0; type < 6; ++type) EXPECT_EQ(CUtilFuncs::accountTypeName(type), types[type]);
  EXPECT_EQ(CUtilFuncs::accountTypeName(6), u"");
  EXPECT_EQ(CUtilFuncs::accountTypeName(-1), u"");
}

TEST(UtilFuncsTest, Rectangles) {
  CUtilFuncs util;
  const Gdiplus::Rect r = util.rectFromEdges(10, 20, 110, 70);
  EXPECT_EQ(r.X, 10);
  EXPECT_EQ(r.Y, 20);
  EXPECT_EQ(r.Width, 100);
  EXPECT_EQ(r.Height, 50);
  // The arguments are x, y, width and height. The edges are added before truncation towards zero:
  // 1.9 + 2.5 = 4.4 gives 4, where truncating first would give 1 + 2 = 3.
  const RECT e = util.rectFromRectF(1.9f, -1.9f, 2.5f, 2.5f);
  EXPECT_EQ(e.left, 1);
  EXPECT_EQ(e.top, -1);
  EXPECT_EQ(e.right, 4);   // 4.4
  EXPECT_EQ(e.bottom, 0);  // 0.6
  // 3e9 does not fit an int, so the result is held at the largest value.
  const RECT huge = util.rectFromRectF(3e9f, 0.0f, 3e9f, 0.0f);
  EXPECT_EQ(huge.left, 2147483647);
}

TEST(UtilFuncsTest, PlatformQueriesGiveNeutralValues) {
  CUtilFuncs util;
  EXPECT_EQ(util.windowsFamily(), 0);
  EXPECT_EQ(util.windowsVersionCode(), 0);
  EXPECT_EQ(util.windowsVersionName(), u"u");
  EXPECT_FALSE(util.checkDotNet35());
  const std::u16string processor = util.processorName();
  // A text shorter than five characters would make size() - 5 wrap around in the substr below.
  ASSERT_GE(processor.size(), 6u);
  EXPECT_EQ(processor.substr(processor.size() - 5), u" GHz)");
  EXPECT_NE(processor.find(u" ("), std::u16string::npos);
}

}  // namespace
