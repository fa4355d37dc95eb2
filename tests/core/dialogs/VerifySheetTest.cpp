// The verify sheet without its windows: which due transactions are listed, Approve, Set New Date
// and Delete on the ticked entries with their steps, the budget overruns of the checked period,
// Ignore and its undo from the other page, the overrun's sentence, and edits from the budget page
// that free a listed transaction or its category.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../app/DocumentTestSupport.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/DayTransactionsPort.h"
#include "core/dialogs/VerifySheet.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CLanguage.h"

namespace fintrel::test {
namespace {

// 15 March 2024 10:00 is now (DocumentEnvironment); the plan runs from March to December 2024.
class VerifySheetTest : public ::testing::Test {
 protected:
  // Takes the first expense and the first income category at the top level for the tests to use.
  // The wait lets the saves started by the new document finish first.
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();
    document->waitForSaves();
    for (CCategory& top : document->categories)
      if (top.isExpense() && budgeted == nullptr) budgeted = &top;
    for (CCategory& top : document->categories)
      if (top.isIncome() && income == nullptr) income = &top;
  }
  void TearDown() override { document->waitForSaves(); }

  // Puts a transaction straight into the plan and returns its id. The step is thrown away, so it
  // does not show up in the sheet's history. Type 1 is an expense and is listed with a minus, type
  // 0 an income.
  int add(int month, int day, int hour, const std::u16string& name, double amount = 25.0,
          CCategory* category = nullptr, int type = 1, int minute = 0) {
    CJournalPair step;
    return document->manager.insertTransaction(document->findDay(2024, month, day),
                                               CTime(2024, month, day, hour, minute, 0), name, type,
                                               &document->accounts.front(), category, nullptr, amount, nullptr,
                                               false, u"", document->months, 0, step.undoScript, step.redoScript,
                                               true);
  }
  // A due entry for each id, as the document collects them.
  void makeDue(const std::vector<int>& ids) {
    // An entry keeps the id next to the pointers. The pointers are good only while those objects
    // exist; the id still finds the transaction after the plan has been read again.
    for (int id : ids) {
      CDueTransaction& entry = due.emplace_back();
      entry.transactionId = id;
      entry.transaction = document->manager.findTransactionById(*document->months, id);
      entry.day = document->manager.findTransactionDay(*document->months, id);
    }
  }
  // Makes a new sheet over the same due entries and starts both pages. Zero stands for the plan's
  // own start or finish. The reference returned is valid until the next call, which destroys the
  // sheet.
  VerifySheet& open(std::int64_t start = 0, std::int64_t finish = 0) {
    sheet = std::make_unique<VerifySheet>(&::languageObject(), document->utilFuncs);
    setUpDialog(*sheet, document->dialogMembers(), due, start != 0 ? start : document->project->startDate.getTime(),
                finish != 0 ? finish : document->project->finishDate.getTime());
    sheet->scheduled.OnInitDialog();
    sheet->budget.OnInitDialog();
    return *sheet;
  }
  // An overrun of 25 against a monthly budget of 10.
  int addOverrun(int month, int day, int hour, const std::u16string& name, int minute = 0) {
    // Twelve monthly values of 10. Overruns are found by a recalculation, so recalculateAll has to
    // come after both the budget and the transaction are in place; 25 against 10 is 15 too much.
    budgeted->budgetKind = 1;
    budgeted->budgetValues.assign(12, 10.0);
    const int id = add(month, day, hour, name, 25.0, budgeted, 1, minute);
    document->recalculateAll();
    return id;
  }
  std::vector<std::string> listed() const {
    std::vector<std::string> names;
    for (const CScheduledTransactions::Row& row : sheet->scheduled.rows) names.push_back(utf8(row.name));
    return names;
  }
  std::vector<std::string> overrunsListed() const {
    std::vector<std::string> names;
    for (const CDlgVerifyBudget::Row& row : sheet->budget.rows) names.push_back(utf8(row.name));
    return names;
  }
  CTransaction* find(int id) { return document->manager.findTransactionById(*document->months, id); }
  // Gives month * 100 + day, so 315 is 15 March, or -1 when no day holds the transaction.
  int dayOf(int id) {
    const CDay* day = document->manager.findTransactionDay(*document->months, id);
    return day != nullptr ? day->date.month * 100 + day->date.day : -1;
  }
  // Goes through the page's own handler for every row, ticking the named ones and unticking the
  // rest, so that Apply, the radio buttons and Select All follow as after a click.
  void tickOnly(const std::vector<std::string>& names) {
    CScheduledTransactions& page = sheet->scheduled;
    for (size_t row = 0; row < page.rows.size(); ++row) {
      const std::string name = utf8(page.rows[row].name);
      page.onRowCheckToggled(static_cast<int>(row),
                             std::find(names.begin(), names.end(), name) != names.end());
    }
  }
  // Sets the fields as the picker would, then calls the handler that checks the date and sets the
  // marker. Nothing moves until apply is called.
  void pickDate(int year, int month, int day) {
    CScheduledTransactions& page = sheet->scheduled;
    page.year = year;
    page.month = month;
    page.day = day;
    page.action = CScheduledTransactions::SetNewDate;
    page.onSetNewDate();
  }
  // Loads the records into lists of its own, so the answer is what the database holds and not what
  // the calculator remembers.
  std::vector<int> storedIgnoredIds() {
    BudgetErrorList ignored;
    BudgetErrorList fresh;
    document->manager.loadBudgetErrors(*document->months, ignored, fresh);
    std::vector<int> ids;
    for (const CBudgetError& record : ignored) ids.push_back(record.transactionId);
    return ids;
  }

