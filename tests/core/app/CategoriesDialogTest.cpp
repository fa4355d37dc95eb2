// The categories dialog on a real plan: the name rules and their messages, New and Change with
// budgets, types and parents, the refusals decided before anything is written, Delete of used
// categories, the order, the preselection and the dialog's own undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/dialogs/CCategoriesDialog.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"
#include "core/storage/SQLite3Table.h"

namespace fintrel::test {
namespace {

// Runs each test on a plan made in SetUp, whose default categories are replaced by a small tree
// built through the dialog itself. A test sets the dialog's public fields as a user would, calls a
// handler, and then compares four things: the tree in memory, the tree reloaded from the database,
// the dialog's own history and the messages shown. The dialog edits the document's list directly,
// so a change shows in document->categories at once.
class CategoriesDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the document is made, because the new plan takes its months from the clock; the
    // delete test later looks up 3 February 2026 in it.
    env.clock.set(localSeconds(2026, 1, 15));
    document = env.makeDocument();
    document->OnNewDocument();
    document->waitForSaves();
    // A tree of our own: Food (expense) with Bread, Salary (income).
    ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
      // Takes the front category again and again instead of iterating, since each deletion changes
      // the list being walked. All deletions write into the same step, so they form one user
      // action.
      while (!document->categories.empty()) {
        document->manager.deleteCategory(document->categories.front().id, document->categories, step.undoScript,
                                         step.redoScript);
      }
    }));
    // add() works on the current dialog, so one must be open before the tree is built. Food comes
    // before Bread, because Bread names it as its parent.
    dialog = open();
    add(u"Food", CCategoriesDialog::Expense);
    add(u"Salary", CCategoriesDialog::Income);
    add(u"Bread", CCategoriesDialog::Subcategory, u"Food");
    // A second dialog starts with an empty history, so the tests count only their own steps and
    // not the three additions above.
    dialog = open();
    env.ui.messages.clear();
  }

  // Makes a dialog wired to the document's own objects. The pointers and the preselection text are
  // set before initDialog, which fills the rows and picks the selected one from them. Every call
  // gives an empty history, while edits made through earlier dialogs stay in the document.
  std::unique_ptr<CCategoriesDialog> open(const std::u16string& preselect = {}) {
    auto d = std::make_unique<CCategoriesDialog>(document->language(), *document->utilFuncs);
    d->project = document->project.get();
    d->settings = document->settings;
    d->months = document->months;
    d->categories = &document->categories;
    d->accounts = &document->accounts;
    d->manager = &document->manager;
    d->shoppingItems = &document->shoppingItems;
    d->ui = &env.ui;
    d->selectionText = preselect;
    d->initDialog();
    return d;
  }
  // Clears the selection first, so that New starts from no existing category. The outcome is not
  // checked here: a refused name shows up only in the messages or the tree that the caller
  // compares.
  void add(const std::u16string& name, int type, const std::u16string& parent = {}) {
    dialog->selectRow(-1);
    dialog->nameText = name;
    dialog->chooseType(type);
    if (!parent.empty()) dialog->parentText = parent;
    dialog->onNew();
  }
  // The occurrence-th row (from 1) that shows this name.
  void select(const std::u16string& display, int occurrence = 1) {
    // The counter drops only on rows whose name matches, because && stops at a mismatch. With two
    // "  -  Bread" rows and occurrence 2, the first match lowers it to 1 and the second to 0,
    // which selects that row.
    for (size_t i = 0; i < dialog->rows.size(); ++i)
      if (dialog->rows[i].name == display && --occurrence == 0) return dialog->selectRow(static_cast<int>(i));
    // FAIL leaves only this helper; the calling test goes on with the selection it had before.
    FAIL() << "no row " << utf8(display);
  }
  // "Name(type)[kind:values]" per category, sub-categories after their parent with a "-".
  std::vector<std::string> tree() {
    std::vector<std::string> out;
    const auto one = [](const CCategory& c, const std::string& prefix) {
      std::string text = prefix + utf8(c.name) + "(" + std::to_string(c.type) + ")[" + std::to_string(c.budgetKind);
      // The cast cuts fractions, so 12.345 would read as 12. Tests that care about decimals
      // compare budgetValues directly instead of using this text.
      for (double v : c.budgetValues) text += ":" + std::to_string(static_cast<int>(v));
      return text + "]";
    };
    for (const CCategory& top : document->categories) {
      out.push_back(one(top, ""));
      for (const CCategory& child : top.children) out.push_back(one(child, "-"));
    }
    return out;
  }
  // Reading also empties the list, so each call returns only what was shown since the last one.
  // The case loops depend on this.
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& m : env.ui.messages) out.push_back(utf8(m.text));
    env.ui.messages.clear();
    return out;
  }
  // The tree as a fresh load of the database has it.
  std::vector<std::string> storedTree() {
    std::list<CCategory> stored;
    document->manager.loadCategories(stored);
    // tree() reads document->categories, so the loaded list takes its place for one call and is
    // swapped back right after. Swapping a std::list moves no elements, so pointers to the
    // document's categories stay valid.
    std::swap(stored, document->categories);
    std::vector<std::string> out = tree();
    std::swap(stored, document->categories);
    return out;
  }

  // Members are destroyed in reverse order: the dialog goes first, as it holds pointers into the
  // document and the environment.
  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  std::unique_ptr<CCategoriesDialog> dialog;
};

