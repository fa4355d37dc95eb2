// The general page of the new-transaction sheet without its window: the name history and its
// order, the offered accounts, the markers and the OK rule, the transfer name, the categories
// dialog's pending choice and steps, the calculator, and what the page resolves after OK.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../app/DocumentTestSupport.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/CPageCNTGeneral.h"
#include "core/dialogs/CPageCNTRepeat.h"
#include "core/dialogs/DayDialogPort.h"
#include "core/dialogs/PickListEntries.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"

namespace fintrel::test {
namespace {

// Answers for the dialogs the page opens. Tests replace pick between calls to play one visit after
// another, and it must be set before the page asks for a category.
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

class CPageCNTGeneralTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();  // March to December 2024 with "Cash" and "Bank"
    document->waitForSaves();
    // Nothing passes this pair on to the document, so the currency added here is no step in its
    // undo list.
    CJournalPair step;
    document->manager.addProjectCurrency(u"EUR", env.settings.currencyList, *document->project, step.undoScript,
                                         step.redoScript);
    // The two accounts differ from the plan's own in one point each: Hidden is excluded, and
    // Wallet uses a second currency. EUR has to be in the project first, because the account
    // points to the project's entry.
    addAccount(u"Hidden", false, document->project->baseCurrency);
    addAccount(u"Wallet", true, document->manager.findCurrencyByCodeStr(u"EUR", document->project->currencies));
  }
  void TearDown() override { document->waitForSaves(); }

  // Takes the next free id, adds the account and then sets the included flag on the stored
  // account, not on the local copy. This relies on the new account being the last in the list.
  CAccount& addAccount(const std::u16string& name, bool included, CCurrencyInfo* currency) {
    CJournalPair step;
    CAccount added;
    added.id = document->manager.getMaxAccountId() + 1;
    added.name = name;
    added.currency = currency;
    document->manager.addAccount(added, document->accounts, *document->project, step.undoScript, step.redoScript, true);
    document->accounts.back().isIncluded = included;
    return document->accounts.back();
  }
  // The name has to exist, as the result is used without a check.
  CAccount& account(const std::u16string& name) {
    return *document->manager.findAccountByName(name, document->accounts);
  }
  // All transactions get the same day in March 2024, inside the plan, so dates cannot influence
  // the order of the name history.
  void addTransaction(const std::u16string& name) {
    CJournalPair step;
    insertTransaction(*document, name, step, 2024, 3, 20);
  }
  // Members and port are set before OnInitDialog, which fills the lists and preselects the fields.
  // Settings and defaults a test wants the page to start with must therefore be changed before
  // this call.
  std::unique_ptr<CPageCNTGeneral> open() {
    auto page = std::make_unique<CPageCNTGeneral>(::languageObject(), *document->utilFuncs);
    setUpDialog(*page, document->dialogMembers());
    page->port = &port;
    page->OnInitDialog();
    return page;
  }
  // Gives null for an unknown name, which the undo test uses to show that a category is gone. It
  // searches anew each time, so no pointer is kept across an undo.
  CCategory* category(const std::u16string& name) {
    return document->manager.findCategoryByName(name, document->categories);
  }
  // One edit of a categories dialog opened from the page, as the dialog hands it back.
  CategoryPick categoriesDialogEdit(const std::function<void(CJournalPair&)>& edit, const std::u16string& chosen,
                                    int typeChoice) {
    // A history of its own, aimed at the document's objects: the edit takes effect in the document
    // at once, while its undo step stays here. The step is copied into the pick before this
    // history ends with the function.
    DialogUndoHistory dialog;
    const DocumentMembers members = document->dialogMembers();
    dialog.targets = {members.manager, members.months,   members.accounts,    members.categories,
                      members.project, members.settings, members.documentPort};
    EXPECT_TRUE(dialog.runEdit(edit));
    CategoryPick pick;
    pick.changed = true;
    pick.undoSteps = dialog.undoList;
    pick.resultText = chosen;
    pick.typeChoice = typeChoice;
    return pick;
  }

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  ScriptedPort port;
};

