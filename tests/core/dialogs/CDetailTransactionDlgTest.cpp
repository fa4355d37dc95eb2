// The day's transactions dialog without its window: the running total over the account
// filter, the offered entries, New, Change and Delete with their steps and refusals, the
// approval boxes and the steps the document takes back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/DocumentTestSupport.h"
#include "core/app/CommandIds.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/CDetailTransactionDlg.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"

namespace fintrel::test {
namespace {

// Each test works on a fresh document and opens the dialog for one day of March 2024. Transactions
// are put in through the manager, edits through the dialog's fields and handlers, and the outcome
// is read from the day lists, from the database and from the dialog's undo list.
class CDetailTransactionDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();  // March to December 2024 with "Cash" and "Bank"
    document->waitForSaves();
  }
  void TearDown() override { document->waitForSaves(); }

  // The name must exist, since the result of the search is dereferenced unchecked.
  CAccount& account(const std::u16string& name) { return *document->manager.findAccountByName(name, document->accounts); }
  // The new account takes the highest id plus one. Its scripts are dropped, so the setup leaves no
  // undo step.
  CAccount& addAccount(const std::u16string& name, bool included) {
    CJournalPair step;
    CAccount added;
    added.id = document->manager.getMaxAccountId() + 1;
    added.name = name;
    added.currency = document->project->baseCurrency;
    added.isIncluded = included;
    document->manager.addAccount(added, document->accounts, *document->project, step.undoScript, step.redoScript,
                                 true);
    // Set on the stored account itself before the filter is rebuilt, since the dialog's totals and
    // offered accounts depend on what is included.
    document->accounts.back().isIncluded = included;
    document->rebuildAccountFilter();
    return document->accounts.back();
  }
  // Adds to a day of March 2024 and returns the new id. The step is local and dropped, so later
  // counts of undo steps cover the dialog's edits alone.
  int add(int day, int hour, const std::u16string& name, int type, CAccount& from, CAccount* to, double amount,
          CCategory* category = nullptr) {
    CJournalPair step;
    return document->manager.insertTransaction(document->findDay(2024, 3, day), CTime(2024, 3, day, hour, 0, 0), name,
                                               type, &from, category, to, amount, nullptr, false, u"",
                                               document->months, 0, step.undoScript, step.redoScript, true);
  }
  // openingTotal is the balance before the day's first row; the running total starts from it. The
  // day must lie in the plan, as the pointer from findDay is dereferenced at once.
  std::unique_ptr<CDetailTransactionDlg> open(int day, double openingTotal = 0.0) {
    auto dialog = std::make_unique<CDetailTransactionDlg>(&::languageObject(), document->utilFuncs, env.ui);
    setUpDialog(*dialog, document->dialogMembers(), *document->findDay(2024, 3, day), openingTotal);
    dialog->OnInitDialog();
    return dialog;
  }
  // Formats with the same function and base currency symbol as the expected texts need, so the
  // tests do not depend on the number format in force.
  std::u16string money(double value) {
    return document->utilFuncs->currencyTextWithSymbol(value, document->project->getBaseCurrencySymbol(), -1);
  }
  std::vector<std::string> namesOn(int day) {
    std::vector<std::string> names;
    for (const CTransaction& t : document->findDay(2024, 3, day)->transactions) names.push_back(utf8(t.name));
    return names;
  }
  // Fields for an expense of the first expense category from Cash.
  void fillExpense(CDetailTransactionDlg& dialog, const std::u16string& name, const std::u16string& amount) {
    // The type is set first because it refills the category list and picks an entry. The category
    // is left at that pick, which is why it is not set here.
    dialog.onTypeExpense();
    dialog.nameText = name;
    dialog.amountText = amount;
    dialog.originText = u"Cash";
    // Fields written directly do not update the buttons and markers, so this has to follow them.
    dialog.updateControls();
  }

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
};

