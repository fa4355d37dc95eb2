// The shopping list without its window, on a real plan: the order and colours of the rows, the
// category choice, New, Change, Delete and the check marks with their own undo, the calculator,
// and the categories dialog opened from the list with its steps undone in the list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../app/DocumentTestSupport.h"
#include "core/app/CommandIds.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/CCategoriesDialog.h"
#include "core/dialogs/CDlgShopingList.h"
#include "core/dialogs/DayDialogPort.h"
#include "core/model/CShoppingItem.h"
#include "core/services/CLanguage.h"
#include "core/storage/SQLite3Table.h"

namespace fintrel::test {
namespace {

// Stands in for the windows the list would open. A test assigns pick before anything calls
// pickCategory, because an empty std::function throws when called. The calculator pair works both
// ways: calculatorStart records what the dialog sent, calculatorResult is what it gets back.
class ScriptedPort : public DayDialogPort {
 public:
  std::function<CategoryPick(const std::u16string&)> pick;
  double calculatorStart = 0.0;
  double calculatorResult = 0.0;

  CategoryPick pickCategory(const std::u16string& preselection) override { return pick(preselection); }
  double calculate(double value) override {
    calculatorStart = value;
    return calculatorResult;
  }
};

// Each test gets a fresh fixture, so changed settings and categories never reach the next one. The
// environment is declared before the document and is therefore destroyed after it.
class CDlgShopingListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();
    document->waitForSaves();
    // A tree of our own: Food with Bread, then "Travel insurance" and "Travel" (the last).
    ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
      // Takes the first category until none is left. Each deletion has to shorten the list,
      // otherwise the loop would not end.
      while (!document->categories.empty())
        document->manager.deleteCategory(document->categories.front().id, document->categories, step.undoScript,
                                         step.redoScript);
      // The order matters: "Travel insurance" comes before "Travel", so a search by prefix for the
      // last name meets the longer one first. The category test below depends on that.
      for (const char16_t* path : {u"Food", u"Food:Bread", u"Travel insurance", u"Travel"})
        document->manager.createCategoryByPath(path, 1, document->categories, step.undoScript, step.redoScript, true);
    }));
    // Drops the step made by the setup, so that a test does not find it among the document's undo
    // steps.
    document->undoList.clear();
  }
  // Lets pending saves finish while the document and its environment still exist.
  void TearDown() override { document->waitForSaves(); }

  // The members and the port are in place before OnInitDialog runs, which fills the rows and the
  // category choice. Tests read both straight after this call. The dialog keeps a plain pointer to
  // the fixture's port.
  std::unique_ptr<CDlgShopingList> open() {
    auto dialog = std::make_unique<CDlgShopingList>(&::languageObject(), document->utilFuncs);
    setUpDialog(*dialog, document->dialogMembers());
    dialog->port = &port;
    dialog->OnInitDialog();
    return dialog;
  }
  // Adds one item as one user action; the check mark, if wanted, belongs to the same step. The new
  // item is found again by the id that addShoppingItem returned, so equal names would not confuse
  // it.
  void add(const std::u16string& name, int priority, bool checked = false, const std::u16string& category = u"-") {
    ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
      const int id = document->manager.addShoppingItem(document->shoppingItems, document->categories, name, category,
                                                       priority, u"", u"", u"", step.undoScript, step.redoScript, true);
      if (checked)
        document->manager.setShoppingItemChecked(document->shoppingItems,
                                                 document->manager.findShoppingItem(document->shoppingItems, id), true,
                                                 step.undoScript, step.redoScript);
    }));
  }
  // Reads the name column in the order the rows are shown, so one comparison checks both content
  // and sorting.
  static std::vector<std::string> names(const CDlgShopingList& dialog) {
    std::vector<std::string> out;
    for (const CDlgShopingList::Row& row : dialog.rows) out.push_back(utf8(row.cells[2]));
    return out;
  }
  // Reads the table instead of the objects in memory, which shows whether a step, an undo or a
  // redo also reached the database. The order is by id, not the order on screen.
  std::vector<std::string> storedNames() {
    std::vector<std::string> out;
    SQLite3Table table = document->manager.database.queryTable("select name from shoping order by id");
    for (int row = 0; row < table.rowCount(); ++row) {
      table.selectRow(row);
      out.push_back(table.cellText(0));
    }
    return out;
  }
  std::string storedShopAndComments(const std::string& name) {
    SQLite3Table table =
        document->manager.database.queryTable("select shop, comments from shoping where name = '" + name + "'");
    // Anything but one match comes back as text such as "rows: 0", so the failed comparison itself
    // says what was found. Items "Milk" and "milk" each have to match just one row.
    if (table.rowCount() != 1) return "rows: " + std::to_string(table.rowCount());
    table.selectRow(0);
    return std::string(table.cellText(0)) + "|" + table.cellText(1);
  }
  // Does what a click on a row does: sets the mark first, then lets the dialog load that row into
  // its fields. The name has to match exactly, including case.
  void select(CDlgShopingList& dialog, const std::u16string& name) {
    for (size_t i = 0; i < dialog.rows.size(); ++i) {
      if (dialog.rows[i].cells[2] == name) {
        dialog.selectionMark = static_cast<int>(i);
        dialog.showSelectedItem();
        return;
      }
    }
    FAIL() << "no row " << utf8(name);
  }

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  ScriptedPort port;
};

