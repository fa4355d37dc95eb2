#include "core/database/CManager.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/CUtilFuncs.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/sqlite/SQLite3Exception.h"
#include "core/sqlite/SQLite3Row.h"
#include "core/sqlite/SqlText.h"
#include "core/sqlite/SqlTransaction.h"

using fintrel::cellText16;
using fintrel::executeSql;
using fintrel::querySql;

namespace {

struct EscapeToken {
  char16_t character;
  std::u16string_view token;
};

// Every token starts with "__" and no token is a prefix of another, so at any place at most one matches.
constexpr EscapeToken kEscapeTokens[] = {
    {u'"', u"__quotex2__"}, {u'\'', u"__quotex1__"}, {u'&', u"__amp__"}, {u'*', u"__star__"},
    {u':', u"__dp__"},      {u'%', u"__per__"},      {u'\\', u"__sl__"}, {u'/', u"__ls__"},
    {u'\r', u"__r__"},      {u'\n', u"__n__"},
};


constexpr std::u16string_view kCreateShopping =
    u"CREATE TABLE shoping (id INT NOT NULL, name TEXT NOT NULL, priority INT NOT NULL, checkState INT NOT NULL, "
    u"shop TEXT NOT NULL, category TEXT NOT NULL, comments TEXT NOT NULL, price TEXT NOT NULL, "
    u"transactionsId TEXT NOT NULL);";
constexpr std::u16string_view kCreatePrices =
    u"CREATE TABLE prices (id INT NOT NULL, propertyId INT NOT NULL, price double not null, "
    u"dateDate int not null, priceType int);";

constexpr std::u16string_view kCreateStatements[] = {
    u"CREATE TABLE transactions (id int, name VARCHAR(256) NOT NULL , propertyId INT, amount double not null, "
    u"description TEXT NOT NULL , type int not null, parentId int not null, accountId int not null, "
    u"targetAccountId int not null, categoryId int not null, vendorId int not null, repeatRuleId int not null, "
    u"startDate int not null, startTime int not null, isChecked varchar(1) not null, PRIMARY KEY (id));",
    u"CREATE TABLE accounts (id int not null,name VARCHAR(256) NOT NULL ,orderInList int not null, "
    u"number VARCHAR(256) NOT NULL ,type varchar(3) not null,currencyCode varchar(3) not null,"
    u"bankName VARCHAR(256) NOT NULL ,description TEXT NOT NULL ,PRIMARY KEY (id));",
    u"CREATE TABLE categories (id int not null,name VARCHAR(256) NOT NULL ,type int not null,"
    u"orderInList int not null, color varchar(8) not null,parentCategoryId int NOT NULL ,"
    u"budget1 double not null,budget2 double not null,budget3 double not null,budget4 double not null,"
    u"budget5 double not null,budget6 double not null,budget7 double not null,budget8 double not null,"
    u"budget9 double not null,budget10 double not null,budget11 double not null,budget12 double not null,"
    u"PRIMARY KEY (id));",
    u"CREATE TABLE currency (code int not null,name VARCHAR(256) NOT NULL ,codeStr varchar(3) not null,"
    u"symbol varchar(7) not null);",
    u"CREATE TABLE rates (id int,code int not null,rate double not null,date int not null,PRIMARY KEY (id));",
    u"CREATE TABLE vendors (id int,name varchar(256) not null,address text not null,city varchar(250) not null,"
    u"zip varchar(250) not null,state varchar(250) not null,country varchar(250) not null, "
    u"phone varchar(250) not null,phoneMobile varchar(250) not null,skype varchar(250) not null,"
    u"icq varchar(250) not null,email varchar(250) not null,contactsOther text not null,"
    u"description text not null,PRIMARY KEY (id));",
    u"CREATE TABLE errors (id int,categoryLimit double not null,categoryAmount double not null);",
    u"CREATE TABLE projectSettings (id counter,startDate int not null,finishDate int not null,"
    u"baseCurrency varchar(3) not null,projectVersion int not null, currencies text not null, PRIMARY KEY (id));",
    u"CREATE TABLE reports (id int,name varchar(250) not null,reportType int not null,rangeType int not null,"
    u"reportOwner int not null,startDate int not null,finishDate int not null,isAllAccounts varchar(1) not null,"
    u"isAllCategories varchar(1) not null,accountsId text not null,categoriesId text not null, "
    u"isTransactions varchar(1), PRIMARY KEY (id));",
    u"CREATE TABLE repeatRules (id int,repeatType int not null,paramInt1 int not null,paramInt2 int not null,"
    u"paramInt3 int not null,paramInt4 int not null,paramInt5 int not null,paramInt6 int not null,"
    u"paramInt7 int not null,paramInt8 int not null,paramInt9 int not null,paramInt10 int not null,"
    u"paramInt11 int not null,paramInt12 int not null,paramInt13 int not null,paramInt14 int not null,"
    u"paramInt15 int not null,paramInt16 int not null,repeatCount int not null,repeatToDate int not null,"
    u"PRIMARY KEY (id));",
    u"CREATE TABLE reminders (id int,transactionId int not null,PRIMARY KEY (id));",
    u"CREATE TABLE notes (dayId INT NOT NULL, content TEXT NOT NULL);",
    kCreateShopping,
    u"insert into projectSettings (id, startDate, finishDate, baseCurrency, projectVersion, currencies) "
    u"values ('1', '20100101', '20111231', 'USD', '6', 'USD')",
    u"CREATE TABLE property (id INT NOT NULL, name TEXT NOT NULL);",
    kCreatePrices,
};

// The tables of the schema with the statements that make them, in kCreateStatements' order.
struct SchemaTable {
  std::string_view name;
  std::u16string_view create;
};
constexpr SchemaTable kSchemaTables[] = {
    {"transactions", kCreateStatements[0]}, {"accounts", kCreateStatements[1]},
    {"categories", kCreateStatements[2]},   {"currency", kCreateStatements[3]},
    {"rates", kCreateStatements[4]},        {"vendors", kCreateStatements[5]},
    {"errors", kCreateStatements[6]},       {"projectSettings", kCreateStatements[7]},
    {"reports", kCreateStatements[8]},      {"repeatRules", kCreateStatements[9]},
    {"reminders", kCreateStatements[10]},   {"notes", kCreateStatements[11]},
    {"shoping", kCreateStatements[12]},     {"property", kCreateStatements[14]},
    {"prices", kCreateStatements[15]},
};

// SQLite compares names without regard to ASCII case.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

const SchemaTable* schemaTable(std::string_view name) {
  for (const SchemaTable& table : kSchemaTables)
    if (sameName(table.name, name)) return &table;
  return nullptr;
}

// The tables that the steps from versions 4 and 5 make when they are missing.
bool isMadeByVersionSteps(const SchemaTable& table) {
  return table.name == "shoping" || table.name == "property" || table.name == "prices";
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// One entry of sqlite_master.
struct SchemaObject {
  std::string type;
  std::string name;
  std::string table;
  long long rootPage = 0;
  bool hasSql = false;
};

std::vector<SchemaObject> schemaObjects(SQLite3DB& database) {
  std::vector<SchemaObject> objects;
  database.forEachRow("select type, name, tbl_name, rootpage, sql is not null from sqlite_master",
                      [&objects](const SQLite3Row& row) {
                        objects.push_back({std::string(row.storedBytes(0)), std::string(row.storedBytes(1)),
                                           std::string(row.storedBytes(2)), row.integer(3), row.integer(4) != 0});
                      });
  return objects;
}

// What the program's database holds: the schema's tables (real ones, with pages of their own),
// the indexes SQLite makes for their keys, and SQLite's own bookkeeping tables.
bool belongsToSchema(const SchemaObject& object) {
  const bool realTable = object.type == "table" && object.rootPage > 0;
  if (realTable && schemaTable(object.name) != nullptr) return true;
  if (realTable && (object.name == "sqlite_sequence" || startsWith(object.name, "sqlite_stat"))) return true;
  return object.type == "index" && startsWith(object.name, "sqlite_autoindex_") && !object.hasSql &&
         schemaTable(object.table) != nullptr;
}

// A name as an SQL identifier: between double quotes, each one inside doubled.
std::string quotedName(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// Callers take the largest id + 1 for a new row, so the largest id read is kept below INT_MAX:
// a damaged file with an id of INT_MAX then gives a refused duplicate, never an overflow.
int clampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX - 1)); }

}  // namespace