TEST_F(CDetailTransactionDlgTest, TheRunningTotalCountsWhatTheFilterShows) {
  CAccount& cash = account(u"Cash");
  CAccount& bank = account(u"Bank");
  // Two excluded accounts are needed for a transfer that lies wholly outside the filter.
  CAccount& hidden = addAccount(u"Hidden", false);
  CAccount& hidden2 = addAccount(u"Hidden 2", false);
  add(20, 9, u"Salary", 0, cash, nullptr, 50);
  add(20, 10, u"Food", 1, bank, nullptr, 20);
  add(20, 11, u"Both shown", 2, cash, &bank, 10);
  add(20, 12, u"From hidden", 2, hidden, &cash, 5);
  add(20, 13, u"To hidden", 2, cash, &hidden, 7);
  add(20, 14, u"Both hidden", 2, hidden, &hidden2, 3);
  add(20, 15, u"Hidden expense", 1, hidden, nullptr, 4);
  const CSettings& s = env.settings;
  struct Case {
    const char* name;
    double amount;  // as shown, negative for an expense
    double total;
    COLORREF rowColor;
    COLORREF amountColor;
  };
  // The totals start from 100: +50 gives 150, -20 gives 130. A transfer between shown accounts
  // moves nothing, one from a hidden account adds 5 for 135, one to a hidden account takes 7 for
  // 128. Rows that touch hidden accounts alone leave 128 and appear in the fourth colour.
  const std::vector<Case> cases = {
      {"Salary", 50, 150, s.defaultTextColor, s.positiveTextColor},
      {"Food", -20, 130, s.defaultTextColor, s.negativeTextColor},
      {"Both shown", 10, 130, s.defaultTextColor, s.defaultTextColor},
      {"From hidden", 5, 135, s.defaultTextColor, s.defaultTextColor},
      {"To hidden", 7, 128, s.defaultTextColor, s.defaultTextColor},
      {"Both hidden", 3, 128, s.fourthTextColor, s.fourthTextColor},
      {"Hidden expense", -4, 128, s.fourthTextColor, s.fourthTextColor},
  };
  auto dialog = open(20, 100.0);
  ASSERT_EQ(dialog->rows.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const CDetailTransactionDlg::Row& row = dialog->rows[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8(row.name), c.name);
    EXPECT_EQ(row.amount, money(c.amount));
    EXPECT_EQ(row.total, money(c.total));
    EXPECT_EQ(row.rowColor, c.rowColor);
    EXPECT_EQ(row.amountColor, c.amountColor);
    // The total is coloured by its own sign, independent of the row's colour, so even a greyed row
    // keeps it.
    EXPECT_EQ(row.totalColor, s.amountColor(c.total));
  }
  // Row 3 is "From hidden" with Cash as its target; row 1 is an expense without a target and shows
  // a dash.
  EXPECT_EQ(utf8(dialog->rows[3].target), "Cash");
  EXPECT_EQ(utf8(dialog->rows[1].target), "-");
  // Only included accounts are offered, but a shown transaction's own accounts join them.
  EXPECT_EQ(dialog->accountEntries, (std::vector<std::u16string>{u"Cash", u"Bank"}));
  // Row 5 is "Both hidden", whose two accounts are missing from the offered list until the row is
  // selected.
  dialog->onListClick(5);
  EXPECT_EQ(dialog->originText, u"Hidden");
  EXPECT_EQ(dialog->targetText, u"Hidden 2");
  EXPECT_EQ(dialog->accountEntries, (std::vector<std::u16string>{u"Cash", u"Bank", u"Hidden", u"Hidden 2"}));
  EXPECT_EQ(dialog->categoryText, u"-");
  EXPECT_TRUE(dialog->changeEnabled) << "its own accounts resolve exactly";
}

TEST_F(CDetailTransactionDlgTest, TheCategoryListFollowsTheType) {
  auto dialog = open(20);
  EXPECT_TRUE(dialog->rows.empty());
  EXPECT_EQ(dialog->selectionMark, -1);
  EXPECT_FALSE(dialog->deleteEnabled);
  EXPECT_FALSE(dialog->changeEnabled);
  EXPECT_TRUE(dialog->nameText.empty());
  // Kept as a copy, so that the list can be compared after switching to a transfer and back.
  const std::vector<std::u16string> expenses = dialog->categoryEntries;
  ASSERT_FALSE(expenses.empty());
  EXPECT_EQ(dialog->categoryText, expenses.front());
  dialog->onTypeTransfer();
  // A transfer needs no category, so the dash comes first and is the one chosen.
  EXPECT_EQ(dialog->categoryEntries.front(), u"-");
  EXPECT_EQ(dialog->categoryText, u"-");
  EXPECT_GT(dialog->categoryEntries.size(), expenses.size()) << "a transfer offers every type";
  EXPECT_TRUE(dialog->targetEnabled);
  dialog->onTypeExpense();
  // Returning to expense must rebuild exactly the first list, without the dash or the other types.
  EXPECT_EQ(dialog->categoryEntries, expenses);
  EXPECT_FALSE(dialog->targetEnabled);
  dialog->onTypeIncome();
  EXPECT_NE(dialog->categoryEntries, expenses);
  EXPECT_NE(dialog->categoryText, u"-");
}

