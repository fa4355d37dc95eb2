/*
 * Checks a single transaction: its defaults, the limits on its amount and start time, how its kind
 * is decided, and the two forms in which it is written out, journal text and JSON. A transaction
 * points to accounts, categories and a property that the tests own, and both its kind and its
 * journal record are worked out through those pointers. It does not supply its own day to the
 * journal, so the caller passes the date in.
 */
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <vector>

#include <json/value.h>

#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CJournalEntry.h"
#include "core/model/CProperty.h"
#include "core/model/CTransaction.h"

namespace {

TEST(CTransactionTest, DefaultsAndAmountSign) {
  CTransaction t;
  EXPECT_EQ(t.startHour, 9);
  EXPECT_EQ(t.startMinute, 0);
  EXPECT_EQ(t.startSecond, 0);
  EXPECT_EQ(t.parentId, 0);
  EXPECT_EQ(t.linkId, -1);
  EXPECT_EQ(t.linkKey, -1);
  EXPECT_EQ(t.rate, 0.0f);
  EXPECT_EQ(t.accountId, -1);
  EXPECT_EQ(t.targetAccountId, -1);
  EXPECT_EQ(t.categoryId(), -1);
  EXPECT_EQ(t.accountCurrencyId(), -1);

  // The sign is dropped on storing, so -12.5 reads back as 12.5. Whether money comes in or goes
  // out has to be told by the type or category.
  for (double value : {-12.5, 12.5, 0.0, -0.0}) {
    t.setAmount(value);
    EXPECT_GE(t.getAmount(), 0.0) << value;
  }
  t.setAmount(-12.5);
  EXPECT_EQ(t.getAmount(), 12.5);
}

// Each part is clamped on its own and before any narrowing: 128:7:-200 becomes 23:07:00. Cut down
// to a byte first, 256 would turn into hour 0 instead of 23.
TEST(CTransactionTest, StartTimeIsClampedToTheDay) {
  const struct {
    int given[3];
    int stored[3];
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},      {{23, 59, 59}, {23, 59, 59}}, {{24, 60, 60}, {23, 59, 59}},
      {{-1, -1, -1}, {0, 0, 0}},   {{256, 300, 316}, {23, 59, 59}},  // a byte would wrap them into range
      {{128, 7, -200}, {23, 7, 0}}, {{INT_MIN, INT_MAX, 30}, {0, 59, 30}},
  };
  for (const auto& c : cases) {
    CTransaction t;
    t.setStartTime(c.given[0], c.given[1], c.given[2]);
    EXPECT_EQ(std::vector<int>({t.startHour, t.startMinute, t.startSecond}),
              std::vector<int>(std::begin(c.stored), std::end(c.stored)))
        << c.given[0] << ":" << c.given[1] << ":" << c.given[2];
  }
}

// Types are 0 for income, 1 for expense and 2 for transfer. A category overrides 0 and 1, so type
// 1 with an income category counts as income, but it never changes a transfer.
TEST(CTransactionTest, CategoryDecidesIncomeOrExpenseExceptForTransfers) {
  CCategory income;
  income.type = 0;
  CCategory expense;
  expense.type = 1;
  struct Case {
    int type;
    CCategory* category;
    bool isIncome, isExpense, isTransfer;
  } cases[] = {
      {0, nullptr, true, false, false}, {1, nullptr, false, true, false},   {2, nullptr, false, false, true},
      {1, &income, true, false, false}, {0, &expense, false, true, false},  {2, &income, false, false, true},
      {2, &expense, false, false, true},
  };
  for (const Case& c : cases) {
    CTransaction t;
    t.type = c.type;
    t.category = c.category;
    EXPECT_EQ(t.isIncome(), c.isIncome) << c.type;
    EXPECT_EQ(t.isExpense(), c.isExpense) << c.type;
    EXPECT_EQ(t.isTransfer(), c.isTransfer) << c.type;
  }
}

TEST(CTransactionTest, CategoryDisplayText) {
  std::list<CCategory> tree(1);
  CCategory& household = tree.front();
  household.name = u"Household";
  CCategory& food = household.children.emplace_back();
  food.name = u"Food";
  // The child is already in the list at this point. The transaction gets a pointer to the child
  // alone, so the parent's name in the text has to be reached from there.
  household.adoptChild(food);
  CCategory salary;
  salary.name = u"Salary";

  CTransaction t;
  EXPECT_EQ(t.categoryDisplayText(), u"-");
  t.category = &food;
  EXPECT_EQ(t.categoryDisplayText(), u"Household : Food");
  t.category = &salary;
  EXPECT_EQ(t.categoryDisplayText(), u"Salary");
}

