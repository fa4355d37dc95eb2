/*
 * Exercises the parts of CManager that create, upgrade and clean a project database, together with
 * the text escaping, id lookup and transaction guard that its statements rest on. The schema tests
 * share a fixture with one file in a temporary folder: they build the file in some state, open it,
 * call upgradeProjectDatabase and compare the schema and rows with what is expected. A file must
 * be open before the upgrade is called, and the manager's connection is closed before the file is
 * removed or written by another connection. The failure tests also run a further statement, to
 * show that no transaction was left open.
 */
#include "core/database/CManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "WorkingDatabase.h"
#include "core/model/CReportInfo.h"
#include "core/platform/TextConversion.h"
#include "core/sqlite/SQLite3Exception.h"
#include "core/sqlite/SqlText.h"
#include "core/sqlite/SqlTransaction.h"

namespace {

using fintrel::test::tableRows;
using fintrel::test::TemporaryUserFolders;

// File paths and expected values are written here as UTF-8, while CManager takes and returns
// UTF-16.
std::u16string u16(const std::string& utf8) { return fintrel::utf8ToUtf16(utf8); }

std::vector<std::string> columnNames(SQLite3DB& db, const std::string& table) {
  std::vector<std::string> out;
  // SQLite gives one row per column of the table, in the order of the columns, with the name in
  // cell 1. For a table that does not exist there are no rows, and the result is empty.
  SQLite3Table info = db.queryTable("PRAGMA table_info(" + table + ")");
  for (int r = 0; r < info.rowCount(); ++r) {
    info.selectRow(r);
    out.push_back(info.cellText(1));
  }
  return out;
}

// A view of the same name does not count, which matters where a view has taken a table's place.
bool hasTable(SQLite3DB& db, const std::string& name) {
  return !tableRows(db, "select name from sqlite_master where type='table' and name='" + name + "'").empty();
}

class CManagerSchemaTest : public ::testing::Test {
 protected:
  // The order of these members matters: file is built from folders, so folders must come first.
  // Destruction runs the other way, and the manager goes before its folder does.
  TemporaryUserFolders folders;
  std::filesystem::path file = folders.tempDir() / "work.rtsd";
  CManager manager;
};

// The expected names are in the byte order SQLite sorts by, so "projectSettings" comes before
// "property". The settings row starts at version 6, the same version the upgrade tests end with.
TEST_F(CManagerSchemaTest, NewDatabaseHasTheFifteenTablesAndTheSettingsRow) {
  manager.createProjectDatabase(u16(file.string()));
  EXPECT_EQ(manager.databasePath, u16(file.string()));
  EXPECT_EQ(tableRows(manager.database, "select name from sqlite_master where type='table' order by name"),
            (std::vector<std::string>{"accounts", "categories", "currency", "errors", "notes", "prices", "projectSettings",
                                      "property", "rates", "reminders", "repeatRules", "reports", "shoping",
                                      "transactions", "vendors"}));
  EXPECT_EQ(tableRows(manager.database, "select * from projectSettings"),
            (std::vector<std::string>{"1|20100101|20111231|USD|6|USD"}));
  EXPECT_EQ(columnNames(manager.database, "transactions"),
            (std::vector<std::string>{"id", "name", "propertyId", "amount", "description", "type", "parentId", "accountId",
                                      "targetAccountId", "categoryId", "vendorId", "repeatRuleId", "startDate",
                                      "startTime", "isChecked"}));
  EXPECT_EQ(columnNames(manager.database, "shoping"),
            (std::vector<std::string>{"id", "name", "priority", "checkState", "shop", "category", "comments", "price",
                                      "transactionsId"}));
  EXPECT_EQ(columnNames(manager.database, "prices"),
            (std::vector<std::string>{"id", "propertyId", "price", "dateDate", "priceType"}));
  EXPECT_EQ(columnNames(manager.database, "reports").back(), "isTransactions");

  // A file that already holds the tables fails at the first CREATE TABLE.
  CManager again;
  try {
    again.createProjectDatabase(u16(file.string()));
    FAIL() << "no error";
  } catch (const SQLite3Exception& e) {
    EXPECT_STREQ(e.errorMessage(), "SQLITE_ERROR[1]: table transactions already exists");
  }
}

TEST_F(CManagerSchemaTest, FailedCreationLeavesNoHalfMadeSchema) {
  {
    // The scope ends this connection before the manager opens the same file.
    SQLite3DB db;
    db.openDatabase(file.string());
    db.executeStatement("CREATE TABLE shoping (id INT)");  // the thirteenth statement fails on it
  }
  EXPECT_THROW(manager.createProjectDatabase(u16(file.string())), SQLite3Exception);
  // Twelve tables were created before the failure and all of them are gone again; only the table
  // that was there beforehand remains.
  EXPECT_EQ(tableRows(manager.database, "select name from sqlite_master where type='table'"),
            std::vector<std::string>{"shoping"});
  // The connection is left outside any transaction.
  manager.database.executeStatement("drop table shoping");
  // SQLite refuses to begin a transaction while one is open, so this line would throw if the
  // failed creation had left its own behind.
  manager.database.executeStatement("begin transaction");
  manager.database.executeStatement("rollback transaction");
}

TEST_F(CManagerSchemaTest, TheLargestIdLeavesRoomForTheNext) {
  manager.createProjectDatabase(u16(file.string()));
  // A damaged file may hold any id: the next one is refused as a duplicate, it never overflows.
  manager.database.executeStatement("insert into reports (id, name, reportType, rangeType, reportOwner, startDate, "
                                    "finishDate, isAllAccounts, isAllCategories, accountsId, categoriesId) values "
                                    "('2147483647', 'r', 0, 0, 0, 20240101, 20241231, '1', '1', '', '')");
  std::list<CReportInfo> reports;
  std::u16string undo, redo;
  EXPECT_THROW(manager.insertReport(undo, redo, reports, u"new", 0, 0, CTime(2024, 1, 1, 0, 0, 0),
                                    CTime(2024, 12, 31, 0, 0, 0), nullptr, nullptr, 0, true, true, false, true),
               SQLite3Exception);
  // The row is written before the list and the script change, so a refused row leaves both empty.
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(undo.empty());
}

// A database as an older version left it: no isTransactions, no propertyId, no property/prices.
void makeOldDatabase(SQLite3DB& db, int version, bool withShopping) {
  // These tables hold just the columns the upgrade tests look at. The column extra in shoping
  // marks the table as an old one, so a test can tell whether it was kept or made again.
  db.executeStatement("CREATE TABLE transactions (id int, name VARCHAR(256) NOT NULL , amount double not null)");
  db.executeStatement("CREATE TABLE reports (id int,name varchar(250) not null)");
  db.executeStatement("insert into reports values (1, 'r')");
  db.executeStatement("CREATE TABLE projectSettings (id counter, projectVersion int not null)");
  db.executeStatement("insert into projectSettings values (1, '" + std::to_string(version) + "')");
  if (withShopping) {
    db.executeStatement("CREATE TABLE shoping (id INT NOT NULL, name TEXT NOT NULL, extra TEXT)");
    db.executeStatement("insert into shoping values (3, 'kept', 'x')");
  }
}

// Version 4 has to pass through the step of version 5 in the same call. All three cases therefore
// end with property and prices, and a missing shoping table is added on the way.
TEST_F(CManagerSchemaTest, Version4And5ReachVersion6InOneCall) {
  struct Case {
    int version;
    bool withShopping;
  };
  for (Case c : {Case{4, false}, Case{4, true}, Case{5, true}}) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " shopping " << c.withShopping);
    // Each round builds its database at the same path, so the file of the previous round must go
    // first or the CREATE TABLE statements would fail.
    std::filesystem::remove(file);
    manager.database.openDatabase(file.string());
    makeOldDatabase(manager.database, c.version, c.withShopping);
    manager.upgradeProjectDatabase();

