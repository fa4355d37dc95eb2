/*
 * Checks that CompactText holds any UTF-16 text unit for unit and can stand in for a
 * std::u16string. One shared table of texts drives the parameterized tests, which also pair each
 * text with every other one, so that copies, moves, swaps and comparisons cross all combinations.
 * Separate tests fill a text from Latin-1 bytes and use it in plain string expressions.
 */
#include "core/platform/CompactText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace fintrel {

// Failures show the text, not the object's bytes.
void PrintTo(const CompactText& text, std::ostream* out) {
  *out << "CompactText of " << text.size() << " units:";
  // Units are printed as numbers so that NULs and lone surrogates stay visible in a failure
  // message.
  for (char16_t unit : text.str()) *out << ' ' << static_cast<unsigned>(unit);
}

namespace {

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique.
struct TextCase {
  const char* name;
  std::u16string text;
};

std::u16string repeated(char16_t unit, std::size_t count) { return std::u16string(count, unit); }

const std::vector<TextCase>& textCases() {
  // The texts sit on both sides of two borders: 30 and 31 units, and the values 0xFF and 0x100.
  // "NonLatin1AtThirtieth" puts its one wide unit last, after 29 narrow ones, so a check that
  // stops early would miss it. Texts with a NUL give their length, since a bare literal would end
  // at the first NUL.
  static const std::vector<TextCase> cases = {
      {"Empty", u""},
      {"Ascii", u"Transaction 123456"},
      {"EmbeddedNul", std::u16string(u"a\0b\0", 4)},
      {"OnlyNul", std::u16string(1, u'\0')},
      {"Latin1High", u"Caf\u00E9 \u00FF\u00A0\u0080"},
      {"ThirtyLatin1", repeated(u'\u00FF', 30)},
      {"ThirtyOneLatin1", repeated(u'\u00FF', 31)},
      {"ThirtyOneAscii", repeated(u'x', 31)},
      {"FirstAbove0xFF", std::u16string(u"\u0100")},
      {"Euro", u"5 \u20AC"},
      {"NonLatin1AtThirtieth", repeated(u'a', 29) + u"\u0416"},
      {"Cyrillic", u"\u041A\u0432\u0430\u0440\u0442\u043F\u043B\u0430\u0442\u0430"},
      {"SurrogatePair", u"\U0001F600"},
      {"LoneHigh", std::u16string{u'a', char16_t(0xD83D), u'b'}},
      {"LoneLow", std::u16string{char16_t(0xDE00)}},
      {"Long", repeated(u'q', 1000) + std::u16string(1, u'\0') + u"end"},
  };
  return cases;
}

class CompactTextRoundTrip : public ::testing::TestWithParam<TextCase> {};

TEST_P(CompactTextRoundTrip, KeepsEveryUnit) {
  const std::u16string& text = GetParam().text;
  const CompactText fromView{std::u16string_view(text)};
  const CompactText fromString{text};
  EXPECT_EQ(fromView.str(), text);
  EXPECT_EQ(fromString.str(), text);
  EXPECT_EQ(static_cast<std::u16string>(fromView), text);
  CompactText::Buffer buffer;
  EXPECT_EQ(fromView.view(buffer), text);
  EXPECT_EQ(fromView.size(), text.size());
  EXPECT_EQ(fromView.empty(), text.empty());
  // A bare pointer carries no length and is read up to the first NUL, so this constructor can only
  // keep texts without one.
  if (text.find(u'\0') == std::u16string::npos) {
    EXPECT_EQ(CompactText(text.c_str()).str(), text);
  }

  // Copy, move and assignment over texts of the other kinds.
  for (const TextCase& other : textCases()) {
    SCOPED_TRACE(other.name);
    // A fresh copy is needed on each pass because it is moved from further down.
    CompactText copy(fromView);
    CompactText assigned(other.text);
    // The target already holds a text, which the assignment must replace completely, whether it
    // was longer, shorter or of other units.
    assigned = copy;
    EXPECT_EQ(assigned.str(), text);
    CompactText moved(std::move(copy));
    EXPECT_EQ(moved.str(), text);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from text is empty
    CompactText moveAssigned(other.text);
    moveAssigned = std::move(moved);
    EXPECT_EQ(moveAssigned.str(), text);
    // The object that just took over a moved text must still accept a new one.
    moveAssigned = other.text;
    EXPECT_EQ(moveAssigned.str(), other.text);
    CompactText first(text);
    CompactText second(other.text);
    swap(first, second);
    EXPECT_EQ(first.str(), other.text);
    EXPECT_EQ(second.str(), text);
  }
}

TEST_P(CompactTextRoundTrip, ComparesUnitForUnit) {
  const std::u16string& text = GetParam().text;
  const CompactText compact(text);
  for (const TextCase& other : textCases()) {
    SCOPED_TRACE(other.name);
    // The plain strings' own comparison is the reference for every operator below.
    const bool same = text == other.text;
    EXPECT_EQ(compact == CompactText(other.text), same);
    EXPECT_EQ(compact != CompactText(other.text), !same);
    EXPECT_EQ(compact == std::u16string_view(other.text), same);
    EXPECT_EQ(compact == other.text, same);
    EXPECT_EQ(other.text == compact, same);
    EXPECT_EQ(compact != other.text, !same);
  }
  // Texts that differ only after a NUL or in their length.
  EXPECT_NE(compact, text + std::u16string(1, u'\0'));
  // For an empty text size() - 1 wraps round, substr would return the same empty text, and the
  // inequality would fail.
  if (!text.empty()) {
    EXPECT_NE(compact, text.substr(0, text.size() - 1));
  }
}

TEST_P(CompactTextRoundTrip, SelfAssignmentKeepsTheText) {
  const std::u16string& text = GetParam().text;
  CompactText compact(text);
  CompactText& alias = compact;
  compact = alias;
  EXPECT_EQ(compact.str(), text);
  // A move normally leaves its source empty, so moving a text onto itself would lose it if the two
  // were not told apart.
  compact = std::move(alias);
  EXPECT_EQ(compact.str(), text);
  compact.swap(alias);
  EXPECT_EQ(compact.str(), text);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompactTextRoundTrip, ::testing::ValuesIn(textCases()),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(CompactTextTest, AssignLatin1TakesEveryByteAsOneUnit) {
  // The bytes 0xFF and 0x80 must become U+00FF and U+0080. Where char is signed, widening it
  // directly would give U+FFFF and U+FF80 instead.
  const struct {
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"", u""},
      {"Paid with card; receipt kept", u"Paid with card; receipt kept"},
      {std::string("a\0\xFF\x80", 4), std::u16string(u"a\0\u00FF\u0080", 4)},
      {std::string(30, '\xE9'), repeated(u'\u00E9', 30)},
      {std::string(31, '\xE9'), repeated(u'\u00E9', 31)},
      {std::string(200, 'z'), repeated(u'z', 200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    for (const TextCase& before : textCases()) {
      // Starting from every kind of text shows that nothing of the earlier content remains.
      CompactText compact(before.text);
      compact.assignLatin1(c.bytes);
      EXPECT_EQ(compact.str(), c.text);
      EXPECT_EQ(compact, c.text);
      // The same text must compare equal whether it came from bytes or from UTF-16.
      EXPECT_EQ(compact, CompactText(c.text));
    }
  }
}

TEST(CompactTextTest, ReadsLikeAString) {
  const CompactText name(u"Rent");
  // This form of initialization compiles only with an implicit conversion to std::u16string.
  const std::u16string copied = name;
  EXPECT_EQ(copied, u"Rent");
  EXPECT_TRUE(name == u"Rent");
  EXPECT_TRUE(u"Rent" == name);
  EXPECT_FALSE(name != u"Rent");
  CompactText changed;
  EXPECT_TRUE(changed.empty());
  changed = u"Gehalt \u20AC";
  EXPECT_EQ(changed, u"Gehalt \u20AC");
  changed = std::u16string(u"x");
  EXPECT_EQ(changed.size(), 1U);
}

}  // namespace
}  // namespace fintrel
