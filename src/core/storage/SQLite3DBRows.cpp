// Row-by-row reading of a query, for results too large to copy whole.

#include <sqlite3.h>

#include <memory>
#include <vector>

#include "core/storage/SQLite3DB.h"
#include "core/storage/SQLite3Exception.h"

// Steps through the query and hands each row to visit without storing it. The cell pointers are
// valid only during that call, since the next step may free their text, and an SQL null arrives as
// a null pointer. Only the first statement of the text runs.
void SQLite3DB::forEachRow(const std::string& query,
                           const std::function<void(const char* const* cells, int columnCount)>& visit) {
  checkOpen();
  sqlite3_stmt* prepared = nullptr;
  int result = sqlite3_prepare_v2(connection.get(), query.c_str(), -1, &prepared, nullptr);
  // Finalizes the statement on every way out, including an exception thrown by visit.
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);
  if (result != SQLITE_OK) throw SQLite3Exception(result, sqlite3_errmsg(connection.get()));
  if (!statement) return;  // no statement in the text
  const int columns = sqlite3_column_count(prepared);
  std::vector<const char*> cells(static_cast<std::size_t>(columns));
  while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
    for (int column = 0; column < columns; ++column)
      cells[static_cast<std::size_t>(column)] = reinterpret_cast<const char*>(sqlite3_column_text(prepared, column));
    visit(cells.data(), columns);
  }
  // The loop also ends on an error, possibly after visit has already seen some rows.
  if (result != SQLITE_DONE) throw SQLite3Exception(result, sqlite3_errmsg(connection.get()));
}