    EXPECT_EQ(tableRows(manager.database, "select projectVersion from projectSettings"), std::vector<std::string>{"6"});
    EXPECT_EQ(columnNames(manager.database, "reports"), (std::vector<std::string>{"id", "name", "isTransactions"}));
    // The row from before the upgrade is kept; the added column has no value in it, which
    // tableRows shows as "~".
    EXPECT_EQ(tableRows(manager.database, "select * from reports"), std::vector<std::string>{"1|r|~"});
    EXPECT_EQ(columnNames(manager.database, "transactions").back(), "propertyId");
    EXPECT_EQ(columnNames(manager.database, "property"), (std::vector<std::string>{"id", "name"}));
    EXPECT_TRUE(hasTable(manager.database, "prices"));
    if (c.withShopping) {  // an existing table is left as it was
      EXPECT_EQ(tableRows(manager.database, "select * from shoping"), std::vector<std::string>{"3|kept|x"});
    } else {
      // A newly made shoping table has the nine columns of the current schema, against three in
      // the old one.
      EXPECT_EQ(columnNames(manager.database, "shoping").size(), 9u);
    }
    manager.database.closeDatabase();
  }
}

// The isTransactions column is added whatever the version, and even without a version row. The
// version steps run for 4 and 5, so 3 and 7 keep their number and gain no tables.
TEST_F(CManagerSchemaTest, OtherVersionsOnlyGetTheReportsColumn) {
  struct Case {
    const char* settings;  // version row, or null for none
    bool hasIsTransactions;
  };
  for (Case c : {Case{"6", true}, Case{"6", false}, Case{nullptr, false}, Case{"3", false}, Case{"7", false}}) {
    SCOPED_TRACE(c.settings ? c.settings : "no row");
    std::filesystem::remove(file);
    SQLite3DB& db = manager.database;
    db.openDatabase(file.string());
    db.executeStatement(std::string("CREATE TABLE reports (id int, name text") +
                        (c.hasIsTransactions ? ", isTransactions varchar(1))" : ")"));
    db.executeStatement("CREATE TABLE projectSettings (id counter, projectVersion int not null)");
    if (c.settings) db.executeStatement(std::string("insert into projectSettings values (1, '") + c.settings + "')");
    // The SQL of everything but reports, joined into one text, serves as a fingerprint: a table
    // added or altered by the upgrade would change it.
    const std::string before = tableRows(db, "select group_concat(sql, ';') from sqlite_master where name <> 'reports'")[0];

    manager.upgradeProjectDatabase();
    // With the column already present this also shows that it is not added twice, which SQLite
    // would refuse as a duplicate name.
    EXPECT_EQ(columnNames(db, "reports"), (std::vector<std::string>{"id", "name", "isTransactions"}));
    EXPECT_EQ(tableRows(db, "select group_concat(sql, ';') from sqlite_master where name <> 'reports'")[0], before);
    if (c.settings) {
      EXPECT_EQ(tableRows(db, "select projectVersion from projectSettings")[0], c.settings);
    }
    db.closeDatabase();
  }
}

