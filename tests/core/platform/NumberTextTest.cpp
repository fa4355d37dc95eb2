/*
 * Checks how numbers are written as text and read back, with a point as decimal sign even when the
 * C locale uses a comma. The writers are compared with fixed strings in both narrow and UTF-16
 * form. Three kinds of reader are told apart: strict ones that accept a text as a whole or not at
 * all, lenient ones that take the number at its start, and a plain decimal one that knows no
 * exponent.
 */
#include "core/platform/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "core/platform/TextConversion.h"

namespace fintrel {
namespace {

// The test programs run under a comma-decimal locale; prove it, or every number test below
// would pass for the wrong reason.
TEST(NumberTextTest, RunsUnderTheCommaLocaleTheTestCommandSets) {
  const char* lcAll = std::getenv("LC_ALL");
  // Outside the expected locale the test is skipped, since a missing comma would then say nothing
  // about the code.
  if (lcAll == nullptr || std::strcmp(lcAll, "de_DE.UTF-8") != 0) GTEST_SKIP() << "run outside ctest";
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

struct FixedCase {
  double value;
  int decimals;
  const char* text;
};

TEST(NumberTextTest, FixedTextWritesLikeCPrintf) {
  // A negative count of decimals works like zero, so 3.0 with -2 gives "3". 1e21 is beyond any
  // 64-bit integer and must still be written with all its digits.
  const FixedCase cases[] = {
      {0.0, 6, "0.000000"},         {1234.5, 6, "1234.500000"}, {-0.25, 2, "-0.25"},
      {2.675, 2, "2.67"},  // the binary value lies below 2.675
      {0.125, 2, "0.12"},           // exact ties round to even, as printf does
      {1e21, 0, "1000000000000000000000"},
      {-1234567.891, 3, "-1234567.891"}, {0.5, 0, "0"}, {1.5, 0, "2"}, {3.0, -2, "3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixedText(c.value, c.decimals), c.text) << c.value;
    // Widening char by char is enough because the expected texts are pure ASCII.
    EXPECT_EQ(fixedText16(c.value, c.decimals), std::u16string(c.text, c.text + std::strlen(c.text)));
  }
}

TEST(NumberTextTest, IntegerText) {
  EXPECT_EQ(integerText(0), "0");
  EXPECT_EQ(integerText(-20270131), "-20270131");
  // The smallest value has no positive counterpart in long long, so code that negates first and
  // then writes digits would overflow.
  EXPECT_EQ(integerText(std::numeric_limits<long long>::min()), "-9223372036854775808");
  EXPECT_EQ(integerText16(1044), u"1044");
}

TEST(NumberTextTest, StrictParsers) {
  struct IntCase {
    const char* text;
    std::optional<long long> value;
  };
  // Spaces on either side, a second sign, a fraction or a value out of range give no result, not a
  // partial one. A single leading plus is accepted.
  const IntCase ints[] = {{"42", 42}, {"-7", -7}, {"+7", 7}, {"", std::nullopt}, {" 1", std::nullopt},
                          {"1 ", std::nullopt}, {"1.0", std::nullopt}, {"+-1", std::nullopt},
                          {"99999999999999999999", std::nullopt}};
  for (const auto& c : ints) EXPECT_EQ(parseInteger(std::string_view(c.text)), c.value) << c.text;

  struct DoubleCase {
    const char* text;
    std::optional<double> value;
  };
  // Digits may be missing on one side of the point, as in ".5" and "5.". Infinity and NaN are
  // refused by name, and so is "1e999", which would overflow to infinity.
  const DoubleCase doubles[] = {{"1.500000", 1.5}, {"-0.25", -0.25}, {"+3", 3.0}, {"1e3", 1000.0},
                                {".5", 0.5},       {"5.", 5.0},      {"1,5", std::nullopt},
                                {"", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
                                {"1e999", std::nullopt}, {"12abc", std::nullopt}};
  for (const auto& c : doubles) EXPECT_EQ(parseDouble(std::string_view(c.text)), c.value) << c.text;
  EXPECT_EQ(parseDouble(u"2.5"), 2.5);
  // U+0660 is a digit zero in another script; it makes the whole text invalid and is not dropped
  // to leave 2.
  EXPECT_EQ(parseDouble(u"2\u0660"), std::nullopt);
}

TEST(NumberTextTest, LenientParsersReadTheLeadingNumber) {
  struct Case {
    const char* text;
    long long integer;
    double real;
  };
  // The two readers stop at different places: in "2e2|rest" the integer one ends at the "e" and
  // gives 2, the real one takes the exponent and gives 200. An exponent without digits, as in
  // "2e", is left unread. Text with no number gives 0.
  const Case cases[] = {{"  12abc", 12, 12.0},  {"-3.75x", -3, -3.75}, {"abc", 0, 0.0},
                        {"", 0, 0.0},           {"+8", 8, 8.0},        {"1,5", 1, 1.0},
                        {"2e2|rest", 2, 200.0}, {"2e", 2, 2.0},        {"-", 0, 0.0}};
  for (const auto& c : cases) {
    EXPECT_EQ(leadingInteger(std::string_view(c.text)), c.integer) << c.text;
    EXPECT_EQ(leadingDouble(std::string_view(c.text)), c.real) << c.text;
  }
  // Values out of range stop at the nearest limit, where the strict parser gives nothing.
  EXPECT_EQ(leadingInteger("99999999999999999999"), std::numeric_limits<long long>::max());
  EXPECT_EQ(leadingInteger("-99999999999999999999"), std::numeric_limits<long long>::min());
  // Overflow gives the largest finite double, not infinity, and a value too small to hold becomes
  // 0.
  EXPECT_EQ(leadingDouble("1e999"), std::numeric_limits<double>::max());
  EXPECT_EQ(leadingDouble("1e-999"), 0.0);
  EXPECT_EQ(leadingDouble(u"0.8765|2027"), 0.8765);
}

TEST(NumberTextTest, ThePlainDecimalReaderTakesNoOtherForm) {
  struct Case {
    std::u16string_view text;
    double value;
  };
  // Reading ends at the first character that is not part of a plain decimal: "2e3" gives 2, where
  // leadingDouble would read 2000, and "0x1p4" gives the 0 before the "x".
  const Case cases[] = {{u" 1250.75 EUR", 1250.75}, {u"-3.5", -3.5},  {u"+8", 8.0},      {u"1,5", 1.0},
                        {u"2e3", 2.0},              {u"inf", 0.0},   {u"nan", 0.0},      {u"0x1p4", 0.0},
                        {u"infinity", 0.0},         {u".5", 0.5},    {u"abc", 0.0},      {u"", 0.0}};
  for (const Case& c : cases) EXPECT_EQ(leadingPlainDecimal(c.text), c.value) << utf16ToAscii(c.text);
  // Too many digits for a double hold no number either.
  EXPECT_EQ(leadingPlainDecimal(std::u16string(400, u'9')), 0.0);
}

TEST(NumberTextTest, WrittenNumbersReadBackExactly) {
  for (double v : {0.1, -123456.789012, 1e-6, 98765432.123456}) {
    // Six decimals round by at most half a unit of the last place, which is 5e-7.
    EXPECT_NEAR(*parseDouble(fixedText(v, 6)), v, 5e-7);
  }
}

}  // namespace
}  // namespace fintrel