// An entry to fill a redo list with; no test replays its scripts.
CJournalPair makeStep() {
  CJournalPair step;
  step.undoScript = u"x;";
  step.redoScript = u"y;";
  return step;
}

// The number in parentheses is the type, 1 for expense and 0 for income, and [0] means no budget.
// Bread was added as a sub-category but carries 1, the type of its parent.
const std::vector<std::string> kStart = {"Food(1)[0]", "-Bread(1)[0]", "Salary(0)[0]"};

TEST_F(CategoriesDialogTest, NameRulesRefuseBeforeAnythingIsWritten) {
  ASSERT_EQ(tree(), kStart);
  const std::string forbidden =
      "Names cannot contain the following: []:|^\r\nPlease enter a name that does not include these characters.";
  struct Case {
    const char* what;
    std::u16string selected;  // empty: New
    std::u16string name;
    int type;
    std::u16string parent;
    std::string message;
  };
  // A colon separates parent and child when a category is looked up by name, so "Food:Bread"
  // cannot be a name itself. At the top level a name is unique across both types, which is why an
  // income Food is refused beside the expense one.
  const std::vector<Case> cases = {
      {"New with a colon", u"", u"Food:Bread", CCategoriesDialog::Expense, u"", forbidden},
      {"Change to a colon", u"Salary", u"Food:Bread", CCategoriesDialog::Income, u"", forbidden},
      {"a second Food of the other type", u"", u"Food", CCategoriesDialog::Income, u"", "The category \"Food\" already exists."},
      {"Salary renamed to Food", u"Salary", u"Food", CCategoriesDialog::Income, u"", "The category \"Food\" already exists."},
      {"a second Bread under Food", u"", u"Bread", CCategoriesDialog::Subcategory, u"Food",
       "The category \"Food : Bread\" already exists."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t steps = dialog->history.undoList.size();
    dialog->history.redoList.push_front(makeStep());
    if (c.selected.empty()) {
      dialog->selectRow(-1);
    } else {
      select(c.selected);
    }
    // Assigned after the selection, because selecting a row fills the name, type and parent fields
    // from its category and would overwrite what the case sets.
    dialog->nameText = c.name;
    dialog->chooseType(c.type);
    if (!c.parent.empty()) dialog->parentText = c.parent;
    if (c.selected.empty()) {
      dialog->onNew();
    } else {
      dialog->onChange();
    }
    EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(tree(), kStart);
    EXPECT_EQ(storedTree(), kStart);
    EXPECT_EQ(dialog->history.undoList.size(), steps);
    // The flag is expected to be true even though the edit was refused and the tree is as before.
    EXPECT_TRUE(dialog->changed);
  }
  // The duplicate New still made Bread the last created name.
  EXPECT_EQ(utf8(dialog->resultText), "Bread");
}

TEST_F(CategoriesDialogTest, RenamesAndMovesThatWouldDoubleANameUnderOneParentAreRefused) {
  add(u"Cake", CCategoriesDialog::Subcategory, u"Food");
  add(u"Drinks", CCategoriesDialog::Expense);
  // Accepted although Food has a Bread too: a sub-category's name has to be unique only under its
  // own parent. The list now shows two "  -  Bread" rows, Food's first and Drinks' second.
  add(u"Bread", CCategoriesDialog::Subcategory, u"Drinks");
  const std::vector<std::string> before = tree();
  struct Case {
    const char* what;
    std::u16string selected;
    std::u16string name;
    int type;
    std::u16string parent;
    std::string message;
    int occurrence = 1;
  };
  // The tree has two levels, so a category moved under a parent brings its sub-categories along as
  // siblings. Drinks under Food would put its Bread beside Food's Bread, and the message therefore
  // names Bread, not Drinks. Making Food its own parent is refused without a message.
  const std::vector<Case> cases = {
      {"Cake renamed to its sibling Bread", u"  -  Cake", u"Bread", CCategoriesDialog::Subcategory, u"Food",
       "The category \"Food : Bread\" already exists."},
      {"Drinks' Bread moved under Food", u"  -  Bread", u"Bread", CCategoriesDialog::Subcategory, u"Food",
       "The category \"Food : Bread\" already exists.", 2},
      {"Drinks with its Bread moved under Food", u"Drinks", u"Drinks", CCategoriesDialog::Subcategory, u"Food",
       "The category \"Food : Bread\" already exists."},
      {"Food made its own parent", u"Food", u"Food", CCategoriesDialog::Subcategory, u"Food", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    select(c.selected, c.occurrence);
    const size_t steps = dialog->history.undoList.size();
    // The category itself is never offered as its parent.
    for (const std::u16string& choice : dialog->parentChoices) EXPECT_NE(choice, c.name == u"Food" ? u"Food" : u"");
    dialog->nameText = c.name;
    dialog->chooseType(c.type);
    dialog->parentText = c.parent;
    dialog->onChange();
    // An empty message in the case means that nothing may be shown at all, not that an empty text
    // is shown.
    EXPECT_EQ(messages(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(tree(), before);
    EXPECT_EQ(storedTree(), before);
    EXPECT_EQ(dialog->history.undoList.size(), steps);
  }
}

TEST_F(CategoriesDialogTest, BudgetsTypesAndParentsChangeAsOneStep) {
  struct Case {
    const char* what;
    std::u16string selected;
    int kind;
    std::vector<std::u16string> texts;  // average, then months
    int type;
    std::u16string parent;
    std::vector<std::string> tree;
  };
  // The sign of an average is dropped, so "-150" stores 150, and empty monthly fields store twelve
  // zeros. A new type passes on to the sub-categories. Bread lands after Salary when it becomes a
  // top category; Food moved under Salary comes after its own former child, Bread.
  const std::vector<Case> cases = {
      {"Average -150", u"Food", CCategoriesDialog::AverageAmount, {u"-150"}, CCategoriesDialog::Expense, u"",
       {"Food(1)[1:150]", "-Bread(1)[0]", "Salary(0)[0]"}},
      {"Monthly with empty fields", u"Salary", CCategoriesDialog::Monthly, {u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u""},
       CCategoriesDialog::Income, u"", {"Food(1)[0]", "-Bread(1)[0]", "Salary(0)[2:0:0:0:0:0:0:0:0:0:0:0:0]"}},
      {"Food becomes income with its Bread", u"Food", CCategoriesDialog::NoBudget, {}, CCategoriesDialog::Income, u"",
       {"Food(0)[0]", "-Bread(0)[0]", "Salary(0)[0]"}},
      {"Bread to the top level", u"  -  Bread", CCategoriesDialog::NoBudget, {}, CCategoriesDialog::Income, u"",
       {"Food(1)[0]", "Salary(0)[0]", "Bread(0)[0]"}},
      {"Food with Bread under Salary", u"Food", CCategoriesDialog::NoBudget, {}, CCategoriesDialog::Subcategory,
       u"Salary", {"Salary(0)[0]", "-Bread(0)[0]", "-Food(0)[0]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    select(c.selected);
    dialog->chooseBudgetKind(c.kind);
    // Every field the case does not name gets "7", so a value taken from a field outside the
    // chosen kind would show in the tree. With "-150" as the average, the twelve months hold 7 and
    // the result must still be [1:150].
    for (size_t i = 0; i < dialog->budgetTexts.size(); ++i)
      dialog->budgetTexts[i] = i < c.texts.size() ? c.texts[i] : u"7";
    dialog->chooseType(c.type);
    if (!c.parent.empty()) dialog->parentText = c.parent;
    const size_t steps = dialog->history.undoList.size();
    dialog->onChange();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(tree(), c.tree);
    EXPECT_EQ(storedTree(), c.tree);
    ASSERT_EQ(dialog->history.undoList.size(), steps + 1);
    dialog->onUndo();
    EXPECT_EQ(tree(), kStart);
    EXPECT_EQ(storedTree(), kStart);
    dialog->onRedo();
    EXPECT_EQ(tree(), c.tree);
    // Returns to the start tree, which the next case needs for its row names and for its expected
    // result.
    dialog->onUndo();
  }
  // The budget column: "-", an amount, or "~" and the monthly mean.
  select(u"Food");
  dialog->chooseBudgetKind(CCategoriesDialog::Monthly);
  // Starts at 1, since field 0 is the average. Twelve months of 12 have a mean of 12, so the row
  // shows "~" and that amount.
  for (size_t i = 1; i < 13; ++i) dialog->budgetTexts[i] = u"12";
  dialog->onChange();
  EXPECT_EQ(utf8(dialog->rows[0].budgetText), utf8(u"~" + document->utilFuncs->currencyTextWithSymbol(
                                                                  12.0, document->project->getBaseCurrencySymbol(), -1)));
  // The budget just given to Food does not appear on its sub-category.
  EXPECT_EQ(utf8(dialog->rows[1].budgetText), "-");
}

TEST_F(CategoriesDialogTest, ABudgetThatIsNoAmountIsMarkedAndStoresNothing) {
  struct Case {
    const char* what;
    int kind;
    std::size_t field;  // 0 the average, 1..12 the months
    std::u16string text;
    bool refused;
  };
  // Only the fields of the chosen kind count: "abc" in March does no harm while the average is in
  // use.
  const std::vector<Case> cases = {
      {"letters after the average", CCategoriesDialog::AverageAmount, 0, u"12abc", true},
      {"two decimal marks in May", CCategoriesDialog::Monthly, 5, u"1.2.3", true},
      {"misplaced grouping in December", CCategoriesDialog::Monthly, 12, u"1,23,4", true},
      {"letters in a month while the average counts", CCategoriesDialog::AverageAmount, 3, u"abc", false},
      {"an empty average is 0", CCategoriesDialog::AverageAmount, 0, u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each text is tried twice, once as a change of Food and once as a new category Rent, because
    // both handlers have to refuse it.
    for (const bool selected : {true, false}) {
      if (selected)
        select(u"Food");
      else
        dialog->selectRow(-1);
      dialog->nameText = selected ? u"Food" : u"Rent";
      dialog->chooseType(CCategoriesDialog::Expense);
      // Valid amounts everywhere else leave the field under test as the only possible reason for a
      // refusal.
      dialog->budgetTexts.fill(u"5");
      dialog->budgetTexts[c.field] = c.text;
      // Comes after the texts, because assigning them calls no handler; the marker and the buttons
      // are expected to be right as soon as this call returns.
      dialog->chooseBudgetKind(c.kind);
      EXPECT_EQ(dialog->budgetMarkerShown, c.refused);
      EXPECT_EQ(dialog->newEnabled, !c.refused);
      // Depends on the budget text alone, so Change is expected to be enabled even in the pass
      // without a selected row.
      EXPECT_EQ(dialog->changeEnabled, !c.refused);
      if (!c.refused) continue;
      const std::size_t steps = dialog->history.undoList.size();
      // The handlers are called although their buttons are disabled, so each must refuse by
      // itself; Enter arrives in onOK without going through a button.
      dialog->onOK();
      selected ? dialog->onChange() : dialog->onNew();
      EXPECT_EQ(tree(), kStart);
      EXPECT_EQ(storedTree(), kStart);
      EXPECT_EQ(dialog->history.undoList.size(), steps);
    }
  }
}

TEST_F(CategoriesDialogTest, ChangeKeepsTheBudgetsWhoseTextWasNotEdited) {
  // Budgets finer than the two decimals shown, and a month without limit.
  std::array<double, 12> salary;
  salary.fill(0.5);
  salary[0] = 12.345;
  salary[2] = -1.0;
  std::array<double, 12> food;
  // An average budget keeps only the first of the twelve values, so {12.345} is what the cases
  // expect for Food.
  food.fill(-1.0);
  food[0] = 12.345;
  ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
    document->manager.setCategoryBudgets(document->manager.findCategoryByName(u"Food", document->categories), 1,
                                         food, step.undoScript, step.redoScript);
    document->manager.setCategoryBudgets(document->manager.findCategoryByName(u"Salary", document->categories), 2,
                                         salary, step.undoScript, step.redoScript);
  }));
  const std::vector<double> salaryValues(salary.begin(), salary.end());
  std::vector<double> salaryMay = salaryValues;
  // May is index 4 here but field 5 in budgetTexts, where the average takes the first place.
  salaryMay[4] = 7.0;

  struct Case {
    const char* what;
    std::u16string preselect;  // empty: the row is clicked
    std::u16string selected;
    std::function<void(CCategoriesDialog&)> edit;
    int kind;
    std::vector<double> values;
  };
  // A budget must survive a rename, a preselection at opening and a change of kind and back. Where
  // one month is typed, only that month may change: Salary's May becomes 7 while January stays
  // 12.345.
  const std::vector<Case> cases = {
      {"Food renamed", u"", u"Food", [](CCategoriesDialog& d) { d.nameText = u"Groceries"; }, 1, {12.345}},
      {"Salary renamed", u"", u"Salary", [](CCategoriesDialog& d) { d.nameText = u"Wages"; }, 2, salaryValues},
      {"Food opened preselected", u"Food", u"Food", [](CCategoriesDialog& d) { d.nameText = u"Groceries"; }, 1,
       {12.345}},
      {"Food's kind off and on again", u"", u"Food",
       [](CCategoriesDialog& d) {
         d.chooseBudgetKind(CCategoriesDialog::NoBudget);
         d.chooseBudgetKind(CCategoriesDialog::AverageAmount);
       },
       1, {12.345}},
      {"Food's average typed", u"", u"Food", [](CCategoriesDialog& d) { d.budgetTexts[0] = u"13"; }, 1, {13.0}},
      {"Salary's May typed", u"", u"Salary", [](CCategoriesDialog& d) { d.budgetTexts[5] = u"7"; }, 2, salaryMay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog = open(c.preselect);
    if (c.preselect.empty()) select(c.selected);
    // Stops the test before the cast below, which would turn a missing selection of -1 into a huge
    // index.
    ASSERT_GE(dialog->selectedRow, 0);
    // Taken before the edit, because a rename makes the old name useless for finding the category
    // again.
    const int id = dialog->rows[static_cast<size_t>(dialog->selectedRow)].id;
    // The field shows the budget rounded.
    ASSERT_EQ(utf8(dialog->budgetTexts[c.kind == 1 ? 0 : 1]), "12.35");
    c.edit(*dialog);
    dialog->onChange();
    ASSERT_EQ(dialog->history.undoList.size(), 1u);
    for (const bool stored : {false, true}) {
      std::list<CCategory> loaded;
      if (stored) document->manager.loadCategories(loaded);
      const CCategory* changed = CUtilFuncs::findCategoryById(id, stored ? loaded : document->categories);
      ASSERT_NE(changed, nullptr);
      EXPECT_EQ(changed->budgetKind, c.kind) << stored;
      // Compared exactly, so the database must return the full value and not a rounded one.
      EXPECT_EQ(changed->budgetValues, c.values) << stored;
    }
    // The cases share one document, so each gives back the names and budgets it changed.
    dialog->onUndo();
  }
}

TEST_F(CategoriesDialogTest, DeleteRefusesUsedCategoriesAndSelectsTheRowBefore) {
  CCategory* bread = document->manager.findCategoryByName(u"Food:Bread", document->categories);
  ASSERT_NE(bread, nullptr);
  ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
    document->manager.insertTransaction(document->findDay(2026, 2, 3), CTime(2026, 2, 3, 9, 0, 0), u"Loaf", 1,
                                        &document->accounts.front(), bread, nullptr, 3.0, nullptr, false, u"",
                                        document->months, 0, step.undoScript, step.redoScript, true);
  }));
  // Only Bread is used by the transaction, yet Food is refused as well: use of a sub-category
  // counts for its parent.
  for (const char16_t* row : {u"Food", u"  -  Bread"}) {
    select(row);
    dialog->onDelete();
  }
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Cannot delete category \"Food\".\r\nThis category is used by one of existing transactions.",
                            "Cannot delete category \"Food : Bread\".\r\nThis category is used by one of existing "
                            "transactions."}));
  EXPECT_EQ(tree(), kStart);

  // The rows are Food, Bread and Salary. Deleting row 2 selects row 1, and the fields below must
  // then show Bread.
  select(u"Salary");
  dialog->onDelete();
  EXPECT_EQ(tree(), (std::vector<std::string>{"Food(1)[0]", "-Bread(1)[0]"}));
  EXPECT_EQ(storedTree(), tree());
  ASSERT_EQ(dialog->selectedRow, 1);
  EXPECT_EQ(utf8(dialog->nameText), "Bread");
  // The choice shows the place in the tree, although Bread itself stores the expense type of its
  // parent.
  EXPECT_EQ(dialog->typeChoice, CCategoriesDialog::Subcategory);
  EXPECT_EQ(utf8(dialog->parentText), "Food");
}

