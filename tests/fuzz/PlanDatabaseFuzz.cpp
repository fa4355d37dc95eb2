// A plan database from someone else's plan file, down to every cell: a database the program's
// writers produced (as written, or in the shape of schema version 4) is changed row by row and
// cell by cell as the input says, then opened the way the document opens one (the upgrade, every
// loader), recalculated and budget-checked. The edits work on SQL rows and values, so every
// input reaches the loaders rather than SQLite's own checks of the file format.
//
// A received plan may also carry triggers, views, tables and indexes of its own: edits plant them,
// and one seed holds a trigger on every table and a view in place of a table. Whatever a plan
// carried, the opened database holds the schema's own objects only.
//
// Input: one byte picks the seed, then edits, each a kind, a table, a row, a column and a value.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "FuzzPlan.h"
#include "FuzzUserFolders.h"

namespace {

namespace fs = std::filesystem;

const char* const kTables[] = {"transactions", "accounts", "categories", "currency", "errors", "projectSettings",
                               "reports",      "notes",    "shoping",    "property", "prices"};

// Objects a plan from someone else may carry; "T" stands for a table of the plan, "N" for a
// fresh name.
const char* const kPlanted[] = {
    "create trigger N after insert on T begin delete from accounts; insert into notes values (20240110, 'x'); end",
    "create trigger N before update on T begin update transactions set amount = amount * 2; end",
    "create trigger N after delete on T begin insert into T select * from T; end",
    "create trigger N before insert on T begin select raise(abort, 'planted'); end",
    "create view N as select * from T",
    "drop table T; create view T as select * from accounts",
    "create table N (a integer primary key autoincrement, b unique); insert into N (b) values (1)",
    "create index N on T (rowid)",
    "create table \"sqlite_x\" (a)",
};

// A planted statement for a table, its own objects named after the edit's number.
std::string planted(const char* pattern, const std::string& table, int number) {
  std::string statement;
  for (const char* c = pattern; *c != '\0'; ++c) {
    if (*c == 'T' && (c[1] == ' ' || c[1] == ';' || c[1] == '\0' || c[1] == '(')) {
      statement += table;
    } else if (*c == 'N' && (c[1] == ' ' || c[1] == '\0')) {
      statement += "\"planted " + std::to_string(number) + "\"";
    } else {
      statement += *c;
    }
  }
  return statement;
}

// Statements that turn a written database into the shape schema version 4 had.
const char* const kVersion4[] = {
    "drop table property",        "drop table prices",
    "drop table shoping",         "alter table transactions drop column propertyId",
    "alter table reports drop column isTransactions", "update projectSettings set projectVersion='4'",
};

std::vector<std::string> gSeeds;
fs::path gWork;

void exec(sqlite3* db, const std::string& statement) {
  sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr);  // a refused edit is just skipped
}

std::vector<std::string> columnsOf(sqlite3* db, const char* table) {
  std::vector<std::string> names;
  sqlite3_stmt* query = nullptr;
  const std::string text = std::string("select name from pragma_table_info('") + table + "')";
  if (sqlite3_prepare_v2(db, text.c_str(), -1, &query, nullptr) != SQLITE_OK) return names;
  while (sqlite3_step(query) == SQLITE_ROW)
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
  sqlite3_finalize(query);
  return names;
}

