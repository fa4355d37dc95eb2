#include "core/sqlite/SQLite3DB.h"

#include <sqlite3.h>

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