// Tea and Cake both have priority 2, yet Cake comes last because it is checked. Milk and milk
// share priority 1 and are ordered by name, with the capital first although milk was added
// earlier. Bread has priority 0 and closes the open items.
TEST_F(CDlgShopingListTest, RowsShowOpenItemsFirstByPriorityAndNameAndCheckedOnesGrey) {
  add(u"milk", 1);
  add(u"Bread", 0);
  add(u"Milk", 1);
  add(u"Cake", 2, true);
  add(u"Tea", 2);
  auto dialog = open();
  EXPECT_EQ(names(*dialog), (std::vector<std::string>{"Tea", "Milk", "milk", "Bread", "Cake"}));
  // Change rewrites the whole item, each field in its own column.
  select(*dialog, u"Bread");
  dialog->shopText = u"Corner shop";
  dialog->commentsText = u"sliced";
  dialog->onChange();
  const CLanguage& language = ::languageObject();
  struct Case {
    const char* name;
    std::u16string priority;
    bool checked;
    COLORREF color;
    std::string shop;
    std::string comments;
  };
  // The priority texts run in step with the number: 0 is text 306, 1 is 307 and 2 is 308. Bread
  // was added with 0 and so expects 306. Only Bread has a shop and comments, so a change that
  // spilled over to another item would show.
  const Case cases[] = {
      {"Tea", language.currentTexts(308), false, env.settings.defaultTextColor, "", ""},
      {"Milk", language.currentTexts(307), false, env.settings.defaultTextColor, "", ""},
      {"milk", language.currentTexts(307), false, env.settings.defaultTextColor, "", ""},
      {"Bread", language.currentTexts(306), false, env.settings.defaultTextColor, "Corner shop", "sliced"},
      {"Cake", language.currentTexts(308), true, env.settings.fourthTextColor, "", ""},
  };
  // Stops here on a different count, since the loop uses one index for both lists.
  ASSERT_EQ(dialog->rows.size(), std::size(cases));
  for (size_t i = 0; i < dialog->rows.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(dialog->rows[i].cells[3], cases[i].priority);
    EXPECT_EQ(dialog->rows[i].checked, cases[i].checked);
    EXPECT_EQ(dialog->rows[i].color, cases[i].color);
    EXPECT_EQ(dialog->rows[i].cells[1], CManager::intToText(dialog->rows[i].id));
    EXPECT_EQ(utf8(dialog->rows[i].cells[6]), cases[i].shop);
    EXPECT_EQ(utf8(dialog->rows[i].cells[7]), cases[i].comments);
    EXPECT_EQ(storedShopAndComments(cases[i].name), cases[i].shop + "|" + cases[i].comments);
  }
  select(*dialog, u"Tea");
  // The first row is selected and shown.
  EXPECT_EQ(dialog->selectionMark, 0);
  EXPECT_EQ(utf8(dialog->nameText), "Tea");
  EXPECT_EQ(dialog->priority, 2);

  // Hiding checked items keeps them in the plan.
  dialog->onHideChecked();
  EXPECT_EQ(names(*dialog), (std::vector<std::string>{"Tea", "Milk", "milk", "Bread"}));
  EXPECT_EQ(document->shoppingItems.size(), 5u);
  // Checking an item moves it below the open ones; hidden, it leaves the list.
  dialog->onHideChecked();
  // The handler takes the marks of all rows by position, not just the one that changed. Cake in
  // the last row must stay true, or the call would also uncheck it and Milk would not be the only
  // change.
  std::vector<bool> checks(dialog->rows.size(), false);
  checks.back() = true;
  checks[1] = true;  // Milk
  dialog->onItemCheckToggled(checks);
  // Checked items are sorted by priority among themselves too: Cake with 2 stands before Milk with
  // 1.
  EXPECT_EQ(names(*dialog), (std::vector<std::string>{"Tea", "milk", "Bread", "Cake", "Milk"}));
  EXPECT_EQ(dialog->rows.back().color, env.settings.fourthTextColor);
  EXPECT_EQ(dialog->undoPairs.size(), 2u);  // the change, then the check mark
  EXPECT_TRUE(dialog->changed);
  // Takes back the check mark alone, and Milk returns to its place between Tea and milk.
  dialog->onUndo();
  EXPECT_EQ(names(*dialog), (std::vector<std::string>{"Tea", "Milk", "milk", "Bread", "Cake"}));
}