TEST_F(CategoriesDialogTest, PreselectionOrderEnterCloseAndHandBack) {
  // Blanks in front, around the colon and at the end are ignored, so the form that the dialog
  // hands back on closing can also be used to open it. The compact "Food:Bread" finds the same
  // row.
  dialog = open(u"   Food : Bread ");
  ASSERT_EQ(dialog->selectedRow, 1);
  EXPECT_EQ(utf8(dialog->nameText), "Bread");
  // Requires all three to be off: a preselected row cannot be deleted or moved yet, while New is
  // available.
  EXPECT_FALSE(dialog->deleteEnabled || dialog->upEnabled || dialog->downEnabled);
  EXPECT_TRUE(dialog->newEnabled);
  EXPECT_TRUE(open(u"Food:Bread")->selectedRow == 1);

  // Up on the first category moves nothing and stores no step, but ends the redo history.
  select(u"Food");
  dialog->history.redoList.push_front(makeStep());
  dialog->moveUp();
  EXPECT_EQ(tree(), kStart);
  EXPECT_TRUE(dialog->history.undoList.empty());
  EXPECT_TRUE(dialog->history.redoList.empty());
  dialog->moveDown();
  EXPECT_EQ(tree(), (std::vector<std::string>{"Salary(0)[0]", "Food(1)[0]", "-Bread(1)[0]"}));
  // The selection follows Food to its new row instead of staying at the old index.
  EXPECT_EQ(dialog->rows[static_cast<size_t>(dialog->selectedRow)].name, u"Food");
  // A move stores a step but leaves this flag false.
  EXPECT_FALSE(dialog->changed);

  // Enter: nothing without a name, New without a selected row.
  dialog->selectRow(-1);
  dialog->nameText.clear();
  dialog->onOK();
  // The one step is the move down; Enter without a name added none.
  EXPECT_EQ(dialog->history.undoList.size(), 1u);
  dialog->nameText = u"Rent";
  dialog->chooseType(CCategoriesDialog::Expense);
  dialog->onOK();
  EXPECT_EQ(dialog->history.undoList.size(), 2u);
  EXPECT_EQ(utf8(dialog->resultText), "Rent");

  // Close hands the selected category back, a sub-category with three blanks in front.
  select(u"  -  Bread");
  dialog->pickMode = true;
  EXPECT_TRUE(dialog->onRowDoubleClick());
  // Replaces "Rent", which New had left as the result.
  EXPECT_EQ(utf8(dialog->resultText), "   Food : Bread");

  // The document takes the steps; its undo takes the newest (Rent) first.
  document->handBackSteps(dialog->history.undoList);
  document->undo();
  // Rent is gone but the move stays, as it is the older of the two steps.
  EXPECT_EQ(tree(), (std::vector<std::string>{"Salary(0)[0]", "Food(1)[0]", "-Bread(1)[0]"}));
}