// The reports column, the new tables and the version number must change together or not at all.
// SQLite can roll back schema changes, so the column added to reports disappears again when the
// later step fails.
TEST_F(CManagerSchemaTest, FailedUpgradeLeavesTheDatabaseAsItWas) {
  SQLite3DB& db = manager.database;
  db.openDatabase(file.string());
  makeOldDatabase(db, 5, true);
  db.executeStatement("CREATE TABLE property (id INT)");  // makes the version-5 step fail
  EXPECT_THROW(manager.upgradeProjectDatabase(), SQLite3Exception);
  EXPECT_EQ(tableRows(db, "select projectVersion from projectSettings"), std::vector<std::string>{"5"});
  EXPECT_EQ(columnNames(db, "reports"), (std::vector<std::string>{"id", "name"}));
  EXPECT_FALSE(hasTable(db, "prices"));
  // The connection is usable again, outside any transaction.
  db.executeStatement("drop table property");
  // With the obstacle gone the same call succeeds on the same connection, so a failed upgrade can
  // simply be repeated.
  manager.upgradeProjectDatabase();
  EXPECT_EQ(tableRows(db, "select projectVersion from projectSettings"), std::vector<std::string>{"6"});
}

// Runs statements on a connection of its own, without the program's safety settings, as the
// maker of a hostile file would.
void writeRaw(const std::filesystem::path& file, const std::vector<std::string>& statements) {
  // The manager's connection has to be closed before this runs, and opened again afterwards to see
  // the new schema. A failed ASSERT leaves just this function, not the test that called it.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
  // Waiting for the disk after each statement would slow the tests and serves no purpose for a
  // temporary file.
  sqlite3_exec(raw, "pragma synchronous = off", nullptr, nullptr, nullptr);
  for (const std::string& statement : statements) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK) << statement << ": " << error;
    // SQLite allocates the message, so it must be given back with sqlite3_free; a null pointer is
    // allowed there, which covers the successful case.
    sqlite3_free(error);
  }
  sqlite3_close(raw);
}