CManager::CManager() = default;

CManager::~CManager() { database.closeDatabase(); }

void CManager::createProjectDatabase(const std::u16string& path) {
  databasePath = path;
  database.openDatabase(fintrel::utf16ToUtf8(path));
  // One transaction: a sync to disk per statement costs more than the whole schema, and a
  // failure leaves no half-made schema behind.
  fintrel::SqlTransaction transaction(database);
  for (std::u16string_view statement : kCreateStatements) executeSql(database, statement);
  transaction.commit();
}

std::vector<std::string> CManager::removeForeignObjects() {
  std::vector<SchemaObject> foreign;
  for (SchemaObject& object : schemaObjects(database))
    if (!belongsToSchema(object)) foreign.push_back(std::move(object));
  // Triggers and indexes hang on tables and go with them, so they are dropped first.
  static constexpr std::string_view kDrops[][2] = {
      {"trigger", "DROP TRIGGER IF EXISTS "}, {"view", "DROP VIEW IF EXISTS "},
      {"index", "DROP INDEX IF EXISTS "},     {"table", "DROP TABLE IF EXISTS "}};
  for (const auto& [type, drop] : kDrops) {
    for (const SchemaObject& object : foreign) {
      // An index SQLite made for a key goes with its table. A name with a zero byte cannot be
      // spelled in a statement: it stays, and the check below refuses the file.
      const bool keyIndex = object.type == "index" && !object.hasSql;
      if (object.type == type && !keyIndex && object.name.find('\0') == std::string::npos)
        database.executeStatement(std::string(drop) + quotedName(object.name));
    }
  }
  // SQLite refuses to drop some names (those with its own prefix): such a file is not opened.
  for (const SchemaObject& object : schemaObjects(database)) {
    if (!belongsToSchema(object))
      throw SQLite3Exception(SQLite3Exception::kLayerError, "the database holds objects that cannot be removed");
  }
  std::vector<std::string> names;
  for (const SchemaObject& object : foreign) names.push_back(object.name);
  return names;
}

