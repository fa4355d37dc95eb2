/*
 * Checks the static helpers that search and change accounts, categories, shopping items and the
 * tree of months, days and transactions. The helpers get their lists as arguments, so each test
 * builds a small set of its own. Finders return a pointer into the list they were given, or null
 * when nothing matches, which is why many checks compare addresses rather than values.
 */
#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CMonth.h"
#include "core/model/CShoppingItem.h"
#include "core/model/CUtilFuncs.h"

namespace {

using fintrel::AccountFilterList;
using fintrel::test::addChild;

// The returned reference stays valid while more categories are added, because std::list does not
// move its elements. The tests rely on this.
CCategory& addTop(std::list<CCategory>& list, int id, const std::u16string& name) {
  CCategory& category = list.emplace_back();
  category.id = id;
  category.name = name;
  return category;
}

// Two months of days, May and June 2024, built by hand (no time zone involved).
std::list<CMonth> twoMonths() {
  std::list<CMonth> months;
  for (int m : {5, 6}) {
    CMonth& month = months.emplace_back();
    month.year = 2024;
    month.month = m;
    // Both months get 30 days, so 31 May does not exist in this data.
    for (int d = 1; d <= 30; ++d) month.days.emplace_back().date = CDateParts(2024, m, d);
  }
  return months;
}

// Matches the month number without the year, which is enough for data from one year. A day that is
// not there throws, so a mistake in a test shows up at once.
CDay& dayOf(std::list<CMonth>& months, int month, int day) {
  for (CMonth& m : months) {
    if (m.month != month) continue;
    for (CDay& d : m.days) {
      if (d.date.day == day) return d;
    }
  }
  throw std::logic_error("no such day");
}

// Two accounts are named Bank, and the first in the list wins. Names match by exact case.
TEST(CUtilFuncsLookupsTest, AccountFinders) {
  std::list<CAccount> accounts(3);
  int id = 1;
  for (CAccount& account : accounts) {
    account.id = id;
    account.name = id == 2 ? u"Cash" : u"Bank";
    ++id;
  }
  EXPECT_EQ(CUtilFuncs::findAccountById(2, accounts)->name, u"Cash");
  EXPECT_EQ(CUtilFuncs::findAccountById(9, accounts), nullptr);
  EXPECT_EQ(CUtilFuncs::findAccountByName(u"Bank", accounts)->id, 1);
  EXPECT_EQ(CUtilFuncs::findAccountByName(u"cash", accounts), nullptr);
}

// An account missing from the filter counts as included; it takes an entry with false to shut it
// out. A pair passes if at least one side does: with account 1 off, 1 and 2 together still pass,
// but 1 with 1 does not. Null entries are skipped.
TEST(CUtilFuncsLookupsTest, AccountFilterTests) {
  std::list<CAccount> accounts(2);
  accounts.front().id = 1;
  accounts.back().id = 2;
  const AccountFilterList empty;
  const AccountFilterList firstOff = {{&accounts.front(), false}};
  const AccountFilterList bothOff = {{&accounts.front(), false}, {&accounts.back(), false}};
  const AccountFilterList withNull = {{nullptr, false}};
  struct Case {
    const AccountFilterList* filter;
    int a, b;
    bool one, pair;
  } cases[] = {
      {&empty, 1, 2, true, true},     {&firstOff, 1, 2, false, true}, {&firstOff, 2, 1, true, true},
      {&firstOff, 1, 1, false, false}, {&bothOff, 1, 2, false, false}, {&withNull, 1, 1, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CUtilFuncs::isAccountIncluded(c.a, *c.filter), c.one) << c.a;
    EXPECT_EQ(CUtilFuncs::areAccountsIncluded(c.a, c.b, *c.filter), c.pair) << c.a << "," << c.b;
  }
}

TEST(CUtilFuncsLookupsTest, CategoryFinders) {
  std::list<CCategory> list;
  CCategory& other = addTop(list, 1, u"Other");
  CCategory& otherLunch = addChild(other, 11, u"Lunch");
  addChild(otherLunch, 111, u"Deep");
  CCategory& food = addTop(list, 2, u"Food");
  CCategory& foodLunch = addChild(food, 21, u"Lunch");
  addChild(food, 22, u"Dinner");
  CCategory& secondFood = addTop(list, 3, u"Food");

  EXPECT_EQ(CUtilFuncs::findCategoryById(2, list), &food);
  EXPECT_EQ(CUtilFuncs::findCategoryById(21, list), &foodLunch);
  // The search covers top-level categories and their children, so the third level is not found.
  EXPECT_EQ(CUtilFuncs::findCategoryById(111, list), nullptr);

  // The lookup tries the child under the named parent, then the child under any parent, then a
  // top-level category by name. Food with Breakfast fails the first two steps and ends at the
  // second Food, the last of that name.
  struct Case {
    std::u16string name, child;
    CCategory* expected;
  } cases[] = {
      {u"Food", u"Lunch", &foodLunch},    // the named parent's own, though Other comes first
      {u"Other", u"Lunch", &otherLunch},
      {u"Nothing", u"Lunch", &otherLunch},  // then under any parent
      {u"Food", u"Dinner", food.findChildById(22)},
      {u"Food", u"", &secondFood},         // the last top-level category of the name
      {u"Food", u"Breakfast", &secondFood},
      {u"food", u"", nullptr},
      {u"Nothing", u"Nothing", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CUtilFuncs::findCategoryByNames(list, c.name, c.child), c.expected);
  }

  EXPECT_EQ(CUtilFuncs::categoryDisplayName(nullptr), u"-");
  EXPECT_EQ(CUtilFuncs::categoryDisplayName(&foodLunch), u"Food : Lunch");
  EXPECT_EQ(CUtilFuncs::categoryDisplayName(&food), u"Food");
}

// A parent counts as used when one of its children is: the only transaction has category 21, yet 2
// is reported too. It sits on the last day of the last month, so the search must run to the end.
// Shopping items are a separate question, as Salary is listed but not used.
TEST(CUtilFuncsLookupsTest, CategoryUse) {
  std::list<CCategory> list;
  CCategory& food = addTop(list, 2, u"Food");
  CCategory& lunch = addChild(food, 21, u"Lunch");
  CCategory& salary = addTop(list, 3, u"Salary");
  std::list<CMonth> months = twoMonths();
  dayOf(months, 6, 30).transactions.emplace_back().category = &lunch;
  std::list<CShoppingItem> items(2);
  items.back().category = &salary;

  struct Case {
    int id;
    bool used, listed;
  } cases[] = {{21, true, false}, {2, true, false}, {3, false, true}, {9, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(CUtilFuncs::isCategoryUsed(c.id, months), c.used) << c.id;
    EXPECT_EQ(CUtilFuncs::listRefersToCategory(c.id, items), c.listed) << c.id;
  }
}

TEST(CUtilFuncsLookupsTest, TransactionSearchesAndRetyping) {
  std::list<CMonth> months = twoMonths();
  CTransaction& a = dayOf(months, 5, 3).transactions.emplace_back();
  a.id = 1;
  a.linkKey = 7;
  CTransaction& b = dayOf(months, 6, 12).transactions.emplace_back();
  b.id = 2;
  b.linkKey = 7;
  b.type = 0;
  // Shares a day with b but has another key, so it must keep its type. As b is still used
  // afterwards, adding to a day must not move its earlier transactions.
  CTransaction& c = dayOf(months, 6, 12).transactions.emplace_back();
  c.id = 3;
  c.linkKey = 8;

  // The results come back through these variables, which are left alone when the id is not found.
  // Starting values such as -1 let a caller notice that.
  int year = -1, month = -1, day = -1;
  CUtilFuncs::findTransactionDate(months, 2, year, month, day);
  EXPECT_EQ(year, 2024);
  EXPECT_EQ(month, 6);
  EXPECT_EQ(day, 12);
  CUtilFuncs::findTransactionDate(months, 99, year, month, day);
  EXPECT_EQ(day, 12);  // untouched

  CUtilFuncs::setTypeOfLinkedTransactions(7, true, months);
  EXPECT_EQ(a.type, 1);
  EXPECT_EQ(b.type, 1);
  EXPECT_EQ(c.type, 0);
  CUtilFuncs::setTypeOfLinkedTransactions(7, false, months);
  EXPECT_EQ(a.type, 0);
}

// Both days and the transaction must be found before anything is taken out, so a failed move loses
// nothing. The tries cover a month and a day that do not exist, a wrong source day and an unknown
// id.
TEST(CUtilFuncsLookupsTest, MoveTransactionBetweenDays) {
  std::list<CMonth> months = twoMonths();
  CDay& source = dayOf(months, 5, 3);
  CDay& target = dayOf(months, 6, 1);
  target.transactions.emplace_back().id = 5;
  CTransaction& moving = source.transactions.emplace_back();
  moving.id = 1;
  moving.name = u"moving";
  source.transactions.emplace_back().id = 2;

  // Outside the project, or from the wrong day: nothing moves.
  CUtilFuncs::moveTransactionBetweenDays(months, 1, 2024, 5, 3, 2024, 7, 1);
  CUtilFuncs::moveTransactionBetweenDays(months, 1, 2024, 5, 3, 2024, 6, 31);
  CUtilFuncs::moveTransactionBetweenDays(months, 1, 2024, 5, 4, 2024, 6, 1);
  CUtilFuncs::moveTransactionBetweenDays(months, 9, 2024, 5, 3, 2024, 6, 1);
  EXPECT_EQ(source.transactions.size(), 2u);
  EXPECT_EQ(target.transactions.size(), 1u);

  CUtilFuncs::moveTransactionBetweenDays(months, 1, 2024, 5, 3, 2024, 6, 1);
  ASSERT_EQ(source.transactions.size(), 1u);
  EXPECT_EQ(source.transactions.front().id, 2);
  ASSERT_EQ(target.transactions.size(), 2u);
  EXPECT_EQ(target.transactions.back().name, u"moving");  // appended, not sorted
  // The date found is that of the day now holding the transaction, so the move alone changes it.
  int year = 0, month = 0, day = 0;
  CUtilFuncs::findTransactionDate(months, 1, year, month, day);
  EXPECT_EQ(month, 6);
  EXPECT_EQ(day, 1);
}

}  // namespace