// Keep this list in byte order: it is compared directly with a query that sorts by name.
const std::vector<std::string> kSchemaTables = {"accounts", "categories", "currency",     "errors",  "notes",
                                                "prices",   "projectSettings", "property", "rates",   "reminders",
                                                "repeatRules", "reports", "shoping",      "transactions", "vendors"};

TEST_F(CManagerSchemaTest, OpeningRemovesEverythingTheSchemaDoesNotName) {
  manager.createProjectDatabase(u16(file.string()));
  // This row is the witness: the triggers made in the loop below all delete from accounts, so it
  // would vanish if one of them fired.
  manager.database.executeStatement(
      "insert into accounts values (1, 'Cash', 1, '', '0', 'USD', '', '')");
  manager.database.closeDatabase();
  std::vector<std::string> hostile;
  // Three triggers on each of the fifteen tables make 45. Their names contain a space, as in
  // "accounts insert", so they can be dropped only if the name is quoted.
  for (const std::string& table : kSchemaTables) {
    for (const char* event : {"insert", "update", "delete"})
      hostile.push_back("create trigger \"" + table + " " + event + "\" after " + event + " on " + table +
                        " begin delete from accounts; insert into stolen values (1); end");
  }
  hostile.insert(hostile.begin(), "create table stolen (x)");
  const std::vector<std::string> more = {
      "create index byName on accounts (name)",
      "create trigger \"a\"\"b\" before insert on stolen begin select 1; end",
      "create view everything as select * from accounts, categories",
      // A view standing in for a table: what it shows comes from elsewhere.
      "drop table notes",
      "create view notes as select 20240320 as dayId, 'planted' as content",
      "create table withKey (id integer primary key autoincrement, v unique)",
      "insert into withKey (v) values ('x')",
  };
  hostile.insert(hostile.end(), more.begin(), more.end());
  writeRaw(file, hostile);

  manager.database.openDatabase(file.string());
  manager.upgradeProjectDatabase();
  // The triggers on the fourteen tables left (those on notes went with it), the table stolen,
  // the index, the trigger "a"b", both views, and withKey with the index of its key.
  EXPECT_EQ(manager.foreignObjectsRemoved(), 14u * 3 + 7);
  // In LIKE an underscore matches any character, so it is escaped with "^" to leave out just the
  // names that really begin with "sqlite_".
  EXPECT_EQ(tableRows(manager.database,
                      "select type, name from sqlite_master where name not like 'sqlite^_%' escape '^' order by name"),
            [] {
              std::vector<std::string> tables;
              for (const std::string& table : kSchemaTables) tables.push_back("table|" + table);
              return tables;
            }());
  // The table the view stood for is back, empty; writes no longer reach anything else.
  EXPECT_TRUE(tableRows(manager.database, "select * from notes").empty());
  manager.database.executeStatement("insert into notes values (20240320, 'mine')");
  manager.database.executeStatement("update currency set code = code");
  EXPECT_EQ(tableRows(manager.database, "select name from accounts"), std::vector<std::string>{"Cash"});

  // The next open finds nothing more to remove.
  manager.upgradeProjectDatabase();
  // The count belongs to the latest call and does not add up over several.
  EXPECT_EQ(manager.foreignObjectsRemoved(), 0u);
}