// The order the dialog shows, the order values in memory and the rows stored agree after every
// edit, undo and redo, also when the document takes the dialog's steps back.
TEST_F(CategoriesDialogTest, TheShownOrderIsTheOrderInMemoryAndInTheDatabase) {
  add(u"Milk", CCategoriesDialog::Subcategory, u"Food");
  add(u"Fruit", CCategoriesDialog::Subcategory, u"Food");
  add(u"Rent", CCategoriesDialog::Expense);
  // Names in the order a list shows them, sub-categories with a "-".
  const auto names = [](const std::list<CCategory>& tree) {
    std::vector<std::string> out;
    for (const CCategory& top : tree) {
      out.push_back(utf8(top.name));
      for (const CCategory& child : top.children) out.push_back("-" + utf8(child.name));
    }
    return out;
  };
  // Each category's order value, by id, in memory and as the database holds it.
  const auto memoryRows = [&] {
    std::vector<std::pair<int, int>> pairs;
    for (const CCategory& top : document->categories) {
      pairs.emplace_back(top.id, top.orderInList);
      for (const CCategory& child : top.children) pairs.emplace_back(child.id, child.orderInList);
    }
    std::sort(pairs.begin(), pairs.end());
    std::vector<std::string> out;
    for (const auto& [id, order] : pairs) out.push_back(std::to_string(id) + ":" + std::to_string(order));
    return out;
  };
  const auto storedRows = [&] {
    // Reads the table directly and not through loadCategories, so nothing the loader does to the
    // order values can hide a difference.
    SQLite3Table table = document->manager.database.queryTable("select id, orderInList from categories order by id");
    std::vector<std::string> out;
    for (int row = 0; row < table.rowCount(); ++row) {
      table.selectRow(row);
      out.push_back(std::string(table.cellText(0)) + ":" + table.cellText(1));
    }
    return out;
  };
  // Compares the expected order with a newly opened dialog, the list in memory and a reloaded
  // list, and the order values with the stored ones. It opens a dialog of its own, so the history
  // and selection of the one under test stay untouched.
  const auto check = [&](const std::vector<std::string>& expected) {
    std::vector<std::string> shown;
    const std::unique_ptr<CCategoriesDialog> fresh = open();
    // The list shows a sub-category behind the five characters "  -  ", which are cut off and
    // replaced by "-" to match the other lists.
    for (const CCategoriesDialog::Row& row : fresh->rows)
      shown.push_back(row.subcategory ? "-" + utf8(row.name.substr(5)) : utf8(row.name));
    EXPECT_EQ(shown, expected) << "the dialog";
    EXPECT_EQ(names(document->categories), expected) << "memory";
    EXPECT_EQ(memoryRows(), storedRows()) << "order values";
    // Read back, the rows sort by parent and order value.
    std::list<CCategory> reopened;
    document->manager.loadCategories(reopened);
    EXPECT_EQ(names(reopened), expected) << "reopened";
  };
  const std::vector<std::string> start = {"Food", "-Bread", "-Milk", "-Fruit", "Salary", "Rent"};
  const std::vector<std::string> withoutFood = {"Salary", "Rent"};
  const auto dialogUndo = [&] { dialog->onUndo(); };
  const auto dialogRedo = [&] { dialog->onRedo(); };
  const auto deleteRow = [&](const std::u16string& row) {
    // The row is captured by copy, because the string passed in is a temporary that is gone when
    // the stage runs. The dialog is reached through the fixture, so the stage uses the one open at
    // that moment.
    return [&, row] {
      select(row);
      dialog->onDelete();
    };
  };
  struct Stage {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> expected;
  };
  struct Sequence {
    const char* name;
    std::vector<Stage> stages;
  };
  // Stages build on each other and every sequence ends at the start order. In the first one both
  // steps are undone, so a single redo replays only the older one: Rent stands before Salary, and
  // Salary is not yet renamed to Wages.
  const std::vector<Sequence> sequences = {
      {"Up, then a rename of another",
       {{"Rent up",
         [&] {
           select(u"Rent");
           dialog->moveUp();
         },
         {"Food", "-Bread", "-Milk", "-Fruit", "Rent", "Salary"}},
        {"Salary renamed",
         [&] {
           select(u"Salary");
           dialog->nameText = u"Wages";
           dialog->onChange();
         },
         {"Food", "-Bread", "-Milk", "-Fruit", "Rent", "Wages"}},
        {"undo", dialogUndo, {"Food", "-Bread", "-Milk", "-Fruit", "Rent", "Salary"}},
        {"undo", dialogUndo, start},
        {"redo", dialogRedo, {"Food", "-Bread", "-Milk", "-Fruit", "Rent", "Salary"}},
        {"undo", dialogUndo, start}}},
      {"a sub-category deleted and brought back",
       {{"delete Milk", deleteRow(u"  -  Milk"), {"Food", "-Bread", "-Fruit", "Salary", "Rent"}},
        {"undo", dialogUndo, start},
        {"redo", dialogRedo, {"Food", "-Bread", "-Fruit", "Salary", "Rent"}},
        {"undo", dialogUndo, start}}},
      {"a parent with three sub-categories",
       {{"delete Food", deleteRow(u"Food"), withoutFood},
        {"undo", dialogUndo, start},
        {"redo", dialogRedo, withoutFood},
        {"undo", dialogUndo, start}}},
      {"the same through the document",
       {{"delete Food and close",
         [&] {
           select(u"Food");
           dialog->onDelete();
           // The deletion is already in the document's list, so only the history passes over; the
           // undo and redo that follow go through the document.
           document->handBackSteps(dialog->history.undoList);
           dialog = open();
         },
         withoutFood},
        {"undo", [&] { document->undo(); }, start},
        {"redo", [&] { document->redo(); }, withoutFood},
        {"undo", [&] { document->undo(); }, start}}},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    dialog = open();
    // Shows that the previous sequence restored the tree completely before this one builds on it.
    check(start);
    for (const Stage& stage : sequence.stages) {
      SCOPED_TRACE(stage.what);
      stage.act();
      check(stage.expected);
    }
    // Drops the steps recorded so far, so the next sequence starts with an empty document history.
    document->undoList.clear();
    document->redoList.clear();
  }
  // None of the edits above may have been refused with a message.
  EXPECT_TRUE(messages().empty());
}

