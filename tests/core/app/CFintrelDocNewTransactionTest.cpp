// The new-transaction command: the five ways a repeat rule places copies, each series one undo
// step that Undo takes whole and Redo brings back, and a series that fails half-way.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/app/CommandIds.h"
#include "core/services/CLanguage.h"
#include "core/services/ProgramMessages.h"

namespace fintrel::test {
namespace {

// "MM-DD id/parent name" in the order of the days.
std::vector<std::string> seriesRows(std::list<CMonth>& months) {
  std::vector<std::string> rows;
  for (CMonth& month : months)
    for (CDay& day : month.days)
      for (CTransaction& t : day.transactions) {
        char text[64];
        // The date fills exactly five characters and the id starts at index 6, as in "03-15 7/7
        // Rent"; datesOf and the lookup of the first copy rely on these positions. The name is
        // added outside the buffer, so its length cannot overflow it.
        std::snprintf(text, sizeof text, "%02d-%02d %d/%d ", month.month, day.date.day, t.id, t.parentId);
        rows.push_back(text + utf8(t.name));
      }
  return rows;
}

// Cuts the "MM-DD" head off each row and keeps the order, duplicates included.
std::vector<std::string> datesOf(const std::vector<std::string>& rows) {
  std::vector<std::string> dates;
  for (const std::string& row : rows) dates.push_back(row.substr(0, 5));
  return dates;
}

// Gives each test a new plan stretched over the whole of 2024, showing 15 March, with no
// transactions and an empty undo list.
class NewTransactionTest : public ::testing::Test {
 protected:
  // The plan must exist before its period can be changed, and the answer for the period dialog is
  // queued before the call that asks for it. The undo list is cleared last, so the tests count
  // only their own steps.
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();
    document->waitForSaves();
    // The whole of 2024, so that series may start in January.
    env.dialogs.periods.push_back({true, localSeconds(2024, 1, 1, 0), localSeconds(2024, 12, 31, 23, 59, 59)});
    document->setCalendarPeriod();
    document->waitForSaves();
    document->undoList.clear();
    // One-time transactions are placed on the shown day, so the tests rely on 15 March. A failure
    // here keeps the test body from running.
    ASSERT_EQ(document->shownMonth, 3);
    ASSERT_EQ(document->shownDay, 15);
  }

  // An accepted sheet as the user would type it: the amount is text with a thousands separator and
  // must be read as 1234.5, and the account is given by its name.
  NewTransactionInput sheet(const CRepeatRule& rule, bool remind = false) {
    NewTransactionInput input;
    input.ok = true;
    input.amountText = u"1,234.50";
    input.name = u"Rent";
    input.type = 1;
    input.originAccountText = document->accounts.back().name;
    input.remind = remind;
    input.repeat = rule;
    return input;
  }

  std::vector<std::string> memoryRows() { return seriesRows(*document->months); }
  // Uses the same formatter on the stored transactions, so memory and database can be compared as
  // text, ids and parents included.
  std::vector<std::string> databaseRows() { return storedRows(*document, seriesRows); }