// A view standing in for a table the version steps touch is replaced by the table before they run.
TEST_F(CManagerSchemaTest, AViewInPlaceOfATableTheUpgradeTouchesIsReplacedFirst) {
  // The column step touches reports at any version, so version 6 is enough for it; transactions is
  // touched by the step of version 5, so the file is set back to 5.
  for (const char* table : {"reports", "transactions"}) {
    SCOPED_TRACE(table);
    std::filesystem::remove(file);
    manager.createProjectDatabase(u16(file.string()));
    manager.database.executeStatement(std::string("update projectSettings set projectVersion = '") +
                                      (std::string(table) == "transactions" ? "5'" : "6'"));
    // The version-5 step creates these two tables itself and would fail if they were still there
    // from the new database.
    if (std::string(table) == "transactions") {
      manager.database.executeStatement("drop table property");
      manager.database.executeStatement("drop table prices");
    }
    manager.database.closeDatabase();
    writeRaw(file, {std::string("drop table ") + table,
                    std::string("create view ") + table + " as select 1 as id"});
    manager.database.openDatabase(file.string());
    EXPECT_NO_THROW(manager.upgradeProjectDatabase());
    // The view would show one row, so an empty result proves that a real table has taken its
    // place. SQLite cannot add a column to a view, which is why the replacement has to come before
    // the steps.
    EXPECT_TRUE(tableRows(manager.database, std::string("select * from ") + table).empty());
    manager.database.closeDatabase();
  }
}

TEST_F(CManagerSchemaTest, AnObjectThatCannotBeRemovedRefusesTheFile) {
  manager.createProjectDatabase(u16(file.string()));
  manager.database.closeDatabase();
  // SQLite does not drop names with its own prefix; such an entry is only made by writing the
  // schema table directly.
  writeRaw(file, {"create trigger evil after insert on accounts begin delete from categories; end",
                  "pragma writable_schema = on",
                  "insert into sqlite_master values ('view', 'sqlite_planted', 'sqlite_planted', 0, "
                  "'CREATE VIEW sqlite_planted AS SELECT 1')"});
  manager.database.openDatabase(file.string());
  // Throwing stops the opening of such a file instead of going on with an object the schema does
  // not know.
  EXPECT_THROW(manager.upgradeProjectDatabase(), SQLite3Exception);
  // Nothing was changed: the file is refused as it is.
  EXPECT_EQ(tableRows(manager.database, "select name from sqlite_master where type = 'trigger'"),
            std::vector<std::string>{"evil"});
}

struct EscapeCase {
  const char* text;       // UTF-8
  const char* once;       // escapeSqlText(text)
  const char* twice;      // escapeSqlText(escapeSqlText(text)), the form of transaction names
};

// Escaping works in two ways: some characters become word tokens, while "=" and everything outside
// ASCII become "=XX" for each byte. The tokens hold nothing that needs escaping, so a second pass
// leaves "50__per__" alone but turns "=3D" into "=3D3D". Text escaped twice must therefore be
// unescaped twice.
TEST(CManagerEscapeTest, EscapeOnceAndTwice) {
  const EscapeCase cases[] = {
      {"", "", ""},
      {"plain", "plain", "plain"},
      {"a=b", "a=3Db", "a=3D3Db"},
      {"\xC3\xA4", "=C3=A4", "=3DC3=3DA4"},
      {"C:\\Temp/x", "C__dp____sl__Temp__ls__x", "C__dp____sl__Temp__ls__x"},
      {"50%", "50__per__", "50__per__"},
      {"\r\n", "__r____n__", "__r____n__"},
      {"\"'&*", "__quotex2____quotex1____amp____star__", "__quotex2____quotex1____amp____star__"},
      {"it's; drop table x--", "it__quotex1__s; drop table x--", "it__quotex1__s; drop table x--"},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", "=E2=82=AC=ED=A0=BD=ED=B8=80", "=3DE2=3D82=3DAC=3DED=3DA0=3DBD=3DED=3DB8=3D80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::u16string text = u16(c.text);
    const std::u16string once = CManager::escapeSqlText(text);
    const std::u16string twice = CManager::escapeSqlText(once);
    EXPECT_EQ(once, u16(c.once));
    EXPECT_EQ(twice, u16(c.twice));
    EXPECT_EQ(CManager::unescapeSqlText(once), text);
    EXPECT_EQ(CManager::unescapeSqlText(CManager::unescapeSqlText(twice)), text);
    // Escaped text is plain ASCII without quotes, so it cannot end the quoted SQL literal it is
    // placed in.
    for (char16_t unit : twice) EXPECT_TRUE(unit < 128 && unit != u'\'' && unit != u'"');
  }
}