TEST_F(CDetailTransactionDlgTest, TheFieldsDecideWhatMayBeWritten) {
  auto dialog = open(20);
  struct Case {
    const char* label;
    std::u16string name;
    std::u16string amount;
    int type;  // 0 expense, 2 transfer
    std::u16string target;
    std::u16string category;  // empty: as the list chose
    bool enabled;
    bool nameMark, amountMark, targetMark, categoryMark;
  };
  // One digit and 30 zeros make 31 characters, one more than the field accepts.
  const std::u16string longAmount = u"1" + std::u16string(30, u'0');
  // Each refused case breaks one field and expects one marker, so a wrong marker can be told from
  // a missing one. All cases run on the same dialog.
  const std::vector<Case> cases = {
      {"valid", u"Rent", u"12.50", 0, u"", u"", true, false, false, false, false},
      {"blank name", u" \t", u"12.50", 0, u"", u"", false, true, false, false, false},
      {"no amount", u"Rent", u"abc", 0, u"", u"", false, false, true, false, false},
      {"letters after the amount", u"Rent", u"12abc", 0, u"", u"", false, false, true, false, false},
      {"two decimal marks", u"Rent", u"1.5.6", 0, u"", u"", false, false, true, false, false},
      {"amount over 30", u"Rent", longAmount, 0, u"", u"", false, false, true, false, false},
      {"same accounts", u"Move", u"5", 2, u"Cash", u"-", false, false, false, true, false},
      {"transfer", u"Move", u"5", 2, u"Bank", u"-", true, false, false, false, false},
      {"unknown category", u"Rent", u"5", 0, u"", u"Nonsense", false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Must come before the fields, because switching the type chooses a category anew. That also
    // clears the effect of the category set in an earlier case.
    c.type == 2 ? dialog->onTypeTransfer() : dialog->onTypeExpense();
    dialog->nameText = c.name;
    dialog->amountText = c.amount;
    dialog->originText = u"Cash";
    dialog->targetText = c.target;
    if (!c.category.empty()) dialog->categoryText = c.category;
    dialog->updateControls();
    EXPECT_EQ(dialog->newEnabled, c.enabled);
    EXPECT_EQ(dialog->nameMarkerShown, c.nameMark);
    EXPECT_EQ(dialog->amountMarkerShown, c.amountMark);
    EXPECT_EQ(dialog->sameAccountMarkerShown, c.targetMark);
    EXPECT_EQ(dialog->categoryMarkerShown, c.categoryMark);
    const size_t before = namesOn(20).size();
    // Called even when the button is off: the handler has to refuse by itself and not rely on the
    // button state.
    dialog->addNew();
    EXPECT_EQ(namesOn(20).size(), before + (c.enabled ? 1 : 0));
  }
  // A refused amount changes nothing either.
  dialog->onListClick(0);
  // Taken from the dialog, since the cases above added two transactions and this test does not fix
  // which of them comes first.
  const int id = dialog->selectedId;
  const double amount = document->findDay(2024, 3, 20)->findTransaction(id)->amount;
  dialog->amountText = u"12abc";
  dialog->nameText = u"Renamed";
  dialog->updateControls();
  EXPECT_FALSE(dialog->changeEnabled);
  // Both fields were edited, but the bad amount must stop the valid name from being written too.
  dialog->changeSelected();
  EXPECT_EQ(document->findDay(2024, 3, 20)->findTransaction(id)->amount, amount);
  EXPECT_NE(document->findDay(2024, 3, 20)->findTransaction(id)->name, u"Renamed");
}

TEST_F(CDetailTransactionDlgTest, NewAddsOneStepAndRefusesADateOutsideThePlan) {
  auto dialog = open(20);
  // The name has 72 units. Trimming first leaves 70, and the cut then leaves 60; cutting first
  // would have left 58.
  fillExpense(*dialog, u"  " + std::u16string(70, u'x'), u"12.50");
  ASSERT_TRUE(dialog->newEnabled);
  dialog->addNew();
  ASSERT_EQ(namesOn(20).size(), 1u);
  const CTransaction& added = document->findDay(2024, 3, 20)->transactions.front();
  EXPECT_EQ(added.name, std::u16string(60, u'x'));
  EXPECT_EQ(added.amount, 12.5);
  EXPECT_EQ(added.type, 1);
  // An expense has no target, which is stored as -1.
  EXPECT_EQ(added.targetAccountId, -1);
  EXPECT_EQ(dialog->selectionMark, 0);
  EXPECT_EQ(dialog->undoList.size(), 1u);
  EXPECT_TRUE(dialog->changed);

  // Outside the plan: nothing is added and the dates read as month name, day and year.
  dialog->year = 2025;
  dialog->month = 1;
  dialog->dayOfMonth = 5;
  dialog->addNew();
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(env.ui.messages[0].text, u"Please enter a date value from (March 1, 2024) to (December 31, 2024)");
  EXPECT_EQ(env.ui.messages[0].caption, ::languageObject().currentTexts(46));
  EXPECT_EQ(env.ui.messages[0].icon, MessageIcon::Exclamation);
  // The refused date added neither a step nor a row, so both counts still stand at one.
  EXPECT_EQ(dialog->undoList.size(), 1u);
  EXPECT_EQ(storedTransactionRows(*document).size(), 1u);

  // Another day of the plan: it lands there.
  dialog->year = 2024;
  dialog->month = 4;
  dialog->dayOfMonth = 2;
  dialog->addNew();
  EXPECT_EQ(document->findDay(2024, 4, 2)->transactions.size(), 1u);
  // The dialog lists 20 March, so the transaction added to 2 April does not appear in its rows.
  EXPECT_EQ(dialog->rows.size(), 1u);
  // One undo for each addition, including the one that landed on another day.
  dialog->onUndo();
  dialog->onUndo();
  EXPECT_TRUE(storedTransactionRows(*document).empty());
}

TEST_F(CDetailTransactionDlgTest, ChangeWritesOneStepAndMovesToAnotherDay) {
  const int id = add(20, 9, u"Rent", 1, account(u"Cash"), nullptr, 30);
  // A second transaction that stays behind shows that changing and moving the first leaves its
  // neighbour alone.
  add(20, 10, u"Stays", 1, account(u"Cash"), nullptr, 1);
  auto dialog = open(20);
  dialog->onListClick(0);
  ASSERT_EQ(dialog->selectedId, id);
  dialog->nameText = u"Rent March";
  dialog->amountText = u"31";
  // Switching to a transfer also resets the category to the dash, which is why the changed
  // transaction is expected to have none.
  dialog->onTypeTransfer();
  dialog->targetText = u"Bank";
  dialog->updateControls();
  dialog->changeSelected();
  const CTransaction* changed = document->findDay(2024, 3, 20)->findTransaction(id);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->name, u"Rent March");
  EXPECT_EQ(changed->amount, 31);
  EXPECT_EQ(changed->type, 2);
  // Compares addresses: the transaction must point to the document's own account object.
  EXPECT_EQ(changed->targetAccount, &account(u"Bank"));
  EXPECT_EQ(changed->category, nullptr);
  ASSERT_EQ(dialog->undoList.size(), 1u);

  // Back to an expense: the target goes.
  dialog->onTypeExpense();
  dialog->updateControls();
  dialog->changeSelected();
  EXPECT_EQ(document->findDay(2024, 3, 20)->findTransaction(id)->targetAccountId, -1);

  // To another day of the plan: the same id there, one step, the row gone from this list.
  dialog->dayOfMonth = 25;
  dialog->changeSelected();
  EXPECT_EQ(namesOn(20), std::vector<std::string>{"Stays"});
  ASSERT_EQ(namesOn(25), std::vector<std::string>{"Rent March"});
  // A move keeps the id, so steps recorded earlier for this transaction still find it.
  EXPECT_EQ(document->findDay(2024, 3, 25)->transactions.front().id, id);
  EXPECT_EQ(dialog->rows.size(), 1u);
  // Three changes were made: the new fields, the return to an expense and the move.
  EXPECT_EQ(dialog->undoList.size(), 3u);
  dialog->onUndo();
  // One undo takes back the whole move and nothing before it, so the name is still "Rent March".
  // At nine o'clock it sorts before "Stays" at ten.
  EXPECT_EQ(namesOn(20), (std::vector<std::string>{"Rent March", "Stays"}));
  EXPECT_TRUE(namesOn(25).empty());
  EXPECT_EQ(dialog->rows.size(), 2u);
}

