/*
 * Checks day notes, ignored budget overruns and the deletion of a whole day, each through the
 * three places they touch: the objects in memory, the SQL table and the undo and redo scripts. The
 * success tests read the exact script text or parse it back into entries. The failure tests
 * install a trigger that aborts one statement, then demand that all three places look as they did
 * before the call. The overrun tests share the notes fixture and fill the engine's own list before
 * each test.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "StoragePlanFixture.h"
#include "core/model/BudgetErrorList.h"
#include "core/model/CBudgetError.h"
#include "core/model/CJournalEntry.h"
#include "core/model/JournalScript.h"

namespace {

using fintrel::test::StoragePlan;

class CManagerNotesTest : public ::testing::Test {
 protected:
  StoragePlan plan;
};

TEST_F(CManagerNotesTest, SettingAndClearingANote) {
  CDay& day = plan.day(2024, 1, 15);
  // A row that the day object knows nothing of. Setting the note must replace it, otherwise the
  // table would hold two rows for the same day.
  plan.sql("insert into notes (dayId, content) values ('20240115', 'stale')");

  plan.manager.setDayNote(&day, u"Pay rent", plan.undo, plan.redo);
  EXPECT_EQ(day.note, u"Pay rent");
  EXPECT_EQ(plan.rows("select dayId, content from notes"), std::vector<std::string>{"20240115|Pay rent"});
  // A record holds the day and the text, split by a double colon and closed by a semicolon. A
  // missing note is written as a marker word, so the text argument is not left blank.
  EXPECT_EQ(plan.undo, u"cn 20240115::__empty__;");
  EXPECT_EQ(plan.redo, u"cn 20240115::Pay rent;");

  plan.undo.clear();
  plan.redo.clear();
  // Setting the text the day already has is no change and must leave no record, or undo would gain
  // a step that does nothing.
  plan.manager.setDayNote(&day, u"Pay rent", plan.undo, plan.redo);
  EXPECT_EQ(plan.undo, u"");

  plan.manager.setDayNote(&day, u"", plan.undo, plan.redo);
  EXPECT_EQ(day.note, u"");
  EXPECT_TRUE(plan.rows("select * from notes").empty());
  EXPECT_EQ(plan.undo, u"cn 20240115::Pay rent;");
  EXPECT_EQ(plan.redo, u"cn 20240115::__empty__;");

  plan.manager.setDayNote(nullptr, u"x", plan.undo, plan.redo);
  // Still the record of the previous call: a null day is accepted and adds nothing.
  EXPECT_EQ(plan.undo, u"cn 20240115::Pay rent;");
}

TEST_F(CManagerNotesTest, ColonsAndLineBreaksAreEscapedForTheTableAndTheRecords) {
  CDay& day = plan.day(2024, 2, 3);
  const std::u16string note = u"Call: bank\r\nthen 'shop'; done";
  plan.manager.setDayNote(&day, note, plan.undo, plan.redo);

  // Table and script use different escapes. The table keeps the semicolon and writes the colon as
  // __dp__; the script must also escape the semicolon, since that is what ends a record.
  EXPECT_EQ(plan.rows("select content from notes where dayId=20240203"),
            std::vector<std::string>{"Call__dp__ bank__r____n__then __quotex1__shop__quotex1__; done"});
  EXPECT_EQ(plan.redo,
            u"cn 20240203::Call__colon__ bank__end_line____new_line__then __quotex1__shop__quotex1____semi_colon__ "
            u"done;");
  const std::vector<std::u16string> records = fintrel::splitJournalScript(plan.redo);
  // A semicolon left bare in the note would cut the record in two here. Parsing then has to turn
  // every marker back, so the note returns unchanged with its line break and quotes.
  ASSERT_EQ(records.size(), 1u);
  CJournalEntry entry;
  entry.parseJournalRecord(records[0]);
  EXPECT_EQ(entry.args, (std::vector<std::u16string>{u"20240203", note}));
}

TEST_F(CManagerNotesTest, AFailedInsertKeepsTheOldNoteEverywhere) {
  CDay& day = plan.day(2024, 1, 2);
  plan.manager.setDayNote(&day, u"old", plan.undo, plan.redo);
  // Created after the old note is stored, because it refuses every insert into the table. The old
  // row must still be there once the new one has been refused.
  plan.sql("create trigger no_notes before insert on notes begin select raise(abort, 'full'); end;");
  const std::u16string undo = plan.undo, redo = plan.redo;

  EXPECT_THROW(plan.manager.setDayNote(&day, u"new", plan.undo, plan.redo), SQLite3Exception);
  EXPECT_EQ(day.note, u"old");
  EXPECT_EQ(plan.rows("select dayId, content from notes"), std::vector<std::string>{"20240102|old"});
  EXPECT_EQ(plan.undo, undo);
  EXPECT_EQ(plan.redo, redo);
}

class CManagerOverrunTest : public CManagerNotesTest {
 protected:
  CManagerOverrunTest() {
    // The body can use day because members are initialised before it runs, and the inherited plan
    // before them. The amounts differ by id: 42 gives 300.5 + 42 = 342.5, the value expected in
    // the table.
    for (int id : {41, 42, 43}) plan.engine.budgetErrors.emplace_back(id, nullptr, &day, nullptr, 0, 250.0, 300.5 + id);
  }
  std::vector<int> ids(const fintrel::BudgetErrorList& errors) {
    std::vector<int> out;
    for (const CBudgetError& error : errors) out.push_back(error.transactionId);
    return out;
  }

  // A reference into the plan, which belongs to the base class and therefore outlives it.
  CDay& day = plan.day(2024, 1, 20);
};

TEST_F(CManagerOverrunTest, IgnoringAndUnignoring) {
  auto& fresh = plan.engine.budgetErrors;
  auto& ignored = plan.engine.ignoredBudgetErrors;

  plan.manager.setBudgetError(42, 1, fresh, ignored, plan.undo, plan.redo);
  EXPECT_EQ(plan.rows("select id, categoryLimit, categoryAmount from errors"),
            std::vector<std::string>{"42|250.0|342.5"});
  // Ignoring takes the entry out of the one list and puts it into the other, stores a row with
  // limit and amount, and marks the day.
  EXPECT_EQ(ids(fresh), (std::vector<int>{41, 43}));
  ASSERT_EQ(ids(ignored), std::vector<int>{42});
  EXPECT_EQ(ignored.front().ignored, 1);
  EXPECT_EQ(day.hasBudgetError, 1);
  EXPECT_EQ(plan.undo, u"sg 42::N;");
  EXPECT_EQ(plan.redo, u"sg 42::Y;");

  plan.undo.clear();
  plan.redo.clear();
  plan.manager.setBudgetError(42, 0, fresh, ignored, plan.undo, plan.redo);
  EXPECT_TRUE(plan.rows("select * from errors").empty());
  // The entry comes back at the end of the list, not in its old place between 41 and 43.
  EXPECT_EQ(ids(fresh), (std::vector<int>{41, 43, 42}));
  EXPECT_TRUE(ignored.empty());
  EXPECT_EQ(fresh.back().ignored, 0);
  EXPECT_EQ(day.hasBudgetError, 0);
  EXPECT_EQ(plan.undo, u"sg 42::Y;");
  EXPECT_EQ(plan.redo, u"sg 42::N;");
}

TEST_F(CManagerOverrunTest, AnOverrunMissingFromTheListItLeavesChangesNothing) {
  auto& fresh = plan.engine.budgetErrors;
  auto& ignored = plan.engine.ignoredBudgetErrors;
  plan.manager.setBudgetError(7, 1, fresh, ignored, plan.undo, plan.redo);
  // 42 exists, but in the fresh list, while clearing the flag looks in the ignored one. The
  // direction decides which list is searched, and a miss there is silent.
  plan.manager.setBudgetError(42, 0, fresh, ignored, plan.undo, plan.redo);
  EXPECT_EQ(ids(fresh), (std::vector<int>{41, 42, 43}));
  EXPECT_TRUE(ignored.empty());
  EXPECT_TRUE(plan.rows("select * from errors").empty());
  EXPECT_EQ(plan.undo, u"");
  EXPECT_EQ(plan.redo, u"");

  plan.manager.removeBudgetError(42, fresh);
  // Removing an entry that is already gone is harmless.
  plan.manager.removeBudgetError(42, fresh);
  EXPECT_EQ(ids(fresh), (std::vector<int>{41, 43}));
}

TEST_F(CManagerOverrunTest, AFailedStatementPutsTheOverrunBackInItsPlace) {
  auto& fresh = plan.engine.budgetErrors;
  auto& ignored = plan.engine.ignoredBudgetErrors;
  plan.sql("create trigger no_errors before insert on errors begin select raise(abort, 'full'); end;");
  EXPECT_THROW(plan.manager.setBudgetError(42, 1, fresh, ignored, plan.undo, plan.redo), SQLite3Exception);
  // After a failure the order counts: 42 stands between its neighbours again, unlike after a
  // successful round trip, which puts it last.
  EXPECT_EQ(ids(fresh), (std::vector<int>{41, 42, 43}));
  EXPECT_TRUE(ignored.empty());
  EXPECT_EQ(std::next(fresh.begin())->ignored, 0);
  EXPECT_EQ(day.hasBudgetError, 0);
  EXPECT_EQ(plan.undo, u"");
}

TEST_F(CManagerNotesTest, DeletingADaysTransactionsAndUndoingIt) {
  CDay& day = plan.day(2024, 1, 10);
  const int first = plan.insert(day, 0, 1, 100.0);
  const int second = plan.insert(day, 1, 1, 30.0);
  // A transfer from account 1 to account 3, so that the deletion has to correct the balances of
  // two accounts.
  const int third = plan.insert(day, 2, 1, 20.0, 3);
  plan.undo.clear();
  plan.redo.clear();
  const std::vector<double> cash = plan.cells(1);
  const std::vector<double> dollars = plan.cells(3);

  plan.manager.deleteDayTransactions(&day, plan.undo, plan.redo);
  EXPECT_TRUE(day.transactions.empty());
  EXPECT_TRUE(plan.transactionRows().empty());
  EXPECT_EQ(plan.history(1, 2024, 1, 10), 0.0);

  // The undo script re-creates all three, newest deletion first.
  std::vector<int> recreated;
  for (const std::u16string& record : fintrel::splitJournalScript(plan.undo)) {
    CJournalEntry entry;
    entry.parseJournalRecord(record);
    EXPECT_EQ(entry.opCode, 1000);
    recreated.push_back(std::stoi(fintrel::utf16ToUtf8(entry.args.at(0))));
  }
  // Each deletion puts its undo record in front of the earlier ones, so the script starts with the
  // last one deleted. The ids are the original ones, which lets other records keep referring to
  // them.
  EXPECT_EQ(recreated, (std::vector<int>{third, second, first}));
  EXPECT_EQ(fintrel::splitJournalScript(plan.redo).size(), 3u);
  EXPECT_NE(plan.cells(1), cash);
  EXPECT_NE(plan.cells(3), dollars);
}

TEST_F(CManagerNotesTest, AFailureHalfwayThroughADaysDeletionPutsEverythingBack) {
  CDay& day = plan.day(2024, 1, 10);
  plan.insert(day, 0, 1, 100.0);
  const int second = plan.insert(day, 1, 1, 30.0);
  plan.insert(day, 2, 1, 20.0, 3);
  // Scripts with earlier content show that a failure neither adds to them nor empties them.
  plan.undo = u"x;";
  plan.redo = u"y;";
  const std::vector<std::string> rows = plan.transactionRows();
  const std::vector<double> cash = plan.cells(1);
  const std::vector<double> dollars = plan.cells(3);
  std::vector<int> before;
  for (const CTransaction& t : day.transactions) before.push_back(t.id);
  // Lets the first deletion succeed and stops at the second. The abort alone would leave the first
  // row deleted, so its row, list place and balances must be restored by the manager.
  plan.sql("create trigger keep_second before delete on transactions when old.id = " + std::to_string(second) +
           " begin select raise(abort, 'locked'); end;");

  EXPECT_THROW(plan.manager.deleteDayTransactions(&day, plan.undo, plan.redo), SQLite3Exception);
  std::vector<int> after;
  for (const CTransaction& t : day.transactions) after.push_back(t.id);
  EXPECT_EQ(after, before);
  // The count is kept apart from the list and has to return to three along with it.
  EXPECT_EQ(day.transactionCount, 3);
  EXPECT_EQ(plan.transactionRows(), rows);
  EXPECT_EQ(plan.cells(1), cash);
  EXPECT_EQ(plan.cells(3), dollars);
  EXPECT_EQ(plan.undo, u"x;");
  EXPECT_EQ(plan.redo, u"y;");
}

}  // namespace
