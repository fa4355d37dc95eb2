/*
 * Owns one SQLite connection, runs statement texts on it and turns failing results into
 * exceptions. Opening goes through closeDatabase first, and both raise connectionNumber_, so a
 * number noted earlier no longer matches once the connection was replaced or closed.
 */
#include "core/storage/SQLite3DB.h"

#include <sqlite3.h>

#include "core/storage/SQLite3Exception.h"

void SQLite3DB::Closer::operator()(sqlite3* handle) const { sqlite3_close(handle); }

SQLite3DB::SQLite3DB() = default;

SQLite3DB::~SQLite3DB() { closeDatabase(); }

void SQLite3DB::openDatabase(const std::string& pathUtf8) {
  closeDatabase();
  sqlite3* handle = nullptr;
  int result = sqlite3_open(pathUtf8.c_str(), &handle);
  // Owned before the result is checked, since sqlite3_open usually hands out a handle even when it
  // fails, and that one must be closed too.
  connection.reset(handle);
  ++connectionNumber_;
  // The text of sqlite3_errmsg belongs to the connection.
  if (result != SQLITE_OK) throw SQLite3Exception(result, handle ? sqlite3_errmsg(handle) : nullptr);
  sqlite3_busy_timeout(handle, busyTimeoutMs);
}

void SQLite3DB::closeDatabase() {
  if (connection) ++connectionNumber_;
  connection.reset();
}

void SQLite3DB::checkOpen() const {
  if (!connection) throw SQLite3Exception(SQLite3Exception::kLayerError, "Database not open");
}

bool SQLite3DB::inTransaction() const {
  // SQLite turns autocommit off from BEGIN until COMMIT or ROLLBACK.
  return connection != nullptr && sqlite3_get_autocommit(connection.get()) == 0;
}

int SQLite3DB::executeStatement(const std::string& statement) {
  checkOpen();
  char* error = nullptr;
  int result = sqlite3_exec(connection.get(), statement.c_str(), nullptr, nullptr, &error);
  if (result != SQLITE_OK) throw SQLite3Exception(result, error, true);
  sqlite3_free(error);
  // A statement such as "begin transaction" leaves this count as the previous INSERT, UPDATE or
  // DELETE set it.
  return sqlite3_changes(connection.get());
}

SQLite3Table SQLite3DB::queryTable(const std::string& query) {
  checkOpen();
  char** cells = nullptr;
  int rows = 0;
  int columns = 0;
  char* error = nullptr;
  int result = sqlite3_get_table(connection.get(), query.c_str(), &cells, &rows, &columns, &error);
  if (result != SQLITE_OK) {
    if (cells) sqlite3_free_table(cells);
    throw SQLite3Exception(result, error, true);
  }
  sqlite3_free(error);
  // The cells begin with the column names, which rows does not count: 2 rows of 3 columns make 9
  // cells.
  return SQLite3Table(cells, rows, columns);
}