TEST_F(CDetailTransactionDlgTest, ChangeToADateOutsideThePlanWritesNothing) {
  const int id = add(20, 9, u"Rent", 1, account(u"Cash"), nullptr, 30);
  auto dialog = open(20);
  dialog->nameText = u"Renamed";
  // Day and month stay at 20 March, so it is the year alone that takes the date past the end of
  // the plan.
  dialog->year = 2025;
  dialog->updateControls();
  dialog->changeSelected();
  ASSERT_EQ(env.ui.messages.size(), 1u);
  // dateText takes month, day and year in that order; the limits are the first and last day of the
  // plan.
  EXPECT_EQ(env.ui.messages[0].text, u"Please enter a date value from " + document->utilFuncs->dateText(3, 1, 2024) +
                                         u" to " + document->utilFuncs->dateText(12, 31, 2024));
  EXPECT_EQ(document->findDay(2024, 3, 20)->findTransaction(id)->name, u"Rent");
  EXPECT_TRUE(dialog->undoList.empty());
  // The stored row reads id, name and day, so a partly written change would show in the database
  // as well.
  EXPECT_EQ(storedTransactionRows(*document), std::vector<std::string>{std::to_string(id) + ":Rent:20"});
}

TEST_F(CDetailTransactionDlgTest, DeleteSelectsTheRowThatTakesItsPlace) {
  // The hour gives the digit: 9, 10 and 11 become T0, T1 and T2, in the order of the day.
  for (int hour : {9, 10, 11}) add(20, hour, u"T" + std::u16string(1, u'0' + hour - 9), 1, account(u"Cash"), nullptr, 1);
  auto dialog = open(20);
  dialog->onListClick(2);
  dialog->deleteSelected();
  EXPECT_EQ(namesOn(20), (std::vector<std::string>{"T0", "T1"}));
  EXPECT_EQ(dialog->selectionMark, 1) << "the row above the deleted last one";
  dialog->onListClick(0);
  dialog->deleteSelected();
  // Deleting row 0 moves T1 up into it, and the selection stays at row 0 and shows T1's fields.
  EXPECT_EQ(dialog->selectionMark, 0);
  EXPECT_EQ(utf8(dialog->nameText), "T1");
  dialog->deleteSelected();
  // The last row is gone, so nothing is left to select.
  EXPECT_EQ(dialog->selectionMark, -1);
  EXPECT_TRUE(storedTransactionRows(*document).empty());
  EXPECT_EQ(dialog->undoList.size(), 3u);
  // Nothing left to delete: no step, but the dialog counts as changed.
  auto empty = open(21);
  empty->deleteSelected();
  EXPECT_TRUE(empty->changed);
  EXPECT_TRUE(empty->undoList.empty());
}

