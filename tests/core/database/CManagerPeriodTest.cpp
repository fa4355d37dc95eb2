/*
 * Moves a project holding four transactions to a new period with CManager::setProjectPeriod and
 * checks the returned month list, the stored rows, the project dates and the undo and redo
 * scripts. SetUp fills the plan, change() makes the call, and the static helpers turn lists and
 * scripts into short strings, so that one comparison covers both content and order. The last test
 * checks buildMonthList by itself, with dates that do not fall on the edges of a month.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "StoragePlanFixture.h"
#include "core/model/JournalScript.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlTransaction.h"

namespace {

using fintrel::test::StoragePlan;

// January to March 2024 with four transactions: two in January, one in February, one on the
// last day of March.
class CManagerPeriodTest : public ::testing::Test {
 protected:
  // The transactions get the ids 1 to 4 in the order of these calls, and the tests name them by
  // those ids, so a new one belongs at the end.
  void SetUp() override {
    plan.insert(plan.day(2024, 1, 10), 0, 1, 10.0);
    plan.insert(plan.day(2024, 1, 20), 1, 2, 5.0);
    plan.insert(plan.day(2024, 2, 5), 2, 1, 7.0, 3);
    // The final 18 is the hour: this row is stored with the time 180000, while transaction 3,
    // inserted without it, has 90000.
    plan.insert(plan.day(2024, 3, 31), 0, 2, 1.0, -1, 0, 18);
    // The inserts above leave records of their own; without clearing both scripts the tests would
    // find them mixed with those of the period change.
    plan.undo.clear();
    plan.redo.clear();
  }

  // On success plan.months is left empty and the new list is the return value, so tests look at
  // the result. After a throw there is no result and plan.months still holds the old list.
  std::list<CMonth> change(CTime first, CTime last) {
    return plan.manager.setProjectPeriod(plan.months, plan.project, first, last, plan.undo, plan.redo);
  }

  // "yyyymm:n" for every month, n the number of its days.
  static std::vector<std::string> monthsOf(const std::list<CMonth>& months) {
    std::vector<std::string> out;
    // February 2024 gives 2024 * 100 + 2 = 202402 and has 29 days, hence "202402:29".
    for (const CMonth& month : months)
      out.push_back(std::to_string(month.year * 100 + month.month) + ":" + std::to_string(month.days.size()));
    return out;
  }

  // "id@yyyymmdd" for every transaction of the list, in list order.
  static std::vector<std::string> placed(const std::list<CMonth>& months) {
    std::vector<std::string> out;
    for (const CMonth& month : months)
      for (const CDay& day : month.days)
        for (const CTransaction& t : day.transactions)
          out.push_back(std::to_string(t.id) + "@" +
                        std::to_string(day.date.year * 10000 + day.date.month * 100 + day.date.day));
    return out;
  }

  // The code and id of every record, "ct 3".
  static std::vector<std::string> recordHeads(const std::u16string& script) {
    std::vector<std::string> out;
    for (const std::u16string& record : fintrel::splitJournalScript(script)) {
      const std::string text = fintrel::utf16ToUtf8(record);
      // The record "sp 20240101::20240331::" is cut at its first colon to "sp 20240101". In a
      // record without a colon, find returns npos and the whole text is kept.
      out.push_back(text.substr(0, text.find(':')));
    }
    return out;
  }

  StoragePlan plan;
};

// The new period starts one month later, so transactions 1 and 2 fall outside it and lose their
// rows, while 3 and 4 keep their ids and values.
TEST_F(CManagerPeriodTest, NarrowingAtTheFrontDeletesThatMonthsTransactions) {
  const std::list<CMonth> months = change(CTime(2024, 2, 1, 0, 0, 0), CTime(2024, 3, 31, 23, 59, 59));
  EXPECT_EQ(monthsOf(months), (std::vector<std::string>{"202402:29", "202403:31"}));
  EXPECT_EQ(placed(months), (std::vector<std::string>{"3@20240205", "4@20240331"}));
  EXPECT_TRUE(plan.months.empty());
  EXPECT_EQ(plan.transactionRows(),
            (std::vector<std::string>{"3|20240205|90000|2|7.0|1|3", "4|20240331|180000|0|1.0|2|-1"}));
  EXPECT_EQ(plan.rows("select startDate, finishDate from projectSettings"),
            (std::vector<std::string>{"20240201|20240331"}));
  EXPECT_EQ(plan.project.startDate, CTime(2024, 2, 1, 0, 0, 0));
  EXPECT_EQ(plan.project.finishDate, CTime(2024, 3, 31, 23, 59, 59));
  // Undo is redo read backwards with each step inverted: the old period comes first, then the kept
  // transactions 4 and 3 are deleted and created again, and at the end the dropped 2 and 1 are
  // created. A different order would create transactions before their months exist again.
  EXPECT_EQ(recordHeads(plan.undo),
            (std::vector<std::string>{"sp 20240101", "dt 4", "ct 4", "dt 3", "ct 3", "ct 2", "ct 1"}));
  EXPECT_EQ(recordHeads(plan.redo),
            (std::vector<std::string>{"dt 1", "dt 2", "dt 3", "ct 3", "dt 4", "ct 4", "sp 20240201"}));
  // A period record is 24 characters long: 3 for "sp ", twice 8 digits and 2 colons, and the
  // semicolon. The 25th character belongs to the next record and shows that nothing stands between
  // them.
  EXPECT_EQ(plan.undo.substr(0, 25), u"sp 20240101::20240331::;d");
  EXPECT_EQ(plan.redo.substr(plan.redo.size() - 24), u"sp 20240201::20240331::;");
}

// Nothing falls out of the longer period, so the rows must equal the snapshot taken before the
// call, although the month list is built anew with April added.
TEST_F(CManagerPeriodTest, WideningAtTheEndKeepsEveryTransaction) {
  const std::vector<std::string> rows = plan.transactionRows();
  const std::list<CMonth> months = change(CTime(2024, 1, 1, 0, 0, 0), CTime(2024, 4, 30, 23, 59, 59));
  EXPECT_EQ(monthsOf(months), (std::vector<std::string>{"202401:31", "202402:29", "202403:31", "202404:30"}));
  EXPECT_EQ(placed(months), (std::vector<std::string>{"1@20240110", "2@20240120", "3@20240205", "4@20240331"}));
  EXPECT_EQ(plan.transactionRows(), rows);
  EXPECT_EQ(plan.rows("select startDate, finishDate from projectSettings"),
            (std::vector<std::string>{"20240101|20240430"}));
  // The start date stays the same, so both heads read "sp 20240101"; the new end shows only in the
  // full redo record compared below.
  EXPECT_EQ(recordHeads(plan.undo).front(), "sp 20240101");
  EXPECT_EQ(recordHeads(plan.redo).back(), "sp 20240101");
  EXPECT_EQ(plan.redo.substr(plan.redo.size() - 24), u"sp 20240101::20240430::;");
}

// The period change must not begin or end a transaction on its own terms here: the outer guard is
// still open after the call and its commit makes the result final. Only transaction 4 lies in
// March, so the other three rows go.
TEST_F(CManagerPeriodTest, WorksInsideTheCallersTransaction) {
  fintrel::SqlTransaction transaction(plan.manager.database);
  const std::list<CMonth> months = change(CTime(2024, 3, 1, 0, 0, 0), CTime(2024, 3, 31, 23, 59, 59));
  transaction.commit();
  EXPECT_EQ(placed(months), (std::vector<std::string>{"4@20240331"}));
  EXPECT_EQ(plan.rows("select id from transactions"), (std::vector<std::string>{"4"}));
}

// A failure halfway through (a dropped transaction's delete, a moved transaction's insert, or the
// settings row at the end) leaves the database, the month list, the project, the histories and the
// scripts as they were.
TEST_F(CManagerPeriodTest, FailureLeavesDatabaseAndMemoryAsTheyWere) {
  // The triggers stop the change at three depths. The first lets transaction 1 be deleted and
  // refuses 2, the second fires when 4 is written again after 3 has been moved, and the third
  // refuses the settings row once all transactions are done.
  const char* triggers[] = {
      "create trigger refuse before delete on transactions when old.id = 2 begin select raise(abort, 'x'); end;",
      "create trigger refuse before insert on transactions when new.id = 4 begin select raise(abort, 'x'); end;",
      "create trigger refuse before update on projectSettings begin select raise(abort, 'x'); end;",
  };
  // These snapshots are taken once, before the loop; each round must come back to them, which also
  // gives the next trigger the same starting point.
  const std::vector<std::string> rows = plan.transactionRows();
  const std::vector<std::string> before = placed(plan.months);
  const std::vector<double> cash = plan.cells(1);
  const std::vector<double> bank = plan.cells(2);
  const std::vector<double> dollars = plan.cells(3);
  for (const char* trigger : triggers) {
    SCOPED_TRACE(trigger);
    plan.sql(trigger);
    EXPECT_THROW(change(CTime(2024, 2, 1, 0, 0, 0), CTime(2024, 3, 31, 23, 59, 59)), SQLite3Exception);
    // All three triggers share one name, so each must be dropped before the next round can create
    // its own.
    plan.sql("drop trigger refuse");
    EXPECT_EQ(placed(plan.months), before);
    EXPECT_EQ(plan.day(2024, 1, 10).transactionCount, 1);
    EXPECT_EQ(plan.transactionRows(), rows);
    // The stored row still has the dates of a new database, as the fixture sets the 2024 period in
    // the project object without writing it. A failed change must leave both as they are, even
    // though they differ.
    EXPECT_EQ(plan.rows("select startDate, finishDate from projectSettings"),
              (std::vector<std::string>{"20100101|20111231"}));
    EXPECT_EQ(plan.project.startDate, CTime(2024, 1, 1, 0, 0, 0));
    EXPECT_EQ(plan.project.finishDate, CTime(2024, 3, 31, 23, 59, 59));
    EXPECT_EQ(plan.cells(1), cash);
    EXPECT_EQ(plan.cells(2), bank);
    EXPECT_EQ(plan.cells(3), dollars);
    EXPECT_TRUE(plan.undo.empty());
    EXPECT_TRUE(plan.redo.empty());
  }
  // And the same change goes through once nothing refuses it.
  const std::list<CMonth> months = change(CTime(2024, 2, 1, 0, 0, 0), CTime(2024, 3, 31, 23, 59, 59));
  EXPECT_EQ(placed(months), (std::vector<std::string>{"3@20240205", "4@20240331"}));
}

// The first case starts in the middle of March and ends at the first moment of February, yet both
// months appear with all their days, 31 and 28. In the second the finish lies one day before the
// start, which gives an empty list and no error.
TEST_F(CManagerPeriodTest, MonthListCoversWholeMonthsOfThePeriod) {
  const struct {
    CTime start, finish;
    std::vector<std::string> months;
  } cases[] = {
      {CTime(2024, 3, 15, 12, 0, 0), CTime(2025, 2, 1, 0, 0, 0),
       {"202403:31", "202404:30", "202405:31", "202406:30", "202407:31", "202408:31", "202409:30", "202410:31",
        "202411:30", "202412:31", "202501:31", "202502:28"}},
      {CTime(2024, 5, 1, 0, 0, 0), CTime(2024, 4, 30, 0, 0, 0), {}},
  };
  for (const auto& c : cases) {
    std::list<CMonth> months;
    plan.manager.buildMonthList(c.start, c.finish, months);
    EXPECT_EQ(monthsOf(months), c.months);
  }
}

}  // namespace