  // Declared before the document, so that it is destroyed after it; the document uses the
  // environment for as long as it lives.
  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
};

// An empty count leaves endAfter false, so the end date closes the series. Any other text, "0"
// included, switches to ending after that many copies.
CRepeatRule rule(int kind, int64_t start, int64_t end, const std::u16string& count = u"") {
  CRepeatRule r;
  r.kind = kind;
  r.start = start;
  r.end = end;
  r.endAfter = !count.empty();
  if (!count.empty()) r.countText = count;
  return r;
}

// The cases run one after another on the same plan. Each must leave it without transactions and
// with empty undo and redo lists, or the rows and step counts of the next case would be wrong.
TEST_F(NewTransactionTest, EachRulePlacesItsSeriesAsOneUndoStep) {
  CFintrelDoc& doc = *document;
  const int64_t yearEnd = localSeconds(2024, 12, 31, 0);
  struct Case {
    const char* name;
    CRepeatRule rule;
    std::vector<std::string> dates;
    // Closing totals of days of the shown March afterwards (each copy is an expense of 1234.50),
    // its last day included.
    std::vector<std::pair<int, double>> totals;
  };
  std::vector<Case> cases;
  {
    CRepeatRule r = rule(CRepeatRule::kEveryNDays, localSeconds(2024, 3, 1, 0), yearEnd, u"4");
    // Sunday the 3rd and Saturday the 9th get no copy and do not use up the count, so four copies
    // reach the 11th. By the 10th three are placed: 3 x 1234.5 = 3703.5.
    r.daysN = 2;
    r.workdaysOnly = true;
    cases.push_back({"every 2 days on workdays from Friday 1 March", r, {"03-01", "03-05", "03-07", "03-11"},
                     {{1, -1234.5}, {10, -3703.5}, {11, -4938}, {31, -4938}}});
  }
  {
    CRepeatRule r = rule(CRepeatRule::kEveryNDays, localSeconds(2024, 3, 1, 0), localSeconds(2024, 3, 10, 0));
    // The end date itself still gets a copy: 1, 4, 7 and 10 March, together 4938.
    r.daysN = 3;
    cases.push_back({"every 3 days up to an end date", r, {"03-01", "03-04", "03-07", "03-10"},
                     {{1, -1234.5}, {10, -4938}, {31, -4938}}});
  }
  {
    CRepeatRule r = rule(CRepeatRule::kEveryNWeeks, localSeconds(2024, 3, 6, 0), yearEnd, u"6");
    r.weeksN = 2;
    // Index 0 is Sunday, so 1 and 4 are Monday and Thursday. Monday 4 March lies before the start,
    // which leaves only the 7th in the first week. The week of the 11th is skipped, and the 18th
    // and 21st follow.
    r.weekdays[1] = r.weekdays[4] = true;
    cases.push_back({"every 2 weeks on Monday and Thursday from 6 March", r,
                     {"03-07", "03-18", "03-21", "04-01", "04-04", "04-15"},
                     {{6, 0}, {7, -1234.5}, {31, -3703.5}}});
  }
  {
    CRepeatRule r = rule(CRepeatRule::kMonthlyOnWeekday, localSeconds(2024, 5, 1, 0), localSeconds(2024, 8, 31, 0));
    r.weekdayText = u"Friday";
    // Ordinal 5 means the last one, even in a month with four: 31 May is a fifth Friday, but 28
    // June and 26 July are fourth ones.
    r.ordinal = 5;
    cases.push_back({"the last Friday from 1 May", r, {"05-31", "06-28", "07-26", "08-30"}, {{31, 0}}});
  }
  {
    CRepeatRule r = rule(CRepeatRule::kMonthlyOnWeekday, localSeconds(2024, 1, 10, 0), yearEnd, u"3");
    r.weekdayText = u"Tuesday";
    // January's second Tuesday is the 9th, one day before the start, so it is left out without
    // using up the count. February's copy is already in the total of 1 March.
    r.ordinal = 2;
    cases.push_back({"the second Tuesday from 10 January", r, {"02-13", "03-12", "04-09"},
                     {{1, -1234.5}, {12, -2469}, {31, -2469}}});
  }
  {
    CRepeatRule r = rule(CRepeatRule::kMonthlyOnDay, localSeconds(2024, 1, 15, 0), yearEnd, u"4");
    // A day the month lacks becomes its last day, 29 February and 30 April here, while March
    // returns to the 31st.
    r.dayText = u"31";
    cases.push_back({"day 31 from 15 January", r, {"01-31", "02-29", "03-31", "04-30"},
                     {{1, -2469}, {30, -2469}, {31, -3703.5}}});
  }
  {
    CRepeatRule r = rule(CRepeatRule::kMonthlyOnDay, localSeconds(2024, 1, 1, 0), localSeconds(2024, 9, 30, 0));
    r.dayText = u"5";
    r.monthsByDay = 2;
    cases.push_back({"day 5 every 2 months", r, {"01-05", "03-05", "05-05", "07-05", "09-05"},
                     {{4, -1234.5}, {5, -2469}, {31, -2469}}});
  }
  {
    // The start month counts as month 0 even when its day 5 lies before the start.
    CRepeatRule r = rule(CRepeatRule::kMonthlyOnDay, localSeconds(2024, 1, 10, 0), yearEnd, u"2");
    // The minus sign makes no difference: the copies fall on day 5.
    r.dayText = u"-5";
    r.monthsByDay = 2;
    cases.push_back(
        {"day 5 every 2 months from 10 January", r, {"03-05", "05-05"}, {{4, 0}, {5, -1234.5}, {31, -1234.5}}});
  }
  {
    CRepeatRule r = rule(CRepeatRule::kEveryNDays, localSeconds(2024, 3, 1, 0), yearEnd, u"0");
    cases.push_back({"a count below 1 places one", r, {"03-01"}, {{1, -1234.5}, {31, -1234.5}}});
  }
  cases.push_back({"once on the shown day, whatever the rule's dates",
                   rule(CRepeatRule::kOnce, localSeconds(2024, 6, 1, 0), localSeconds(2024, 6, 9, 0)),
                   {"03-15"},
                   {{14, 0}, {15, -1234.5}, {31, -1234.5}}});
  cases.push_back({"an end date before the start places nothing",
                   rule(CRepeatRule::kEveryNDays, localSeconds(2024, 4, 10, 0), localSeconds(2024, 4, 1, 0)), {},
                   {{31, 0}}});
  cases.push_back({"a start outside the plan places nothing",
                   rule(CRepeatRule::kEveryNDays, localSeconds(2025, 2, 1, 0), localSeconds(2025, 3, 1, 0), u"3"), {},
                   {{31, 0}}});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env.ui.messages.clear();
    env.dialogs.newTransactions.push_back(sheet(c.rule));
    // Created before the command, because it observes what the command sets off. It is dropped
    // before undo and redo, whose effects are not part of these checks.
    std::optional<EditAftermath> after(doc);
    ASSERT_TRUE(doc.onCommand(command::NewTransaction));
    const std::vector<std::string> rows = memoryRows();
    EXPECT_EQ(datesOf(rows), c.dates);
    EXPECT_EQ(databaseRows(), rows);
    // Saved when something was placed; the shown month's totals and the budgets checked always.
    EXPECT_EQ(after->saves(), c.dates.empty() ? 0 : 1);
    EXPECT_EQ(after->budgetChecks(), 1);
    for (const auto& [day, total] : c.totals) EXPECT_DOUBLE_EQ(after->closingTotal(day), total) << "day " << day;
    after.reset();
    // Leaves the round here because there is no step to undo, and rows.front() below needs at
    // least one row.
    if (c.dates.empty()) {
      EXPECT_TRUE(doc.undoList.empty());
      ASSERT_EQ(env.ui.messages.size(), 1u) << "the user learns that nothing was added";
      EXPECT_EQ(env.ui.messages[0].text, languageObject().currentMessage(ProgramMessage::NoTransactionAdded));
      continue;
    }
    EXPECT_TRUE(env.ui.messages.empty());
    ASSERT_EQ(doc.undoList.size(), 1u);
    // A series names its first copy as every copy's parent, in memory and in the rows.
    const bool series = c.rule.kind != CRepeatRule::kOnce;
    // The rows are in date order, so the first row is the first copy. In "03-01 12/12 Rent" the
    // number read from index 6 stops at the slash and gives 12.
    const CTransaction& first = *doc.manager.findTransactionById(*doc.months, std::stoi(rows.front().substr(6)));
    for (CMonth& month : *doc.months)
      for (CDay& day : month.days)
        for (CTransaction& t : day.transactions) {
          // The first copy of a series names itself as parent; a one-time transaction has parent
          // 0.
          EXPECT_EQ(t.parentId, series ? first.id : 0);
          EXPECT_DOUBLE_EQ(t.amount, 1234.5);
        }
    EXPECT_EQ(env.appDefaultsObject.lastAccount, doc.accounts.back().id);

    doc.undo();
    EXPECT_TRUE(memoryRows().empty());
    EXPECT_TRUE(databaseRows().empty());
    doc.redo();
    // The rows contain id and parent, so Redo must restore the same ids and not create new
    // transactions that merely look alike.
    EXPECT_EQ(memoryRows(), rows);
    EXPECT_EQ(databaseRows(), rows);
    // Takes the series away again and empties both lists, so the next case starts clean.
    doc.undo();
    doc.undoList.clear();
    doc.redoList.clear();
  }
  doc.waitForSaves();
}