TEST_F(CDetailTransactionDlgTest, ApprovalBoxesAreEditsThatReachTheDocument) {
  add(20, 9, u"A", 1, account(u"Cash"), nullptr, 1);
  add(20, 10, u"B", 1, account(u"Cash"), nullptr, 1);
  // Edits made while the document shows its dialog are queued as that dialog's answer, which the
  // command below then takes over. Other dialogs are left alone by the early return.
  env.dialogs.whileShown = [&](const std::string& name) {
    if (name != "dayTransactions") return;
    auto dialog = open(20);
    // One value for each row, in row order. Both boxes were clear, so both differ and each gives a
    // step.
    dialog->syncApprovedChecks({true, true});
    EXPECT_EQ(dialog->undoList.size(), 2u) << "one step per box";
    EXPECT_TRUE(dialog->rows[0].checked);
    dialog->syncApprovedChecks({true, true});  // nothing differs
    EXPECT_EQ(dialog->undoList.size(), 2u);
    DialogEdits edits;
    edits.changed = dialog->changed;
    edits.undoSteps = dialog->undoList;
    env.dialogs.answers[name].push_back(edits);
  };
  // The command opens the dialog for the document's shown day, so this has to match the day opened
  // in the callback.
  document->shownDay = 20;
  document->onCommand(command::ShowTransactions);
  for (const CTransaction& t : document->findDay(2024, 3, 20)->transactions) EXPECT_TRUE(t.isChecked);
  ASSERT_EQ(document->undoList.size(), 2u);
  // Each box was a step of its own, so it takes two undos to clear both.
  document->undo();
  document->undo();
  for (const CTransaction& t : document->findDay(2024, 3, 20)->transactions) EXPECT_FALSE(t.isChecked);
}


