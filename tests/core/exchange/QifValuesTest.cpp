// What the reader takes from a file before it touches a plan: amounts in the forms people and
// programs write, dates with their day and month order decided once per file, the text's
// encoding and line ends, headers in any letter case, and records cut off by the end.
#include <gtest/gtest.h>

#include "ExchangePlan.h"
#include "TestEnvironment.h"
#include "core/exchange/QifParser.h"
#include "core/exchange/QifValues.h"

namespace {

using fintrel::DayMonthOrder;
using fintrel::QifSection;

struct AmountCase {
  const char16_t* text;
  const char16_t* decimal;
  const char16_t* grouping;
  std::optional<double> expected;
};

TEST(ExchangeAmountTest, ReadsTheFormsOfEveryNumberFormat) {
  const AmountCase cases[] = {
      {u"2,468.25", u".", u",", 2468.25},  // the writer's own form
      {u"3,076.40", u".", u",", 3076.40},
      {u"3.076,40", u".", u",", 3076.40},   // another program's format
      {u"3.076,40", u",", u".", 3076.40},
      {u"-18,7", u".", u",", -18.7},        // no group of three: a decimal comma
      {u"+7", u".", u",", 7.0},
      {u"1 234,56", u".", u",", 1234.56},
      {u"1\u00A0234,56", u",", u"\u00A0", 1234.56},
      {u"1,234", u".", u",", 1234.0},       // the options' reading first
      {u"1,234", u",", u".", 1.234},
      {u"-$12.50", u".", u",", -12.5},
      {u"\u20AC 12", u".", u",", 12.0},
      {u" -0.5 ", u".", u"", -0.5},
      {u"1,2,3", u".", u",", std::nullopt},
      {u"12a", u".", u",", std::nullopt},
      {u"", u".", u",", std::nullopt},
      {u"-", u".", u",", std::nullopt},
      {u"1.2.3,4.5", u".", u",", std::nullopt},
  };
  for (const AmountCase& c : cases) {
    fintrel::QifOptions options;
    options.decimalSeparator = c.decimal;
    options.thousandsSeparator = c.grouping;
    const std::optional<double> read = fintrel::readExchangeAmount(c.text, options);
    SCOPED_TRACE(fintrel::utf16ToUtf8(c.text));
    ASSERT_EQ(read.has_value(), c.expected.has_value());
    if (read) EXPECT_DOUBLE_EQ(*read, *c.expected);
  }
}

struct DateCase {
  const char16_t* text;
  DayMonthOrder order;
  int year, month, day;  // year 0: no date
};

TEST(ExchangeDateTest, ReadsNumericDatesInTheirForms) {
  const DateCase cases[] = {
      {u"12/31'24", DayMonthOrder::MonthFirst, 2024, 12, 31},
      {u" 1/ 2'2024", DayMonthOrder::MonthFirst, 2024, 1, 2},
      {u"1/ 2'24", DayMonthOrder::DayFirst, 2024, 2, 1},
      {u"12/31/2024", DayMonthOrder::MonthFirst, 2024, 12, 31},
      {u"31.12.99", DayMonthOrder::DayFirst, 1999, 12, 31},
      // Two-digit years: up to 29 in this century, from 30 in the last.
      {u"1/2/29", DayMonthOrder::MonthFirst, 2029, 1, 2},
      {u"1/2/30", DayMonthOrder::MonthFirst, 1930, 1, 2},
      {u"1/2/31", DayMonthOrder::MonthFirst, 1931, 1, 2},
      // Dots are day first whatever the file's order; year first stays year first.
      {u"5.3.2024", DayMonthOrder::MonthFirst, 2024, 3, 5},
      {u"05.03.24", DayMonthOrder::MonthFirst, 2024, 3, 5},
      {u"2024.03.05", DayMonthOrder::DayFirst, 2024, 3, 5},
      {u"2024-05-07", DayMonthOrder::DayFirst, 2024, 5, 7},  // year first, whatever the order
      {u"07-05-2024", DayMonthOrder::DayFirst, 2024, 5, 7},
      {u"2/30/2024", DayMonthOrder::MonthFirst, 0, 0, 0},
      {u"13/13/2024", DayMonthOrder::MonthFirst, 0, 0, 0},
      {u"12/2024", DayMonthOrder::MonthFirst, 0, 0, 0},
      {u"", DayMonthOrder::MonthFirst, 0, 0, 0},
      {u"5 May 2024", DayMonthOrder::MonthFirst, 2024, 5, 5},  // month names: the locale's reader
  };
  const fintrel::DateTimeLocale locale = fintrel::test::localeOf("en-US");
  for (const DateCase& c : cases) {
    SCOPED_TRACE(fintrel::utf16ToUtf8(c.text));
    const auto date = fintrel::readExchangeDate(c.text, c.order, locale);
    ASSERT_EQ(date.has_value(), c.year != 0);
    if (!date) continue;
    EXPECT_EQ(date->year, c.year);
    EXPECT_EQ(date->month, c.month);
    EXPECT_EQ(date->day, c.day);
  }
}

TEST(ExchangeDateTest, TheFileDecidesTheOrderAndTheLocaleOnlyWhenEveryDateIsAmbiguous) {
  EXPECT_EQ(fintrel::dayMonthOrderOf({u"01/02/2024", u"25/02/2024"}, DayMonthOrder::MonthFirst),
            DayMonthOrder::DayFirst);
  EXPECT_EQ(fintrel::dayMonthOrderOf({u"01/02/2024", u"02/25/2024"}, DayMonthOrder::DayFirst),
            DayMonthOrder::MonthFirst);
  EXPECT_EQ(fintrel::dayMonthOrderOf({u"01/02/2024", u"2024-12-25"}, DayMonthOrder::DayFirst),
            DayMonthOrder::DayFirst);
  EXPECT_EQ(fintrel::localeDayMonthOrder(fintrel::test::localeOf("de-DE")), DayMonthOrder::DayFirst);
  EXPECT_EQ(fintrel::localeDayMonthOrder(fintrel::test::localeOf("en-US")), DayMonthOrder::MonthFirst);
}

TEST(QifParseTest, ReadsRecordsWithTheirSectionsAndLines) {
  // CR, CRLF and LF line ends; headers in other letter case and with trailing blanks; an unknown
  // "!Type:" opens a section of its own; a code alone is told apart from an absent one.
  const std::string bytes =
      "!type:cat \r\nNFood\r\nE\r\n^\r\n!Option:AutoSwitch\r!ACCOUNT\rNMain\rTBank\r^\r!Type:Bank\n"
      "D1/2/24\nC\nT-1.00\nPShop\nMnote\nLFood\n^\n!Type:Prices\nD1/3/24\nT2\n^\n!Type:Oth A \nT3\n";
  const fintrel::QifFile file = fintrel::parseQif(bytes, fintrel::AnsiCodePage::Windows1252);
  ASSERT_EQ(file.records.size(), 4u);
  EXPECT_EQ(file.records[0].section, QifSection::Categories);
  EXPECT_EQ(file.records[0].name, u"Food");
  EXPECT_FALSE(file.records[0].incomeMark);
  EXPECT_EQ(file.records[0].line, 2u);
  EXPECT_EQ(file.records[1].section, QifSection::Accounts);
  EXPECT_TRUE(file.records[1].opensBlock);
  EXPECT_EQ(file.records[2].section, QifSection::Bank);
  EXPECT_EQ(file.records[2].cleared, u" ");
  EXPECT_EQ(file.records[2].memo, u"note");
  EXPECT_EQ(file.records[2].line, 11u);
  EXPECT_EQ(file.records[3].section, QifSection::OtherType);
  EXPECT_EQ(file.records[3].date, u"1/3/24");
  EXPECT_EQ(file.cutOffLine, 23u);  // "T3" without its "^"
}

TEST(QifParseTest, ChoosesTheEncodingByTheBytes) {
  struct Case {
    std::string bytes;
    const char* codePage;  // FINTREL_ANSI_CODEPAGE for the run
    std::u16string name;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF!Type:Cat\nNCaf\xC3\xA9\n^\n", "1252", u"Caf\u00E9"},
      {"!Type:Cat\nNCaf\xC3\xA9\n^\n", "1252", u"Caf\u00E9"},
      {"!Type:Cat\nNCaf\xE9\n^\n", "1252", u"Caf\u00E9"},
      {"!Type:Cat\nN\xCF\xF0\xEE\xE4\xF3\xEA\xF2\xFB\n^\n", "1251", u"\u041F\u0440\u043E\u0434\u0443\u043A\u0442\u044B"},
      {"!Type:Cat\nNA\tB\x01\n^\n", "1252", u"A B "},
      {std::string("!Type:Cat\nNA\n^\n") + std::string("\0C\n^\n", 5), "1252", u""},
  };
  for (const Case& c : cases) {
    fintrel::test::ScopedEnvironmentVariable page("FINTREL_ANSI_CODEPAGE", std::string(c.codePage));
    const fintrel::QifFile file = fintrel::parseQif(c.bytes, fintrel::activeAnsiCodePage());
    if (c.name.empty()) {
      // A zero unit belongs to no text: the reading stops before its line, and names it.
      EXPECT_EQ(file.records.size(), 1u);
      EXPECT_EQ(file.zeroLine, 4u);
      continue;
    }
    ASSERT_EQ(file.records.size(), 1u);
    EXPECT_EQ(file.records[0].name, c.name);
  }
}

}  // namespace