TEST_F(CDlgShopingListTest, TheCategoryChoiceStartsWithTheLastTopLevelNameAndDashStoresNone) {
  auto dialog = open();
  // Sub-categories are indented by three spaces and carry their parent's name. The position in
  // this list is what categoryChoice holds, so 4 means "Travel".
  EXPECT_EQ(dialog->categoryEntries, (std::vector<std::u16string>{u"-", u"Food", u"   Food : Bread",
                                                                  u"Travel insurance", u"Travel"}));
  // The first entry beginning with "Travel", whatever its case.
  EXPECT_EQ(dialog->categoryText(), u"Travel insurance");
  EXPECT_EQ(dialog->priority, 0);
  EXPECT_FALSE(dialog->newEnabled);
  EXPECT_FALSE(dialog->changeEnabled);

  // An item of "Travel" shows "Travel", so Change keeps it there.
  dialog->nameText = u"Ticket";
  dialog->categoryChoice = 4;
  dialog->onNew();
  ASSERT_EQ(dialog->rows.size(), 1u);
  EXPECT_EQ(dialog->rows[0].cells[4], u"Travel");
  // Moves the choice away and forgets the shown item, so the "Travel" below can only come from
  // loading the item again. A search by prefix would have stopped at "Travel insurance".
  dialog->categoryChoice = 0;
  dialog->selectedItemId = -1;
  dialog->showSelectedItem();
  EXPECT_EQ(dialog->categoryText(), u"Travel");
  // Edits another field only, to show that Change writes the category back as it was.
  dialog->priceText = u"12";
  dialog->onChange();
  EXPECT_EQ(dialog->rows[0].cells[4], u"Travel");

  // "-" stores no category.
  dialog->categoryChoice = 0;
  dialog->onChange();
  EXPECT_EQ(document->shoppingItems.front().category, nullptr);
  EXPECT_EQ(dialog->rows[0].cells[4], u"-");

  // Without categories only "-" is offered and chosen.
  std::list<CCategory> none;
  // Puts an empty tree in place of the document's. There is no last top-level name to look for, so
  // the choice falls back to "-".
  dialog->categoryTree = &none;
  dialog->fillCategoryCombo();
  EXPECT_EQ(dialog->categoryEntries, std::vector<std::u16string>{u"-"});
  EXPECT_EQ(dialog->categoryText(), u"-");
}

