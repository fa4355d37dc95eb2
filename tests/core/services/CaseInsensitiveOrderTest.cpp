// The order of names in pick lists: case does not count, ties go by code units.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/services/CaseInsensitiveOrder.h"

namespace {

TEST(CaseInsensitiveOrderTest, NamesSortWithoutRegardToCaseAndTiesByCodeUnits) {
  std::vector<std::u16string> names = {u"rent",  u"groceries", u"Äpfel",  u"Groceries", u"apples",
                                       u"äpfel", u"Зарплата",  u"аренда", u"Apples",    u"Rent",
                                       u"rent!", u"",          u"Ярмарка"};
  std::sort(names.begin(), names.end(), fintrel::caseInsensitiveLess);
  const std::vector<std::u16string> expected = {u"",       u"Apples",   u"apples", u"Groceries", u"groceries",
                                                u"Rent",   u"rent",     u"rent!",  u"Äpfel",     u"äpfel",
                                                u"аренда", u"Зарплата", u"Ярмарка"};
  EXPECT_EQ(names, expected);
}

TEST(CaseInsensitiveOrderTest, OnlyEqualTextsCompareEqual) {
  struct Case {
    std::u16string a, b;
    int sign;
  };
  const std::vector<Case> cases = {
      {u"abc", u"abc", 0}, {u"ABC", u"abc", -1}, {u"abc", u"ABD", -1}, {u"ab", u"ABC", -1},
      {u"Ё", u"ё", -1},    {u"×", u"÷", -1},     {u"Z", u"a", 1},
  };
  for (const Case& c : cases) {
    const int result = fintrel::compareCaseInsensitive(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
    const int reverse = fintrel::compareCaseInsensitive(c.b, c.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
  }
}

}  // namespace
