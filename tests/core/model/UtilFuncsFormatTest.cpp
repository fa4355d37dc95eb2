/*
 * Checks how CUtilFuncs turns numbers, amounts, dates and times into text and reads them back,
 * along with its month, day-step and budget arithmetic. The amount tests work through a CSettings
 * object whose formats they change between calls. The date tests run in two time zones under a
 * fixed clock and take their patterns from a locale provider or, without one, from the interface
 * language. Several tests are round trips: a text the program writes must read back as the value
 * it came from, so a change to a writer usually concerns its reader too.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <string>

#include "PinnedTimeZone.h"
#include "core/model/CCategory.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/CTime.h"
#include "core/services/Clock.h"

namespace {

using fintrel::FixedLocaleProvider;
using fintrel::LocaleItem;
using fintrel::test::PinnedTimeZone;

// Gives UTF-8 for failure messages and for comparing with narrow expected texts.
std::string u8(const std::u16string& text) { return fintrel::utf16ToUtf8(text); }

// Supplies the locale, proxy values and font itself, so that the formats under test come from the
// named locale and not from the machine.
std::unique_ptr<CSettings> makeSettings(const char* locale) {
  fintrel::SettingsSources sources;
  sources.locale = std::make_shared<FixedLocaleProvider>(locale);
  sources.systemProxy = [] { return fintrel::SystemProxyValues{}; };
  sources.guiFont = LOGFONTW{};
  return std::make_unique<CSettings>(std::move(sources));
}

const char* const kBuiltInLocales[] = {"en-US", "en-GB", "de-DE", "pt-BR", "es-ES", "ru-RU"};

// ---------------------------------------------------------------- numbers and amounts

class AmountTextTest : public ::testing::Test {
 protected:
  // util_ gets only a plain pointer; settings_ remains the owner. Each test has a fixture of its
  // own, so a format changed in one does not reach the next.
  void SetUp() override { util_.settings = settings_.get(); }

  CLanguage language_;
  CUtilFuncs util_{&language_};
  std::unique_ptr<CSettings> settings_ = makeSettings("en-US");
};

// Rounding works on the decimal text, not on the binary value: 2.675 is stored slightly too low,
// but prints as "2.675000" and so becomes 2.68. A carry may lengthen the number, as 999.995 gives
// 1,000.00. Decimals of -1 take the count from the settings, and places beyond the sixth are
// filled with zeros.
TEST_F(AmountTextTest, NumberTextRoundsTheSixDecimalTextHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char16_t* expected;
  } cases[] = {
      {2.675, 2, u"2.68"},        // the double lies below 2.675; its "%.6f" text does not
      {-2.675, 2, u"-2.68"},      {2.5, 0, u"3"},
      {-2.5, 0, u"-3"},           {999.995, 2, u"1,000.00"},
      {0.0049, 2, u"0.00"},       {-0.001, 2, u"0.00"},  // a value that rounds to zero has no sign
      {1234.5, -1, u"1,234.50"},  {0.1234567, 6, u"0.123457"},
      {1.5, 8, u"1.50000000"},    {1e15, 0, u"1,000,000,000,000,000"},
  };
  for (const Case& c : cases) EXPECT_EQ(util_.numberText(c.value, c.decimals), c.expected) << c.value;
}

// Grouping lists group sizes from the right. 3 repeats threes, 0 groups nothing, 32 takes one
// three and then repeated twos, and 30 takes one three and leaves the rest together, as in
// 1234,567.
TEST_F(AmountTextTest, NumberTextFollowsGroupingAndNegativeOrder) {
  struct Case {
    uint32_t grouping;
    uint32_t negativeOrder;
    const char16_t* expected;
  } cases[] = {
      {3, 0, u"(1,234,567.89)"}, {3, 1, u"-1,234,567.89"}, {3, 2, u"- 1,234,567.89"},
      {3, 3, u"1,234,567.89-"},  {3, 4, u"1,234,567.89 -"}, {0, 1, u"-1234567.89"},
      {32, 1, u"-12,34,567.89"}, {30, 1, u"-1234,567.89"},
  };
  for (const Case& c : cases) {
    settings_->numberFormat.Grouping = c.grouping;
    settings_->numberFormat.NegativeOrder = c.negativeOrder;
    EXPECT_EQ(util_.numberText(-1234567.891, 2), c.expected) << c.grouping << "/" << c.negativeOrder;
  }
}

TEST_F(AmountTextTest, NumberTextUsesTheSettingsSeparatorsAndLeadingZero) {
  settings_->setDecimalSeparator(u",");
  settings_->setThousandSeparator(u".");
  // Carries the separators, and below it useThousand, from the settings into the number format
  // that numberText reads.
  settings_->updateNumberFormats();
  EXPECT_EQ(util_.numberText(1234567.891, 2), u"1.234.567,89");
  settings_->useThousand = false;
  settings_->updateNumberFormats();
  EXPECT_EQ(util_.numberText(1234567.891, 2), u"1234567,89");
  // Without the leading zero 0.5 becomes ",50", yet a plain 0 with no decimals must keep its only
  // digit.
  settings_->numberFormat.LeadingZero = 0;
  EXPECT_EQ(util_.numberText(0.5, 2), u",50");
  EXPECT_EQ(util_.numberText(0.0, 0), u"0");
  // The decimals of one call never stay in the settings.
  EXPECT_EQ(util_.numberText(1.0, 4), u"1,0000");
  // The call above asked for four decimals; the stored count must still be two, or later calls
  // with -1 would change.
  EXPECT_EQ(settings_->numberFormat.NumDigits, 2u);
}

TEST_F(AmountTextTest, FormattingFailuresGiveTheEmptyTextAndNoSettingsGiveError) {
  // Ten decimals are too many, and -7 is refused although -1 is a valid request for the settings'
  // own count.
  EXPECT_EQ(util_.numberText(1.0, 10), u"");
  EXPECT_EQ(util_.numberText(1.0, -7), u"");
  EXPECT_EQ(util_.numberText(std::nan(""), 2), u"");
  EXPECT_EQ(util_.numberText(INFINITY, 2), u"");
  EXPECT_EQ(util_.currencyText(-INFINITY, 2), u"");
  // Negative orders run from 0 to 4, so a negative number finds no layout for 5.
  settings_->numberFormat.NegativeOrder = 5;
  EXPECT_EQ(util_.numberText(-1.0, 2), u"");

  // With no settings attached the result is the word "Error", which keeps this case apart from the
  // empty text of a failed formatting.
  CUtilFuncs local;
  EXPECT_EQ(local.numberText(1.0, 2), u"Error");
  EXPECT_EQ(local.currencyText(1.0, 2), u"Error");
  EXPECT_EQ(local.currencyTextWithSymbol(1.0, u"$", 2), u"Error");
}

// The position in each array is the order number itself, so the entries must keep their sequence.
// There are 16 negative layouts and 4 positive ones; order 16 lies past the end and gives the
// empty text.
TEST_F(AmountTextTest, CurrencyTextTakesEveryNegativeAndPositiveOrder) {
  const char16_t* negative[] = {
      u"($1,234.50)", u"-$1,234.50", u"$-1,234.50", u"$1,234.50-", u"(1,234.50$)", u"-1,234.50$",
      u"1,234.50-$",  u"1,234.50$-", u"-1,234.50 $", u"-$ 1,234.50", u"1,234.50 $-", u"$ 1,234.50-",
      u"$ -1,234.50", u"1,234.50- $", u"($ 1,234.50)", u"(1,234.50 $)",
  };
  for (uint32_t order = 0; order < 16; ++order) {
    settings_->currencyFormat.NegativeOrder = order;
    EXPECT_EQ(util_.currencyText(-1234.5, -1), negative[order]) << order;
  }
  const char16_t* positive[] = {u"$1,234.50", u"1,234.50$", u"$ 1,234.50", u"1,234.50 $"};
  for (uint32_t order = 0; order < 4; ++order) {
    settings_->currencyFormat.PositiveOrder = order;
    EXPECT_EQ(util_.currencyText(1234.5, -1), positive[order]) << order;
  }
  settings_->currencyFormat.NegativeOrder = 16;
  EXPECT_EQ(util_.currencyText(-1.0, 2), u"");
}

// "{_def_}" asks for the symbol of the settings and shows it whatever the flag says. A symbol
// given outright is left out only if it equals the default one and the flag is off: "$"
// disappears, the euro sign stays.
TEST_F(AmountTextTest, CurrencySymbolFollowsTheDefaultSymbolFlag) {
  struct Case {
    bool showDefault;
    const char16_t* symbol;
    const char16_t* expected;
  } cases[] = {
      {true, u"{_def_}", u"$1,234.50"},  {false, u"{_def_}", u"$1,234.50"}, {true, u"$", u"$1,234.50"},
      {false, u"$", u"1,234.50"},        {false, u"\u20AC", u"\u20AC1,234.50"}, {true, u"", u"1,234.50"},
  };
  for (const Case& c : cases) {
    settings_->showDefaultCurrencySymbol = c.showDefault;
    EXPECT_EQ(util_.currencyTextWithSymbol(1234.5, c.symbol, 2), c.expected) << u8(c.symbol) << c.showDefault;
  }
  settings_->showDefaultCurrencySymbol = true;
  EXPECT_EQ(util_.currencyText(-5.0, 0), u"($5)");
  settings_->showDefaultCurrencySymbol = false;
  // Without the symbol the negative layout still applies, so order 0 keeps its brackets.
  EXPECT_EQ(util_.currencyText(-5.0, 0), u"(5)");
  // The symbol was left out for that call only; the stored format must still hold it.
  EXPECT_EQ(std::u16string(settings_->currencyFormat.lpCurrencySymbol), u"$");
  EXPECT_EQ(settings_->currencyFormat.NumDigits, 2u);
}

// The number formats of the typed-amount table, each a column of it.
struct NumberFormatColumn {
  const char* name;
  const char16_t* decimal;
  const char16_t* grouping;
  // Goes into Grouping of both formats: 3 for threes throughout, 32 for a three followed by twos,
  // as in 12,34,567.
  uint32_t groups;
};
// The sequence must match the read array of the typed-amount table, because one index serves both.
const NumberFormatColumn kTypedFormats[] = {
    {"en-US", u".", u",", 3},       {"de-DE", u",", u".", 3},  {"fr-FR", u",", u"\u202F", 3},
    {"de-CH", u".", u"'", 3},       {"en-IN", u".", u",", 32},
};

class TypedAmountTest : public AmountTextTest {
 protected:
  // Grouping is set after updateNumberFormats so that the column's value is the one left in both
  // formats.
  void use(const NumberFormatColumn& column) {
    settings_->setDecimalSeparator(column.decimal);
    settings_->setThousandSeparator(column.grouping);
    settings_->updateNumberFormats();
    settings_->numberFormat.Grouping = settings_->currencyFormat.Grouping = column.groups;
  }
};

// "" is an empty field, "x" a refused one; otherwise the number read, as plain text.
TEST_F(TypedAmountTest, ATypedAmountIsReadWholeInTheUsersFormatOrRefused) {
  // A mark is first taken as the format's own. "1,234" is 1234 in en-US, where the comma groups,
  // but 1.234 in de-DE. A single mark that cannot group is read as the decimal mark, so "1,2345"
  // is 1.2345 even in en-US. "1234,567" is refused there: three digits follow the comma, but four
  // stand before it. Signs and one currency symbol may stand on either side of the number.
  struct Case {
    const char16_t* text;
    std::array<const char*, 5> read;  // en-US, de-DE, fr-FR, de-CH, en-IN
  } cases[] = {
      {u"12.50", {"12.50", "12.50", "12.50", "12.50", "12.50"}},  // "." before two digits is the decimal mark
      {u"12,50", {"12.50", "12.50", "12.50", "12.50", "12.50"}},
      {u"1.234", {"1.234", "1234", "1.234", "1.234", "1.234"}},
      {u"1,234", {"1234", "1.234", "1.234", "1.234", "1234"}},
      {u"1,2345", {"1.2345", "1.2345", "1.2345", "1.2345", "1.2345"}},
      {u"1,234.56", {"1234.56", "x", "x", "x", "1234.56"}},
      {u"1.234,56", {"x", "1234.56", "x", "x", "x"}},
      {u"1,234,567", {"1234567", "x", "x", "x", "1234567"}},  // threes are read everywhere
      {u"12,34,567.5", {"x", "x", "x", "x", "1234567.5"}},
      {u"1'234.5", {"x", "x", "x", "1234.5", "x"}},
      {u" 1 000,5 ", {"x", "x", "1000.5", "x", "x"}},
      {u"1\u00A0000\u202F000", {"x", "x", "1000000", "x", "x"}},
      {u"12,3,456", {"x", "x", "x", "x", "x"}},   // a group of one
      {u"1234,567", {"x", "1234.567", "1234.567", "1234.567", "x"}},
      {u"1.5.6", {"x", "x", "x", "x", "x"}},      // two decimal marks
      {u"-12-3", {"x", "x", "x", "x", "x"}},
      {u"12abc", {"x", "x", "x", "x", "x"}},
      {u"abc", {"x", "x", "x", "x", "x"}},
      {u"1e3", {"x", "x", "x", "x", "x"}},
      {u"0x10", {"x", "x", "x", "x", "x"}},
      {u"-", {"x", "x", "x", "x", "x"}},
      {u"--5", {"x", "x", "x", "x", "x"}},
      {u"1 2", {"x", "x", "x", "x", "x"}},
      {u"", {"", "", "", "", ""}},
      {u"  ", {"", "", "", "", ""}},
      {u"-5", {"-5", "-5", "-5", "-5", "-5"}},
      {u"5-", {"-5", "-5", "-5", "-5", "-5"}},
      {u"(5)", {"-5", "-5", "-5", "-5", "-5"}},
      {u".5", {"0.5", "0.5", "0.5", "0.5", "0.5"}},
      {u"12.", {"12", "12", "12", "12", "12"}},
      {u"$ 1,234.50", {"1234.50", "x", "x", "x", "1234.50"}},
      {u"-$5", {"-5", "-5", "-5", "-5", "-5"}},
      {u"1.234,50 \u20AC", {"x", "1234.50", "x", "x", "x"}},
      {u"\u20AC5\u20AC", {"x", "x", "x", "x", "x"}},
      {u"12 EUR", {"x", "x", "x", "x", "x"}},  // a code is no symbol
  };
  for (std::size_t column = 0; column < std::size(kTypedFormats); ++column) {
    use(kTypedFormats[column]);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kTypedFormats[column].name) + " " + u8(c.text));
      const fintrel::TypedAmount read = util_.readAmountText(c.text);
      const std::string expected = c.read[column];
      if (expected.empty()) {
        EXPECT_TRUE(read.isEmpty());
      } else if (expected == "x") {
        EXPECT_TRUE(read.isRefused());
        EXPECT_EQ(util_.normalizeAmountText(c.text), u"") << "a refused text gives no number";
      } else {
        ASSERT_TRUE(read.isNumber());
        // The number text is plain, with a point and no grouping, but keeps the typed decimals:
        // "12,50" gives "12.50", not "12.5". ".5" gains a zero and "12." loses its point.
        EXPECT_EQ(u8(read.number), expected);
        EXPECT_EQ(util_.normalizeAmountText(c.text), read.number);
        EXPECT_DOUBLE_EQ(read.value, fintrel::parseDouble(std::string_view(expected)).value());
      }
    }
  }
}

// What the program writes into an amount field (the calculator's result, a shown rate, a stored
// amount) reads back as the number it shows, in every format and every negative order.
TEST_F(TypedAmountTest, EveryShownAmountReadsBackAsItsValue) {
  // None of these has more than two decimals, so the text shown with two loses nothing and the
  // value can be compared directly.
  const double values[] = {0, 0.05, 12.5, 1234.5, -1234567.25, 999999999.99};
  for (const NumberFormatColumn& column : kTypedFormats) {
    use(column);
    for (uint32_t order = 0; order <= 4; ++order) {
      settings_->numberFormat.NegativeOrder = order;
      for (const double value : values) {
        const std::u16string shown = util_.numberText(value, 2);
        SCOPED_TRACE(std::string(column.name) + " " + u8(shown));
        const fintrel::TypedAmount read = util_.readAmountText(shown);
        ASSERT_TRUE(read.isNumber());
        EXPECT_DOUBLE_EQ(read.value, value);
      }
    }
    // The sixteen currency layouts put brackets, sign, blank and symbol in different places, such
    // as "(1,234.50 $)"; the reader must find the same negative amount in each. Only a negative
    // value is used, as NegativeOrder does not affect others.
    for (uint32_t order = 0; order <= 15; ++order) {
      settings_->currencyFormat.NegativeOrder = order;
      const std::u16string shown = util_.currencyText(-1234.5, 2);
      SCOPED_TRACE(std::string(column.name) + " " + u8(shown));
      const fintrel::TypedAmount read = util_.readAmountText(shown);
      ASSERT_TRUE(read.isNumber());
      EXPECT_DOUBLE_EQ(read.value, -1234.5);
    }
  }
}

// ---------------------------------------------------------------- dates and times

class DateTextTest : public ::testing::TestWithParam<const char*> {
 protected:
  void use(std::shared_ptr<FixedLocaleProvider> provider) { util_.setLocaleProvider(std::move(provider)); }
  // A null picture leaves the locale's own pattern in force. Each call installs a new provider, so
  // patterns from an earlier case do not linger.
  void usePictures(const char* locale, const char16_t* shortDate, const char16_t* longDate, const char16_t* time) {
    auto provider = std::make_shared<FixedLocaleProvider>(locale);
    if (shortDate) provider->set(LocaleItem::ShortDatePicture, shortDate);
    if (longDate) provider->set(LocaleItem::LongDatePicture, longDate);
    if (time) provider->set(LocaleItem::TimePicture, time);
    use(provider);
  }
  // Builds the value the date reader is expected to return, since a date read from text is set at
  // noon.
  static CTime noon(int year, int month, int day) { return CTime(year, month, day, 12, 0, 0); }

  // Declaration order matters: the zone must be pinned before the clock's local 15:00 is converted
  // to seconds, and the clock must exist before it is installed. Its date supplies the day for
  // times read from text and the year for dates typed without one.
  PinnedTimeZone zone_{GetParam()};
  fintrel::FixedClock clock_{CTime(2024, 5, 7, 15, 0, 0).getTime()};
  fintrel::ScopedClock installedClock_{clock_};
  CLanguage language_;
  CUtilFuncs util_{&language_};
};

// Each TEST_P below runs once per zone. The two change their clocks on different days, and Sao
// Paulo did so at midnight in 2018, which removes the hour from 00:00 to 01:00.
INSTANTIATE_TEST_SUITE_P(Zones, DateTextTest, ::testing::Values("Europe/Berlin", "America/Sao_Paulo"));

// A single d or M in the pattern is widened to two digits, while the year keeps its form: "d.M.yy"
// gives 07.05.24. Month names stay names, and a weekday comes out abbreviated. The arguments are
// month, day, year.
TEST_P(DateTextTest, NumericDateTextWidensDayAndMonth) {
  struct Case {
    const char16_t* picture;
    const char16_t* expected;
  } cases[] = {
      {u"M/d/yyyy", u"05/07/2024"}, {u"dd.MM.yyyy", u"07.05.2024"}, {u"d.M.yy", u"07.05.24"},
      {u"yyyy-MM-dd", u"2024-05-07"}, {u"dddd d/M", u"Tue 07/05"}, {u"MMMM d, yyyy", u"May 07, 2024"},
  };
  for (const Case& c : cases) {
    usePictures("en-US", c.picture, nullptr, nullptr);
    EXPECT_EQ(util_.numericDateText(5, 7, 2024), c.expected) << u8(c.picture);
  }
}

TEST_P(DateTextTest, WithoutAFixedLocaleDatesSpeakTheInterfaceLanguage) {
  // The tests run in a German session: English windows still show English dates.
  const struct {
    // A pointer to the member function that switches the language, so one loop can run through all
    // five.
    void (CLanguage::*select)();
    const char16_t* longDate;
    const char16_t* time;
  } cases[] = {
      {&CLanguage::selectGerman, u"7. Mai 2024", u"15:04"},
      {&CLanguage::selectRussian, u"7 \u043C\u0430\u044F 2024 \u0433.", u"15:04"},
      {&CLanguage::selectSpanish, u"7 de mayo de 2024", u"15:04"},
      {&CLanguage::selectPortugueseBrazil, u"7 de maio de 2024", u"15:04"},
      {&CLanguage::selectEnglish, u"May 7, 2024", u"03:04 PM"},
  };
  for (const auto& c : cases) {
    (language_.*c.select)();
    EXPECT_EQ(u8(util_.longDateText(5, 7, 2024)), u8(c.longDate));
    EXPECT_EQ(u8(util_.timeText(15, 4, -1)), u8(c.time));
  }
  // What the windows show, they read back.
  language_.selectGerman();
  // German has to be selected again because the loop ended in English. Read month first, this text
  // would give day 5.
  EXPECT_EQ(util_.parseDateText(u"07.05.2024").getDay(), 7);
}

// The weekday is cut from the pattern together with a comma and blank that follow it. After "ddd
// d" the blank remains, hence the leading space of the fourth case. dateText keeps the weekday.
TEST_P(DateTextTest, LongDateTextDropsTheWeekday) {
  struct Case {
    const char* locale;
    const char16_t* longDate;
    const char16_t* expected;
  } cases[] = {
      {"en-US", u"dddd, MMMM d, yyyy", u"May 7, 2024"},
      {"de-DE", u"dddd, d. MMMM yyyy", u"7. Mai 2024"},
      {"pt-BR", nullptr, u"7 de maio de 2024"},
      {"en-US", u"ddd d MMM yyyy", u" 7 May 2024"},
      {"ru-RU", nullptr, u"7 \u043C\u0430\u044F 2024 \u0433."},
  };
  for (const Case& c : cases) {
    usePictures(c.locale, nullptr, c.longDate, nullptr);
    EXPECT_EQ(util_.longDateText(5, 7, 2024), c.expected) << c.locale;
  }
  usePictures("en-US", nullptr, nullptr, nullptr);
  EXPECT_EQ(util_.dateText(5, 7, 2024), u"Tuesday, May 7, 2024");
  EXPECT_EQ(util_.weekdayText(5, 7, 2024), u"Tuesday");
  usePictures("ru-RU", nullptr, u"MMMM yyyy", nullptr);
  EXPECT_EQ(util_.dateText(5, 7, 2024), u"\u041C\u0430\u0439 2024");  // no day: nominative
}

TEST_P(DateTextTest, DatesAreTakenAtNoonSoTheDayNeverShifts) {
  use(std::make_shared<FixedLocaleProvider>("en-US"));
  // Sao Paulo's 2018-11-04 starts at 01:00; Berlin's clocks change on these Sundays.
  EXPECT_EQ(util_.numericDateText(11, 4, 2018), u"11/04/2018");
  EXPECT_EQ(util_.weekdayText(11, 4, 2018), u"Sunday");
  EXPECT_EQ(util_.numericDateText(3, 31, 2024), u"03/31/2024");
  EXPECT_EQ(util_.numericDateText(10, 27, 2024), u"10/27/2024");
  // Midnight of this day in Berlin lies an hour before the epoch, so only a later hour such as
  // noon gives a time that is not negative.
  EXPECT_EQ(util_.numericDateText(1, 1, 1970), u"01/01/1970");
  EXPECT_EQ(util_.numericDateText(12, 31, 3000), u"12/31/3000");
  // The day before the first valid one and the day after the last are refused. A month 13 or a day
  // 32 throws as well and does not roll over into the next year or month.
  EXPECT_THROW(util_.dateText(12, 31, 1969), CTimeError);
  EXPECT_THROW(util_.numericDateText(1, 1, 3001), CTimeError);
  EXPECT_THROW(util_.longDateText(13, 1, 2024), CTimeError);
  EXPECT_THROW(util_.weekdayText(1, 32, 2024), CTimeError);
}

// A second of -1 removes the seconds with the separator before them: "h:mm:ss tt" gives "09:05
// AM". A second of 0 is shown. Hours get two digits, midnight is 12 AM on the 12-hour clock, and a
// single t writes only the first letter.
TEST_P(DateTextTest, TimeTextHasTwoDigitHoursAndDropsSecondsOnRequest) {
  struct Case {
    const char16_t* picture;
    int hour, minute, second;
    const char16_t* expected;
  } cases[] = {
      {u"h:mm:ss tt", 9, 5, -1, u"09:05 AM"},   {u"h:mm:ss tt", 21, 5, 7, u"09:05:07 PM"},
      {u"h:mm:ss tt", 0, 0, 0, u"12:00:00 AM"}, {u"HH:mm:ss", 9, 5, -1, u"09:05"},
      {u"H:mm:ss", 9, 5, 0, u"09:05:00"},        {u"hh:mm:ss t", 12, 30, 1, u"12:30:01 P"},
      {u"H.mm.ss", 23, 59, 59, u"23.59.59"},
  };
  for (const Case& c : cases) {
    usePictures("en-US", nullptr, nullptr, c.picture);
    EXPECT_EQ(util_.timeText(c.hour, c.minute, c.second), c.expected) << u8(c.picture);
  }
  usePictures("en-US", nullptr, nullptr, u"HH:mm:ss");
  EXPECT_EQ(util_.timeTextOfParts(CDateParts(14, 30, 15)), u"14:30:15");
  // The ranges end at 23:59:59, and a value beyond them is refused instead of carried over.
  EXPECT_THROW(util_.timeText(24, 0, 0), CTimeError);
  EXPECT_THROW(util_.timeText(1, 60, -1), CTimeError);
  EXPECT_THROW(util_.timeText(1, 0, 60), CTimeError);
}

TEST_P(DateTextTest, EveryBuiltInLocaleReadsBackWhatItWrites) {
  // Includes the first and last valid day, a leap day and the day whose midnight Sao Paulo skips.
  const CDateParts dates[] = {{1970, 1, 1},   {2024, 2, 29}, {2018, 11, 4}, {2024, 12, 31},
                              {2029, 9, 30},  {1999, 3, 1},  {3000, 12, 31}};
  for (const char* locale : kBuiltInLocales) {
    ASSERT_TRUE(fintrel::hasBuiltInLocale(locale));
    use(std::make_shared<FixedLocaleProvider>(locale));
    for (const CDateParts& d : dates) {
      SCOPED_TRACE(std::string(locale) + " " + std::to_string(d.year) + "-" + std::to_string(d.month) + "-" +
                   std::to_string(d.day));
      // The expected value is at noon, so the comparison covers the time of day the reader sets as
      // well as the date.
      const CTime expected = noon(d.year, d.month, d.day);
      EXPECT_EQ(util_.parseDateText(util_.numericDateText(d.month, d.day, d.year)), expected);
      EXPECT_EQ(util_.parseDateText(util_.dateText(d.month, d.day, d.year)), expected);
      EXPECT_EQ(util_.parseDateText(util_.longDateText(d.month, d.day, d.year)), expected);
    }
    // Midnight and 12:00:59 are the hard ones on a 12-hour clock, where both are written with hour
    // 12 and only AM or PM tells them apart.
    const int times[][3] = {{0, 0, 0}, {9, 5, 7}, {12, 0, 59}, {13, 30, 0}, {23, 59, 59}};
    for (const auto& t : times) {
      SCOPED_TRACE(std::string(locale) + " " + u8(util_.timeText(t[0], t[1], t[2])));
      EXPECT_EQ(util_.parseTimeText(util_.timeText(t[0], t[1], t[2])), CTime(2024, 5, 7, t[0], t[1], t[2]));
      // Seconds left out of the text read back as 0, on the clock's date of 7 May 2024.
      EXPECT_EQ(util_.parseTimeText(util_.timeText(t[0], t[1], -1)), CTime(2024, 5, 7, t[0], t[1], 0));
    }
  }
}

TEST_P(DateTextTest, ParseDateTextReadsOtherCommonForms) {
  struct Case {
    const char* locale;
    const char16_t* shortDate;
    const char16_t* text;
    // The order of the fields comes from the short date pattern: "24/05/07" is 7 May 2024 because
    // yy stands first. A text that starts with a four-digit year is read year first in the German
    // and US locales alike. Of two-digit years, 29 gives 2029 and 70 gives 1970. Names match in
    // either case.
    CDateParts expected;
  } cases[] = {
      {"en-US", nullptr, u"12/31/24", {2024, 12, 31}},        // the QIF year form after ' became /
      {"en-US", nullptr, u"1/2/70", {1970, 1, 2}},
      {"en-US", nullptr, u"5/7/29", {2029, 5, 7}},
      {"en-US", nullptr, u"May 7, 2024", {2024, 5, 7}},
      {"en-US", nullptr, u"  2024-05-07 ", {2024, 5, 7}},
      {"de-DE", nullptr, u"7.5.2024", {2024, 5, 7}},
      {"de-DE", nullptr, u"2024-05-07", {2024, 5, 7}},
      {"de-DE", nullptr, u"7. mai 2024", {2024, 5, 7}},
      {"de-DE", nullptr, u"7 May 2024", {2024, 5, 7}},        // English names are understood too
      {"en-GB", nullptr, u"07/05/2024", {2024, 5, 7}},
      {"en-US", u"d.M.yy", u"7.5.24", {2024, 5, 7}},
      {"en-US", u"yy/MM/dd", u"24/05/07", {2024, 5, 7}},
      {"en-US", nullptr, u"5/7", {2024, 5, 7}},               // no year: the current one
      {"es-ES", nullptr, u"martes, 7 de MAYO de 2024", {2024, 5, 7}},
  };
  for (const Case& c : cases) {
    usePictures(c.locale, c.shortDate, nullptr, nullptr);
    const CDateParts& e = c.expected;
    EXPECT_EQ(util_.parseDateText(c.text), noon(e.year, e.month, e.day)) << c.locale << " " << u8(c.text);
  }
}

TEST_P(DateTextTest, UnreadableDatesAndTimesThrowTheTimeError) {
  use(std::make_shared<FixedLocaleProvider>("en-US"));
  // Refused, among others, are days the month lacks (2/30), a month of 13, which is not swapped
  // with the day, a fourth field, two month names and a lone number. Years outside 1970 to 3000
  // fail too, and a 20-digit number must end in the same error instead of wrapping into a valid
  // year.
  const char16_t* dates[] = {
      u"",          u"abc",        u"2/30/2024",  u"13/1/2024",   u"0/1/2024",    u"1/2/3/4",
      u"5/7/1969",  u"5/7/30",     u"1/1/3001",   u"12345/1/1",   u"May June 2024", u"May 7 2024 x",
      u"7",         u"\uFFFF/1/2", u"1/1/99999",  u"99999999999999999999/1/1",
  };
  for (const char16_t* text : dates) EXPECT_THROW(util_.parseDateText(text), CTimeError) << u8(text);
  // A lone "9" could be anything, so an hour without minutes needs a designator. With one, the
  // hour must lie between 1 and 12, which rules out 13:00 PM and 0:30 AM, and two designators
  // contradict each other.
  const char16_t* times[] = {u"", u"abc", u"25:00", u"12:60", u"9", u"13:00 PM", u"0:30 AM", u"1:2:3:4",
                             u"5/7", u"10:30:61", u"100:00", u"9 PM AM"};
  for (const char16_t* text : times) EXPECT_THROW(util_.parseTimeText(text), CTimeError) << u8(text);
}

// Hour 12 is the special case: 12:30 AM becomes 0:30 and 12:30 PM stays 12:30, while other PM
// hours gain 12, as 1:15 gives 13:15. The designator may stand before or after the time and in
// either case.
TEST_P(DateTextTest, ParseTimeTextUnderstandsDesignators) {
  use(std::make_shared<FixedLocaleProvider>("en-US"));
  struct Case {
    const char16_t* text;
    int hour, minute, second;
  } cases[] = {
      {u"9 PM", 21, 0, 0},     {u"12:30 AM", 0, 30, 0}, {u"12:30 pm", 12, 30, 0},
      {u"09:05", 9, 5, 0},     {u"9.05.30", 9, 5, 30},  {u"PM 1:15", 13, 15, 0},
      {u"23:59:59", 23, 59, 59},
  };
  for (const Case& c : cases)
    EXPECT_EQ(util_.parseTimeText(c.text), CTime(2024, 5, 7, c.hour, c.minute, c.second)) << u8(c.text);
}

// ---------------------------------------------------------------- calendar arithmetic

TEST_P(DateTextTest, LastDayOfMonthCountsLeapYearsAndChecksItsRange) {
  // A century is a leap year only if 400 divides it, so 2000 has a 29 February and 2100 has none.
  struct Case {
    int year, month, days;
  } cases[] = {{2024, 2, 29}, {2023, 2, 28}, {2000, 2, 29}, {2100, 2, 28}, {2024, 4, 30},
               {2024, 12, 31}, {1970, 1, 31}, {3000, 12, 31}, {2018, 11, 30}};
  for (const Case& c : cases) EXPECT_EQ(util_.lastDayOfMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
  EXPECT_THROW(util_.lastDayOfMonth(1969, 5), CTimeError);
  EXPECT_THROW(util_.lastDayOfMonth(2024, 0), CTimeError);
  EXPECT_THROW(util_.lastDayOfMonth(2024, 13), CTimeError);
  EXPECT_THROW(util_.lastDayOfMonth(3001, 1), CTimeError);
}

// A step changes the date and keeps the clock time; it is not a step of 24 hours. Berlin's 27
// October 2024 lasts 25 hours, so taking 86400 seconds from 23:00 would land on 00:00 of the same
// day instead of 23:00 on the 26th.
TEST_P(DateTextTest, DaySteppingKeepsTheTimeOfDay) {
  struct Case {
    CTime from;
    CTime before;
    CTime after;
  } cases[] = {
      {CTime(2024, 3, 1, 10, 30, 0), CTime(2024, 2, 29, 10, 30, 0), CTime(2024, 3, 2, 10, 30, 0)},
      {CTime(2024, 1, 1, 12, 0, 0), CTime(2023, 12, 31, 12, 0, 0), CTime(2024, 1, 2, 12, 0, 0)},
      {CTime(2024, 12, 31, 8, 0, 0), CTime(2024, 12, 30, 8, 0, 0), CTime(2025, 1, 1, 8, 0, 0)},
      {CTime(2023, 2, 28, 12, 0, 0), CTime(2023, 2, 27, 12, 0, 0), CTime(2023, 3, 1, 12, 0, 0)},
      {CTime(2018, 11, 4, 12, 0, 0), CTime(2018, 11, 3, 12, 0, 0), CTime(2018, 11, 5, 12, 0, 0)},
      {CTime(2024, 3, 31, 12, 0, 0), CTime(2024, 3, 30, 12, 0, 0), CTime(2024, 4, 1, 12, 0, 0)},
      {CTime(2024, 10, 27, 23, 0, 0), CTime(2024, 10, 26, 23, 0, 0), CTime(2024, 10, 28, 23, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(util_.previousDay(c.from), c.before) << c.from.getTime();
    EXPECT_EQ(util_.dayBefore(c.from), c.before) << c.from.getTime();
    EXPECT_EQ(util_.nextDay(c.from), c.after) << c.from.getTime();
  }
  // Into the hour that Sao Paulo skips: still the next day.
  const CTime late(2018, 11, 3, 0, 30, 0);
  // 00:30 does not exist on that day in Sao Paulo, so only the date is compared and the hour is
  // left open.
  EXPECT_EQ(CDateParts(util_.nextDay(late)), CDateParts(2018, 11, 4));
  EXPECT_THROW(util_.previousDay(CTime(1970, 1, 1, 12, 0, 0)), CTimeError);
  EXPECT_THROW(util_.nextDay(CTime(3000, 12, 31, 12, 0, 0)), CTimeError);

  // The results come back through the last two arguments. Packing them as year * 100 + month
  // checks both at once: January 2024 must give December 2023, or 202312.
  int year = 0, month = 0;
  util_.previousMonth(2024, 1, year, month);
  EXPECT_EQ(year * 100 + month, 202312);
  util_.previousMonth(2024, 5, year, month);
  EXPECT_EQ(year * 100 + month, 202404);
}

TEST_P(DateTextTest, BudgetForPeriodSpreadsEachMonthOverItsDays) {
  // Kind 1 uses its single value for each month. 310 is 10 a day in January, so the 17 days from
  // 15 to 31 January give 170, and the 14 days of February add 14 * 310 / 29. Both end days count.
  CCategory everyMonth;
  everyMonth.budgetKind = 1;
  everyMonth.budgetValues = {310.0};
  EXPECT_NEAR(util_.budgetForPeriod(everyMonth, noon(2024, 1, 1), noon(2024, 1, 31)), 310.0, 1e-9);
  EXPECT_NEAR(util_.budgetForPeriod(everyMonth, noon(2024, 1, 15), noon(2024, 2, 14)), 170.0 + 14 * 310.0 / 29,
              1e-9);
  EXPECT_NEAR(util_.budgetForPeriod(everyMonth, noon(2024, 3, 1), noon(2024, 3, 31)), 310.0, 1e-9);
  EXPECT_NEAR(util_.budgetForPeriod(everyMonth, noon(2018, 11, 1), noon(2018, 11, 30)), 310.0, 1e-9);
  // A period that ends before it starts gives 0 and no error.
  EXPECT_EQ(util_.budgetForPeriod(everyMonth, noon(2024, 2, 1), noon(2024, 1, 31)), 0.0);
  // The last valid day has no successor, since nextDay would throw; the calculation must finish
  // without stepping past it.
  EXPECT_NEAR(util_.budgetForPeriod(everyMonth, noon(3000, 12, 31), noon(3000, 12, 31)), 10.0, 1e-9);

  // Kind 2 has one value per month, January first. March gives 620 / 31 = 20 for its single day in
  // the period.
  CCategory monthly;
  monthly.budgetKind = 2;
  monthly.budgetValues = {310.0, -1.0, 620.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
  // An unset February (-1) adds nothing.
  EXPECT_NEAR(util_.budgetForPeriod(monthly, noon(2024, 1, 15), noon(2024, 3, 1)), 170.0 + 20.0, 1e-9);

  // The budget kind is left at its default here, so the value present must not count.
  CCategory none;
  none.budgetValues = {310.0};
  EXPECT_EQ(util_.budgetForPeriod(none, noon(2024, 1, 1), noon(2024, 1, 31)), 0.0);
  CCategory noValues;
  noValues.budgetKind = 2;
  EXPECT_EQ(util_.budgetForPeriod(noValues, noon(2024, 1, 1), noon(2024, 1, 31)), 0.0);
}

// The budget as the sum of every day's share, walking the period a day at a time.
double budgetDayByDay(const CUtilFuncs& util, const CCategory& category, CTime first, CTime last) {
  double sum = 0.0;
  // The comparison includes the time of day. From 5 May 18:00 to 6 May 09:00 only the 5th counts,
  // because the next step lands at 18:00 on the 6th, after the end.
  for (CTime day = first; day <= last;) {
    std::tm t{};
    const time_t seconds = static_cast<time_t>(day.getTime());
    localtime_r(&seconds, &t);
    const int month = t.tm_mon + 1;
    // A month whose index lies past the stored values counts as 0, so a category with no values is
    // not read out of bounds.
    const std::size_t index = category.budgetKind == 1 ? 0 : static_cast<std::size_t>(month - 1);
    const double amount = index < category.budgetValues.size() ? category.budgetValues[index] : 0.0;
    // A negative amount marks an unset month and counts as 0. The share depends on the month's
    // length, so it is worked out anew for each day.
    sum += (amount < 0.0 ? 0.0 : amount) / util.lastDayOfMonth(t.tm_year + 1900, month);
    // Must come before the step: nextDay throws on the last day of the supported range.
    if (t.tm_year + 1900 == CTime::maxYear && month == 12 && t.tm_mday == 31) break;
    day = util.nextDay(day);
  }
  return sum;
}

TEST_P(DateTextTest, BudgetForPeriodEqualsTheSumOfItsDaysOnRandomPeriods) {
  CCategory monthly;
  monthly.budgetKind = 2;
  monthly.budgetValues = {310.0, -1.0, 620.0, 95.5, 100.0, 1.0 / 3.0, -1.0, 7.0, 1000.0, 31.0, 0.01, 12.0};
  CCategory everyMonth;
  everyMonth.budgetKind = 1;
  everyMonth.budgetValues = {123.45};
  // A fixed seed repeats the same periods from run to run, so a failure can be reproduced.
  std::mt19937 random(20250101);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int i = 0; i < 150; ++i) {
    // Days stop at 28 so that each date exists in its month. The product makes the hour 0 in at
    // least half of the draws, which tries many periods that begin just after midnight. The end is
    // drawn independently and may lie before the start, where both sides must give 0.
    const CTime first(pick(2020, 2026), pick(1, 12), pick(1, 28), pick(0, 1) * pick(0, 23), pick(0, 59), pick(0, 59));
    const CTime last(pick(2020, 2026), pick(1, 12), pick(1, 28), i % 3 == 0 ? 23 : pick(0, 23), pick(0, 59), 59);
    // The comparison is exact, without a tolerance. budgetForPeriod must therefore round as this
    // daily sum does; multiplying a month's share by its number of days could differ in the last
    // bits and fail.
    for (const CCategory* category : {&monthly, &everyMonth})
      ASSERT_EQ(util_.budgetForPeriod(*category, first, last), budgetDayByDay(util_, *category, first, last))
          << first.getTime() << " " << last.getTime();
  }
  // The same day with first's time of day after last's: nothing.
  EXPECT_EQ(util_.budgetForPeriod(everyMonth, CTime(2024, 5, 5, 18, 0, 0), CTime(2024, 5, 6, 9, 0, 0)),
            budgetDayByDay(util_, everyMonth, CTime(2024, 5, 5, 18, 0, 0), CTime(2024, 5, 6, 9, 0, 0)));
}

TEST_P(DateTextTest, SmallTexts) {
  EXPECT_EQ(util_.monthYearText(2024, 5), u"May 2024");
  language_.selectGerman();
  EXPECT_EQ(util_.monthYearText(2024, 3), u"M\u00E4rz 2024");
  // The placeholders take year, month, day, hour, minute and second in that order, and a plain %d
  // adds no zeros.
  EXPECT_EQ(CUtilFuncs::formatTimeValue(u"%d/%d/%d", CTime(2024, 5, 7, 12, 0, 0)), u"2024/5/7");
  // Midnight of this day does not exist in Sao Paulo, so the CTime already stands at 01:00 there.
  EXPECT_EQ(CUtilFuncs::formatTimeValue(u"%04d-%02d-%02d %02d:%02d:%02d", CTime(2018, 11, 4, 0, 0, 0)),
            GetParam() == std::string("America/Sao_Paulo") ? u"2018-11-04 01:00:00" : u"2018-11-04 00:00:00");
  // %s takes the next number just as %d does, and %% leaves one percent sign.
  EXPECT_EQ(CUtilFuncs::formatTimeValue(u"%d %s%%", CTime(2024, 5, 7, 12, 0, 0)), u"2024 5%");

  // Only 10 to 15 become letters; a value outside a single hex digit falls back to its decimal
  // text, so 16 stays "16" and not "10".
  struct HexCase {
    int value;
    const char16_t* text;
  } hex[] = {{9, u"9"}, {10, u"a"}, {12, u"c"}, {15, u"f"}, {16, u"16"}, {-1, u"-1"}};
  for (const HexCase& h : hex) EXPECT_EQ(util_.hexDigitText(h.value), h.text) << h.value;
  // Only a single lower-case letter from a to f is read as a hex digit. Other texts are read as a
  // decimal number from the front: "12" gives 12, " 7x" gives 7, "C" and "ab" give 0, and a number
  // that is too large stops at the int maximum.
  struct HexValue {
    const char16_t* text;
    int value;
  } values[] = {{u"a", 10}, {u"f", 15}, {u"C", 0}, {u"12", 12}, {u" 7x", 7}, {u"", 0}, {u"ab", 0},
                {u"99999999999", 2147483647}};
  for (const HexValue& v : values) EXPECT_EQ(util_.hexDigitValue(v.text), v.value) << u8(v.text);
}

}  // namespace