TEST_F(CDetailTransactionDlgTest, CopyCutAndPasteGoThroughTheClipboard) {
  CJournalPair setup;
  // Gives the source a value in each field that the copy is checked for below, with 27 seconds so
  // that their loss on pasting shows.
  document->manager.insertTransaction(document->findDay(2024, 3, 20), CTime(2024, 3, 20, 14, 35, 27), u"Rent", 2,
                                      &account(u"Cash"), nullptr, &account(u"Bank"), 30, nullptr, true, u"March",
                                      document->months, 0, setup.undoScript, setup.redoScript, true, 7);
  auto from = open(20);
  from->onCopy();
  EXPECT_EQ(env.clipboard.puts, 1);
  auto to = open(21);
  to->onPaste();
  ASSERT_EQ(namesOn(21), std::vector<std::string>{"Rent"});
  const CTransaction& source = document->findDay(2024, 3, 20)->transactions.front();
  const CTransaction& copy = document->findDay(2024, 3, 21)->transactions.front();
  // The paste creates a new transaction, so the copy must not share the source's id.
  EXPECT_NE(copy.id, source.id);
  EXPECT_EQ(copy.amount, 30);
  EXPECT_EQ(copy.type, 2);
  EXPECT_EQ(copy.targetAccount, &account(u"Bank"));
  EXPECT_TRUE(copy.isChecked);
  EXPECT_EQ(copy.description, u"March");
  EXPECT_EQ(copy.parentId, 7);
  // Packs the time into one number: 14 hours, 35 minutes and 0 seconds give 143500, where the
  // source would give 143527.
  EXPECT_EQ(copy.startHour * 10000 + copy.startMinute * 100 + copy.startSecond, 143500) << "seconds become 0";
  EXPECT_EQ(to->rows.size(), 1u);
  EXPECT_EQ(to->undoList.size(), 1u);
  EXPECT_TRUE(to->changed);

  // A calendar day of three transactions pastes as one step, undone at once.
  add(22, 9, u"A", 1, account(u"Cash"), nullptr, 1);
  add(22, 10, u"B", 1, account(u"Cash"), nullptr, 2);
  add(22, 11, u"C", 0, account(u"Bank"), nullptr, 3);
  // Puts the day's own text on the clipboard directly, as a copy of the whole day would.
  env.clipboard.text = document->findDay(2024, 3, 22)->clipboardText();
  auto target = open(23);
  target->onPaste();
  EXPECT_EQ(namesOn(23), (std::vector<std::string>{"A", "B", "C"}));
  // Three transactions but a single step, so one undo must remove them together.
  ASSERT_EQ(target->undoList.size(), 1u);
  target->onUndo();
  EXPECT_TRUE(namesOn(23).empty());

  // Text that is not ours, and a clipboard that stays closed, add nothing.
  env.clipboard.text = u"just some text";
  target->onPaste();
  // From here the clipboard refuses both reading and writing, until it is unlocked further down.
  env.clipboard.locked = true;
  target->onPaste();
  EXPECT_TRUE(namesOn(23).empty());

  // Cut deletes only once the transaction is on the clipboard; Paste brings it back.
  auto cutting = open(21);
  cutting->onCut();
  EXPECT_EQ(namesOn(21), std::vector<std::string>{"Rent"}) << "the clipboard refused it";
  env.clipboard.locked = false;
  cutting->onCut();
  EXPECT_TRUE(namesOn(21).empty());
  // The rows have to follow the deletion at once, not just the day's list.
  EXPECT_TRUE(cutting->rows.empty());
  cutting->onPaste();
  EXPECT_EQ(namesOn(21), std::vector<std::string>{"Rent"});
  // One step for the cut and one for the paste; the refused cut left none.
  EXPECT_EQ(cutting->undoList.size(), 2u);
}