TEST_F(CDlgShopingListTest, NewWantsANameAndItsUndoTakesTheRowBack) {
  auto dialog = open();
  // A name of blanks and tabs counts as no name.
  dialog->nameText = u" \t ";
  dialog->updateButtons();
  EXPECT_FALSE(dialog->newEnabled);
  // Both handlers are called although their buttons are disabled, so they have to check the input
  // themselves. Neither may leave an item, an undo step or the changed flag behind.
  dialog->onNew();
  dialog->onChange();
  EXPECT_TRUE(document->shoppingItems.empty());
  EXPECT_TRUE(dialog->undoPairs.empty());
  EXPECT_FALSE(dialog->changed);

  // A price that is no amount is marked and stores nothing; an empty one is fine.
  dialog->nameText = u"Coffee";
  // Refused are a sign before the number, words between numbers, letters after it and two decimal
  // marks. The name is valid throughout, so only the price can disable New.
  for (const char16_t* text : {u"\u2248 3,50 \u20ac", u"3 or 4", u"12abc", u"1.2.3"}) {
    SCOPED_TRACE(utf8(text));
    dialog->priceText = text;
    dialog->updateButtons();
    EXPECT_TRUE(dialog->priceMarkerShown);
    EXPECT_FALSE(dialog->nameMarkerShown);
    EXPECT_FALSE(dialog->newEnabled);
    dialog->onNew();
    EXPECT_TRUE(document->shoppingItems.empty());
    EXPECT_FALSE(dialog->changed);
  }
  dialog->priceText.clear();
  dialog->updateButtons();
  EXPECT_FALSE(dialog->priceMarkerShown);
  EXPECT_TRUE(dialog->newEnabled);

  // A price is kept as typed.
  dialog->priceText = u"3,50 \u20ac";
  // A currency sign after the number is accepted, and the text is stored unchanged instead of
  // being turned into a number.
  dialog->onNew();
  ASSERT_EQ(dialog->rows.size(), 1u);
  EXPECT_EQ(dialog->rows[0].cells[5], u"3,50 \u20ac");
  EXPECT_EQ(document->shoppingItems.front().price, u"3,50 \u20ac");
  EXPECT_EQ(dialog->selectedItemId, document->shoppingItems.front().id);
  EXPECT_EQ(dialog->selectionMark, 0);
  EXPECT_EQ(storedNames(), std::vector<std::string>{"Coffee"});
  EXPECT_TRUE(dialog->changed);

  // Undo and redo have to keep three places in step: the rows, the document's items and the table.
  dialog->onUndo();
  EXPECT_TRUE(dialog->rows.empty());
  EXPECT_TRUE(document->shoppingItems.empty());
  EXPECT_TRUE(storedNames().empty());
  dialog->onRedo();
  EXPECT_EQ(names(*dialog), std::vector<std::string>{"Coffee"});
  EXPECT_EQ(storedNames(), std::vector<std::string>{"Coffee"});
  // Item steps alone do not count as category edits, even after undo and redo.
  EXPECT_FALSE(dialog->categoriesEdited);
}

TEST_F(CDlgShopingListTest, DeleteSelectsTheFormerRowOrTheNewLastOne) {
  // Equal priorities leave the name as the only order, so B is at row 1.
  for (const char16_t* name : {u"A", u"B", u"C"}) add(name, 1);
  auto dialog = open();
  select(*dialog, u"B");
  dialog->onDelete();
  EXPECT_EQ(names(*dialog), (std::vector<std::string>{"A", "C"}));
  // Row 1 now holds C and stays selected. Deleting C leaves one row, so mark 1 is past the end and
  // drops to 0; deleting A leaves none and gives -1.
  EXPECT_EQ(dialog->selectionMark, 1);
  EXPECT_EQ(utf8(dialog->nameText), "C");
  dialog->onDelete();
  EXPECT_EQ(dialog->selectionMark, 0);
  EXPECT_EQ(utf8(dialog->nameText), "A");
  dialog->onDelete();
  EXPECT_EQ(dialog->selectionMark, -1);
  EXPECT_EQ(utf8(dialog->nameText), "A");  // the fields keep the deleted item
  dialog->onDelete();                      // no row: nothing
  EXPECT_EQ(dialog->undoPairs.size(), 3u);
  EXPECT_TRUE(storedNames().empty());
}