TEST_F(CPageCNTGeneralTest, TheNameHistoryIgnoresCaseAndTheAccountsFollowTheList) {
  // Four transactions give three names: the repeated "rent" is listed once, while the two
  // spellings of groceries both stay. The shopping item adds "apples". Sorting ignores case, or
  // "Groceries" would stand before "apples".
  for (const char16_t* name : {u"rent", u"Groceries", u"groceries", u"rent"}) addTransaction(name);
  CJournalPair step;
  document->manager.addShoppingItem(document->shoppingItems, document->categories, u"apples", u"", 1, u"1", u"", u"",
                                    step.undoScript, step.redoScript, true);
  // Set before the page opens, since the page reads it while it fills the accounts. Only the
  // origin follows the last used account; the target stays on the first one offered.
  env.appDefaultsObject.lastAccount = account(u"Bank").id;
  auto page = open();
  EXPECT_EQ(page->nameHistory, (std::vector<std::u16string>{u"apples", u"Groceries", u"groceries", u"rent"}));
  EXPECT_EQ(page->nameText, u"apples");
  EXPECT_EQ(page->initialName, u"apples");
  // Two currencies: every account shows its code; the excluded one is offered nowhere.
  EXPECT_EQ(page->accountEntries, (std::vector<std::u16string>{u"Cash (USD)", u"Bank (USD)", u"Wallet (EUR)"}));
  EXPECT_EQ(page->originAccountText, u"Bank (USD)");
  EXPECT_EQ(page->targetAccountText, u"Cash (USD)");
  EXPECT_EQ(page->okCaption(), ::languageObject().currentTexts(179));

  // The last used account not offered: the first offered one stays.
  env.appDefaultsObject.lastAccount = account(u"Hidden").id;
  EXPECT_EQ(open()->originAccountText, u"Cash (USD)");
}

TEST_F(CPageCNTGeneralTest, AnEmptyPlanStartsWithoutANameAndOkDisabled) {
  auto page = open();
  EXPECT_TRUE(page->nameHistory.empty());
  EXPECT_TRUE(page->nameText.empty());
  EXPECT_TRUE(page->nameMarkerShown);
  EXPECT_FALSE(page->okEnabled);
  // These three fields are enough because the page starts as an expense, which needs no target
  // account.
  page->nameText = u"Rent";
  page->amountText = u"10";
  page->categoryText = page->categoryEntries.at(1);
  // The fields were written directly, so OK is judged again only when an event handler runs.
  page->onNameComboEvent();
  EXPECT_TRUE(page->okEnabled);
}