void CManager::upgradeProjectDatabase() {
  // All or nothing: a half-done upgrade could never be finished on a later open.
  fintrel::SqlTransaction transaction(database);
  // Before anything is written: nothing that came with the file may run, or stay to run later.
  const std::vector<std::string> removed = removeForeignObjects();
  foreignObjectsRemoved_ = removed.size();
  // A schema table that a removed object stood in for (a view of its name) is made again, empty:
  // those the version steps below read or alter first, the tables they make themselves after them.
  const auto remakeRemovedTables = [this, &removed](bool madeByVersionSteps) {
    if (removed.empty()) return;
    const std::vector<SchemaObject> present = schemaObjects(database);
    for (const std::string& name : removed) {
      const SchemaTable* table = schemaTable(name);
      if (table == nullptr || isMadeByVersionSteps(*table) != madeByVersionSteps) continue;
      const bool missing = std::none_of(present.begin(), present.end(), [table](const SchemaObject& object) {
        return object.type == "table" && sameName(object.name, table->name);
      });
      if (missing) executeSql(database, table->create);
    }
  };
  remakeRemovedTables(false);

  const auto hasColumn = [this](std::u16string_view table, std::u16string_view column) {
    SQLite3Table columns = querySql(database, u"PRAGMA table_info(" + std::u16string(table) + u")");
    for (int row = 0; row < columns.rowCount(); ++row) {
      columns.selectRow(row);
      if (cellText16(columns, 1) == column) return true;
    }
    return false;
  };
  if (!hasColumn(u"reports", u"isTransactions"))
    executeSql(database, u"alter table reports add column isTransactions varchar(1);");

  auto projectVersion = [this](long long& version) {
    SQLite3Table settings = querySql(database, u"select projectVersion from projectSettings");
    if (settings.rowCount() == 0) return false;
    settings.selectRow(0);
    version = fintrel::leadingInteger(cellText16(settings, 0));
    return true;
  };

  long long version = 0;
  if (projectVersion(version) && version == 4) {
    SQLite3Table shopping = querySql(database, u"select * from sqlite_master where name='shoping'");
    if (shopping.rowCount() == 0) executeSql(database, kCreateShopping);
    executeSql(database, u"Update projectSettings set projectVersion='5'");
  }
  if (projectVersion(version) && version == 5) {
    executeSql(database, u"CREATE TABLE `property` (id INT NOT NULL, name TEXT NOT NULL);");
    executeSql(database, kCreatePrices);
    // A transactions table made again above has the column already.
    if (!hasColumn(u"transactions", u"propertyId"))
      executeSql(database, u"alter table transactions add column propertyId INT;");
    executeSql(database, u"Update projectSettings set projectVersion='6'");
  }

  remakeRemovedTables(true);
  transaction.commit();
}