TEST_F(CDlgShopingListTest, CalculateStartsWithThePriceReadWholeAndWritesTheUsersFormat) {
  // The separators are set and the formats refreshed before the dialog opens, so its reading and
  // writing both use the comma as decimal mark.
  env.settings.setDecimalSeparator(u",");
  env.settings.setThousandSeparator(u".");
  env.settings.updateNumberFormats();
  auto dialog = open();
  // The grouping point and the currency sign must not cut the number short: 1.234,5 is read as
  // 1234.5, not 1.234 or 1.
  dialog->priceText = u"1.234,5 \u20ac";
  port.calculatorResult = 15.75;
  dialog->onCalculate();
  EXPECT_DOUBLE_EQ(port.calculatorStart, 1234.5);
  EXPECT_EQ(dialog->priceText, u"15,75");
  dialog->priceText = u"12.50";  // "." before two digits is the decimal mark, not a grouping
  dialog->onCalculate();
  EXPECT_DOUBLE_EQ(port.calculatorStart, 12.5);
}

TEST_F(CDlgShopingListTest, ACategoryRenamedFromTheListIsTakenBackByTheListsUndo) {
  add(u"Apples", 1, false, u"Food");
  // Plays the categories dialog on the same document: it is wired to the document's members,
  // renames the first category, Food, and closes. Its undo steps go back in the pick, which is how
  // the list can later reverse an edit it did not make itself.
  auto categoriesDialog = [&](const std::u16string& preselection) {
    const DocumentMembers members = document->dialogMembers();
    CCategoriesDialog categories(document->language(), *document->utilFuncs);
    categories.project = members.project;
    categories.settings = members.settings;
    categories.months = members.months;
    categories.categories = members.categories;
    categories.accounts = members.accounts;
    categories.manager = members.manager;
    categories.shoppingItems = members.shoppingItems;
    categories.ui = &env.ui;
    categories.document = members.documentPort;
    categories.pickMode = true;
    categories.selectionText = preselection;
    categories.initDialog();
    categories.selectRow(categories.findRowById(document->categories.front().id));
    categories.nameText = u"Groceries";
    categories.onChange();
    categories.onClose();
    return CategoryPick{categories.changed, categories.history.undoList, categories.resultText, categories.typeChoice};
  };
  // Runs while the document's command has the list open, so the test works on a real list in the
  // middle of the command. Other dialog names are left alone.
  env.dialogs.whileShown = [&](const std::string& name) {
    if (name != "shoppingList") return;
    auto dialog = open();
    port.pick = categoriesDialog;
    dialog->onChooseCategory();
    EXPECT_EQ(document->categories.front().name, u"Groceries");
    EXPECT_EQ(dialog->rows[0].cells[4], u"Groceries");
    EXPECT_EQ(dialog->categoryText(), u"Groceries");
    // One undo has to restore the category, the text in the item's row and the entry in the
    // category choice.
    dialog->onUndo();
    EXPECT_EQ(document->categories.front().name, u"Food");
    EXPECT_EQ(dialog->rows[0].cells[4], u"Food");
    EXPECT_EQ(dialog->categoryEntries[1], u"Food");
    // Built from the list's own state after the undo and queued as the dialog's answer, so the
    // command receives the flags and steps this list really ended with.
    DialogEdits edits;
    edits.changed = dialog->changed;
    edits.categoriesChanged = dialog->categoriesEdited;
    edits.undoSteps = dialog->undoPairs;
    env.dialogs.answers[name].push_back(edits);
  };
  // Removes the step that add() left, so the check for an empty undo list below speaks of the
  // command alone.
  document->undoList.clear();
  {
    EditAftermath after(*document);
    document->onCommand(command::ShoppingList);
    EXPECT_GT(after.budgetChecks(), 0);  // the histories were rebuilt
    EXPECT_EQ(after.saves(), 1);
  }
  // The list's steps stay in the list.
  EXPECT_TRUE(document->undoList.empty());
  // Looks in the table as well, since a name restored only in memory would pass the checks above.
  SQLite3Table table = document->manager.database.queryTable("select name from categories order by id");
  table.selectRow(0);
  EXPECT_EQ(std::string(table.cellText(0)), "Food");
}

}  // namespace
}  // namespace fintrel::test
