// The order of names in pick lists: case does not count, ties go by code units.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/platform/TextConversion.h"
#include "core/services/CaseInsensitiveOrder.h"

namespace {

// Upper case comes first in a tie because its code unit is smaller: A is 0x41, a is 0x61. Case is
// also ignored outside ASCII: З (U+0417) is below а (U+0430) by code unit, yet аренда sorts before
// Зарплата. Accents are not folded, so Äpfel follows rent! instead of joining the names in A.
TEST(CaseInsensitiveOrderTest, NamesSortWithoutRegardToCaseAndTiesByCodeUnits) {
  std::vector<std::u16string> names = {u"rent",  u"groceries", u"Äpfel",  u"Groceries", u"apples",
                                       u"äpfel", u"Зарплата",  u"аренда", u"Apples",    u"Rent",
                                       u"rent!", u"",          u"Ярмарка"};
  std::vector<std::u16string> keyed = names;
  // All names differ, so the unstable sort still has exactly one valid result, and both ways of
  // sorting must reach it.
  std::sort(names.begin(), names.end(), fintrel::caseInsensitiveLess);
  fintrel::sortCaseInsensitive(keyed);
  const std::vector<std::u16string> expected = {u"",       u"Apples",   u"apples", u"Groceries", u"groceries",
                                                u"Rent",   u"rent",     u"rent!",  u"Äpfel",     u"äpfel",
                                                u"аренда", u"Зарплата", u"Ярмарка"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(keyed, expected);
}

TEST(CaseInsensitiveOrderTest, PrefixesFindTheirRunOfNamesWhateverTheirCase) {
  std::vector<std::u16string> names = {u"apples", u"Apples", u"Gro", u"groceries", u"Groceries",
                                       u"grocery!", u"Rent", u"rent", u"Зарплата", u"Gr"};
  fintrel::sortCaseInsensitive(names);
  struct Case {
    std::u16string prefix;
    std::size_t matches;
  };
  // Sorted, the list begins Apples, apples, Gr, Gro, Groceries, groceries, grocery!. GRO therefore
  // starts at index 3 and covers 4 names, Gr starts at 2 and covers 5, and the empty prefix
  // matches all 10.
  for (const Case& c : {Case{u"", 10}, Case{u"GRO", 4}, Case{u"groc", 3}, Case{u"r", 2}, Case{u"зар", 1},
                        Case{u"b", 0}, Case{u"zzz", 0}, Case{u"Gr", 5}}) {
    const std::size_t first = fintrel::lowerBoundCaseInsensitive(names, c.prefix);
    std::size_t end = first;
    while (end < names.size() && fintrel::startsWithCaseInsensitive(names[end], c.prefix)) ++end;
    EXPECT_EQ(end - first, c.matches) << fintrel::utf16ToUtf8(c.prefix);
    // Nothing before the run starts with the prefix.
    for (std::size_t i = 0; i < first; ++i) EXPECT_FALSE(fintrel::startsWithCaseInsensitive(names[i], c.prefix));
  }
}

TEST(CaseInsensitiveOrderTest, OnlyEqualTextsCompareEqual) {
  struct Case {
    std::u16string a, b;
    int sign;
  };
  // Z against a shows that case is folded first, as 0x5A is below 0x61 by code unit. The signs ×
  // and ÷ lie 0x20 apart like a Latin letter pair, but are different texts and must not compare
  // equal.
  const std::vector<Case> cases = {
      {u"abc", u"abc", 0}, {u"ABC", u"abc", -1}, {u"abc", u"ABD", -1}, {u"ab", u"ABC", -1},
      {u"Ё", u"ё", -1},    {u"×", u"÷", -1},     {u"Z", u"a", 1},
  };
  for (const Case& c : cases) {
    const int result = fintrel::compareCaseInsensitive(c.a, c.b);
    // Reduces the result to -1, 0 or 1, as only its sign matters here.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
    const int reverse = fintrel::compareCaseInsensitive(c.b, c.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
  }
}

TEST(CaseInsensitiveOrderTest, TheFastSortKeepsTheComparisonsOrderOnManyNames) {
  // Short texts of few letters: long shared beginnings, case twins, exact twins and prefixes.
  const std::u16string letters = u"aAbB  ёЁжЖ9";
  // The fixed seed makes the names the same on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<std::u16string> names(5000);
  for (std::u16string& name : names) {
    // Lengths run from 0 to 8. A zero leaves just the shared beginning, which yields many exact
    // duplicates.
    const size_t length = random() % 9;
    name = u"Tx ";
    for (size_t i = 0; i < length; ++i) name += letters[random() % letters.size()];
  }
  std::vector<std::u16string> expected = names;
  // The plain comparison serves as the reference. Names that compare equal are identical texts, so
  // their relative order cannot affect the check.
  std::stable_sort(expected.begin(), expected.end(), fintrel::caseInsensitiveLess);
  fintrel::sortCaseInsensitive(names);
  EXPECT_EQ(names, expected);
}

}  // namespace