std::u16string CManager::escapeSqlText(std::u16string_view text) {
  // A text ends at its first zero unit, as the zero-terminated texts of the stored format always
  // did; past it the statement would be cut inside its quotes.
  text = text.substr(0, text.find(u'\0'));
  std::u16string encoded = CUtilFuncs::encodeHexEscapes(text);
  std::u16string out;
  out.reserve(encoded.size());
  // One pass does the same as replacing the characters one after the other, because no token
  // contains any of the replaced characters.
  for (char16_t c : encoded) {
    const EscapeToken* match = nullptr;
    for (const EscapeToken& entry : kEscapeTokens)
      if (entry.character == c) match = &entry;
    if (match)
      out.append(match->token);
    else
      out.push_back(c);
  }
  return out;
}

std::u16string CManager::unescapeSqlText(std::u16string_view text) {
  std::u16string decoded = CUtilFuncs::decodeHexEscapes(text);
  // "=00" in a cell: memory keeps what a later write would store.
  decoded.resize(std::min(decoded.size(), decoded.find(u'\0')));
  // One pass from left to right: replacing token after token over the whole text would let the
  // end of one token, a typed word and the start of the next spell a third ("\nr\n").
  std::u16string out;
  out.reserve(decoded.size());
  std::u16string_view rest(decoded);
  while (!rest.empty()) {
    const EscapeToken* match = nullptr;
    if (rest.size() > 2 && rest[0] == u'_' && rest[1] == u'_') {
      for (const EscapeToken& entry : kEscapeTokens)
        if (rest.substr(0, entry.token.size()) == entry.token) match = &entry;
    }
    if (match) {
      out.push_back(match->character);
      rest.remove_prefix(match->token.size());
    } else {
      out.push_back(rest.front());
      rest.remove_prefix(1);
    }
  }
  return out;
}

int CManager::firstCellAsInteger(std::u16string_view query) {
  SQLite3Table table = querySql(database, query);
  if (table.rowCount() == 0) return 0;
  table.selectRow(0);
  return clampToInt(fintrel::leadingInteger(cellText16(table, 0)));
}

int CManager::getMaxId(std::u16string_view tableName) {
  // The name becomes part of the statement, so only a plain identifier is accepted.
  if (!fintrel::isSqlIdentifier(tableName)) throw std::invalid_argument("getMaxId: not a table name");
  return firstCellAsInteger(std::u16string(u"select max(id) from ") + std::u16string(tableName));
}

int CManager::getMaxCategoryId() { return getMaxId(u"categories"); }
int CManager::getMaxAccountId() { return getMaxId(u"accounts"); }
int CManager::getMaxReportId() { return getMaxId(u"reports"); }
int CManager::getMaxTransactionId() { return getMaxId(u"transactions"); }

int CManager::getMaxCategoryOrder() { return firstCellAsInteger(u"select max(orderInList) from categories"); }