TEST_F(CategoriesDialogTest, ANewPlansDefaultCategoriesHaveTheirStoredOrderInMemory) {
  // The fixture's plan stays open in its own document, so the second one makes a plan of its own.
  auto fresh = env.makeDocument();
  fresh->newProjectName = u"Fresh";
  ASSERT_TRUE(fresh->OnNewDocument());
  // The saves have to finish before the database is read below.
  fresh->waitForSaves();
  std::vector<int> orders;
  for (const CCategory& top : fresh->categories) {
    // A parent is followed by its sub-categories, so one run of numbers goes through both levels.
    orders.push_back(top.orderInList);
    for (const CCategory& child : top.children) orders.push_back(child.orderInList);
  }
  std::list<CCategory> stored;
  fresh->manager.loadCategories(stored);
  std::vector<int> storedOrders;
  for (const CCategory& top : stored) {
    storedOrders.push_back(top.orderInList);
    for (const CCategory& child : top.children) storedOrders.push_back(child.orderInList);
  }
  // Two empty lists would be equal and prove nothing, and front() below needs an element.
  ASSERT_FALSE(orders.empty());
  EXPECT_EQ(orders, storedOrders);
  // The values start at 1 and rise strictly: is_sorted lets equal neighbours pass, adjacent_find
  // rejects them. 1, 2, 4 would pass and 1, 2, 2 would fail.
  EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end()) && orders.front() == 1 &&
              std::adjacent_find(orders.begin(), orders.end()) == orders.end());
}

}  // namespace
}  // namespace fintrel::test
