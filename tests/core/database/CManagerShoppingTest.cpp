/*
 * Checks that the manager keeps three things in step when shopping items and properties change:
 * the sorted list in memory, the database rows, and the undo and redo scripts. Tests act through
 * small fixture helpers, then compare the list's order, the row text and the exact records. The
 * scripts belong to the fixture and grow with each recorded change, so a test clears them before a
 * step whose records it compares whole. Other tests make statements fail, to see that nothing
 * changed, or rename categories, to see that items read back still find theirs.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "WorkingDatabase.h"
#include "core/model/CCategory.h"
#include "core/model/CProperty.h"
#include "core/model/CShoppingItem.h"
#include "core/model/CUtilFuncs.h"
#include "core/database/CManager.h"

namespace {

using fintrel::test::WorkingDatabase;

// GoogleTest builds a new fixture for each test, so ids start at 1 again and both scripts start
// empty. The tree is Food (id 1) with one child, Fruit (id 2).
class CManagerShoppingTest : public ::testing::Test {
 protected:
  CManagerShoppingTest() {
    CCategory& food = categories.emplace_back();
    food.id = 1;
    food.name = u"Food";
    food.type = 1;
    CCategory fruit;
    fruit.id = 2;
    fruit.name = u"Fruit";
    // This has to come before push_back, which stores a copy: the child in the tree carries only
    // what fruit held at that moment.
    food.adoptChild(fruit);
    food.children.push_back(fruit);
  }

  // Adds with the write flag set and returns the new item's id. Price 2,50 and shop Market are
  // fixed here, which is why they turn up in the expected rows and records.
  int add(const std::u16string& name, int priority, const std::u16string& category = u"") {
    return db.manager.addShoppingItem(items, categories, name, category, priority, u"2,50", u"Market", u"", undo, redo,
                                      true);
  }
  std::vector<std::u16string> order() {
    std::vector<std::u16string> names;
    for (const CShoppingItem& item : items) names.push_back(item.name);
    return names;
  }
  // Searches the list at each call, so the result reflects the latest change; an id that is not in
  // the list gives null.
  CShoppingItem* item(int id) { return db.manager.findShoppingItem(items, id); }

  WorkingDatabase db;
  std::list<CCategory> categories;
  std::list<CShoppingItem> items;
  std::u16string undo, redo;
};

TEST_F(CManagerShoppingTest, TheListKeepsItsOrder) {
  struct Entry {
    std::u16string name;
    int priority;
    bool checked;
  };
  struct Case {
    const char* what;
    std::vector<Entry> added;
    std::vector<std::u16string> expected;
  };
  const Case cases[] = {
      {"higher priority first", {{u"a", 1, false}, {u"b", 2, false}}, {u"b", u"a"}},
      {"checked after every unchecked item", {{u"a", 9, true}, {u"b", 1, false}, {u"c", 2, false}}, {u"c", u"b", u"a"}},
      {"upper case first", {{u"apples", 1, false}, {u"Apples", 1, false}}, {u"Apples", u"apples"}},
      {"equals keep their order", {{u"x", 1, false}, {u"y", 3, false}, {u"x", 1, false}}, {u"y", u"x", u"x"}},
  };
  // Clearing items empties only the memory list. Rows of earlier cases stay in the database, so
  // the loop uses the id that add returns instead of assuming one. In the second case a has
  // priority 9 but is checked, so b and then c go in ahead of it: c, b, a. The case with equal
  // items must stay last, because the check after the loop reads the list it leaves: y, x, x.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    items.clear();
    for (const Entry& entry : c.added) {
      const int id = add(entry.name, entry.priority);
      if (entry.checked) db.manager.setShoppingItemChecked(items, item(id), true, undo, redo);
    }
    EXPECT_EQ(order(), c.expected);
  }
  // The two equal items are still in the order they came in.
  EXPECT_LT(std::next(items.begin())->id, items.back().id);
}

TEST_F(CManagerShoppingTest, AddingStoresTheRowAndTheRecords) {
  EXPECT_EQ(add(u"Milk", 1), 1);
  // An item without a category is stored as a dash. Empty comments stay empty in the row but
  // become __empty__ in the records below.
  EXPECT_EQ(db.rows("select * from shoping"), std::vector<std::string>{"1|Milk|1|0|Market|-||2,50|"});
  EXPECT_EQ(undo, u"dh 1::1::Milk::Market::-::__empty__::2,50::0;");
  EXPECT_EQ(redo, u"ch 1::1::Milk::Market::-::__empty__::2,50::0;");

  undo.clear();
  redo.clear();
  // The path resolves to the child category. A colon is escaped differently in the two places:
  // __dp__ in the row and __colon__ in the record, where a double colon separates the fields.
  EXPECT_EQ(add(u"Apples", 2, u"Food:Fruit"), 2);
  ASSERT_NE(item(2), nullptr);
  // Compares addresses: the item must point into the fixture's own tree, not at an equal copy.
  EXPECT_EQ(item(2)->category, &categories.front().children.front());
  EXPECT_EQ(db.rows("select category from shoping where id=2"), std::vector<std::string>{"Food __dp__ Fruit"});
  EXPECT_EQ(redo, u"ch 2::2::Apples::Market::Food __colon__ Fruit::__empty__::2,50::0;");
  EXPECT_EQ(order(), (std::vector<std::u16string>{u"Apples", u"Milk"}));

  // Replaying a creation keeps the item's old id.
  CShoppingItem old;
  // Id 17 leaves a gap after 2. It is kept, and the next new item gets 18, one above the largest
  // id and not the free 3.
  old.id = 17;
  old.name = u"Bread";
  EXPECT_EQ(db.manager.insertShoppingItem(old, items, undo, redo, true), 17);
  EXPECT_EQ(db.rows("select id, name from shoping where id=17"), std::vector<std::string>{"17|Bread"});
  EXPECT_EQ(add(u"Tea", 1), 18);

  // Texts end at a zero unit in memory as in the row, on adding and on changing alike.
  using namespace std::string_literals;
  // The s suffix matters: without it the text would be built from a plain pointer and end at the
  // zero unit before the manager saw it.
  const int cut = db.manager.addShoppingItem(items, categories, u"Jam\0x"s, u"", 1, u"3 \u20ac\0y"s, u"Deli\0z"s,
                                             u"ok\0w"s, undo, redo, true);
  const auto texts = [&] { return item(cut)->name + u"|" + item(cut)->price + u"|" + item(cut)->shop + u"|" + item(cut)->comments; };
  EXPECT_EQ(texts(), u"Jam|3 \u20ac|Deli|ok");
  EXPECT_EQ(db.rows("select name, shop, comments from shoping where id=19"), std::vector<std::string>{"Jam|Deli|ok"});
  // The comments text starts with a zero unit, so it ends up empty and the joined text below
  // closes with a bare separator.
  db.manager.updateShoppingItem(items, categories, item(cut), u"Honey\0x"s, u"", 1, u"4\0y"s, u"Market\0z"s,
                                u"\0w"s, undo, redo);
  EXPECT_EQ(texts(), u"Honey|4|Market|");
}

TEST_F(CManagerShoppingTest, CheckingUpdatingAndDeleting) {
  // Ids follow the order of adding: Bread 1, Milk 2, Tea 3. The scripts are cleared so that only
  // the later steps show.
  add(u"Bread", 1);
  add(u"Milk", 3);
  add(u"Tea", 2);
  undo.clear();
  redo.clear();

  db.manager.setShoppingItemChecked(items, item(2), true, undo, redo);
  EXPECT_EQ(order(), (std::vector<std::u16string>{u"Tea", u"Bread", u"Milk"}));
  EXPECT_EQ(db.rows("select checkState from shoping where id=2"), std::vector<std::string>{"1"});
  EXPECT_EQ(undo, u"sh 2::n;");
  EXPECT_EQ(redo, u"sh 2::y;");
  // Setting the state an item already has writes no second record.
  db.manager.setShoppingItemChecked(items, item(2), true, undo, redo);
  EXPECT_EQ(redo, u"sh 2::y;");
  // Unchecked again, Milk returns to the front by its priority of 3, and the redo script gains its
  // record at the end.
  db.manager.setShoppingItemChecked(items, item(2), false, undo, redo);
  EXPECT_EQ(order(), (std::vector<std::u16string>{u"Milk", u"Tea", u"Bread"}));
  EXPECT_EQ(redo, u"sh 2::y;sh 2::n;");

  undo.clear();
  redo.clear();
  db.manager.updateShoppingItem(items, categories, item(1), u"Rye bread", u"Food", 5, u"3", u"Baker", u"fresh", undo,
                                redo);
  EXPECT_EQ(order(), (std::vector<std::u16string>{u"Rye bread", u"Milk", u"Tea"}));
  EXPECT_EQ(db.rows("select * from shoping where id=1"), std::vector<std::string>{"1|Rye bread|5|0|Baker|Food|fresh|3|"});
  // An update records the complete old item for undo and the complete new one for redo, not just
  // the changed fields.
  EXPECT_EQ(undo, u"eh 1::1::Bread::Market::-::__empty__::2,50::0;");
  EXPECT_EQ(redo, u"eh 1::5::Rye bread::Baker::Food::fresh::3::0;");
  // A null item is ignored and adds no record.
  db.manager.updateShoppingItem(items, categories, nullptr, u"x", u"", 1, u"", u"", u"", undo, redo);
  EXPECT_EQ(redo, u"eh 1::5::Rye bread::Baker::Food::fresh::3::0;");

  undo.clear();
  redo.clear();
  for (int id : {-1, 99}) db.manager.deleteShoppingItem(items, id, undo, redo);
  EXPECT_EQ(items.size(), 3u);
  EXPECT_EQ(undo, u"");
  db.manager.deleteShoppingItem(items, 3, undo, redo);
  EXPECT_EQ(order(), (std::vector<std::u16string>{u"Rye bread", u"Milk"}));
  EXPECT_EQ(db.rows("select id from shoping order by id"), (std::vector<std::string>{"1", "2"}));
  // Deleting mirrors adding: the ch record, with the full item and its id, now goes to undo and dh
  // to redo.
  EXPECT_EQ(undo, u"ch 3::2::Tea::Market::-::__empty__::2,50::0;");
  EXPECT_EQ(redo, u"dh 3::2::Tea::Market::-::__empty__::2,50::0;");
  EXPECT_EQ(item(-1), nullptr);
}

TEST_F(CManagerShoppingTest, APropertyAndItsPrices) {
  std::list<CProperty> properties;
  CProperty house;
  house.id = 4;
  house.name = u"House: 'old'";
  EXPECT_TRUE(db.manager.addProperty(house, properties, undo, redo, true));
  EXPECT_EQ(db.rows("select * from property"), std::vector<std::string>{"4|House__dp__ __quotex1__old__quotex1__"});
  EXPECT_EQ(undo, u"0014::House__colon__ __quotex1__old__quotex1__;");
  EXPECT_EQ(redo, u"0004::House__colon__ __quotex1__old__quotex1__;");

  undo.clear();
  redo.clear();
  // Prices are appended to the property inside the list, so this must refer to the stored element
  // and not to house, which was only the source.
  CProperty& stored = properties.back();
  // A given id is kept while no stored price has it; a used or missing one takes the next free.
  const int givenIds[] = {2, 1, 2, -1, 0};
  // Traced: 2 and 1 are free and kept, the second 2 is taken and becomes 3, -1 becomes 4 and 0
  // becomes 5. Dates rise by a day each time, so sorting by date gives the order of adding.
  for (int i = 0; i < 5; ++i) {
    CPropertyPrice price;
    price.id = givenIds[i];
    price.price = 1250.5 * (i + 1);
    price.dateDate = 20240101 + i;
    EXPECT_TRUE(db.manager.addPrice(stored, price, undo, redo, true));
  }
  EXPECT_EQ(db.rows("select id, propertyId, price, dateDate, priceType from prices order by dateDate"),
            (std::vector<std::string>{"2|4|1250.5|20240101|1000", "1|4|2501.0|20240102|1000",
                                      "3|4|3751.5|20240103|1000", "4|4|5002.0|20240104|1000",
                                      "5|4|6252.5|20240105|1000"}));
  std::vector<int> idsInMemory;
  for (const CPropertyPrice& price : stored.prices) idsInMemory.push_back(price.id);
  EXPECT_EQ(idsInMemory, (std::vector<int>{2, 1, 3, 4, 5}));
  // The scripts were cleared after the property was added, so the property's name at the front was
  // written by addPrice.
  EXPECT_TRUE(undo.starts_with(u"0014::House__colon__ __quotex1__old__quotex1__;0014::"));
  EXPECT_EQ(redo.substr(0, 3), u"000");
  // Reopened, every price keeps its own id.
  db.manager.loadPrices(stored);
  idsInMemory.clear();
  for (const CPropertyPrice& price : stored.prices) idsInMemory.push_back(price.id);
  // Loading replaces the prices in memory instead of adding to them, and puts the newest date
  // first. Ids 2 and 1 were added in that order, so they come back as 1, 2.
  EXPECT_EQ(idsInMemory, (std::vector<int>{5, 4, 3, 1, 2}));

  // The loaders add without writing.
  EXPECT_TRUE(db.manager.addProperty(house, properties, undo, redo, false));
  EXPECT_EQ(db.rows("select count(*) from property").front(), "1");
}

TEST_F(CManagerShoppingTest, AFailedStatementLeavesListsAndScriptsAsTheyWere) {
  add(u"Bread", 1);
  add(u"Milk", 2);
  // Marker records show the difference between scripts left alone and scripts that were cleared or
  // extended. The items are added first, since inserts fail once the tables are broken.
  undo = u"u;";
  redo = u"r;";
  db.breakTable("update", "shoping");
  db.breakTable("insert", "shoping");
  db.breakTable("insert", "property");
  db.breakTable("insert", "prices");

  EXPECT_THROW(db.manager.updateShoppingItem(items, categories, item(1), u"Cake", u"Food", 9, u"", u"", u"", undo, redo),
               SQLite3Exception);
  EXPECT_EQ(item(1)->name, u"Bread");
  EXPECT_EQ(item(1)->priority, 1);
  EXPECT_EQ(item(1)->category, nullptr);
  EXPECT_THROW(db.manager.setShoppingItemChecked(items, item(2), true, undo, redo), SQLite3Exception);
  EXPECT_EQ(item(2)->checkState, 0);
  EXPECT_THROW(add(u"Tea", 1), SQLite3Exception);
  // Neither Tea was added nor Milk moved behind Bread, so the list is changed only once the
  // statement has succeeded.
  EXPECT_EQ(order(), (std::vector<std::u16string>{u"Milk", u"Bread"}));

  std::list<CProperty> properties;
  CProperty car;
  car.id = 1;
  EXPECT_THROW(db.manager.addProperty(car, properties, undo, redo, true), SQLite3Exception);
  EXPECT_TRUE(properties.empty());
  EXPECT_THROW(db.manager.addPrice(car, CPropertyPrice{}, undo, redo, true), SQLite3Exception);
  EXPECT_TRUE(car.prices.empty());

  EXPECT_EQ(undo, u"u;");
  EXPECT_EQ(redo, u"r;");
}

}  // namespace

namespace {

// Items keep their category by its shown name: a renamed or moved category must still be theirs
// when the list is read back.
TEST_F(CManagerShoppingTest, ItemsKeepTheirCategoryThroughARenameOrAMove) {
  // Foodstuff is no category in the tree but begins with Food. It checks that a rename does not
  // catch names that merely share the beginning.
  add(u"Apples", 1, u"Food : Fruit");
  add(u"Bread", 1, u"Food");
  add(u"Tea", 1, u"Foodstuff");
  CCategory* food = &categories.front();
  CCategory* fruit = &food->children.front();
  // Reads into a new list each time, so the result comes from the rows and not from items already
  // in memory.
  const auto categoryOfEach = [this] {
    std::list<CShoppingItem> read;
    db.manager.loadShoppingItems(read, categories);
    std::vector<std::u16string> shown;
    for (const CShoppingItem& one : read) shown.push_back(one.name + u"=" + CUtilFuncs::categoryDisplayName(one.category));
    return shown;
  };

  // Renaming the parent must also rewrite the path stored for items of its child. The apostrophe
  // checks that the new name is escaped on its way into the statement.
  db.manager.renameCategory(food, u"Market's", undo, redo);
  EXPECT_EQ(categoryOfEach(), (std::vector<std::u16string>{u"Apples=Market's : Fruit", u"Bread=Market's", u"Tea=-"}));
  db.manager.renameCategory(fruit, u"Berries", undo, redo);
  EXPECT_EQ(categoryOfEach(), (std::vector<std::u16string>{u"Apples=Market's : Berries", u"Bread=Market's", u"Tea=-"}));
  // With a null parent the category moves to the top level, so its shown name loses the part
  // before the colon.
  db.manager.setCategoryTypeAndParent(categories, fruit->id, u"", 1, nullptr, undo, redo);
  EXPECT_EQ(categoryOfEach(), (std::vector<std::u16string>{u"Apples=Berries", u"Bread=Market's", u"Tea=-"}));
}

}  // namespace
