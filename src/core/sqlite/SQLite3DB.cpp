#include "core/sqlite/SQLite3DB.h"

#include <sqlite3.h>

#include <memory>

#include "core/sqlite/SQLite3Exception.h"
#include "core/sqlite/SafeConnection.h"

void SQLite3DB::Closer::operator()(sqlite3* handle) const { sqlite3_close(handle); }

SQLite3DB::SQLite3DB() = default;

SQLite3DB::~SQLite3DB() { closeDatabase(); }

void SQLite3DB::openDatabase(const std::string& pathUtf8) {
  closeDatabase();
  sqlite3* handle = nullptr;
  // One thread uses a connection (the save worker copies the file through its own), so SQLite
  // need not lock the connection around every call; with a lock per cell read, loading a plan
  // spent a tenth of its time in the mutex.
  int result = sqlite3_open_v2(pathUtf8.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
  connection.reset(handle);
  ++connectionNumber_;
  // The text of sqlite3_errmsg belongs to the connection.
  if (result != SQLITE_OK) throw SQLite3Exception(result, handle ? sqlite3_errmsg(handle) : nullptr);
  result = fintrel::makeConnectionSafe(handle);
  if (result != SQLITE_OK) {
    closeDatabase();
    throw SQLite3Exception(result, "the database connection cannot be made safe");
  }
  sqlite3_busy_timeout(handle, busyTimeoutMs);
  // Every database this class opens is a run's scratch copy: the plan file is what lasts, and a
  // copy left by a crash is swept at the next start. So no commit waits for the disk
  // (synchronous OFF), and the rollback journal lives in memory: a failed action still rolls
  // back, no journal file is made and removed per commit, and the file itself holds exactly the
  // committed state, which the save worker's second connection copies under SQLite's ordinary
  // locks. Not WAL: a copy of the file alone would then miss what the log still holds. (No
  // journal at all, which would lose the rollback, is refused by defensive mode anyway.)
  try {
    executeStatement("PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF");
  } catch (...) {
    closeDatabase();
    throw;
  }
}

void SQLite3DB::closeDatabase() {
  for (const auto& [text, statement] : prepared_) sqlite3_finalize(statement);
  prepared_.clear();
  if (connection) ++connectionNumber_;
  connection.reset();
}

void SQLite3DB::checkOpen() const {
  if (!connection) throw SQLite3Exception(SQLite3Exception::kLayerError, "Database not open");
}

bool SQLite3DB::inTransaction() const {
  return connection != nullptr && sqlite3_get_autocommit(connection.get()) == 0;
}

int SQLite3DB::executeStatement(const std::string& statement) {
  checkOpen();
  char* error = nullptr;
  int result = sqlite3_exec(connection.get(), statement.c_str(), nullptr, nullptr, &error);
  if (result != SQLITE_OK) throw SQLite3Exception(result, error, true);
  sqlite3_free(error);
  return sqlite3_changes(connection.get());
}

int SQLite3DB::executeWithValues(const std::string& statement, std::span<const std::string> values) {
  checkOpen();
  sqlite3* handle = connection.get();
  auto found = prepared_.find(statement);
  if (found == prepared_.end()) {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v3(handle, statement.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    if (result != SQLITE_OK || prepared == nullptr) {
      sqlite3_finalize(prepared);
      throw SQLite3Exception(result != SQLITE_OK ? result : SQLITE_MISUSE, sqlite3_errmsg(handle));
    }
    found = prepared_.emplace(statement, prepared).first;
  }
  sqlite3_stmt* prepared = found->second;
  // Ready for the next call whatever happens to this one.
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> resetAfter(prepared, sqlite3_reset);
  int index = 1;
  for (const std::string& value : values) {
    const int result = sqlite3_bind_text(prepared, index++, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (result != SQLITE_OK) throw SQLite3Exception(result, sqlite3_errmsg(handle));
  }
  const int result = sqlite3_step(prepared);
  if (result != SQLITE_DONE && result != SQLITE_ROW) throw SQLite3Exception(result, sqlite3_errmsg(handle));
  return sqlite3_changes(handle);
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
  return SQLite3Table(cells, rows, columns);
}
