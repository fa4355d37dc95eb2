/*
 * Checks the category tree: linking, lookup, reordering, removal, copying and the journal text.
 * Children live by value in their parent's list and point back to it, so whatever gives a category
 * a new address must also correct its children's parent links. Much of the copy test is about that
 * rule. Adopting a child and inserting it are separate steps, and the caller is responsible for
 * both.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ModelFixtures.h"
#include "core/model/CCategory.h"
#include "core/model/CJournalEntry.h"

namespace {

using fintrel::test::addChild;

std::vector<int> childIds(const CCategory& category) {
  std::vector<int> ids;
  for (const CCategory& child : category.children) ids.push_back(child.id);
  return ids;
}

// The child takes the parent's type, here 1 for an expense, in place of its own 0, while the
// parent's list stays empty.
TEST(CCategoryTest, AdoptChildTakesTypeButDoesNotInsert) {
  CCategory parent;
  parent.type = 1;
  CCategory child;
  child.type = 0;
  parent.adoptChild(child);
  EXPECT_EQ(child.parent, &parent);
  EXPECT_TRUE(child.isExpense());
  EXPECT_TRUE(parent.children.empty());
}

TEST(CCategoryTest, NameLookupsAreExact) {
  CCategory parent;
  addChild(parent, 1, u"Food");
  addChild(parent, 2, u"Drinks");
  EXPECT_EQ(parent.findChildByName(u"Food")->id, 1);
  EXPECT_EQ(parent.findChildByName(u"food"), nullptr);
  EXPECT_TRUE(parent.hasChildNamed(u"Food"));
  EXPECT_FALSE(parent.hasChildNamed(u"food"));
  // The id names the child to leave out of the search. Food with id 1 has no namesake until a
  // second Food with id 3 is added.
  EXPECT_FALSE(parent.hasOtherChildNamed(u"Food", 1));
  EXPECT_TRUE(parent.hasOtherChildNamed(u"Food", 2));
  addChild(parent, 3, u"Food");
  EXPECT_TRUE(parent.hasOtherChildNamed(u"Food", 1));
  EXPECT_EQ(parent.findChildById(2)->name, u"Drinks");
  EXPECT_EQ(parent.findChildById(9), nullptr);
}

TEST(CCategoryTest, MovesRelinkNodesAndStopAtTheEnds) {
  CCategory parent;
  CCategory* first = &addChild(parent, 1, u"a");
  addChild(parent, 2, u"b");
  CCategory* last = &addChild(parent, 3, u"c");

  // Steps build on each other: each starts from the order the one before left, so rows cannot be
  // swapped or removed alone.
  struct Step {
    bool up;
    int id;
    std::vector<int> order;
  } steps[] = {
      {true, 1, {1, 2, 3}},   // first cannot go up
      {false, 3, {1, 2, 3}},  // last cannot go down
      {true, 9, {1, 2, 3}},   // absent
      {true, 3, {1, 3, 2}},   {false, 1, {3, 1, 2}}, {false, 1, {3, 2, 1}}, {true, 3, {3, 2, 1}},
  };
  for (const Step& step : steps) {
    if (step.up) {
      parent.moveChildUp(step.id);
    } else {
      parent.moveChildDown(step.id);
    }
    EXPECT_EQ(childIds(parent), step.order) << (step.up ? "up " : "down ") << step.id;
  }
  EXPECT_EQ(first->id, 1);  // pointers into the list stay valid
  EXPECT_EQ(last->id, 3);
  // The front element is the very node taken before the moves, so nodes were relinked and their
  // contents not copied or swapped.
  EXPECT_EQ(&parent.children.front(), last);
}

TEST(CCategoryTest, RemoveAndClear) {
  CCategory parent;
  addChild(parent, 1, u"a");
  addChild(parent, 2, u"b");
  parent.removeChildById(9);
  EXPECT_EQ(childIds(parent), (std::vector<int>{1, 2}));
  parent.removeChildById(1);
  EXPECT_EQ(childIds(parent), (std::vector<int>{2}));

  parent.budgetKind = 2;
  parent.budgetValues.assign(12, 10.0);
  // Also drops the category's own budget values but leaves the budget kind, so afterwards kind 2
  // stands with no values behind it.
  parent.clearChildren();
  EXPECT_TRUE(parent.children.empty());
  EXPECT_TRUE(parent.budgetValues.empty());
  EXPECT_EQ(parent.budgetKind, 2);
}

// The grandchild keeps its default type 0, so a deeper tree needs a call for each level.
TEST(CCategoryTest, SetTypeWithChildrenReachesOneLevelOnly) {
  CCategory top;
  CCategory& child = addChild(top, 1, u"child");
  CCategory& grandchild = addChild(child, 2, u"grandchild");
  top.setTypeWithChildren(1);
  EXPECT_EQ(top.getType(), 1);
  EXPECT_EQ(child.getType(), 1);
  EXPECT_EQ(grandchild.getType(), 0);
}

TEST(CCategoryTest, DeepCopyIsIndependentAndReparented) {
  std::list<CCategory> tree(1);
  CCategory& source = tree.front();
  source.id = 1;
  source.name = u"Household";
  source.budgetKind = 1;
  source.budgetValues = {500};
  CCategory& food = addChild(source, 2, u"Food");
  addChild(food, 3, u"Bread");

  // Copying the list copies each category with its whole subtree. The copied children must point
  // to the new parents, or they would dangle once the source is gone.
  std::list<CCategory> copies(tree);
  CCategory& copy = copies.front();
  ASSERT_EQ(copy.children.size(), 1u);
  CCategory& copiedFood = copy.children.front();
  EXPECT_EQ(copiedFood.parent, &copy);
  EXPECT_EQ(copiedFood.children.front().parent, &copiedFood);
  EXPECT_EQ(copy.parent, nullptr);

  // Changes the copy at several depths, then reads the source to show that nothing is shared.
  copiedFood.name = u"Groceries";
  copy.budgetValues[0] = 1;
  copy.children.clear();
  EXPECT_EQ(food.name, u"Food");
  EXPECT_EQ(source.budgetValues[0], 500);
  EXPECT_EQ(food.parent, &source);
  EXPECT_EQ(food.children.front().parent, &food);

  // A copied sub-category keeps its parent; its own children follow the copy.
  const CCategory foodCopy(food);
  EXPECT_EQ(foodCopy.parent, &source);
  EXPECT_EQ(foodCopy.children.front().parent, &foodCopy);

  // Assignment and moves re-parent as well.
  CCategory assigned;
  assigned = source;
  EXPECT_EQ(assigned.children.front().parent, &assigned);
  // A move gives the parent a new address too, so the children's links need the same correction as
  // in a copy.
  CCategory moved(std::move(assigned));
  EXPECT_EQ(moved.children.front().parent, &moved);
  CCategory moveAssigned;
  moveAssigned = std::move(moved);
  EXPECT_EQ(moveAssigned.children.front().parent, &moveAssigned);
  // Assigning a category its own sub-category.
  moveAssigned = moveAssigned.children.front();
  // The source lay inside the target's own children, so it has to be taken over before the old
  // children are destroyed. Food takes the place of Household and keeps Bread.
  EXPECT_EQ(moveAssigned.name, u"Food");
  EXPECT_EQ(moveAssigned.children.front().name, u"Bread");
  EXPECT_EQ(moveAssigned.children.front().parent, &moveAssigned);
}

TEST(CCategoryTest, JournalTextBudgetForms) {
  CCategory parent;
  parent.id = 4;
  CCategory category;
  category.id = 9;
  category.name = u"Food";
  category.legacyFlag = false;
  category.incomeSum = 1.5;
  category.expenseSum = 2.25;
  category.transactionCount = 3.9;
  category.orderInList = 6;
  parent.adoptChild(category);
  // Set after adoptChild, which overwrites the type with the parent's 0.
  category.type = 1;

  // The fields are id, name, type, legacy flag as y or n, income, expense, count and parent id.
  // The count of 3.9 is cut to 3, not rounded.
  const std::u16string head = u"9::Food::1::n::1.500000::2.250000::3::4::";
  const std::u16string none = u"-1.000000::";
  std::u16string allNone;
  // Twelve amounts are written whatever the budget kind, with -1 for an empty place, so the later
  // fields keep their position.
  for (int i = 0; i < 12; ++i) allNone += none;

  EXPECT_EQ(category.journalText(), head + allNone + u"0::6;");

  category.budgetKind = 1;
  category.budgetValues = {500};
  // A single limit fills the first place and leaves eleven at -1; the kind after the amounts tells
  // the reader how to take them.
  std::u16string oneAmount = u"500.000000::";
  for (int i = 0; i < 11; ++i) oneAmount += none;
  EXPECT_EQ(category.journalText(), head + oneAmount + u"1::6;");

  category.budgetKind = 2;
  category.budgetValues.clear();
  for (int i = 1; i <= 12; ++i) category.budgetValues.push_back(i * 10.0);
  const std::u16string twelve =
      u"10.000000::20.000000::30.000000::40.000000::50.000000::60.000000::70.000000::80.000000::90.000000::"
      u"100.000000::110.000000::120.000000::";
  EXPECT_EQ(category.journalText(), head + twelve + u"2::6;");

  CJournalEntry entry;
  ASSERT_TRUE(entry.parseJournalRecord(u"cc " + category.journalText()));
  // Eight leading fields, twelve amounts, then budget kind and list order make 22.
  EXPECT_EQ(entry.args.size(), 22u);

  CCategory top;
  top.id = 1;
  top.name = u"";
  EXPECT_EQ(top.journalText().substr(0, 24), u"1::__empty__::0::y::0.00");
}

}  // namespace
