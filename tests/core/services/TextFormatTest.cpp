/*
 * Tests the printf-like formatter in its two forms: formatTextWith, which takes a list of
 * arguments, and the variadic formatText. Most of the behaviour is pinned by a table whose rows
 * run as separate parameterized tests. Each row is turned into FormatArgument values by run and
 * the result is compared with the expected text.
 */
#include "core/services/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/platform/TextConversion.h"

namespace {

using fintrel::FormatArgument;
using fintrel::formatText;
using fintrel::formatTextWith;

using Value = std::variant<std::u16string, long long>;

struct Case {
  const char* name;
  std::u16string format;
  std::vector<Value> values;
  std::u16string expected;
};

// The list form is used because the number and kinds of arguments are known only at run time, row
// by row.
std::u16string run(const Case& c) {
  std::vector<FormatArgument> arguments;
  for (const Value& v : c.values) {
    if (const auto* text = std::get_if<std::u16string>(&v)) arguments.emplace_back(*text);
    else arguments.emplace_back(std::get<long long>(v));
  }
  return formatTextWith(c.format, arguments);
}

class TextFormatCases : public ::testing::TestWithParam<Case> {};

TEST_P(TextFormatCases, FillsAsExpected) {
  const Case& c = GetParam();
  EXPECT_EQ(fintrel::utf16ToUtf8(run(c)), fintrel::utf16ToUtf8(c.expected)) << c.name;
}

// Placeholders take the arguments in order, and a conversion that is not known stays in the text
// without using one up: "%f %x %s" with "a" gives "%f %x a". The sign counts towards the width, so
// -7 in "%03d" becomes "-07". A huge width is cut to 1024, which leaves 1023 blanks before the
// "1".
const Case cases[] = {
    {"text", u"The file %s already exists.", {u"/home/a/b.fintrel"}, u"The file /home/a/b.fintrel already exists."},
    {"integer", u"%d transactions found", {12LL}, u"12 transactions found"},
    {"negative", u"%d", {-7LL}, u"-7"},
    {"most negative", u"%d", {LLONG_MIN}, u"-9223372036854775808"},
    {"several in order", u"%s %d", {u"Untitled", 3LL}, u"Untitled 3"},
    {"missing argument becomes empty", u"\"%s\" is %s.", {u"Food"}, u"\"Food\" is ."},
    {"no argument at all", u"Cannot delete the file %s", {}, u"Cannot delete the file "},
    {"extra arguments ignored", u"Um relatório com o mesmo nome já existe.", {u"Mine"},
     u"Um relatório com o mesmo nome já existe."},
    {"percent in argument stays text", u"Report \"%s\"", {u"100% %s %d %n"}, u"Report \"100% %s %d %n\""},
    {"percent in argument does not use later arguments", u"%s|%s", {u"%s", u"b"}, u"%s|b"},
    {"double percent", u"%d %%", {5LL}, u"5 %"},
    {"lone percent kept", u"Actual %", {}, u"Actual %"},
    {"percent before blank kept", u"Сумма % %d", {4LL}, u"Сумма % 4"},
    {"unknown conversion kept", u"%f %x %s", {u"a"}, u"%f %x a"},
    {"text for %d inserted as is", u"[%d]", {u"abc"}, u"[abc]"},
    {"integer for %s", u"[%s]", {42LL}, u"[42]"},
    {"zero padding", u"%.2d.%.2d.%.4d", {5LL, 11LL, 987LL}, u"05.11.0987"},
    {"width and flags", u"[%3d][%-3d][%03d][%5s][%-4s]", {7LL, 7LL, -7LL, u"ab", u"ab"},
     u"[  7][7  ][-07][   ab][ab  ]"},
    {"length modifiers", u"%ld %lld %I64d %ls", {1LL, 2LL, 3LL, u"x"}, u"1 2 3 x"},
    {"huge width capped", u"%99999999999999999999d", {1LL}, std::u16string(1023, u' ') + u"1"},
    {"no placeholders", u"Plain", {}, u"Plain"},
    {"empty format", u"", {u"x"}, u""},
    {"format ending in flags", u"50%-", {}, u"50%-"},
};

INSTANTIATE_TEST_SUITE_P(All, TextFormatCases, ::testing::ValuesIn(cases));

TEST(TextFormat, VariadicFormTakesTextsAndIntegersOfAnyWidth) {
  const std::u16string name = u"Plan";
  // This value does not fit a signed 64-bit integer, so it shows that unsigned arguments keep
  // their own type; read as signed it would print as -1.
  const unsigned long long big = UINT64_MAX;
  const short small = -3;
  EXPECT_EQ(formatText(u"%s %s %d %u %d", name, u"B", small, big, std::size_t{9}),
            u"Plan B -3 18446744073709551615 9");
  EXPECT_EQ(formatText(u"%s"), u"");
  // The pointer has a type so that it is passed as a text; a null text counts as empty.
  const char16_t* none = nullptr;
  EXPECT_EQ(formatText(u"[%s]", none), u"[]");
}

}  // namespace