TEST_F(CDetailTransactionDlgTest, ChangeWritesBackOnlyTheFieldsTheUserEdited) {
  // "Early" sorts before the transaction changed here only as long as that keeps its seconds.
  struct Amount {
    double stored;
    int decimals;
    const char* shown;
  };
  // In each case the shown text is rounded: 12.5 appears as 13 and 1234.5678 as 1,234.57. Writing
  // the shown text back would change the stored amount even when the user edited another field.
  const Amount amounts[] = {{12.5, 0, "13"}, {0.125, 2, "0.13"}, {1234.5678, 2, "1,234.57"}};
  enum class Edit { Name, Amount, Time, Date };
  const std::pair<Edit, const char*> edits[] = {
      {Edit::Name, "name"}, {Edit::Amount, "amount"}, {Edit::Time, "time"}, {Edit::Date, "date"}};
  // "name|day|HHMMSS|amount" of the transaction with this id, in memory or as stored.
  const auto rowOf = [](std::list<CMonth>& months, int id) {
    for (CMonth& month : months)
      for (CDay& day : month.days)
        for (const CTransaction& t : day.transactions)
          if (t.id == id)
            return utf8(t.name) + "|" + std::to_string(day.date.day) + "|" +
                   std::to_string(t.startHour * 10000 + t.startMinute * 100 + t.startSecond) + "|" +
                   std::to_string(t.amount);
    return std::string("missing");
  };
  // Each of the twelve combinations has a day of its own, 1 to 12, so they cannot disturb each
  // other's order.
  int day = 1;
  for (const Amount& a : amounts) {
    env.settings.decimals = a.decimals;
    // The new number of decimals has to be applied before the dialog opens and formats the amount.
    env.settings.updateNumberFormats();
    for (const auto& [edit, what] : edits) {
      SCOPED_TRACE(std::string(a.shown) + ", " + what + " changed");
      CJournalPair setup;
      // Both transactions lie in the same minute, at 10 and 45 seconds. If the change dropped the
      // seconds, "Rent" would fall to 9:30:00 and sort before "Early".
      document->manager.insertTransaction(document->findDay(2024, 3, day), CTime(2024, 3, day, 9, 30, 10), u"Early",
                                          1, &account(u"Cash"), nullptr, nullptr, 1, nullptr, false, u"",
                                          document->months, 0, setup.undoScript, setup.redoScript, true);
      const int id = document->manager.insertTransaction(
          document->findDay(2024, 3, day), CTime(2024, 3, day, 9, 30, 45), u"Rent", 1, &account(u"Cash"), nullptr,
          nullptr, a.stored, nullptr, false, u"", document->months, 0, setup.undoScript, setup.redoScript, true);
      auto dialog = open(day);
      // Row 1 is "Rent", the later of the two.
      dialog->onListClick(1);
      ASSERT_EQ(dialog->selectedId, id);
      EXPECT_EQ(utf8(dialog->amountText), a.shown);

      // The time 9:30:45 reads as 93045 without a leading zero, and to_string writes six decimals,
      // so 12.5 becomes 12.500000.
      std::string expected = "Rent|" + std::to_string(day) + "|93045|" + std::to_string(a.stored);
      switch (edit) {
        case Edit::Name:
          dialog->nameText = u"Rent March";
          expected = "Rent March|" + std::to_string(day) + "|93045|" + std::to_string(a.stored);
          break;
        case Edit::Amount:
          // Also used with no decimals shown. The typed amount must be stored as 7.25, not rounded
          // to the display format.
          dialog->amountText = u"7.25";
          expected = "Rent|" + std::to_string(day) + "|93045|" + std::to_string(7.25);
          break;
        case Edit::Time:
          dialog->hour = 11;
          dialog->minute = 5;
          // An edited time has no seconds field behind it, so the seconds become 0 here, while the
          // other edits keep 45.
          expected = "Rent|" + std::to_string(day) + "|110500|" + std::to_string(a.stored);
          break;
        case Edit::Date:
          // The date edits fall on days 4, 8 and 12 and move to 18, 22 and 26, beyond the days
          // that other combinations use.
          dialog->dayOfMonth = day + 14;
          expected = "Rent|" + std::to_string(day + 14) + "|93045|" + std::to_string(a.stored);
          break;
      }
      dialog->updateControls();
      dialog->changeSelected();
      EXPECT_EQ(rowOf(*document->months, id), expected);
      // The same lookup on months loaded from the database, so memory and storage must agree to
      // the last digit shown.
      EXPECT_EQ(storedRows(*document, [&](std::list<CMonth>& months) { return std::vector{rowOf(months, id)}; }),
                std::vector{expected});
      // Left out for the date edit, where "Rent" has gone to another day and there is no order to
      // compare.
      if (edit != Edit::Date) {
        EXPECT_EQ(namesOn(day).front(), "Early") << "the day keeps its order";
      }
      ++day;
    }
  }
}

}  // namespace
}  // namespace fintrel::test