TEST(CManagerEscapeTest, UnescapeDecodesFirstThenTokensInOrder) {
  // The order is part of the stored format. In "__per__n__" two tokens share the middle
  // underscores; "__per__" is replaced first and uses them up, so "n__" is left as text. Another
  // order would read existing rows differently.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"__amp__", u"&"},           // a token typed by the user reads back as its character
      {u"=5F=5Famp__", u"&"},       // "=XX" is undone before the tokens are looked for
      {u"__per__n__", u"%n__"},     // "__per__" comes before "__n__"
      {u"__sl__n__", u"\\n__"},
      {u"__quotex2____dp__", u"\":"},
      {u"a=C3", u"a"},              // an escape cut off at the end ends the text
      {u"ab=00cd__amp__", u"ab"},   // a zero unit ends the text
  };
  for (const auto& [stored, text] : cases) EXPECT_EQ(CManager::unescapeSqlText(stored), text) << fintrel::utf16ToUtf8(stored);
}

TEST(CManagerEscapeTest, TokenEndsAndTypedWordsNeverSpellAnotherToken) {
  // Replacing token after token would read "__n__r__n__" as "__n" CR "n__".
  const char16_t* texts[] = {u"\nr\n", u"x:amp:y", u"a/sl/b", u"\r\nn\r", u"%per%", u"'quotex2'"};
  for (const char16_t* text : texts) {
    EXPECT_EQ(CManager::unescapeSqlText(CManager::escapeSqlText(text)), text);
    EXPECT_EQ(CManager::unescapeSqlText(CManager::unescapeSqlText(CManager::escapeSqlText(CManager::escapeSqlText(text)))), text);
  }
}

// The lookups give the largest value in use, and 0 for an empty table; adding one for a new row is
// left to the caller.
TEST_F(CManagerSchemaTest, IdsAreTheLargestPlusNothing) {
  manager.createProjectDatabase(u16(file.string()));
  EXPECT_EQ(manager.getMaxId(u"accounts"), 0);
  EXPECT_EQ(manager.getMaxTransactionId(), 0);
  EXPECT_EQ(manager.getMaxCategoryOrder(), 0);
  SQLite3DB& db = manager.database;
  // The largest id is inserted first and the largest orderInList belongs to the other row, so
  // neither the last row nor the wrong column would give 7.
  db.executeStatement("insert into accounts (id, name, orderInList, number, type, currencyCode, bankName, description) "
                      "values ('7', 'a', '2', '', '0', 'USD', '', ''), ('3', 'b', '9', '', '0', 'USD', '', '')");
  db.executeStatement("insert into categories (id, name, type, orderInList, color, parentCategoryId, budget1, budget2, "
                      "budget3, budget4, budget5, budget6, budget7, budget8, budget9, budget10, budget11, budget12) "
                      "values ('12', 'c', '1', '40', 'ffffffff', '-1', -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)");
  db.executeStatement("insert into reports (id, name, reportType, rangeType, reportOwner, startDate, finishDate, "
                      "isAllAccounts, isAllCategories, accountsId, categoriesId) values "
                      "('5', 'r', 0, 0, 0, 20240101, 20241231, '1', '1', '', '')");
  EXPECT_EQ(manager.getMaxAccountId(), 7);
  EXPECT_EQ(manager.getMaxCategoryId(), 12);
  EXPECT_EQ(manager.getMaxReportId(), 5);
  // The order comes from orderInList and is independent of the ids: 40 here, while the largest
  // category id is 12.
  EXPECT_EQ(manager.getMaxCategoryOrder(), 40);
  EXPECT_EQ(manager.getMaxId(u"shoping"), 0);

  // The table name becomes part of the statement, so anything but an identifier is refused before
  // SQLite sees it. "nosuch" is a valid identifier and fails later, in SQLite, with a different
  // exception type.
  EXPECT_THROW(manager.getMaxId(u"accounts; drop table accounts"), std::invalid_argument);
  EXPECT_THROW(manager.getMaxId(u""), std::invalid_argument);
  EXPECT_THROW(manager.getMaxId(u"nosuch"), SQLite3Exception);
  EXPECT_EQ(manager.getMaxAccountId(), 7);
}