TEST_F(CPageCNTGeneralTest, MarkersShowWhatIsMissingAndOkWaitsForAll) {
  enum Type { kExpense, kIncome, kTransfer };
  struct Case {
    const char* what;
    Type type;
    std::u16string name;
    std::u16string amount;
    bool withCategory;
    bool sameAccounts;
    // name, category, amount, origin, target
    std::vector<bool> markers;
    bool ok;
  };
  // The two amounts sit on either side of the length limit. Both are plain digits, so nothing but
  // the length can make the second one fail.
  const std::u16string amount30(30, u'1');
  const std::u16string amount31(31, u'1');
  // Except for the two valid transfers and expenses, each case breaks one rule and expects one
  // marker. With "." as decimal mark, "1,23" still passes as a decimal comma, but "1,23,456"
  // fails: two commas can only be grouping, and a group of two digits is none.
  const std::vector<Case> cases = {
      {"complete expense", kExpense, u"Rent", u"12.50", true, false, {false, false, false, false, false}, true},
      {"tab and line feed", kExpense, u"\t\n", u"12.50", true, false, {true, false, false, false, false}, false},
      {"30 units of amount", kExpense, u"Rent", amount30, true, false, {false, false, false, false, false}, true},
      {"31 units of amount", kExpense, u"Rent", amount31, true, false, {false, false, true, false, false}, false},
      {"amount of no number", kExpense, u"Rent", u"abc", true, false, {false, false, true, false, false}, false},
      {"a lone minus", kExpense, u"Rent", u"-", true, false, {false, false, true, false, false}, false},
      {"letters after the number", kExpense, u"Rent", u"12abc", true, false, {false, false, true, false, false}, false},
      {"two decimal marks", kExpense, u"Rent", u"1.2.3", true, false, {false, false, true, false, false}, false},
      {"the number pad's comma", kExpense, u"Rent", u"1,23", true, false, {false, false, false, false, false}, true},
      {"grouping of two", kExpense, u"Rent", u"1,23,456", true, false, {false, false, true, false, false}, false},
      {"income without category", kIncome, u"Pay", u"5", false, false, {false, true, false, false, false}, false},
      {"transfer, equal accounts", kTransfer, u"Move", u"5", false, true, {false, false, false, false, true}, false},
      {"transfer", kTransfer, u"Move", u"5", false, false, {false, false, false, false, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto page = open();
    // The type comes first because switching it resets the category text; a category written
    // before would be lost.
    if (c.type == kExpense) page->onTypeExpense();
    if (c.type == kIncome) page->onTypeIncome();
    if (c.type == kTransfer) page->onTypeTransfer();
    page->nameText = c.name;
    page->amountText = c.amount;
    if (c.withCategory) page->categoryText = page->categoryEntries.at(1);
    page->originAccountText = u"Cash (USD)";
    // Different accounts are needed for a valid transfer. For the other types the target plays no
    // part, and its marker stays off.
    page->targetAccountText = c.sameAccounts ? u"Cash (USD)" : u"Wallet (EUR)";
    page->onAccountChanged();
    page->nameText = c.name;  // a transfer renames an empty name; the cases keep theirs
    page->updateControls();
    // Compares all five markers in one go, so a failure also shows a marker that appeared where it
    // should not.
    EXPECT_EQ((std::vector<bool>{page->nameMarkerShown, page->categoryMarkerShown, page->amountMarkerShown,
                                 page->originMarkerShown, page->targetMarkerShown}),
              c.markers);
    EXPECT_EQ(page->okEnabled, c.ok);
  }
  // A transfer starts with "-" and needs no category; the target is enabled for it alone.
  auto page = open();
  // This page is opened without choosing a type, so it shows the state of the initial expense.
  EXPECT_FALSE(page->targetEnabled);
  page->onTypeTransfer();
  EXPECT_EQ(page->categoryText, u"-");
  EXPECT_TRUE(page->targetEnabled);
  EXPECT_TRUE(page->targetMarkerShown) << "both accounts start on the first offered one";
  // Leaving Transfer drops its "-", which would not do as the category of an income.
  page->onTypeIncome();
  EXPECT_EQ(page->categoryText, u"");
  EXPECT_FALSE(page->targetEnabled);
}

TEST_F(CPageCNTGeneralTest, TheTransferTextReplacesOnlyANameTheUserDidNotChoose) {
  // Gives the page an initial name; with an empty history there would be none to replace.
  addTransaction(u"Groceries");
  const std::u16string transfer = ::languageObject().currentTexts(61);
  struct Case {
    std::u16string name;
    std::u16string expected;
  };
  // A single blank counts as no name, but two blanks are kept as typed. A name that begins with
  // the transfer text is cut back to that text, and "Loan" is the user's own and stays.
  const std::vector<Case> cases = {
      {u"Groceries", transfer},  // the untouched initial name
      {u" ", transfer},         {transfer + u" to savings", transfer}, {u"Loan", u"Loan"}, {u"  ", u"  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.name));
    auto page = open();
    // Written before the switch, because the switch is the moment at which the page decides
    // whether to replace the name.
    page->nameText = c.name;
    page->onTypeTransfer();
    EXPECT_EQ(page->nameText, c.expected);
  }
  // In a transfer, changing an account fills an emptied name.
  auto page = open();
  page->onTypeTransfer();
  page->nameText.clear();
  page->onAccountChanged();
  EXPECT_EQ(page->nameText, transfer);
}

TEST_F(CPageCNTGeneralTest, ACategoryChosenForTheOtherTypeWaitsForThatType) {
  // Taken by reference from the document, which stays valid because this test deletes no category.
  // The plan has to contain an income category, as the search result is used unchecked.
  const CCategory& income = *std::find_if(document->categories.begin(), document->categories.end(),
                                          [](const CCategory& c) { return c.isIncome(); });
  // The pick carries a name and a type but no change and no steps, as when a category is only
  // chosen. That is why categoriesEdited stays false below.
  port.pick = [&](const std::u16string&) {
    CategoryPick pick;
    pick.resultText = income.name;
    pick.typeChoice = CPageCNTGeneral::Income;
    return pick;
  };
  auto page = open();
  page->onChooseCategory();
  EXPECT_EQ(page->categoryText, u"") << "the expense list does not hold it";
  EXPECT_FALSE(page->categoriesEdited);
  page->onTypeIncome();
  EXPECT_EQ(page->categoryText, income.name);
  // Goes away from Income and back: the list is filled again, and the choice must not turn up a
  // second time.
  page->onTypeExpense();
  page->onTypeIncome();
  EXPECT_EQ(page->categoryText, u"") << "a pending choice is used once";

  // It waits through Transfer, whose list takes every category, until Income is shown.
  page->onTypeExpense();
  page->onChooseCategory();
  page->onTypeTransfer();
  EXPECT_EQ(page->categoryText, u"-");
  page->onTypeIncome();
  EXPECT_EQ(page->categoryText, income.name);

  // A sub-category, chosen with the dialog on "Subcategory of", waits for its parent's type.
  const CCategory& parent = *std::find_if(document->categories.begin(), document->categories.end(),
                                          [](const CCategory& c) { return c.isIncome() && !c.children.empty(); });
  // Builds the entry the way the category list spells a sub-category, so the text can be compared
  // directly.
  const std::u16string child = subCategoryEntry(parent, parent.children.front());
  port.pick = [&](const std::u16string&) {
    CategoryPick pick;
    pick.resultText = child;
    // This value names neither income nor expense, so the page has to find the type through the
    // parent in the entry.
    pick.typeChoice = 2;
    return pick;
  };
  page->onTypeExpense();
  page->onChooseCategory();
  page->onTypeTransfer();
  EXPECT_EQ(page->categoryText, u"-");
  page->onTypeIncome();
  EXPECT_EQ(page->categoryText, child);
}

TEST_F(CPageCNTGeneralTest, CategoryStepsReachTheDocumentNewestFirst) {
  std::vector<CategoryPick> picks;
  auto page = open();
  // The first visit creates a category and chooses it. The edit is carried out in the document
  // immediately, before the sheet is confirmed.
  port.pick = [&](const std::u16string&) {
    return categoriesDialogEdit(
        [&](CJournalPair& step) {
          document->manager.createCategoryByPath(u"Tea", 1, document->categories, step.undoScript, step.redoScript,
                                                 true);
        },
        u"Tea", CPageCNTGeneral::Expense);
  };
  page->onChooseCategory();
  EXPECT_EQ(page->categoryText, u"Tea");
  // The second visit renames that category. The page must offer its current text as the
  // preselection, here the result of the first visit.
  port.pick = [&](const std::u16string& preselection) {
    EXPECT_EQ(preselection, u"Tea");
    return categoriesDialogEdit(
        [&](CJournalPair& step) {
          document->manager.renameCategory(category(u"Tea"), u"Green tea", step.undoScript, step.redoScript);
        },
        u"Green tea", CPageCNTGeneral::Expense);
  };
  page->onChooseCategory();
  EXPECT_EQ(page->categoryText, u"Green tea");
  EXPECT_TRUE(page->categoriesEdited);
  // One step for each visit. The count is settled first, since the undo calls below depend on both
  // being there.
  ASSERT_EQ(page->undoPairs.size(), 2u);

  // The steps move to the document's undo list and must keep their order: creating Tea lies below
  // renaming it. The first undo brings back the name "Tea", and the second removes the category.
  document->handBackSteps(page->undoPairs);
  document->undo();
  EXPECT_NE(category(u"Tea"), nullptr) << "the rename is taken back first";
  EXPECT_EQ(category(u"Green tea"), nullptr);
  document->undo();
  EXPECT_EQ(category(u"Tea"), nullptr);
}

TEST_F(CPageCNTGeneralTest, TheSheetHandsOverItsCategoryStepsOnCancelAndItsResolvedPageOnOk) {
  auto page = open();
  port.pick = [&](const std::u16string&) {
    return categoriesDialogEdit(
        [&](CJournalPair& step) {
          // Type 0 is income here, matching the type the page is switched to below, so the new
          // category appears at once instead of waiting.
          document->manager.createCategoryByPath(u"Tea", 0, document->categories, step.undoScript, step.redoScript,
                                                 true);
        },
        u"Tea", CPageCNTGeneral::Income);
  };
  page->onTypeIncome();
  page->onChooseCategory();
  EXPECT_EQ(page->categoryText, u"Tea");
  page->nameText = u"Tip";
  page->amountText = u"3";
  page->updateControls();
  ASSERT_TRUE(page->okEnabled);
  // A repeat page that was never initialised, as when the user does not turn to it. Its defaults
  // have to give a transaction that happens once.
  const CPageCNTRepeat neverOpened(::languageObject(), *document->utilFuncs);

  // Cancel drops the transaction but not the category, which already exists in the document. The
  // step is handed over all the same, so that the user can still undo it.
  const NewTransactionInput cancelled = newTransactionInputOf(*page, neverOpened, false);
  EXPECT_FALSE(cancelled.ok);
  EXPECT_EQ(cancelled.categorySteps.size(), 1u);
  EXPECT_TRUE(cancelled.categoriesChanged);

  // Reads the same page again, so the first call must not have emptied its steps. With OK the
  // selections are resolved too: the category text becomes an id and the time choice becomes
  // 9:00:00.
  const NewTransactionInput confirmed = newTransactionInputOf(*page, neverOpened, true);
  EXPECT_TRUE(confirmed.ok);
  EXPECT_EQ(confirmed.type, 0);  // income
  EXPECT_EQ(confirmed.categoryId, category(u"Tea")->id);
  EXPECT_EQ(confirmed.categorySteps.size(), 1u);
  EXPECT_EQ(confirmed.amountText, u"3");
  EXPECT_EQ(confirmed.originAccountText, page->originAccountText);
  EXPECT_EQ((std::vector<int>{confirmed.hour, confirmed.minute, confirmed.second}), (std::vector<int>{9, 0, 0}));
  EXPECT_EQ(confirmed.repeat.kind, CRepeatRule::kOnce);
}

TEST_F(CPageCNTGeneralTest, TheCalculatorStartsWithTheAmountReadWhole) {
  struct Case {
    const char16_t* decimal;
    const char16_t* grouping;
    const char16_t* text;
    double start;
  };
  // The separators decide how a text is read: with "," as decimal mark, 1.234,5 is 1234.5. Text
  // that is no number as a whole starts the calculator at 0, so "12abc" does not give 12.
  const Case cases[] = {
      {u".", u",", u"1,234.5", 1234.5},
      {u",", u".", u"12.50", 12.5},  // not 1250: "." before two digits is the decimal mark
      {u",", u".", u"1.234,5", 1234.5},
      {u".", u",", u"12abc", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.text));
    // Changed before the page opens, and the formats are refreshed after both separators are set.
    env.settings.setDecimalSeparator(c.decimal);
    env.settings.setThousandSeparator(c.grouping);
    env.settings.updateNumberFormats();
    auto page = open();
    page->amountText = c.text;
    port.calculatorResult = 99.5;
    page->onCalculate();
    EXPECT_DOUBLE_EQ(port.calculatorStart, c.start);
    // The result is written in the user's format, so the expected text is built with the same
    // settings instead of being spelled out.
    EXPECT_EQ(page->amountText, document->utilFuncs->numberText(99.5, -1));
    // Holds for "12abc" as well: the valid result replaces the text, and the marker is off without
    // a separate call to updateControls.
    EXPECT_FALSE(page->amountMarkerShown);
  }
}

TEST_F(CPageCNTGeneralTest, SelectionsResolveToIdsTimeAndType) {
  // Food (Fruit, Tea), Drinks (Tea), "A:B", A (B), Salary.
  std::list<CCategory> tree;
  auto top = [&](int id, const std::u16string& name, int type) -> CCategory& {
    CCategory& added = tree.emplace_back();
    added.id = id;
    added.name = name;
    added.type = type;
    return added;
  };
  // The child is first put into the parent's list and then adopted there, so the link concerns the
  // stored object and not a copy.
  auto child = [](CCategory& parent, int id, const std::u16string& name) {
    CCategory& added = parent.children.emplace_back();
    added.id = id;
    added.name = name;
    parent.adoptChild(added);
  };
  CCategory& food = top(1, u"Food", 1);
  child(food, 2, u"Fruit");
  child(food, 3, u"Tea");
  child(top(4, u"Drinks", 1), 5, u"Tea");
  top(6, u"A:B", 1);
  child(top(7, u"A", 1), 8, u"B");
  top(9, u"Salary", 0);

  struct Case {
    std::u16string categoryText;
    int categoryId;
  };
  // "Tea" exists under two parents, so only the full entry decides: Food gives 3, Drinks gives 5,
  // and "Tea" alone gives -1. "A:B" also gives -1, although category 6 has that name, while the
  // indented "   A : B" finds child 8. An unknown child such as Nut gives -1, not the id of its
  // parent.
  const std::vector<Case> cases = {
      {u"Food", 1}, {u"   Food : Tea", 3}, {u"   Drinks : Tea", 5}, {u"   A : B", 8}, {u"A:B", -1}, {u"", -1},
      {u"-", -1},   {u"Tea", -1},          {u"   Food : Nut", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.categoryText));
    auto page = open();
    // Replaced after opening, so the page's lists still come from the document; the result below
    // depends only on the text and this tree.
    page->categoryTree = &tree;
    page->categoryText = c.categoryText;
    page->resolveSelections();
    EXPECT_EQ(page->categoryId, c.categoryId);
  }

  struct TimeCase {
    int radio;
    int timeChoice;
    int type;
    std::vector<int> time;
  };
  // Time choice 0 gives 9:00:00 whatever the start time is. Choice 1 takes hour and minute from it
  // and drops the seconds, so 17:45:30 becomes 17:45:00.
  const std::vector<TimeCase> times = {
      {CPageCNTGeneral::Expense, 0, 1, {9, 0, 0}},
      {CPageCNTGeneral::Income, 1, 0, {17, 45, 0}},
      {CPageCNTGeneral::Transfer, 1, 2, {17, 45, 0}},
  };
  for (const TimeCase& c : times) {
    SCOPED_TRACE(c.radio);
    auto page = open();
    // Holds the position of the radio button before the call and the transaction type after it:
    // expense becomes 1, income 0 and transfer 2. Code that still needs the radio position has to
    // read it before resolving.
    page->typeIndex = c.radio;
    page->timeChoice = c.timeChoice;
    page->startTime = localSeconds(2024, 3, 15, 17, 45, 30);
    page->resolveSelections();
    EXPECT_EQ(page->typeIndex, c.type);
    EXPECT_EQ((std::vector<int>{page->startHour, page->startMinute, page->startSecond}), c.time);
  }
}

}  // namespace
}  // namespace fintrel::test
