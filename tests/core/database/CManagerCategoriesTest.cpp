/*
 * Tests how the manager edits a two-level category tree in memory while keeping the categories
 * table and two text scripts, undo and redo, in step with it. The fixture stores seven categories,
 * then installs triggers that log row changes, so a test can compare the tree's shape, the stored
 * rows, the sequence of writes and the script texts. New undo records go in front of the undo
 * script and new redo records at the end of the redo script, so undo runs backwards through the
 * changes. Several tests make one row fail through a raising trigger and expect tree, rows and
 * scripts to be as before. The first test needs no database and compares the statement texts
 * alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <list>
#include <string>
#include <vector>

#include "ScriptedUi.h"
#include "WorkingDatabase.h"
#include "core/model/CCategory.h"
#include "core/platform/TextConversion.h"
#include "core/database/AccountCategoryStatements.h"
#include "core/database/CManager.h"
#include "core/sqlite/SQLite3Exception.h"

namespace {

using fintrel::test::WorkingDatabase;

std::u16string u16(const std::string& text) { return fintrel::utf8ToUtf16(text); }

// The warnings the core shows, as "caption: text", all with the exclamation icon.
std::vector<std::string> shownWarnings(const fintrel::test::ScriptedUi& ui) {
  // The icon is checked here, so a message with another icon fails the test even when its text
  // matches.
  std::vector<std::string> shown;
  for (const auto& message : ui.messages) {
    EXPECT_EQ(message.icon, fintrel::MessageIcon::Exclamation);
    shown.push_back(fintrel::utf16ToUtf8(message.caption) + ": " + fintrel::utf16ToUtf8(message.text));
  }
  return shown;
}

// A stored tree:  Salary(1, income) | Food(2, expense): Fruit(3), Bread(4) | Drinks(5, expense): Fruit(6), Juice(7)
// Every row change from then on is written to the table log, in order.
class CategoryTree : public ::testing::Test {
 protected:
  CategoryTree() {
    add(1, "Salary", 0);
    CCategory& food = add(2, "Food", 1);
    add(3, "Fruit", 1, &food);
    add(4, "Bread", 1, &food);
    CCategory& drinks = add(5, "Drinks", 1);
    add(6, "Fruit", 1, &drinks);
    add(7, "Juice", 1, &drinks);
    // The seven adds above left records in both scripts. Tests compare whole scripts, so they have
    // to start empty.
    undo.clear();
    redo.clear();
    db.manager.ui = &ui;
    // The triggers come after the adds, so the log starts empty as well. They write inside the
    // transaction of the change they watch, which means that a rolled back change leaves no log
    // entry.
    for (const char* statement : {
             "create table log (entry text)",
             "create trigger log_insert after insert on categories begin insert into log values ('insert ' || new.id); end",
             "create trigger log_update after update on categories begin insert into log values ('update ' || new.id); end",
             "create trigger log_delete after delete on categories begin insert into log values ('delete ' || old.id); end",
         })
      db.manager.database.executeStatement(statement);
  }

  // Stores the category and returns the node in the tree. The reference stays good while more
  // categories are appended, because a std::list does not move its elements; the constructor
  // relies on this when it passes food and drinks as parents.
  CCategory& add(int id, const std::string& name, int type, CCategory* parent = nullptr) {
    CCategory category;
    category.id = id;
    category.name = u16(name);
    category.type = type;
    category.parent = parent;
    std::list<CCategory>& list = parent != nullptr ? parent->children : tree;
    db.manager.addCategory(category, list, undo, redo, true);
    return list.back();
  }

  // Searches sub-categories too and gives null for an unknown id. The pointer leads into the tree
  // itself, so comparing two results tells whether a node was kept or replaced by a copy.
  CCategory* byId(int id) { return db.manager.findCategoryById(id, tree); }

  // "name[children]" per top-level category, with the type after the name.
  std::string shape() {
    // For the starting tree the text is "Salary0 Food1[Fruit1 Bread1] Drinks1[Fruit1 Juice1] ",
    // with a blank after the last entry that expected texts must include.
    std::string text;
    for (const CCategory& top : tree) {
      text += fintrel::utf16ToUtf8(top.name) + std::to_string(top.type);
      if (!top.children.empty()) {
        text += "[";
        for (const CCategory& child : top.children) {
          // Checking the back pointer here makes each shape comparison also prove that moved
          // children point to their present parent.
          EXPECT_EQ(child.parent, &top);
          text += fintrel::utf16ToUtf8(child.name) + std::to_string(child.type) + " ";
        }
        // Overwrites the blank after the last child, so "[Fruit1 Bread1 " becomes "[Fruit1
        // Bread1]". The list is not empty here, so there is such a blank.
        text.back() = ']';
      }
      text += " ";
    }
    return text;
  }
  // Ordering by rowid gives the entries in the order in which the rows were changed.
  std::vector<std::string> log() { return db.rows("select entry from log order by rowid"); }
  std::vector<std::string> rows() { return db.rows("select id, name, type, parentCategoryId from categories order by id"); }
  std::vector<std::string> order() { return db.rows("select id, orderInList from categories order by orderInList, id"); }
  void clearLog() { db.manager.database.executeStatement("delete from log"); }

  WorkingDatabase db;
  fintrel::test::ScriptedUi ui;
  std::list<CCategory> tree;
  std::u16string undo;
  std::u16string redo;
};

TEST(CategoryStatements, ExactTexts) {
  CCategory parent;
  parent.id = 2;
  CCategory child;
  child.id = 12;
  // The name covers three encodings in statement text: & becomes __amp__, the apostrophe
  // __quotex1__, and ü its two UTF-8 bytes, =C3=BC.
  child.name = u"Obst & 'Gemüse'";
  child.type = 1;
  child.parent = &parent;
  // With kind 2 all twelve values are written. Kind 1 further down writes the first one and fills
  // the other eleven columns with '-1'.
  child.budgetKind = 2;
  child.budgetValues = {1.5, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.25};
  const std::u16string columns =
      u"insert into categories (id, orderInList, name, type, color, parentCategoryId, budget1, budget2, budget3, "
      u"budget4, budget5, budget6, budget7, budget8, budget9, budget10, budget11, budget12)values ";
  EXPECT_EQ(fintrel::categoryInsertStatement(child),
            columns + u"('12', '12', 'Obst __amp__ __quotex1__Gem=C3=BCse__quotex1__', '1', 'ffffffff', '2', "
                      u"'1.500000', '2.000000', '3.000000', '4.000000', '5.000000', '6.000000', '7.000000', "
                      u"'8.000000', '9.000000', '10.000000', '11.000000', '12.250000')");
  // Without a parent the parentCategoryId column gets '-1', the same marker that unused budget
  // columns get.
  child.parent = nullptr;
  child.name = u"Top";
  child.budgetKind = 1;
  child.budgetValues = {250};
  EXPECT_EQ(fintrel::categoryInsertStatement(child),
            columns + u"('12', '12', 'Top', '1', 'ffffffff', '-1', '250.000000', '-1', '-1', '-1', '-1', '-1', "
                      u"'-1', '-1', '-1', '-1', '-1', '-1')");

  // The last amount, 0.5, shows which kinds read the whole array. Kind 1 writes just the 250, kind
  // 0 none of the amounts, and kind 2 all twelve, so that a given -1 comes out as '-1.000000' and
  // not as the bare filler '-1'.
  const std::array<double, 12> amounts{250, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0.5};
  const std::u16string minusOnes = u"budget2='-1', budget3='-1', budget4='-1', budget5='-1', budget6='-1', "
                                   u"budget7='-1', budget8='-1', budget9='-1', budget10='-1', budget11='-1', ";
  EXPECT_EQ(fintrel::categoryBudgetStatement(7, 1, amounts),
            u"update categories set budget1='250.000000', " + minusOnes + u"budget12='-1' where id='7'");
  EXPECT_EQ(fintrel::categoryBudgetStatement(7, 0, amounts),
            u"update categories set budget1='-1', " + minusOnes + u"budget12='-1' where id='7'");
  EXPECT_EQ(fintrel::categoryBudgetStatement(7, 2, amounts),
            u"update categories set budget1='250.000000', budget2='-1.000000', budget3='-1.000000', "
            u"budget4='-1.000000', budget5='-1.000000', budget6='-1.000000', budget7='-1.000000', "
            u"budget8='-1.000000', budget9='-1.000000', budget10='-1.000000', budget11='-1.000000', "
            u"budget12='0.500000' where id='7'");

  EXPECT_EQ(fintrel::categoryRenameStatement(7, u"a:b"), u"update categories set name = 'a__dp__b' where id = '7'");
  child.parent = &parent;
  EXPECT_EQ(fintrel::categoryTypeAndParentStatement(child),
            u"update categories set type = '1', parentCategoryId='2' where id = '12'");
  // The rows that name the category as parent go first and the category itself second, so no
  // sub-category row is left behind without its parent.
  EXPECT_EQ(fintrel::categoryDeleteStatements(7),
            (std::array<std::u16string, 2>{u"delete from categories where parentCategoryId='7'",
                                           u"delete from categories where id='7'"}));
  // The first argument is the position and the second the id.
  EXPECT_EQ(fintrel::categoryOrderStatement(3, 7), u"update categories set orderInList='3' where id='7'");
}

TEST_F(CategoryTree, AddStoresTheIdAsOrderAndWritesBothRecords) {
  EXPECT_EQ(db.rows("select id, orderInList, color, parentCategoryId, budget1 from categories where id in (1, 3)"),
            (std::vector<std::string>{"1|1|ffffffff|-1|-1.0", "3|3|ffffffff|2|-1.0"}));

  CCategory category;
  category.id = 9;
  category.name = u"Tea: green";
  category.type = 1;
  category.parent = byId(5);
  category.budgetKind = 1;
  category.budgetValues = {40};
  // The last argument turns writing off: the log stays empty, yet the tree and both scripts change
  // just as they would with a stored category.
  db.manager.addCategory(category, byId(5)->children, undo, redo, false);
  EXPECT_TRUE(log().empty());
  const CCategory& added = byId(5)->children.back();
  EXPECT_EQ(added.parent, byId(5));
  EXPECT_EQ(added.name, u"Tea: green");
  // Fields are separated by "::", so the colon in the name is written as __colon__. The 5 before
  // the amounts is the parent's id. Of the twelve amounts, the eleven that budgetValues does not
  // hold are filled with -1.000000.
  const std::u16string payload =
      u"9::Tea__colon__ green::1::y::0.000000::0.000000::0::5::40.000000::-1.000000::-1.000000::-1.000000::"
      u"-1.000000::-1.000000::-1.000000::-1.000000::-1.000000::-1.000000::-1.000000::-1.000000::1::0;";
  // Both records carry the full payload and differ only in the leading code, so either one has all
  // that is needed to build the category again.
  EXPECT_EQ(undo, u"dc " + payload);
  EXPECT_EQ(redo, u"cc " + payload);
}

TEST_F(CategoryTree, FindByNameResolvesOneParentChildStep) {
  // With a colon in the text, blanks around the parts and repeated colons do not matter, so "
  // Drinks :::: Juice " finds 7. Without a colon the text must equal a top-level name exactly:
  // "Food " and "food" find nothing, and neither does "Fruit", which exists only below a parent.
  const struct {
    const char* name;
    int id;  // 0: none
  } cases[] = {
      {"Food : Fruit", 3}, {"Drinks:Fruit", 6}, {"Drinks::Fruit", 6}, {" Drinks :::: Juice ", 7},
      {"Fruit", 0},        {"Food", 2},         {"food", 0},          {"Food:Juice", 0},
      {"Nope:Fruit", 0},   {"Food ", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CCategory* found = db.manager.findCategoryByName(u16(c.name), tree);
    EXPECT_EQ(found != nullptr ? found->id : 0, c.id);
  }
  EXPECT_EQ(db.manager.findCategoryById(7, tree)->name, u"Juice");
  EXPECT_EQ(db.manager.findCategoryById(70, tree), nullptr);
}

TEST_F(CategoryTree, CreateByPathMakesAMissingParentFirst) {
  // Without write the child stays in memory only, but the new parent is always stored.
  EXPECT_TRUE(db.manager.createCategoryByPath(u"Home:Rent", 1, tree, undo, redo, false));
  EXPECT_EQ(log(), (std::vector<std::string>{"insert 8"}));
  CCategory* home = db.manager.findCategoryByName(u"Home", tree);
  ASSERT_NE(home, nullptr);
  // The highest stored id is 7, so the parent becomes 8 and the child 9.
  EXPECT_EQ(home->id, 8);
  ASSERT_EQ(home->children.size(), 1u);
  EXPECT_EQ(home->children.front().id, 9);
  EXPECT_EQ(home->children.front().parent, home);
  // Undo takes the child away before the parent it hangs on, while redo creates the parent first.
  EXPECT_EQ(undo.substr(0, 10), u"dc 9::Rent");
  EXPECT_NE(undo.find(u";dc 8::Home::1::"), std::u16string::npos);
  EXPECT_EQ(redo.substr(0, 10), u"cc 8::Home");

  // A path that already exists returns false and adds no record, whether or not it is typed with
  // blanks around the colon.
  const std::u16string undoBefore = undo;
  EXPECT_FALSE(db.manager.createCategoryByPath(u"Home:Rent", 1, tree, undo, redo, true));
  EXPECT_FALSE(db.manager.createCategoryByPath(u"Home : Rent", 1, tree, undo, redo, true));
  EXPECT_EQ(undo, undoBefore);

  // A typed path with blanks around the colon lands under the existing parent, once.
  clearLog();
  EXPECT_TRUE(db.manager.createCategoryByPath(u"Food : Apples", 0, tree, undo, redo, true));
  EXPECT_FALSE(db.manager.createCategoryByPath(u"Food : Apples", 0, tree, undo, redo, true));
  // The id is 9 again because Rent was never stored and the table's highest id is still 8. Two
  // nodes in memory now share id 9, so the check below reads the table and does not look the
  // category up by id.
  EXPECT_EQ(log(), (std::vector<std::string>{"insert 9"}));
  // The call asked for type 0, but the row holds type 1: a sub-category takes the type of its
  // parent, here Food.
  EXPECT_EQ(db.rows("select name, type, parentCategoryId from categories where id = 9"),
            (std::vector<std::string>{"Apples|1|2"}));

  // A plain name is a top-level category of the given type.
  EXPECT_TRUE(db.manager.createCategoryByPath(u"Gifts", 0, tree, undo, redo, true));
  EXPECT_EQ(tree.back().name, u"Gifts");
  EXPECT_EQ(tree.back().type, 0);
  EXPECT_EQ(tree.back().id, 10);
}

TEST_F(CategoryTree, CreateByPathIsAllOrNothing) {
  // The trigger refuses the child alone, so the insert of Home has already succeeded when Rent
  // fails.
  db.manager.database.executeStatement(
      "create trigger refuse before insert on categories when new.name = 'Rent' begin select raise(abort, 'x'); end");
  const std::string before = shape();
  EXPECT_THROW(db.manager.createCategoryByPath(u"Home:Rent", 1, tree, undo, redo, true), SQLite3Exception);
  EXPECT_EQ(shape(), before);
  // An abort undoes just the failing statement. Seven rows therefore mean that the insert of Home
  // was rolled back too, which takes a transaction around both.
  EXPECT_EQ(rows().size(), 7u);
  EXPECT_TRUE(undo.empty());
  EXPECT_TRUE(redo.empty());
}

TEST_F(CategoryTree, BudgetRecordsCarryTheOldBudgetAndEveryGivenAmount) {
  std::array<double, 12> monthly{};
  for (int month = 0; month < 12; ++month) monthly[month] = 10.0 * (month + 1);
  // The steps run in a row on the same category, so each undo text holds the budget that the step
  // before it left. Undo writes a bare -1 for months the old budget did not use, while redo writes
  // all twelve given amounts with six decimals, whatever the kind.
  const struct {
    int kind;
    std::array<double, 12> amounts;
    const char16_t* undo;
    const char16_t* redo;
    const char* row;
  } steps[] = {
      {1, {250, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, u"sl 4::0::-1::-1::-1::-1::-1::-1::-1::-1::-1::-1::-1::-1;",
       u"sl 4::1::250.000000::-1.000000::-1.000000::-1.000000::-1.000000::-1.000000::-1.000000::-1.000000::"
       u"-1.000000::-1.000000::-1.000000::-1.000000;",
       "250.0|-1.0|-1.0"},
      {2, monthly, u"sl 4::1::250.000000::-1::-1::-1::-1::-1::-1::-1::-1::-1::-1::-1;",
       u"sl 4::2::10.000000::20.000000::30.000000::40.000000::50.000000::60.000000::70.000000::80.000000::"
       u"90.000000::100.000000::110.000000::120.000000;",
       "10.0|20.0|120.0"},
      {0, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
       u"sl 4::2::10.000000::20.000000::30.000000::40.000000::50.000000::60.000000::70.000000::80.000000::"
       u"90.000000::100.000000::110.000000::120.000000;",
       u"sl 4::0::-1.000000::-1.000000::-1.000000::-1.000000::-1.000000::-1.000000::-1.000000::-1.000000::"
       u"-1.000000::-1.000000::-1.000000::-1.000000;",
       "-1.0|-1.0|-1.0"},
  };
  CCategory* bread = byId(4);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.kind);
    // Fresh scripts for each step let the texts be compared whole.
    std::u16string stepUndo;
    std::u16string stepRedo;
    db.manager.setCategoryBudgets(bread, step.kind, step.amounts, stepUndo, stepRedo);
    EXPECT_EQ(stepUndo, step.undo);
    EXPECT_EQ(stepRedo, step.redo);
    EXPECT_EQ(db.rows("select budget1, budget2, budget12 from categories where id = 4"),
              (std::vector<std::string>{step.row}));
    EXPECT_EQ(bread->budgetKind, step.kind);
  }
  EXPECT_TRUE(bread->budgetValues.empty());

  // Kind 1 keeps just the first of the twelve amounts, 10.0, although all of them are passed in.
  db.manager.setCategoryBudgets(bread, 1, monthly, undo, redo);
  EXPECT_EQ(bread->budgetValues, std::vector<double>{10.0});
  db.manager.setCategoryBudgets(nullptr, 1, monthly, undo, redo);
  // Three steps and the change to kind 1 make four updates. The call with a null category adds
  // none.
  EXPECT_EQ(log().size(), 4u);
}

TEST_F(CategoryTree, RenameWritesOnlyAChange) {
  CCategory* juice = byId(7);
  // The same name and a null category are both ignored without a write or a record.
  db.manager.renameCategory(juice, u"Juice", undo, redo);
  db.manager.renameCategory(nullptr, u"X", undo, redo);
  EXPECT_TRUE(log().empty());
  EXPECT_TRUE(undo.empty());

  // The two encodings differ. The table text changes the colon to __dp__ and % to __per__ but
  // keeps the semicolon; the record keeps % but changes the semicolon, which would otherwise end
  // the record early, and writes the colon as __colon__.
  db.manager.renameCategory(juice, u"Juice; 'fresh': 100%", undo, redo);
  EXPECT_EQ(juice->name, u"Juice; 'fresh': 100%");
  EXPECT_EQ(db.rows("select name from categories where id = 7"),
            (std::vector<std::string>{"Juice; __quotex1__fresh__quotex1____dp__ 100__per__"}));
  EXPECT_EQ(undo, u"sm 7::Juice;");
  EXPECT_EQ(redo, u"sm 7::Juice__semi_colon__ __quotex1__fresh__quotex1____colon__ 100%;");
  db.manager.renameCategory(juice, u"", undo, redo);
  // An empty name is recorded as __empty__. The 16 is the length of "sm 7::__empty__;", the newest
  // record, which stands at the end of the redo script.
  EXPECT_EQ(redo.substr(redo.size() - 16), u"sm 7::__empty__;");
}

TEST_F(CategoryTree, MovesAtBothEndsAndInBetween) {
  // The moves build on each other: each shape is the starting point of the next row. A move past
  // either end of the category's own list, or of an unknown id, changes nothing and leaves no
  // record. For a real move the undo record names the opposite direction of the redo record.
  const struct {
    int id;
    int towardsFront;
    const char* shape;
    const char16_t* undo;  // empty: no record
    const char16_t* redo;
  } moves[] = {
      {1, 1, "Salary0 Food1[Fruit1 Bread1] Drinks1[Fruit1 Juice1] ", u"", u""},
      {5, 0, "Salary0 Food1[Fruit1 Bread1] Drinks1[Fruit1 Juice1] ", u"", u""},
      {2, 1, "Food1[Fruit1 Bread1] Salary0 Drinks1[Fruit1 Juice1] ", u"sd 2::D;", u"sd 2::U;"},
      {3, 1, "Food1[Fruit1 Bread1] Salary0 Drinks1[Fruit1 Juice1] ", u"", u""},
      {4, 0, "Food1[Fruit1 Bread1] Salary0 Drinks1[Fruit1 Juice1] ", u"", u""},
      {3, 0, "Food1[Bread1 Fruit1] Salary0 Drinks1[Fruit1 Juice1] ", u"sd 3::U;", u"sd 3::D;"},
      {2, 0, "Salary0 Food1[Bread1 Fruit1] Drinks1[Fruit1 Juice1] ", u"sd 2::U;", u"sd 2::D;"},
      {99, 0, "Salary0 Food1[Bread1 Fruit1] Drinks1[Fruit1 Juice1] ", u"", u""},
  };
  // Taken before the first move and compared after the last, while id 3 changes places with its
  // sibling in between.
  const CCategory* fruit = byId(3);
  for (const auto& move : moves) {
    SCOPED_TRACE(std::to_string(move.id) + (move.towardsFront ? " up" : " down"));
    std::u16string stepUndo;
    std::u16string stepRedo;
    db.manager.moveCategory(tree, move.id, move.towardsFront, stepUndo, stepRedo);
    EXPECT_EQ(shape(), move.shape);
    EXPECT_EQ(stepUndo, move.undo);
    EXPECT_EQ(stepRedo, move.redo);
  }
  // The node moved, not a copy: pointers into the tree stay good.
  EXPECT_EQ(byId(3), fruit);
  // The order is saved every time, numbered over the tree from 1.
  EXPECT_EQ(order(), (std::vector<std::string>{"1|1", "2|2", "4|3", "3|4", "5|5", "6|6", "7|7"}));
}

TEST_F(CategoryTree, OrderJoinsAnOpenTransactionAndFailsWhole) {
  // The journal replay moves categories inside its own transaction.
  db.manager.database.executeStatement("begin transaction");
  // SQLite refuses a begin inside an open transaction, so the move must not start its own here. It
  // must not commit either, or the rollback below could not bring the old order back.
  db.manager.moveCategory(tree, 5, 1, undo, redo);
  db.manager.database.executeStatement("rollback transaction");
  EXPECT_EQ(order(), (std::vector<std::string>{"1|1", "2|2", "3|3", "4|4", "5|5", "6|6", "7|7"}));

  db.manager.database.executeStatement(
      "create trigger refuse before update of orderInList on categories when new.id = 7 begin select raise(abort, 'x'); end");
  undo.clear();
  redo.clear();
  // The rollback restored the table but not the tree, where Drinks still stands before Food. The
  // shape is therefore taken afresh, and the next move would bring Drinks to the very front.
  const std::string before = shape();
  EXPECT_THROW(db.manager.moveCategory(tree, 5, 1, undo, redo), SQLite3Exception);
  EXPECT_EQ(shape(), before);
  EXPECT_TRUE(undo.empty());
  // With Drinks in front, id 7 would be third in line, so positions of other rows may have been
  // written before the refusal. The old order shows that they were taken back.
  EXPECT_EQ(order(), (std::vector<std::string>{"1|1", "2|2", "3|3", "4|4", "5|5", "6|6", "7|7"}));
}

TEST_F(CategoryTree, TypeAndParentRefusesTheCategoryItselfAndDeeperLevels) {
  const std::string before = shape();
  // Type 2 asks for the type of the parent, and an empty parent name means top level. All cases
  // run against the same tree, since none of them may change it.
  const struct {
    int id;
    const char* parent;
    int type;
  } refused[] = {
      {2, "Food", 1},        // itself
      {2, "Food", 2},        // itself, its own type
      {1, "Drinks:Juice", 1},  // a sub-category as parent
      {7, "", 2},            // type of a parent that is not given
      {2, "", 1},            // already top-level of that type
      {3, "Food", 1},        // already there
      {42, "Food", 1},       // no such category
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(std::to_string(c.id) + " under " + c.parent);
    db.manager.setCategoryTypeAndParent(tree, c.id, u16(c.parent), c.type, nullptr, undo, redo);
    EXPECT_EQ(shape(), before);
  }
  EXPECT_TRUE(log().empty());
  EXPECT_TRUE(undo.empty());
  EXPECT_TRUE(redo.empty());
  // These refusals are silent, unlike a name clash among the new siblings, which shows a message.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CategoryTree, SubCategoryToTopLevelAndBack) {
  CCategory* bread = byId(4);
  // An empty parent name lifts the category to the end of the top level, with the given type 0.
  db.manager.setCategoryTypeAndParent(tree, 4, u"", 0, nullptr, undo, redo);
  EXPECT_EQ(shape(), "Salary0 Food1[Fruit1] Drinks1[Fruit1 Juice1] Bread0 ");
  EXPECT_EQ(byId(4), bread);
  EXPECT_EQ(bread->parent, nullptr);
  // The record holds the old parent's name and the old type. The last number matches the count of
  // siblings that stood behind the category, here 0 because Bread was the last one under Food. In
  // redo a single blank stands for no parent.
  EXPECT_EQ(undo, u"se 4::Food::1::0;");
  EXPECT_EQ(redo, u"se 4:: ::0;");
  // The category, then the old parent and its remaining sub-categories.
  EXPECT_EQ(log(), (std::vector<std::string>{"update 4", "update 2", "update 3"}));
  EXPECT_EQ(db.rows("select type, parentCategoryId from categories where id = 4"), (std::vector<std::string>{"0|-1"}));

  // Back under Drinks, taking its type (2).
  clearLog();
  db.manager.setCategoryTypeAndParent(tree, 4, u"Drinks", 2, nullptr, undo, redo);
  EXPECT_EQ(shape(), "Salary0 Food1[Fruit1] Drinks1[Fruit1 Juice1 Bread1] ");
  EXPECT_EQ(bread->parent, byId(5));
  EXPECT_EQ(undo.substr(0, 16), u"se 4:: ::0::0;se");
  // Redo holds the type that was worked out, 1 from Drinks, and not the 2 that was passed.
  EXPECT_EQ(redo, u"se 4:: ::0;se 4::Drinks::1;");
  // After the category itself, the new parent and all its sub-categories are written. Bread is
  // among them by then, so row 4 is updated twice.
  EXPECT_EQ(log(), (std::vector<std::string>{"update 4", "update 5", "update 6", "update 7", "update 4"}));
  EXPECT_EQ(db.rows("select type, parentCategoryId from categories where id = 4"), (std::vector<std::string>{"1|5"}));
}

TEST_F(CategoryTree, TopLevelBecomesASubCategoryWithItsOwnFirst) {
  // The new name tells id 6 apart from the Fruit under Food in the shape below.
  db.manager.renameCategory(byId(6), u"Water", undo, redo);
  undo.clear();
  redo.clear();
  CCategory* drinks = byId(5);
  db.manager.setCategoryTypeAndParent(tree, 5, u"Salary", 1, nullptr, undo, redo);
  // The tree has just two levels, so the sub-categories of Drinks move to Salary first and Drinks
  // follows them. All three take Salary's type 0, although the call passes 1.
  EXPECT_EQ(shape(), "Salary0[Water0 Juice0 Drinks0] Food1[Fruit1 Bread1] ");
  EXPECT_EQ(byId(5), drinks);
  // Read from the front, undo first lifts Drinks back to the top level, so it is a possible parent
  // again when Juice and Water return. Water's last number is 1 because Juice stood behind it when
  // it left.
  EXPECT_EQ(undo, u"se 5:: ::1::0;se 7::Drinks::1::0;se 6::Drinks::1::1;");
  EXPECT_EQ(redo, u"se 6::Salary::0;se 7::Salary::0;se 5::Salary::0;");
  EXPECT_EQ(rows(), (std::vector<std::string>{"1|Salary|0|-1", "2|Food|1|-1", "3|Fruit|1|2", "4|Bread|1|2",
                                              "5|Drinks|0|1", "6|Water|0|1", "7|Juice|0|1"}));
}

TEST_F(CategoryTree, NameClashAmongNewSiblingsIsRefusedWithAMessage) {
  CCategory* fruit = byId(6);
  // Food already has a Fruit, id 3, so the one from Drinks, id 6, cannot join it.
  db.manager.setCategoryTypeAndParent(tree, 6, u"Food", 1, nullptr, undo, redo);
  EXPECT_EQ(shape(), "Salary0 Food1[Fruit1 Bread1] Drinks1[Fruit1 Juice1] ");
  EXPECT_EQ(fruit->parent, byId(5));
  EXPECT_EQ(shownWarnings(ui), (std::vector<std::string>{"Fintrel: The category \"Food : Fruit\" already exists."}));

  // A top-level category whose sub-category cannot follow stays where it is, without looping.
  ui.messages.clear();
  db.manager.setCategoryTypeAndParent(tree, 5, u"Food", 1, nullptr, undo, redo);
  EXPECT_EQ(shape(), "Salary0 Food1[Fruit1 Bread1] Drinks1[Fruit1 Juice1] ");
  // One clash gives one message, and Juice stays as well although its name is free under Food.
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(rows(), (std::vector<std::string>{"1|Salary|0|-1", "2|Food|1|-1", "3|Fruit|1|2", "4|Bread|1|2",
                                              "5|Drinks|1|-1", "6|Fruit|1|5", "7|Juice|1|5"}));
}

TEST_F(CategoryTree, FailedTypeAndParentChangeLeavesEverythingAsItWas) {
  // Row 5 is the category being moved. Its sub-categories go before it, so some of their changes
  // may already be made when the update of row 5 is refused.
  db.manager.database.executeStatement(
      "create trigger refuse before update on categories when new.id = 5 begin select raise(abort, 'x'); end");
  const std::string before = shape();
  const std::vector<std::string> storedBefore = rows();
  const CCategory* juice = byId(7);
  EXPECT_THROW(db.manager.setCategoryTypeAndParent(tree, 5, u"Salary", 1, nullptr, undo, redo), SQLite3Exception);
  EXPECT_EQ(shape(), before);
  // The same node must still be in the tree, since callers may hold pointers to it.
  EXPECT_EQ(byId(7), juice);
  EXPECT_EQ(juice->parent, byId(5));
  EXPECT_EQ(rows(), storedBefore);
  EXPECT_TRUE(undo.empty());
  EXPECT_TRUE(redo.empty());
}

TEST_F(CategoryTree, DeleteTakesTheSubCategoriesFirstAndBringsThemBackInTheirOrder) {
  // The search covers just the list that is passed, not the levels below it. A sub-category has to
  // be deleted through its parent's children, as at the end of this test.
  db.manager.deleteCategory(3, tree, undo, redo);  // not directly in this list
  db.manager.deleteCategory(77, tree, undo, redo);
  EXPECT_TRUE(log().empty());
  EXPECT_TRUE(undo.empty());

  db.manager.deleteCategory(2, tree, undo, redo);
  EXPECT_EQ(shape(), "Salary0 Drinks1[Fruit1 Juice1] ");
  EXPECT_EQ(log(), (std::vector<std::string>{"delete 3", "delete 4", "delete 2"}));
  EXPECT_EQ(rows().size(), 4u);
  EXPECT_EQ(undo.substr(0, 13), u"cc 2::Food::1");
  EXPECT_NE(undo.find(u";cc 4::Bread::1::y::0.000000::0.000000::0::2::"), std::u16string::npos);
  // Undone, the parent comes back first, then its sub-categories in their order.
  EXPECT_LT(undo.find(u";cc 3::"), undo.find(u";cc 4::"));
  // Redo repeats the order of the deletes, 3, 4 and then 2, while undo starts with the parent so
  // that its sub-categories have a place to return to.
  EXPECT_EQ(redo.substr(0, 13), u"dc 3::Fruit::");
  EXPECT_LT(redo.find(u";dc 4::"), redo.find(u";dc 2::"));

  db.manager.deleteCategory(6, byId(5)->children, undo, redo);
  EXPECT_EQ(shape(), "Salary0 Drinks1[Juice1] ");
}

TEST_F(CategoryTree, FailedDeleteKeepsTheWholeTree) {
  // Rows go in the order 3, 4, 2, so the refusal of row 4 comes after row 3 is already deleted.
  // Seven rows at the end mean that row 3 came back.
  db.manager.database.executeStatement(
      "create trigger refuse before delete on categories when old.id = 4 begin select raise(abort, 'x'); end");
  const std::string before = shape();
  EXPECT_THROW(db.manager.deleteCategory(2, tree, undo, redo), SQLite3Exception);
  EXPECT_EQ(shape(), before);
  EXPECT_EQ(rows().size(), 7u);
  EXPECT_TRUE(undo.empty());
  EXPECT_TRUE(redo.empty());
}

TEST_F(CategoryTree, SavedOrderNumbersTheTreeFromOne) {
  // Moves Drinks to the front directly in the list, without the manager, so the stored order is
  // out of date until it is saved.
  tree.splice(tree.begin(), tree, std::prev(tree.end()));
  db.manager.saveCategoryOrder(tree);
  // Drinks and its sub-categories take positions 1 to 3, Salary follows with 4, and Food with its
  // own takes 5 to 7.
  EXPECT_EQ(order(), (std::vector<std::string>{"5|1", "6|2", "7|3", "1|4", "2|5", "3|6", "4|7"}));
  db.manager.clearCategories(tree);
  EXPECT_TRUE(tree.empty());
}

}  // namespace