  // Members are destroyed from the bottom up: the sheet before the due entries and the document it
  // works on, and the document before its environment.
  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  std::list<CDueTransaction> due;
  std::unique_ptr<VerifySheet> sheet;
  // Points into the document's categories; a test that deletes the category must reset it.
  CCategory* budgeted = nullptr;
  CCategory* income = nullptr;
};

// Up to today means the calendar day: at 10:00, the entry for 23:00 tonight is listed and
// tomorrow's is not. The rows keep the order of the due entries, so Salary comes last although its
// day is the earliest.
TEST_F(VerifySheetTest, OnlyPendingUnapprovedEntriesUpToTodayAreListed) {
  const int yesterday = add(3, 14, 9, u"Yesterday");
  const int late = add(3, 15, 23, u"Tonight");
  const int tomorrow = add(3, 16, 9, u"Tomorrow");
  const int approved = add(3, 13, 9, u"Approved");
  const int done = add(3, 12, 9, u"Not pending");
  const int gone = add(3, 11, 9, u"Deleted elsewhere");
  const int salary = add(3, 10, 9, u"Salary", 40.0, income, 0);
  makeDue({yesterday, late, tomorrow, approved, done, gone, salary});
  find(approved)->isChecked = true;
  for (CDueTransaction& entry : due)
    if (entry.transactionId == done) entry.pending = 0;
  CJournalPair step;
  // Deleted after makeDue, so its entry is still among the due ones when the sheet opens and has
  // to be passed over.
  document->manager.deleteTransactionById(*document->months, gone, step.undoScript, step.redoScript);

  open();
  EXPECT_EQ(listed(), (std::vector<std::string>{"Yesterday", "Tonight", "Salary"}));
  const CSettings& s = env.settings;
  const std::u16string symbol = document->accounts.front().currency->symbol;
  const CScheduledTransactions::Row& expense = sheet->scheduled.rows[0];
  EXPECT_EQ(expense.amount, document->utilFuncs->currencyTextWithSymbol(-25.0, symbol, -1));
  EXPECT_EQ(expense.amountColor, s.negativeTextColor);
  EXPECT_EQ(expense.date, document->utilFuncs->dateText(3, 14, 2024));
  EXPECT_EQ(sheet->scheduled.rows[2].amount, document->utilFuncs->currencyTextWithSymbol(40.0, symbol, -1));
  EXPECT_EQ(sheet->scheduled.rows[2].amountColor, s.positiveTextColor);
  EXPECT_TRUE(sheet->scheduled.selectAll);
  EXPECT_TRUE(sheet->scheduled.applyEnabled);
  EXPECT_EQ(sheet->scheduled.selectionMark, 0);

  tickOnly({});
  EXPECT_FALSE(sheet->scheduled.applyEnabled);
  EXPECT_FALSE(sheet->scheduled.radiosEnabled);
  EXPECT_FALSE(sheet->scheduled.selectAll);
}

// The sheet opens with Approve chosen, so no action is set here. Approving ends an entry's pending
// state and undo does not bring that back, so A is later approved again while it is off the list.
TEST_F(VerifySheetTest, ApproveTakesEveryTickedEntryListedOrNotInOneStep) {
  makeDue({add(3, 12, 9, u"A"), add(3, 13, 9, u"B"), add(3, 14, 9, u"C")});
  VerifySheet& s = open();
  CScheduledTransactions& page = s.scheduled;
  tickOnly({"A"});
  page.apply();
  EXPECT_EQ(listed(), (std::vector<std::string>{"B", "C"}));
  page.onUndo();
  // A is unapproved again but no longer pending, so it stays off the list.
  EXPECT_FALSE(find(due.front().transactionId)->isChecked);
  EXPECT_EQ(listed(), (std::vector<std::string>{"B", "C"}));
  ASSERT_EQ(s.history.redoList.size(), 1u);

  page.selectAll = true;
  page.onSelectAll();
  // Select All follows the rows: one unticked row clears it, and ticking that row again sets it.
  page.onRowCheckToggled(0, false);
  EXPECT_FALSE(page.selectAll);
  page.onRowCheckToggled(0, true);
  EXPECT_TRUE(page.selectAll);
  page.apply();
  for (const CDueTransaction& entry : due) EXPECT_TRUE(find(entry.transactionId)->isChecked);
  // The first approval was undone, so this one step holds all three. A new step also empties the
  // redo list.
  EXPECT_EQ(s.history.undoList.size(), 1u);
  EXPECT_TRUE(s.history.redoList.empty());
  EXPECT_TRUE(listed().empty());
  EXPECT_TRUE(s.changed());
  // The database holds the approvals too.
  for (const std::string& row : storedRows(*document, [](std::list<CMonth>& months) {
         std::vector<std::string> flags;
         for (CMonth& month : months)
           for (CDay& day : month.days)
             for (CTransaction& t : day.transactions) flags.push_back(t.isChecked ? "1" : "0");
         return flags;
       }))
    EXPECT_EQ(row, "1");
}

TEST_F(VerifySheetTest, AFailedApprovalLeavesNothingApprovedAndNoStep) {
  makeDue({add(3, 12, 9, u"A"), add(3, 13, 9, u"B"), add(3, 14, 9, u"C")});
  const int last = due.back().transactionId;
  open();
  // Makes the update of the last entry fail inside the database. ABORT undoes only the statement
  // that fails, so updates already made for A and B go only if the whole step is rolled back.
  document->manager.database.executeStatement(
      "CREATE TRIGGER refuse BEFORE UPDATE ON transactions WHEN NEW.id = " + std::to_string(last) +
      " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  sheet->scheduled.apply();
  // The plan was read again: the entries find their new objects by id.
  for (const CDueTransaction& entry : due) EXPECT_FALSE(find(entry.transactionId)->isChecked);
  EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(sheet->history.undoList.empty());
  EXPECT_FALSE(sheet->changed());
  EXPECT_EQ(env.ui.messages.size(), 1u);
}

TEST_F(VerifySheetTest, ANewDateMustLieBetweenNowAndTheFinish) {
  makeDue({add(3, 14, 9, u"A")});
  struct Case {
    const char* name;
    int64_t now;
    int month;
    int day;
    bool valid;
  };
  // The day is taken with the clock's time of day and must be no earlier than now and before the
  // finish. The last two cases differ in the clock alone: at 23:59:59, 31 December is the finish
  // itself and is refused.
  const std::vector<Case> cases = {
      {"yesterday", localSeconds(2024, 3, 15), 3, 14, false},
      {"today", localSeconds(2024, 3, 15), 3, 15, true},
      {"the plan's last day", localSeconds(2024, 3, 15), 12, 31, true},
      {"the last day at the finish itself", localSeconds(2024, 3, 15, 23, 59, 59), 12, 31, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.clock.set(c.now);
    open();
    pickDate(2024, c.month, c.day);
    EXPECT_EQ(sheet->scheduled.markerShown, !c.valid);
    EXPECT_EQ(sheet->scheduled.applyEnabled, c.valid);
    // Ticking a row does not bring Apply back for a refused date.
    sheet->scheduled.onRowCheckToggled(0, true);
    EXPECT_EQ(sheet->scheduled.applyEnabled, c.valid);
    // Leaving Set New Date drops the date check: the marker goes and Apply returns even after a
    // refused date.
    sheet->scheduled.action = CScheduledTransactions::Approve;
    sheet->scheduled.onApproveOrDelete();
    EXPECT_FALSE(sheet->scheduled.markerShown);
    EXPECT_TRUE(sheet->scheduled.applyEnabled);
  }
  // After the plan has ended the picker starts on its last day, a day it can show.
  env.clock.set(localSeconds(2025, 2, 1));
  open();
  // Packs year, month and day into one number; the clock's own day would give 20250201.
  EXPECT_EQ(sheet->scheduled.year * 10000 + sheet->scheduled.month * 100 + sheet->scheduled.day, 20241231);
}

TEST_F(VerifySheetTest, MovedRowsLeaveAndComeBackWithTheirUndo) {
  const int a = add(3, 13, 9, u"A");
  const int b = add(3, 14, 9, u"B");
  const int today = add(3, 15, 8, u"Today");
  makeDue({a, b, today});
  VerifySheet& s = open();
  CScheduledTransactions& page = s.scheduled;

  // A day the plan does not have moves nothing.
  pickDate(2025, 1, 5);
  // Apply is called past the disabled button, so the move itself has to do nothing and leave no
  // step.
  page.apply();
  EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "Today"}));
  EXPECT_TRUE(s.history.undoList.empty());

