/*
 * Checks the SQLite wrapper from the outside: exception texts, refusals, row and cell access,
 * rollback and the copying of a database file. Refusals are checked by running an action through
 * thrownMessage, which turns a SQLite3Exception into a string to compare. The file-based tests
 * share a fixture that opens a database with one table t before the test body runs. The last of
 * them reads single values through cell after one transaction has failed and around another that
 * stays open during a copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "TestEnvironment.h"
#include "core/planfile/ProjectSave.h"
#include "core/sqlite/SQLite3DB.h"
#include "core/sqlite/SQLite3Exception.h"
#include "core/sqlite/SQLite3Table.h"
#include "core/sqlite/SqlTransaction.h"

namespace {

using fintrel::test::TemporaryUserFolders;

// The fallback strings do not look like a real message, so an action that throws nothing fails the
// comparison. The code is written only when a SQLite3Exception arrives; other exception types pass
// through to the test runner. A null message becomes "(null)" because a std::string must not be
// built from a null pointer.
template <typename F>
std::string thrownMessage(F&& action, int* code = nullptr) {
  try {
    action();
  } catch (const SQLite3Exception& e) {
    if (code) *code = e.errorCode();
    return e.errorMessage() ? e.errorMessage() : "(null)";
  }
  return "(nothing thrown)";
}

TEST(SQLite3ExceptionTest, MessageIsNameCodeAndText) {
  struct Case {
    int code;
    const char* text;
    const char* message;
  };
  // The rows sit on the edges of the name lookup: 25 has a name, 26 has none. 261 is 5 + 256, an
  // extended form of SQLITE_BUSY, and must not be shortened to 5. A null text leaves nothing after
  // the colon.
  const Case cases[] = {
      {0, "fine", "SQLITE_OK[0]: fine"},
      {5, "database is locked", "SQLITE_BUSY[5]: database is locked"},
      {25, "x", "SQLITE_RANGE[25]: x"},
      {26, "x", "UNKNOWN_ERROR[26]: x"},
      {100, "r", "SQLITE_ROW[100]: r"},
      {101, "d", "SQLITE_DONE[101]: d"},
      {261, "busy recovery", "UNKNOWN_ERROR[261]: busy recovery"},  // extended codes have no name
      {1000, "Database not open", "CPPSQLITE_ERROR[1000]: Database not open"},
      {-1, "neg", "UNKNOWN_ERROR[-1]: neg"},
      {14, nullptr, "SQLITE_CANTOPEN[14]: "},
  };
  for (const auto& c : cases) {
    SQLite3Exception e(c.code, c.text);
    EXPECT_STREQ(e.errorMessage(), c.message);
    EXPECT_STREQ(e.what(), c.message);
    EXPECT_EQ(e.errorCode(), c.code);
  }
}

// The original is deleted before the copies are read, so a copy sharing its buffer would read
// freed memory. The assigned exception starts with another message, which must be replaced
// together with its code.
TEST(SQLite3ExceptionTest, CopiesOwnTheirMessage) {
  auto* original = new SQLite3Exception(19, "constraint failed");
  SQLite3Exception copy(*original);
  SQLite3Exception assigned(1, "other");
  assigned = copy;
  delete original;
  EXPECT_STREQ(copy.errorMessage(), "SQLITE_CONSTRAINT[19]: constraint failed");
  EXPECT_STREQ(assigned.errorMessage(), "SQLITE_CONSTRAINT[19]: constraint failed");
  EXPECT_EQ(assigned.errorCode(), 19);
}

TEST(SQLite3DBTest, ClosedConnectionAndEmptyTableRefuseWithTheirTexts) {
  SQLite3DB db;
  db.closeDatabase();  // closing a closed connection does nothing
  int code = 0;
  EXPECT_EQ(thrownMessage([&] { db.executeStatement("select 1"); }, &code), "CPPSQLITE_ERROR[1000]: Database not open");
  EXPECT_EQ(code, 1000);
  EXPECT_EQ(thrownMessage([&] { db.queryTable("select 1"); }), "CPPSQLITE_ERROR[1000]: Database not open");

  // A table without results is not the same as a query that found no rows: this one throws, the
  // other reports a row count of 0.
  SQLite3Table empty;
  EXPECT_EQ(thrownMessage([&] { empty.rowCount(); }), "CPPSQLITE_ERROR[1000]: Null Results pointer");
  EXPECT_EQ(thrownMessage([&] { empty.selectRow(0); }), "CPPSQLITE_ERROR[1000]: Null Results pointer");
  EXPECT_EQ(thrownMessage([&] { empty.cellText(0); }), "CPPSQLITE_ERROR[1000]: Null Results pointer");
}

// The connection is declared after the folders, so it is destroyed first and does not outlive the
// object that provides its directory.
class SQLite3DBFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.openDatabase((folders.tempDir() / "t.db").string());
    db.executeStatement("create table t (id int, name text)");
  }
  TemporaryUserFolders folders;
  SQLite3DB db;
};

TEST_F(SQLite3DBFileTest, StatementsReturnChangedRows) {
  EXPECT_EQ(db.executeStatement("insert into t values (1, 'a')"), 1);
  // The select sees just the one row present, so it adds (2, 'a') and counts 1; the update after
  // it then counts both rows.
  EXPECT_EQ(db.executeStatement("insert into t select id + 1, name from t"), 1);
  EXPECT_EQ(db.executeStatement("update t set name = 'b'"), 2);
  EXPECT_EQ(db.executeStatement("delete from t where id = 9"), 0);
}

TEST_F(SQLite3DBFileTest, QueryResultsAreReadRowByRow) {
  db.executeStatement("insert into t values (1, 'one')");
  db.executeStatement("insert into t values (2, null)");

  SQLite3Table none = db.queryTable("select * from t where id > 5");
  EXPECT_EQ(none.rowCount(), 0);
  EXPECT_EQ(thrownMessage([&] { none.selectRow(0); }), "CPPSQLITE_ERROR[1000]: Invalid row index requested");

  SQLite3Table table = db.queryTable("select id, name from t order by id");
  ASSERT_EQ(table.rowCount(), 2);
  EXPECT_STREQ(table.cellText(1), "one");  // row 0 without selectRow
  table.selectRow(1);
  EXPECT_STREQ(table.cellText(0), "2");
  EXPECT_EQ(table.cellText(1), nullptr);  // SQL NULL
  // Rows 0 and 1 exist, so -1 and 2 are the nearest invalid indexes on either side.
  for (int row : {-1, 2})
    EXPECT_EQ(thrownMessage([&] { table.selectRow(row); }), "CPPSQLITE_ERROR[1000]: Invalid row index requested");
  EXPECT_STREQ(table.cellText(0), "2");  // the current row stayed
  for (int column : {-1, 2})
    EXPECT_EQ(thrownMessage([&] { table.cellText(column); }), "CPPSQLITE_ERROR[1000]: Invalid field index requested");

  // Moving hands the results over; the source is left without any.
  SQLite3Table other = db.queryTable("select max(id) from t where id > 5");
  // The target already holds a one-row result, which the assignment must replace; a count of 2
  // shows that it did. Asking the moved-from table for its rows afterwards is deliberate.
  other = std::move(table);
  EXPECT_EQ(other.rowCount(), 2);
  EXPECT_EQ(thrownMessage([&] { table.rowCount(); }), "CPPSQLITE_ERROR[1000]: Null Results pointer");
}

TEST_F(SQLite3DBFileTest, AggregateOverEmptyTableIsOneNullCell) {
  SQLite3Table table = db.queryTable("select max(id) from t");
  // An aggregate without "group by" yields one row even when there is nothing to aggregate, so a
  // caller has to test the cell for null, not the row count for zero.
  ASSERT_EQ(table.rowCount(), 1);
  EXPECT_EQ(table.cellText(0), nullptr);
}

TEST_F(SQLite3DBFileTest, SqliteErrorsCarryItsCodeAndText) {
  int code = 0;
  EXPECT_EQ(thrownMessage([&] { db.queryTable("select * from missing"); }, &code),
            "SQLITE_ERROR[1]: no such table: missing");
  EXPECT_EQ(code, 1);
  EXPECT_EQ(thrownMessage([&] { db.executeStatement("create table t (x int)"); }),
            "SQLITE_ERROR[1]: table t already exists");
}

TEST_F(SQLite3DBFileTest, ReopeningClosesTheFirstConnection) {
  db.executeStatement("insert into t values (1, 'a')");
  db.openDatabase((folders.tempDir() / "u.db").string());
  // The second file is new and has no table t, so this error shows that the query reached it and
  // not the first file.
  EXPECT_EQ(thrownMessage([&] { db.queryTable("select * from t"); }), "SQLITE_ERROR[1]: no such table: t");
  db.closeDatabase();
  db.closeDatabase();
  EXPECT_FALSE(db.isOpen());
}

TEST_F(SQLite3DBFileTest, NothingTheFileHoldsIsTrusted) {
  SQLite3Table trusted = db.queryTable("pragma trusted_schema");
  ASSERT_EQ(trusted.rowCount(), 1);
  EXPECT_STREQ(trusted.cellText(0), "0");
  // Defensive: the schema cannot be rewritten behind SQLite's back.
  db.executeStatement("pragma writable_schema = on");
  EXPECT_THROW(db.executeStatement("update sqlite_master set sql = 'CREATE TABLE t (x)'"), SQLite3Exception);
}

std::string cell(SQLite3DB& database, const std::string& query) {
  // Both a null cell and a row count other than one come back as "(none)". The text is copied into
  // the returned string before the table is destroyed.
  SQLite3Table table = database.queryTable(query);
  const char* text = table.rowCount() == 1 ? table.cellText(0) : nullptr;
  return text ? text : "(none)";
}

// The working database commits without waiting for the disk, yet a failed action still rolls
// back, even one whose changes outgrew the page cache and reached the file, and the copy a save
// takes holds the committed state only.
TEST_F(SQLite3DBFileTest, AFailedActionRollsBackAndTheSaveCopyHoldsOnlyCommittedRows) {
  // SQLite ignores a journal mode it refuses without an error: the setting must have taken.
  EXPECT_EQ(cell(db, "pragma journal_mode"), "memory");
  EXPECT_EQ(cell(db, "pragma synchronous"), "0");
  // The recursive query counts from first to last and '%.500c' repeats the letter 500 times, so
  // rows(1, 300, "k") adds 300 rows of about 500 bytes.
  const auto rows = [this](int first, int last, const char* name) {
    db.executeStatement("with recursive g(value) as (select " + std::to_string(first) +
                        " union all select value + 1 from g where value < " + std::to_string(last) +
                        ") insert into t select value, printf('%.500c', '" + name + "') from g");
  };
  rows(1, 300, "k");
  // Two pages cannot hold the 4700 rows added below, over 2 MB, so SQLite has to write uncommitted
  // pages to the file before the transaction ends.
  db.executeStatement("pragma cache_size = 2");
  try {
    fintrel::SqlTransaction action(db);
    db.executeStatement("update t set name = 'changed'");
    rows(301, 5000, "x");
    // Unwinding destroys the uncommitted transaction object, and that is what has to roll the
    // changes back.
    throw std::runtime_error("the action failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(cell(db, "select count(*) from t"), "300");
  EXPECT_EQ(cell(db, "select count(*) from t where name = 'changed'"), "0");
  EXPECT_EQ(cell(db, "pragma integrity_check"), "ok");

  // One row must remain, because cell reads a value only from a single-row result.
  db.executeStatement("delete from t where id > 1");
  const std::filesystem::path copy = folders.tempDir() / "copy.db";
  fintrel::SqlTransaction open(db);
  db.executeStatement("update t set name = 'not committed'");
  std::string error;
  ASSERT_TRUE(fintrel::copyDatabaseConsistently(folders.tempDir() / "t.db", copy, &error)) << error;
  // The first copy was taken before this commit and must show the old "kkk"; the second, to the
  // same path, must show the new name.
  open.commit();
  SQLite3DB copied;
  copied.openDatabase(copy.string());
  EXPECT_EQ(cell(copied, "select substr(name, 1, 3) from t"), "kkk");
  EXPECT_EQ(cell(copied, "pragma integrity_check"), "ok");
  ASSERT_TRUE(fintrel::copyDatabaseConsistently(folders.tempDir() / "t.db", copy, &error)) << error;
  copied.openDatabase(copy.string());
  EXPECT_EQ(cell(copied, "select name from t"), "not committed");
}

TEST(SQLite3DBOpenTest, UnopenableFileThrowsCantOpen) {
  TemporaryUserFolders folders;
  SQLite3DB db;
  int code = 0;
  // SQLite creates a missing file but not a missing directory, so the absent "no" folder makes the
  // open fail. Closing after that failure must not throw.
  EXPECT_EQ(thrownMessage([&] { db.openDatabase((folders.tempDir() / "no" / "x.db").string()); }, &code),
            "SQLITE_CANTOPEN[14]: unable to open database file");
  EXPECT_EQ(code, 14);
  db.closeDatabase();
}

}  // namespace