TEST_F(NewTransactionTest, ASeriesFailingAtItsThirdCopyLeavesNoCopy) {
  CFintrelDoc& doc = *document;
  // New ids follow on from the highest one, so the third copy gets maximum + 3. The trigger lets
  // two inserts pass and aborts the third, so two copies have to be rolled back.
  const int third = doc.manager.getMaxTransactionId() + 3;
  doc.manager.database.executeStatement("create trigger refuse_third before insert on transactions when new.id = " +
                                        std::to_string(third) +
                                        " begin select raise(abort, 'disk full on purpose'); end;");
  CRepeatRule r = rule(CRepeatRule::kEveryNDays, localSeconds(2024, 3, 1, 0), localSeconds(2024, 3, 31, 0), u"5");
  // Reminders are asked for as well, so that the failure also has to leave no reminder behind.
  env.dialogs.newTransactions.push_back(sheet(r, true));
  doc.newTransaction();

  EXPECT_TRUE(memoryRows().empty());
  EXPECT_TRUE(databaseRows().empty());
  EXPECT_TRUE(doc.reminders.empty());
  EXPECT_TRUE(doc.undoList.empty());
  // A transaction left open would draw later edits into the failed one.
  EXPECT_FALSE(doc.manager.database.inTransaction());
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_NE(utf8(env.ui.messages[0].text).find("disk full on purpose"), std::string::npos);

  // Without the fault the same rule places all five, each with its reminder.
  doc.manager.database.executeStatement("drop trigger refuse_third;");
  env.dialogs.newTransactions.push_back(sheet(r, true));
  doc.newTransaction();
  EXPECT_EQ(memoryRows().size(), 5u);
  EXPECT_EQ(databaseRows(), memoryRows());
  ASSERT_EQ(doc.reminders.size(), 5u);
  EXPECT_EQ(doc.reminders.front().day, 1);
  doc.waitForSaves();
}