  pickDate(2024, 3, 15);
  page.apply();
  EXPECT_EQ(dayOf(a), 315);
  EXPECT_EQ(dayOf(b), 315);
  // The one already on that day stays, and so does its row.
  EXPECT_EQ(listed(), (std::vector<std::string>{"Today"}));
  // One step for both moves, so a single undo puts A back on the 13th and B on the 14th.
  ASSERT_EQ(s.history.undoList.size(), 1u);

  // Unlike an approval, a move leaves the entries pending, so their rows return.
  page.onUndo();
  EXPECT_EQ(dayOf(a), 313);
  EXPECT_EQ(dayOf(b), 314);
  EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "Today"}));
}

// Two steps in a row, a move and then a deletion, undone in reverse. The deletion ends B's pending
// state, while A stays pending after its move and can be listed again.
TEST_F(VerifySheetTest, DeletedRowsStayOffAfterUndoWhileAnEarlierMoveComesBack) {
  const int a = add(3, 13, 9, u"A");
  const int b = add(3, 14, 9, u"B");
  makeDue({a, b});
  VerifySheet& s = open();
  CScheduledTransactions& page = s.scheduled;
  tickOnly({"A"});
  pickDate(2024, 3, 15);
  page.apply();
  tickOnly({"B"});
  page.action = CScheduledTransactions::Delete;
  page.onApproveOrDelete();
  page.apply();
  EXPECT_EQ(find(b), nullptr);
  EXPECT_TRUE(listed().empty());

  // B is back but no longer pending; every entry looked its transaction up again, so A shows
  // where it was moved to.
  page.onUndo();
  ASSERT_NE(find(b), nullptr);
  EXPECT_EQ(dayOf(a), 315);
  EXPECT_EQ(listed(), std::vector<std::string>{"A"});
  page.onUndo();
  EXPECT_EQ(dayOf(a), 313);
  EXPECT_EQ(listed(), (std::vector<std::string>{"A"}));
}