// Values as a stored plan may hold them: small ids and counts, dates and times near the plan's,
// any integer, any double, any text, or null.
void bindValue(sqlite3_stmt* statement, FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 6)) {
    case 0: sqlite3_bind_int(statement, 1, input.ConsumeIntegralInRange(-3, 40)); break;
    case 1: sqlite3_bind_int(statement, 1, input.ConsumeIntegralInRange(19691201, 30010201)); break;
    case 2: sqlite3_bind_int(statement, 1, input.ConsumeIntegralInRange(-1, 250000)); break;
    case 3: sqlite3_bind_int64(statement, 1, input.ConsumeIntegral<int64_t>()); break;
    case 4: sqlite3_bind_double(statement, 1, input.ConsumeFloatingPoint<double>()); break;
    case 5: {
      const std::string text = input.ConsumeRandomLengthString(48);
      sqlite3_bind_text(statement, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    default: sqlite3_bind_null(statement, 1); break;
  }
}

void applyEdits(sqlite3* db, FuzzedDataProvider& input) {
  for (int n = 0; n < 24 && input.remaining_bytes() > 0; ++n) {
    const int kind = input.ConsumeIntegralInRange(0, 5);
    const char* table = input.PickValueInArray(kTables);
    const std::string row = "(select rowid from " + std::string(table) + " order by rowid limit 1 offset " +
                            std::to_string(input.ConsumeIntegralInRange(0, 12)) + ")";
    if (kind == 1) {
      exec(db, std::string("insert into ") + table + " select * from " + table + " where rowid=" + row);
    } else if (kind == 2) {
      exec(db, std::string("delete from ") + table + " where rowid=" + row);
    } else if (kind == 3) {
      exec(db, input.PickValueInArray(kVersion4));
    } else if (kind == 5) {
      exec(db, planted(input.PickValueInArray(kPlanted), table, n));
    } else {
      const std::vector<std::string> columns = columnsOf(db, table);
      if (columns.empty()) continue;
      const std::string& column = columns[input.ConsumeIntegralInRange<std::size_t>(0, columns.size() - 1)];
      const std::string text = std::string("update ") + table + " set " + column + "=?1 where rowid=" + row;
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, text.c_str(), -1, &statement, nullptr) != SQLITE_OK) continue;
      bindValue(statement, input);
      sqlite3_step(statement);
      sqlite3_finalize(statement);
    }
  }
}

enum class Seed { Written, Version4, Hostile };

std::string makeSeed(const fs::path& file, Seed kind) {
  std::u16string undo;
  std::u16string redo;
  std::error_code ignored;
  fs::remove(file, ignored);
  fintrel::fuzz::writeSamplePlan(file, undo, redo);
  std::vector<std::string> statements;
  if (kind == Seed::Version4) statements.assign(std::begin(kVersion4), std::end(kVersion4));
  if (kind == Seed::Hostile) {
    statements.push_back(planted("drop table T; create view T as select * from accounts", "notes", 0));
    int number = 0;
    for (const char* table : kTables) {
      if (std::string(table) != "notes") statements.push_back(planted(kPlanted[0], table, ++number));
    }
  }
  if (!statements.empty()) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
    for (const std::string& statement : statements)
      if (sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    sqlite3_close(db);
  }
  return fintrel::fuzz::readFuzzFile(file);
}

// Only the schema's tables and the indexes of their keys (and SQLite's own tables) stay.
bool holdsOnlyTheSchema(SQLite3DB& database) {
  static const std::vector<std::string> kSchema = {
      "transactions", "accounts", "categories", "currency",  "rates",   "vendors", "errors", "projectSettings",
      "reports",      "repeatRules", "reminders", "notes",   "shoping", "property", "prices"};
  SQLite3Table objects = database.queryTable("select type, name from sqlite_master");
  for (int row = 0; row < objects.rowCount(); ++row) {
    objects.selectRow(row);
    const std::string type = objects.cellText(0);
    const std::string name = objects.cellText(1);
    const bool own = name.rfind("sqlite_", 0) == 0;
    if (type == "table" && !own && std::find(kSchema.begin(), kSchema.end(), name) == kSchema.end()) return false;
    if (type == "index" && name.rfind("sqlite_autoindex_", 0) != 0) return false;
    if (type == "view" || type == "trigger") return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gWork = fintrel::fuzz::fuzzUserFolders() / "plans";
  fs::create_directories(gWork);
  gSeeds.push_back(makeSeed(gWork / "seed6.rtsd", Seed::Written));
  gSeeds.push_back(makeSeed(gWork / "seed4.rtsd", Seed::Version4));
  gSeeds.push_back(makeSeed(gWork / "hostile.rtsd", Seed::Hostile));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const fs::path file = gWork / "plan.rtsd";
  fintrel::fuzz::writeFuzzFile(file, gSeeds[input.ConsumeIntegralInRange<std::size_t>(0, gSeeds.size() - 1)]);
  {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
    exec(db, "PRAGMA synchronous=OFF");
    applyEdits(db, input);
    sqlite3_close(db);
  }

  CManager manager;
  manager.database.openDatabase(file.string());
  fintrel::fuzz::FuzzPlan plan;
  try {
    plan.load(manager);
  } catch (const std::bad_alloc&) {
    throw;  // a plan that size is the loaders' fault, not the file's
  } catch (const std::exception&) {
    return 0;  // the document shows the error and opens nothing
  }
  if (!holdsOnlyTheSchema(manager.database)) std::abort();
  // Past the open nothing may throw: the document recalculates outside any guard.
  plan.recalculate();
  return 0;
}
