/*
 * Checks how CManager keeps report definitions in step across four places: the in-memory list, the
 * reports table and the undo and redo scripts. The fixture owns all four, and add() inserts a
 * definition with fixed dates, so that a test states just the type, name, owner and whether a row
 * is written. Adding and deleting are followed through each place, and triggers that refuse a
 * statement show that a failure leaves the list and the table agreeing.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "WorkingDatabase.h"
#include "core/model/CReportInfo.h"
#include "core/database/CManager.h"

namespace {

using fintrel::test::WorkingDatabase;

class CManagerReportsTest : public ::testing::Test {
 protected:
  // Returns the id given to the definition. With write false the definition enters the list but no
  // row is stored.
  int add(int type, std::u16string name, int owner = 1, bool write = true) {
    return db.manager.insertReport(undo, redo, reports, name, type, 7, CTime(2024, 1, 1, 0, 0, 0),
                                   CTime(2024, 3, 31, 23, 59, 59), nullptr, nullptr, owner, true, true, false, write);
  }
  std::vector<int> types() {
    std::vector<int> out;
    for (const CReportInfo& report : reports) out.push_back(report.reportType);
    return out;
  }
  std::vector<std::u16string> names() {
    std::vector<std::u16string> out;
    for (const CReportInfo& report : reports) out.push_back(report.name);
    return out;
  }

  WorkingDatabase db;
  std::list<CReportInfo> reports;
  std::u16string undo, redo;
};

// The place depends on the first unbroken run of the same type, not on the last such entry: type 1
// added to {1, 0, 1} lands at index 1. A type not yet in the list goes to the end, so 2 is put
// after 3 and the list is not sorted by type.
TEST_F(CManagerReportsTest, ANewDefinitionGoesAfterTheFirstRunOfItsType) {
  struct Case {
    std::vector<int> existing;
    int added;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{0, 1, 1, 3}, 1, {0, 1, 1, 1, 3}},
      {{0, 1, 1, 3}, 2, {0, 1, 1, 3, 2}},
      {{1, 0, 1}, 1, {1, 1, 0, 1}},
      {{}, 4, {4}},
  };
  for (const Case& c : cases) {
    reports.clear();
    for (int type : c.existing) {
      // The old entries are put straight into the list, since the order is decided from the list
      // and needs no rows.
      CReportInfo& old = reports.emplace_back();
      old.reportType = type;
      old.name = u"old";
    }
    add(c.added, u"new", 1, false);
    EXPECT_EQ(types(), c.expected);
    int place = 0;
    for (const CReportInfo& report : reports) {
      if (report.name == u"new") break;
      ++place;
    }
    EXPECT_EQ(reports.size(), c.expected.size());
    EXPECT_EQ(c.expected[static_cast<std::size_t>(place)], c.added);
  }
}

TEST_F(CManagerReportsTest, StoredRowRecordsAndFreshIds) {
  // A row with id 6 that is not in the list shows where ids come from: the next one is 7, taken
  // from the table and not from the list, which is empty.
  db.manager.database.executeStatement(
      "insert into reports values ('6', 'x', '0', '0', '0', '20240101', '20240101', '1', '1', '', '', '0')");
  CReportInfo definition;
  // This id is ignored; the definition is stored and recorded under the fresh id 7.
  definition.id = 99;
  definition.name = u"Q1: 'all'";
  definition.reportType = 5;
  definition.rangeType = 7;
  definition.setPeriod(CTime(2024, 1, 1, 0, 0, 0), CTime(2024, 3, 31, 23, 59, 59));
  definition.isAllAccounts = false;
  definition.accountsId = {3, 5};
  definition.isTransactions = true;
  definition.reportOwner = 1;

  const int id = db.manager.addReport(reports, definition, undo, redo, true);
  EXPECT_EQ(id, 7);
  // Table and script write the same values differently. In the row a colon is "__dp__", the
  // accounts are "3;5;" and no categories is an empty text; in the record they are "__colon__",
  // "3,5," and "__empty__".
  EXPECT_EQ(db.rows("select * from reports where id=7"),
            std::vector<std::string>{"7|Q1__dp__ __quotex1__all__quotex1__|5|7|1|20240101|20240331|0|1|3;5;||1"});
  const std::u16string payload = u"7::Q1__colon__ __quotex1__all__quotex1__::5::7::20240101::20240331::0::3,5,::1::"
                                 u"__empty__::1::1;";
  // Both records carry the same payload: undo deletes the definition by it and redo creates it
  // again.
  EXPECT_EQ(undo, u"dr " + payload);
  EXPECT_EQ(redo, u"cr " + payload);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.front().accountsId, (std::vector<int32_t>{3, 5}));

  // A definition added without writing still takes the next id of the table.
  EXPECT_EQ(add(0, u"loaded", 0, false), 8);
  EXPECT_EQ(db.rows("select count(*) from reports").front(), "2");
}

// The table starts empty, so the three definitions get the ids 1, 2 and 3, which the lookups and
// the final row check rely on.
TEST_F(CManagerReportsTest, DeletingByNameAndFinding) {
  add(0, u"Summary", 0);
  add(1, u"Accounts", 0);
  add(1, u"Mine");
  undo.clear();
  redo.clear();

  EXPECT_EQ(db.manager.findReportByName(reports, u"Mine")->id, 3);
  // Names are compared with regard to case, and a search without a match gives a null pointer that
  // callers must test.
  EXPECT_EQ(db.manager.findReportByName(reports, u"mine"), nullptr);
  EXPECT_EQ(db.manager.findReportById(reports, 2)->name, u"Accounts");
  EXPECT_EQ(db.manager.findReportById(reports, 9), nullptr);
  // The owner comes before the type. Owner 0 with type 1 is "Accounts", whereas no definition has
  // owner 1 with type 0, so swapped arguments would fail both lines.
  EXPECT_EQ(db.manager.findReportByOwnerAndType(reports, 0, 1)->name, u"Accounts");
  EXPECT_EQ(db.manager.findReportByOwnerAndType(reports, 1, 0), nullptr);

  // An unknown name is no error and leaves no record behind.
  db.manager.deleteReport(reports, u"Nothing", undo, redo);
  EXPECT_EQ(undo, u"");
  db.manager.deleteReport(reports, u"Accounts", undo, redo);
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"Summary", u"Mine"}));
  EXPECT_EQ(db.rows("select id from reports order by id"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(undo.substr(0, 6), u"cr 2::");
  EXPECT_EQ(redo.substr(0, 6), u"dr 2::");
  // From the fourth character on the two records are equal, so undo can create again exactly what
  // redo deletes.
  EXPECT_EQ(undo.substr(3), redo.substr(3));
}

// Unlike deleteReport, this call takes no scripts, so the deletion cannot be undone through them
// and earlier records stay.
TEST_F(CManagerReportsTest, DeletingAllDefinitionsLeavesNoRecord) {
  for (int type = 0; type < 6; ++type) add(type, u"Report", 0);
  undo = u"keep;";
  redo = u"keep;";
  db.manager.deleteReportsByName(reports);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(db.rows("select * from reports").empty());
  EXPECT_EQ(undo, u"keep;");
  EXPECT_EQ(redo, u"keep;");
}

TEST_F(CManagerReportsTest, FailuresRollBackAndLeaveNoTransactionOpen) {
  add(0, u"Summary", 0);
  add(1, u"Accounts", 0);
  undo.clear();
  redo.clear();
  db.breakTable("insert", "reports");
  // The insert is refused by the trigger, and the list and undo script must not show a definition
  // that has no row.
  EXPECT_THROW(add(1, u"Broken"), SQLite3Exception);
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"Summary", u"Accounts"}));
  EXPECT_EQ(undo, u"");
  // No transaction may be left open: a new one must start.
  EXPECT_NO_THROW(db.manager.database.executeStatement("begin transaction"));
  db.manager.database.executeStatement("commit transaction");

  // Inside a caller's transaction the insert becomes part of it.
  db.manager.database.executeStatement("drop trigger fail_insert_reports");
  db.manager.database.executeStatement("begin transaction");
  // SQLite cannot begin a transaction inside another, so the insert has to notice the open one,
  // join it and leave the commit to the caller.
  EXPECT_NO_THROW(add(2, u"Nested"));
  EXPECT_TRUE(db.manager.database.inTransaction());
  db.manager.database.executeStatement("commit transaction");
  EXPECT_EQ(reports.size(), 3u);

  // The last delete fails: the two before it come back too.
  db.manager.database.executeStatement(
      "create trigger fail_delete_nested before delete on reports when old.name = 'Nested' "
      "begin select raise(abort, 'broken on purpose'); end;");
  // The list is compared as well as the rows: it may be emptied only once all deletes have
  // succeeded, otherwise it would lose definitions that the rollback brings back.
  EXPECT_THROW(db.manager.deleteReportsByName(reports), SQLite3Exception);
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"Summary", u"Accounts", u"Nested"}));
  EXPECT_EQ(db.rows("select count(*) from reports").front(), "3");
}

}  // namespace