// The period includes its start minute and excludes its end: Over, at 9:30, is listed for an end
// of 9:31 or a start of 9:30, but not for an end of 9:30.
TEST_F(VerifySheetTest, OverrunsAreListedWhenTheirMinuteLiesInThePeriod) {
  addOverrun(3, 14, 9, u"Over", 30);
  ASSERT_EQ(document->calculator.budgetErrors.size(), 1u);
  const int salary = add(3, 12, 9, u"Salary", 40.0, income, 0);
  // The record has null pointers next to the id, so the row's name has to be found through the id.
  // It is income, which makes the listed amount positive.
  document->calculator.budgetErrors.emplace_back(salary, nullptr, nullptr, income, 0, 10.0, 40.0);
  const int64_t start = document->project->startDate.getTime();
  struct Case {
    const char* name;
    int64_t end;
    std::vector<std::string> listed;
  };
  const std::vector<Case> cases = {
      {"a minute after", localSeconds(2024, 3, 14, 9, 31), {"Over", "Salary"}},
      {"at the end", localSeconds(2024, 3, 14, 9, 30), {"Salary"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(start, c.end);
    EXPECT_EQ(overrunsListed(), c.listed);
  }
  open(localSeconds(2024, 3, 14, 9, 30), localSeconds(2024, 3, 14, 9, 31));
  EXPECT_EQ(overrunsListed(), std::vector<std::string>{"Over"});
  open();
  const CDlgVerifyBudget::Row& over = sheet->budget.rows[0];
  EXPECT_EQ(over.amount, document->utilFuncs->currencyText(-25.0, -1));
  EXPECT_EQ(over.amountColor, env.settings.negativeTextColor);
  EXPECT_EQ(sheet->budget.rows[1].amount, document->utilFuncs->currencyText(40.0, -1));
  EXPECT_EQ(sheet->budget.rows[1].amountColor, env.settings.positiveTextColor);
  const std::u16string base = document->project->getBaseCurrencySymbol();
  CUtilFuncs& u = *document->utilFuncs;
  // The excess is 25 - 10 = 15. The sentence gives the transaction's amount without the minus that
  // the row shows.
  EXPECT_EQ(sheet->budget.descriptionText,
            u"Budget set for category \"" + budgeted->name + u"\" is " + u.currencyTextWithSymbol(10.0, base, -1) +
                u".\nTransaction \"Over\" totaling at " + u.currencyTextWithSymbol(25.0, base, -1) +
                u" causes excess of " + u.currencyTextWithSymbol(15.0, base, -1) + u".");
}

// Both pages share one history, so undo on the scheduled page takes back what the budget page did
// and also refreshes the budget rows. Ignoring is checked in the database, in the calculator and
// in the rows.
TEST_F(VerifySheetTest, IgnoreIsAStepThatTheOtherPageTakesBack) {
  const int first = addOverrun(3, 14, 9, u"First");
  add(3, 14, 10, u"Second", 25.0, budgeted);
  document->recalculateAll();
  ASSERT_EQ(document->calculator.budgetErrors.size(), 2u);
  VerifySheet& s = open();
  CDlgVerifyBudget& page = s.budget;
  ASSERT_EQ(overrunsListed(), (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(page.ignoreCaption, u"Ignore");

  page.onIgnore();
  EXPECT_EQ(storedIgnoredIds(), std::vector<int>{first});
  EXPECT_TRUE(s.changed());
  // The ignored one moved behind the new ones, grey, and stays selected.
  EXPECT_EQ(overrunsListed(), (std::vector<std::string>{"Second", "First"}));
  // The selection follows the ignored overrun to its new row, so a second press acts on the same
  // one.
  ASSERT_EQ(page.selectionMark, 1);
  EXPECT_TRUE(page.rows[1].ignored);
  EXPECT_EQ(page.rows[1].textColor, CDlgVerifyBudget::kIgnoredColor);
  EXPECT_EQ(page.rows[1].amountColor, CDlgVerifyBudget::kIgnoredColor);
  EXPECT_EQ(page.ignoreCaption, u"Don't Ignore");

  s.scheduled.onUndo();
  EXPECT_TRUE(storedIgnoredIds().empty());
  EXPECT_TRUE(document->calculator.ignoredBudgetErrors.empty());
  EXPECT_EQ(overrunsListed(), (std::vector<std::string>{"First", "Second"}));
  EXPECT_FALSE(page.rows[0].ignored);
  EXPECT_EQ(page.ignoreCaption, u"Ignore");

  // Pressed a second time, the button takes the ignore back.
  page.onIgnore();
  EXPECT_EQ(storedIgnoredIds(), std::vector<int>{first});
  page.onIgnore();
  EXPECT_TRUE(storedIgnoredIds().empty());
  EXPECT_TRUE(document->calculator.ignoredBudgetErrors.empty());
  ASSERT_EQ(page.selectionMark, 1);
  EXPECT_FALSE(page.rows[1].ignored);
  EXPECT_EQ(page.ignoreCaption, u"Ignore");
  // Ignoring and taking it back with the button are two steps; the earlier ignore left the list
  // with its undo.
  EXPECT_EQ(s.history.undoList.size(), 2u);
}

// Values go into the placeholders in the order category, budget, transaction, amount, excess.
// Spare values are dropped and a placeholder without a value becomes empty. In the stray %d case,
// %d uses up $10 and the sixth placeholder gets nothing, hence the trailing space.
TEST_F(VerifySheetTest, TheSentenceTakesAnyTranslation) {
  struct Case {
    const char* name;
    std::u16string format;
    std::u16string sentence;
  };
  const std::vector<Case> cases = {
      {"five", u"%s is %s.\r\n%s at %s exceeds by %s.", u"Food is $10.\nLunch at $25 exceeds by $15."},
      {"four", u"%s is %s; %s at %s.", u"Food is $10; Lunch at $25."},
      {"a stray %d", u"%s %d %s %s %s %s", u"Food $10 Lunch $25 $15 "},
      {"a percent in a name stays", u"%s%%", u"Food%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CDlgVerifyBudget::overrunSentence(c.format, u"Food", u"$10", u"Lunch", u"$25", u"$15"), c.sentence);
  }
  // An inserted value is not read as a format again, so the %s in the name stays.
  EXPECT_EQ(CDlgVerifyBudget::overrunSentence(u"%s", u"100%s", u"", u"", u"", u""), u"100%s");
}

// The day's transactions dialog as a user who makes one edit in it.
class EditingDayDialog : public DayTransactionsPort {
 public:
  explicit EditingDayDialog(std::function<void(CDay&, CJournalPair&)> edit) : edit_(std::move(edit)) {}
  // Runs the edit at once and reports it as one undo step, which the budget page then adds to the
  // sheet's history.
  DayEdits editDay(CDay& day) override {
    DayEdits edits;
    CJournalPair step;
    edit_(day, step);
    edits.changed = true;
    edits.undoSteps.push_back(step);
    return edits;
  }

 private:
  std::function<void(CDay&, CJournalPair&)> edit_;
};

// Over goes from a budget of 10 to one of 20, so the excess falls from 15 to 5, and the ignored
// record has to follow the transaction to its new category.
TEST_F(VerifySheetTest, AnIgnoredOverrunNamesTheCategoryItIsOverNow) {
  const int over = addOverrun(3, 14, 9, u"Over");
  CCategory* other = nullptr;
  for (CCategory& top : document->categories)
    if (top.isExpense() && &top != budgeted && other == nullptr) other = &top;
  ASSERT_NE(other, nullptr);
  other->budgetKind = 1;
  other->budgetValues.assign(12, 20.0);
  VerifySheet& s = open();
  s.budget.onIgnore();
  ASSERT_EQ(document->calculator.ignoredBudgetErrors.size(), 1u);

  // Edited on the day, it goes to another category, over that one's budget too.
  EditingDayDialog dialog([&](CDay& day, CJournalPair& step) {
    document->manager.setTransactionCategory(other, day.findTransaction(over), step.undoScript, step.redoScript);
  });
  s.budget.port = &dialog;
  s.budget.onEdit();
  const std::u16string otherName = other->name;
  const std::u16string base = document->project->getBaseCurrencySymbol();
  CUtilFuncs& u = *document->utilFuncs;
  const std::u16string sentence = u"Budget set for category \"" + otherName + u"\" is " +
                                  u.currencyTextWithSymbol(20.0, base, -1) + u".\nTransaction \"Over\" totaling at " +
                                  u.currencyTextWithSymbol(25.0, base, -1) + u" causes excess of " +
                                  u.currencyTextWithSymbol(5.0, base, -1) + u".";
  EXPECT_EQ(s.budget.descriptionText, sentence);

  // The category it was over before goes; the overrun still reads as the one it is over.
  CJournalPair step;
  document->manager.deleteCategory(budgeted->id, document->categories, step.undoScript, step.redoScript);
  budgeted = nullptr;
  // Emptied so that the sentence found afterwards must have been written by onActivate.
  s.budget.descriptionText.clear();
  s.budget.onActivate();
  EXPECT_EQ(s.budget.descriptionText, sentence);
  EXPECT_EQ(overrunsListed(), std::vector<std::string>{"Over"});
}

// The due entry for Over holds a pointer to a transaction that the edit on the other page deletes.
// The scheduled page must look its entries up again before it lists or approves them.
TEST_F(VerifySheetTest, AnEditThatDeletesADueTransactionLeavesTheEntriesSound) {
  const int over = addOverrun(3, 14, 9, u"Over");
  const int other = add(3, 14, 11, u"Other");
  makeDue({over, other});
  VerifySheet& s = open();
  EditingDayDialog dialog([&](CDay& day, CJournalPair& step) {
    document->manager.deleteTransaction(&day, over, step.undoScript, step.redoScript);
  });
  s.budget.port = &dialog;
  s.budget.onEdit();
  EXPECT_TRUE(s.budget.changed);
  EXPECT_TRUE(overrunsListed().empty());
  EXPECT_EQ(s.history.undoList.size(), 1u);

  s.scheduled.onActivate();
  EXPECT_EQ(listed(), std::vector<std::string>{"Other"});
  s.scheduled.apply();
  EXPECT_TRUE(find(other)->isChecked);
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(s.history.undoList.size(), 2u);

  // Both steps back: the deleted one returns, with its overrun.
  s.budget.onUndo();
  // The first undo takes back Other's approval, this one the deletion of Over.
  s.budget.onUndo();
  EXPECT_NE(find(over), nullptr);
  EXPECT_EQ(overrunsListed(), std::vector<std::string>{"Over"});
  // Deleted elsewhere, Over stayed pending; Other was approved here and is not.
  EXPECT_EQ(listed(), std::vector<std::string>{"Over"});
}

}  // namespace
}  // namespace fintrel::test
