// Row-by-row reading of a query, for results too large to copy whole.

#include <sqlite3.h>

#include <memory>

#include "core/sqlite/SQLite3DB.h"
#include "core/sqlite/SQLite3Exception.h"

void SQLite3DB::forEachRow(const std::string& query, const std::function<void(const SQLite3Row& row)>& visit) {
  checkOpen();
  sqlite3_stmt* prepared = nullptr;
  int result = sqlite3_prepare_v2(connection.get(), query.c_str(), -1, &prepared, nullptr);
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);
  if (result != SQLITE_OK) throw SQLite3Exception(result, sqlite3_errmsg(connection.get()));
  if (!statement) return;  // no statement in the text
  SQLite3Row row(prepared, sqlite3_column_count(prepared));
  while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
    row.next();
    visit(row);
  }
  if (result != SQLITE_DONE) throw SQLite3Exception(result, sqlite3_errmsg(connection.get()));
}