// Each side sets some fields the other leaves at their defaults, which shows the exchange in both
// directions. A new field needs a value and a check here, or its loss in a swap would go
// unnoticed.
TEST(CTransactionTest, SwapExchangesEveryField) {
  CAccount account;
  CCategory category;
  CTransaction a;
  a.id = 1;
  a.name = u"first";
  a.rate = 1.5f;
  a.overBudget = 1;
  a.linkId = 7;
  a.linkKey = 8;
  a.startHour = 8;
  a.account = &account;
  a.category = &category;
  CTransaction b;
  b.id = 2;
  b.name = u"second";
  b.description = u"note";
  b.isChecked = true;

  a.swapWith(b);
  EXPECT_EQ(b.id, 1);
  EXPECT_EQ(b.name, u"first");
  EXPECT_EQ(b.rate, 1.5f);
  EXPECT_EQ(b.overBudget, 1);
  EXPECT_EQ(b.linkId, 7);
  EXPECT_EQ(b.linkKey, 8);
  EXPECT_EQ(b.startHour, 8);
  EXPECT_EQ(b.account, &account);
  EXPECT_EQ(b.category, &category);
  EXPECT_EQ(a.id, 2);
  EXPECT_EQ(a.description, u"note");
  EXPECT_TRUE(a.isChecked);
  EXPECT_EQ(a.rate, 0.0f);
  EXPECT_EQ(a.account, nullptr);
  // Swapping with itself must leave the object intact.
  a.swapWith(a);
  EXPECT_EQ(a.id, 2);
}

TEST(CTransactionTest, JournalTextCarriesEveryFieldAndSurvivesTheParser) {
  CAccount source;
  source.id = 3;
  CAccount target;
  target.id = 4;
  CCategory category;
  category.id = 11;
  CProperty property;
  property.id = 5;
  CTransaction t;
  t.id = 12;
  t.name = u"a:b;c";
  t.type = 2;
  t.setAmount(3.5);
  t.account = &source;
  t.targetAccount = &target;
  t.isChecked = true;
  t.parentId = -1;
  t.linkId = -1;
  t.category = &category;
  // The time is written as one number, hour * 10000 + minute * 100 + second: 7:05:09 gives 70509,
  // without a leading zero.
  t.setStartTime(7, 5, 9);
  t.property = &property;

  const std::u16string text = t.journalText(20240131);
  EXPECT_EQ(text, u"12::a__colon__b__semi_colon__c::2::3.500000::3::4::__empty__::y::-1::-1::11::70509::20240131::5;");

  CJournalEntry entry;
  ASSERT_TRUE(entry.parseJournalRecord(u"ct " + text));
  ASSERT_EQ(entry.args.size(), 14u);
  EXPECT_EQ(entry.args[1], u"a:b;c");
  EXPECT_EQ(entry.args[6], u"");
}

// A null pointer is written as -1 even where an id is set, so the account pointers have to be in
// place before a record is made.
TEST(CTransactionTest, JournalTextWithoutLinkedObjects) {
  CTransaction t;
  t.id = 1;
  t.name = u"Rent";
  t.accountId = 9;  // ids alone do not count: the record names the objects
  EXPECT_EQ(t.journalText(20250101), u"1::Rent::0::0.000000::-1::-1::__empty__::n::0::-1::-1::90000::20250101::-1;");
}

TEST(CTransactionTest, ToJsonOfADefaultTransaction) {
  const Json::Value json = CTransaction().toJson();
  EXPECT_EQ(json["timeH"].asInt(), 9);
  EXPECT_EQ(json["timeM"].asInt(), 0);
  EXPECT_EQ(json["timeS"].asInt(), 0);
  EXPECT_EQ(json["categoryId"].asInt(), -1);
  // Without a property the JSON says 0, while the journal record says -1.
  EXPECT_EQ(json["propertyId"].asInt(), 0);
  EXPECT_FALSE(json["checked"].asBool());
  EXPECT_EQ(json["parentId"].asInt(), 0);
  // The count catches a key that is added or dropped without a change here.
  EXPECT_EQ(json.getMemberNames().size(), 15u);
}

// Bytes of the UTF-8 form outside ASCII become "=XX", so U+00E9 gives =C3=A9. The equals sign
// itself is escaped as =3D, or a reader could not tell it from the start of an escape.
TEST(CTransactionTest, ToJsonEscapesTexts) {
  CTransaction t;
  t.name = u"\u00e9=";
  t.description = u"\u20ac 5";
  t.rate = 0.5f;
  const Json::Value json = t.toJson();
  EXPECT_EQ(json["name"].asString(), "=C3=A9=3D");
  EXPECT_EQ(json["description"].asString(), "=E2=82=AC 5");
  EXPECT_EQ(json["rate"].asDouble(), 0.5);
}

}  // namespace