TEST_F(NewTransactionTest, CancelStillHandsBackTheCategoryStepsAndEmptiesRedo) {
  CFintrelDoc& doc = *document;
  // Leaves one step in the redo list after the undo, so the test can see that the cancelled sheet
  // still empties it.
  doc.runUserAction([&](CJournalPair& step) { insertTransaction(doc, u"Undone", step, 2024, 3, 20); });
  doc.undo();
  ASSERT_EQ(doc.redoList.size(), 1u);
  // The sheet's categories dialog writes while the sheet is open; the sheet is then cancelled.
  NewTransactionInput cancelled;
  // Runs while the sheet is on screen and changes the answer that is still at the front of the
  // queue. The steps are handed over newest first, the reverse of the order in which they were
  // made.
  env.dialogs.whileShown = [&](const std::string& dialog) {
    if (dialog != "newTransaction") return;
    CJournalPair older, newer;
    insertTransaction(doc, u"Older edit", older, 2024, 3, 21);
    insertTransaction(doc, u"Newer edit", newer, 2024, 3, 22);
    env.dialogs.newTransactions.front().categorySteps = {newer, older};
    env.dialogs.newTransactions.front().categoriesChanged = true;
  };
  env.dialogs.newTransactions.push_back(cancelled);
  doc.newTransaction();

  EXPECT_TRUE(doc.redoList.empty());
  // Each categories edit stays an undo step of its own, although the sheet was cancelled. Redo is
  // emptied because its step belongs to a state before these edits.
  ASSERT_EQ(doc.undoList.size(), 2u);
  EXPECT_FALSE(doc.modalDialogOpen);
  EXPECT_TRUE(env.ui.messages.empty());
  doc.undo();
  EXPECT_EQ(transactionNames(doc), std::vector<std::string>{"Older edit"}) << "the newest edit is undone first";
  doc.waitForSaves();
}

// The limit is 60 UTF-16 units, counted after the blanks are removed. In the second case 59 + 2
// units are cut to 60 and keep the "b"; cutting first would spend three units on blanks and leave
// only 57 letters.
TEST_F(NewTransactionTest, TheNameLosesItsLeadingBlanksBeforeItIsCut) {
  CFintrelDoc& doc = *document;
  struct Case {
    std::u16string typed;
    std::u16string stored;
  };
  const std::u16string a59(59, u'a');
  const std::vector<Case> cases = {
      {u" \t Rent", u"Rent"},
      {u"   " + a59 + u"bc", a59 + u"b"},
      {u"  " + a59 + u"\U0001F600", a59},  // never half of a surrogate pair
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.typed));
    // The zero dates do no harm, because a one-time rule ignores them and uses the shown day.
    NewTransactionInput input = sheet(rule(CRepeatRule::kOnce, 0, 0));
    input.name = c.typed;
    env.dialogs.newTransactions.push_back(input);
    doc.newTransaction();
    ASSERT_EQ(doc.findDay(2024, 3, 15)->transactions.size(), 1u);
    EXPECT_EQ(doc.findDay(2024, 3, 15)->transactions.front().name, c.stored);
    // Clears the day again; the next round expects exactly one transaction on it.
    doc.undo();
  }
  doc.waitForSaves();
}

}  // namespace
}  // namespace fintrel::test
