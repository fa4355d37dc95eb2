/*
 * Drives the calculator as a user would, by key presses, and compares the display text, the entry
 * and the result. The type helper turns a string into presses, so a test case is just a key string
 * and its expected display. Other tests call formatDisplay directly for values that are awkward to
 * type, or preload an amount as an owner of the calculator does. An engine carries its state from
 * key to key, so the order of the presses matters.
 */
#include "core/calendar/CalculatorEngine.h"

#include <gtest/gtest.h>

#include <string>

#include "core/services/CLanguage.h"

namespace fintrel {
namespace {

// Each UTF-16 unit is narrowed to one char, which is right only for ASCII. That covers digits and
// the English error text; the German one is compared as UTF-16 instead.
std::string utf8(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Keys by letter: S +/-, B Backspace, E CE, C C, R 1/x, % percent; everything else as typed.
void type(CalculatorEngine& calculator, const std::string& keys) {
  for (char key : keys) {
    switch (key) {
      case 'S': calculator.press(CalculatorKey::ChangeSign); break;
      case 'B': calculator.press(CalculatorKey::Backspace); break;
      case 'E': calculator.press(CalculatorKey::ClearEntry); break;
      case 'C': calculator.press(CalculatorKey::ClearAll); break;
      case 'R': calculator.press(CalculatorKey::Reciprocal); break;
      case '%': calculator.press(CalculatorKey::Percent); break;
      // The cast keeps a char above 127 from becoming negative before it is widened to a character
      // code.
      default: calculator.press(calculatorKeyForCharacter(static_cast<unsigned char>(key))); break;
    }
  }
}

struct KeyCase {
  const char* keys;
  const char* display;
};

TEST(CalculatorEngineTest, KeySequencesShowTheirDisplay) {
  // The limit of ten digits applies to typing only, so a result may be longer, as 98999999901
  // shows. Percent takes its share of the first operand: 10% of 200 is 20, and "=" then adds it to
  // give 220. CE after an operator drops just the second number, so 7+3E4= computes 7 + 4.
  const KeyCase cases[] = {
      {"", "0."},
      {"123.", "123."},
      {"123.0", "123.0"},
      {"2+3=", "5."},
      {"2+3==", "8."},  // "=" again repeats the last operation
      {"5+=", "10."},
      {"200+10%", "20."},
      {"200+10%=", "220."},
      {"123SB", "-12."},
      {"123B", "12."},
      {"12.B5", "125."},
      {"1.25+.5", "0.5"},
      {"12345678901", "1234567890."},  // ten digits at most
      {".1234567891", "0.1234567891"},
      {".12345678912", "0.1234567891"},
      {"1/0=", "Error"},
      {"1/0=C", "0."},
      {"0R", "Error"},
      {"2.30", "2.30"},
      {"2.30B", "2.3"},  // the typed decimals are rounded back, never truncated to 2.2
      {"2.30BB", "2."},
      {"1.05B", "1."},
      {"1.25SB", "-1.2"},
      {"7E", "0."},
      {"7+3E4=", "11."},
      {"7+3=E", "0."},  // CE on a result clears all
      {"2+3=R", "0.2"},  // of the number on display
      {"1/3=", "0.333333"},
      {"2/3=", "0.666667"},
      {"1,5+1,5=", "3."},  // "," is the point
      {"10-4=", "6."},
      {"6*7=", "42."},
      {"6*7S=", "-42."},
      {"6*7=S", "-42."},
      {"999999999*99=", "98999999901."},
      {"9999999999*9999999999=", "1.000000e+20"},  // past 19 integer digits: exponent form
      {"0.0000001=", "0."},
      {"-5=", "-5."},  // "-" with no entry sets the operator: 0 - 5
  };
  for (const KeyCase& c : cases) {
    // A new engine for each case keeps a pending operator, a repeated operation or an error from
    // leaking into the next one.
    CalculatorEngine calculator;
    type(calculator, c.keys);
    EXPECT_EQ(utf8(calculator.displayText()), c.display) << "keys " << c.keys;
  }
}

TEST(CalculatorEngineTest, ErrorFollowsTheUserLanguage) {
  // The language object is shared by the whole process, so English is selected again before the
  // checks. The expected text has to be read while German is still active.
  languageObject().selectGerman();
  CalculatorEngine calculator;
  type(calculator, "1/0=");
  const std::u16string german = languageObject().currentTexts(45);
  languageObject().selectEnglish();
  EXPECT_NE(german, u"Error");
  // English is active again by now, so this also shows that the error text is fixed when the error
  // occurs, not when the display is read.
  EXPECT_EQ(calculator.displayText(), german);
  EXPECT_FALSE(calculator.resultIsNumber());
}

TEST(CalculatorEngineTest, OwnerPreloadsAnAmountAndReadsTheResultBack) {
  CalculatorEngine calculator;
  calculator.setResult(12.5);
  // The owner sets result and entry alike: the entry is what the display shows and typing
  // continues, the result is what is read back. The -1 means that no decimals were typed.
  calculator.setEntry(12.5, -1);
  EXPECT_EQ(utf8(calculator.displayText()), "12.5");
  type(calculator, "3");  // typing continues the preloaded entry
  // With no typed decimals, the new digit is appended as an integer digit: 12.5 x 10 + 3 = 128,
  // not 12.53.
  EXPECT_DOUBLE_EQ(calculator.entry(), 128);

  CalculatorEngine untouched;
  untouched.setResult(12.5);
  untouched.setEntry(12.5, -1);
  EXPECT_DOUBLE_EQ(untouched.result(), 12.5);  // closed without "=": the amount stays

  CalculatorEngine summed;
  summed.setResult(12.5);
  summed.setEntry(12.5, -1);
  type(summed, "+7.5=");
  EXPECT_DOUBLE_EQ(summed.result(), 20);
  EXPECT_TRUE(summed.resultIsNumber());
}

TEST(CalculatorEngineTest, DisplayRulesForAnyValue) {
  struct FormatCase {
    double value;
    int decimals;
    const char* text;
  };
  // With -1 a value is rounded to six decimals and loses trailing zeros, so 1.0000004 becomes
  // "1."; a count of 0 or more rounds to that many. Negative zero shows no sign. The literal
  // 9999999999999999999.0 is stored as 10^19, the nearest double, and so takes the exponent form.
  const FormatCase cases[] = {
      {0, -1, "0."},
      {-0.0, -1, "0."},
      {123, 0, "123."},
      {0.05, 2, "0.05"},
      {-0.5, -1, "-0.5"},
      {2.3, -1, "2.3"},
      {1.0000004, -1, "1."},
      {1.0000006, -1, "1.000001"},
      {1e19, -1, "1.000000e+19"},
      {-1e300, -1, "-1.000000e+300"},  // far beyond any integer type
      {1e-300, -1, "0."},
      {9999999999999999999.0, -1, "1.000000e+19"},
      {123456789012345678.0, 0, "123456789012345680."},
      {2.5, 0, "3."},
      {1.0 / 128, -1, "0.007813"},  // 0.0078125: half away from zero
      {-1.0 / 128, -1, "-0.007813"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(utf8(CalculatorEngine::formatDisplay(c.value, c.decimals)), c.text) << c.value;
}

TEST(CalculatorEngineTest, LargeResultsShowOnlyTheDecimalsTheyHave) {
  struct FormatCase {
    double value;
    const char* text;
  };
  // Each value's exact decimal expansion, rounded to six places; nothing beyond it is invented.
  const FormatCase cases[] = {
      {1e15 + 0.125, "1000000000000000.125"},
      {-(1e15 + 0.125), "-1000000000000000.125"},
      {123456789012345.67, "123456789012345.671875"},
      {4503599627370495.5, "4503599627370495.5"},
      {1e16, "10000000000000000."},
      {1e18, "1000000000000000000."},
      {-1e18, "-1000000000000000000."},
      {9999999999999997952.0, "9999999999999997952."},  // the largest double below 10^19
      {1e20, "1.000000e+20"},
      {-1e20, "-1.000000e+20"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(utf8(CalculatorEngine::formatDisplay(c.value, -1)), c.text) << c.value;

  CalculatorEngine calculator;
  // The product has 18 integer digits, below the limit for the exponent form, and a double holds
  // it exactly, so no digit may differ.
  type(calculator, "9999999999*100000000=");
  EXPECT_EQ(utf8(calculator.displayText()), "999999999900000000.");
  type(calculator, "S");
  EXPECT_EQ(utf8(calculator.displayText()), "-999999999900000000.");
}

// Control codes count as keys as well: 13 is Enter, 27 Escape and 8 Backspace. A character without
// a key gives None rather than an error.
TEST(CalculatorEngineTest, KeysFromCharacters) {
  EXPECT_EQ(calculatorKeyForCharacter(U'0'), CalculatorKey::Digit0);
  EXPECT_EQ(calculatorKeyForCharacter(U'9'), CalculatorKey::Digit9);
  EXPECT_EQ(calculatorKeyForCharacter(U','), CalculatorKey::Point);
  EXPECT_EQ(calculatorKeyForCharacter(13), CalculatorKey::Equals);
  EXPECT_EQ(calculatorKeyForCharacter(27), CalculatorKey::ClearAll);
  EXPECT_EQ(calculatorKeyForCharacter(8), CalculatorKey::Backspace);
  EXPECT_EQ(calculatorKeyForCharacter(U'x'), CalculatorKey::None);
}

}  // namespace
}  // namespace fintrel
