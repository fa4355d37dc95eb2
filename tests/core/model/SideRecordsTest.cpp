/*
 * Checks defaults, journal texts, copying and sort order of several small plan records. The
 * journal tests compare the exact text of a record, and the shopping item's text also goes through
 * CJournalEntry to show that the reader recovers the fields. The reminder test depends on set-up
 * order: zone, clock and installed clock must be in place before the reminder is constructed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ModelFixtures.h"
#include "core/model/CCategory.h"
#include "core/model/CJournalEntry.h"
#include "core/model/CProperty.h"
#include "core/model/CReminderTime.h"
#include "core/model/CShoppingItem.h"

namespace {

TEST(CPropertyTest, JournalTextAndPriceDefaults) {
  CProperty property;
  property.id = 7;
  property.name = u"Car";
  EXPECT_EQ(property.journalText(), u"7::Car;");
  property.name = u"Car: red";
  EXPECT_EQ(property.journalText(), u"7::Car__colon__ red;");
  property.name.clear();
  // The name is the last field here, so when empty it stays blank and gets no "__empty__" marker.
  EXPECT_EQ(property.journalText(), u"7::;");

  const CPropertyPrice price;
  EXPECT_EQ(price.id, -1);
  EXPECT_EQ(price.price, 0.0);
  EXPECT_EQ(price.dateDate, 0);
  EXPECT_EQ(price.priceType, 1000);
}

TEST(CPropertyTest, CopiesOwnTheirPrices) {
  CProperty property;
  for (int date : {20240101, 20240201, 20240301}) property.prices.push_back({-1, 1.0, date, 1000});
  CProperty copy = property;
  ASSERT_EQ(copy.prices.size(), 3u);
  // If the copy shared its prices with the source, clearing it would also empty the three checked
  // below.
  copy.clearPrices();
  EXPECT_TRUE(copy.prices.empty());
  EXPECT_EQ(property.prices.size(), 3u);
}

TEST(CShoppingItemTest, DefaultsAndJournalText) {
  CShoppingItem item;
  EXPECT_EQ(item.id, -1);
  EXPECT_EQ(item.priority, 1);
  EXPECT_EQ(item.checkState, 0);
  EXPECT_EQ(item.category, nullptr);
  // Empty texts inside the record become "__empty__", while a missing category is written as "-".
  EXPECT_EQ(item.journalText(), u"-1::1::__empty__::__empty__::-::__empty__::__empty__::0;");

  std::list<CCategory> tree(1);
  tree.front().name = u"Household";
  CCategory& food = tree.front().children.emplace_back();
  food.name = u"Food";
  // The link to the parent lets the item write the whole path, "Household : Food", whose colon is
  // escaped in the journal text.
  tree.front().adoptChild(food);
  item.id = 4;
  item.name = u"Milk";
  item.category = &food;
  item.price = u"1,20";
  item.checkState = 1;
  const std::u16string text = item.journalText();
  EXPECT_EQ(text, u"4::1::Milk::__empty__::Household __colon__ Food::__empty__::1,20::1;");
  CJournalEntry entry;
  // The leading "ch " does not count among the args: the eight fields start at index 0, which puts
  // the category path at 4.
  ASSERT_TRUE(entry.parseJournalRecord(u"ch " + text));
  ASSERT_EQ(entry.args.size(), 8u);
  EXPECT_EQ(entry.args[4], u"Household : Food");
}

TEST(CShoppingItemTest, ListOrder) {
  auto item = [](int checkState, int priority, std::u16string name) {
    CShoppingItem i;
    i.checkState = checkState;
    i.priority = priority;
    i.name = std::move(name);
    return i;
  };
  // Unchecked items come before checked ones whatever their priority, then the higher priority,
  // then the name. Equal items must give false, as std::sort needs a strict order.
  struct Case {
    CShoppingItem a, b;
    bool less;
  } cases[] = {
      {item(0, 2, u"x"), item(0, 1, u"x"), true},
      {item(0, 1, u"x"), item(0, 2, u"x"), false},
      {item(0, 1, u"x"), item(1, 9, u"a"), true},
      {item(1, 9, u"a"), item(0, 1, u"x"), false},
      {item(0, -1, u"x"), item(0, -2, u"x"), true},
      {item(0, 1, u"Apples"), item(0, 1, u"apples"), true},
      {item(0, 1, u"apples"), item(0, 1, u"Apples"), false},
      {item(0, 1, u"\u00c4pfel"), item(0, 1, u"Zucker"), false},  // by UTF-16 unit
      {item(0, 1, u"a"), item(0, 1, u"a"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shoppingItemLess(c.a, c.b), c.less) << c.a.checkState << c.a.priority << " " << c.b.checkState
                                                  << c.b.priority;
  }
  std::vector<CShoppingItem> list = {item(1, 5, u"b"), item(0, 1, u"c"), item(0, 3, u"a")};
  std::sort(list.begin(), list.end(), shoppingItemLess);
  EXPECT_EQ(list[0].name, u"a");
  EXPECT_EQ(list[1].name, u"c");
  EXPECT_EQ(list[2].name, u"b");
}

TEST(CReminderTimeTest, TakesTheLocalTimeOfTheClock) {
  // The zone comes first because localSeconds converts in the zone in force. Tokyo's 23:45 is
  // 14:45 UTC, so a reminder that took UTC would show hour 14.
  fintrel::test::ScopedTimeZone zone("Asia/Tokyo");
  fintrel::FixedClock clock(fintrel::test::localSeconds(2024, 12, 31, 23, 45, 30));
  fintrel::ScopedClock useClock(clock);
  const CReminderTime reminder;
  EXPECT_EQ(reminder.year, 2024);
  EXPECT_EQ(reminder.month, 12);
  EXPECT_EQ(reminder.day, 31);
  EXPECT_EQ(reminder.hour, 23);
  EXPECT_EQ(reminder.minute, 45);
  EXPECT_EQ(reminder.second, 30);
  EXPECT_EQ(reminder.transactionId, -1);
}

}  // namespace