// A currency code has one to seven ASCII letters or digits: "ABCDEFG" is accepted and "ABCDEFGH"
// is not. An identifier may begin with an underscore but not with a digit.
TEST(SqlTextTest, CurrencyCodesAndIdentifiers) {
  for (const char16_t* good : {u"USD", u"EUR", u"X1", u"ABCDEFG"}) EXPECT_TRUE(fintrel::isValidCurrencyCode(good)) << fintrel::utf16ToUtf8(good);
  for (const char16_t* bad : {u"", u"ABCDEFGH", u"US'", u"U D", u"\u00C4UR", u"EU-"})
    EXPECT_FALSE(fintrel::isValidCurrencyCode(bad)) << fintrel::utf16ToUtf8(bad);
  EXPECT_TRUE(fintrel::isSqlIdentifier(u"_a1"));
  for (const char16_t* bad : {u"", u"1a", u"a b", u"a;", u"a'"}) EXPECT_FALSE(fintrel::isSqlIdentifier(bad));
}

TEST_F(CManagerSchemaTest, TransactionGuardRollsBackUnlessCommitted) {
  manager.createProjectDatabase(u16(file.string()));
  SQLite3DB& db = manager.database;
  try {
    fintrel::SqlTransaction transaction(db);
    fintrel::executeSql(db, u"insert into notes (dayId, content) values ('20240101', 'x')");
    // Leaving the block by the exception destroys the guard before the handler runs, and the
    // guard's destructor rolls the insert back. No explicit call is needed on an error path.
    throw std::runtime_error("fails half-way");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(tableRows(db, "select * from notes").empty());
  {
    fintrel::SqlTransaction transaction(db);
    fintrel::executeSql(db, u"insert into notes (dayId, content) values ('20240101', 'y')");
    // Without this call the end of the block would take the insert back, just as the exception did
    // above.
    transaction.commit();
  }
  EXPECT_EQ(tableRows(db, "select * from notes"), std::vector<std::string>{"20240101|y"});

  // Inside another transaction it takes back only its own part and leaves the end to the outer one.
  {
    fintrel::SqlTransaction outer(db);
    fintrel::executeSql(db, u"insert into notes (dayId, content) values ('20240102', 'outer')");
    // The first inner guard fails and the second commits, both inside the same outer one. Of the
    // three rows written here "outer" and "kept" stay, and "inner" is taken back alone.
    try {
      fintrel::SqlTransaction inner(db);
      EXPECT_TRUE(inner.isNested());
      fintrel::executeSql(db, u"insert into notes (dayId, content) values ('20240103', 'inner')");
      throw std::runtime_error("inner fails");
    } catch (const std::runtime_error&) {
    }
    {
      fintrel::SqlTransaction inner(db);
      fintrel::executeSql(db, u"insert into notes (dayId, content) values ('20240104', 'kept')");
      inner.commit();
    }
    // The commit of an inner guard does not end the transaction; its row becomes final with the
    // outer commit.
    EXPECT_TRUE(db.inTransaction());
    outer.commit();
  }
  EXPECT_FALSE(db.inTransaction());
  EXPECT_EQ(tableRows(db, "select * from notes order by dayId"),
            (std::vector<std::string>{"20240101|y", "20240102|outer", "20240104|kept"}));

  // A connection replaced meanwhile (another plan came in) has nothing left to take back.
  {
    fintrel::SqlTransaction gone(db);
    // The guard outlives the connection state it began in. Its destructor then runs against a new
    // connection without a transaction, where a rollback would be an error.
    db.openDatabase(file.string());
  }
  EXPECT_FALSE(db.inTransaction());
}

}  // namespace
