#pragma once
// The connection to one SQLite database. Statements are complete SQL texts in 8-bit form;
// every failure throws SQLite3Exception.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "core/sqlite/SQLite3Row.h"
#include "core/sqlite/SQLite3Table.h"

struct sqlite3;
struct sqlite3_stmt;

class SQLite3DB {
 public:
  SQLite3DB();
  virtual ~SQLite3DB();
  SQLite3DB(const SQLite3DB&) = delete;
  SQLite3DB& operator=(const SQLite3DB&) = delete;

  // pathUtf8: the database file in UTF-8; created when missing. An open connection is closed first.
  void openDatabase(const std::string& pathUtf8);
  void closeDatabase();
  bool isOpen() const { return connection != nullptr; }
  // True while an SQL transaction (or a savepoint) is open on the connection.
  bool inTransaction() const;
  // Changes whenever a connection is opened or closed, so a transaction can tell that the
  // connection it began on is gone.
  unsigned long connectionNumber() const { return connectionNumber_; }

  // Runs the statement; returns the number of rows that the last INSERT, UPDATE or DELETE changed.
  int executeStatement(const std::string& statement);
  // Runs one statement whose values are parameters ("?"), each bound as text, as the same text
  // written into the statement would store it. The statement is prepared once per connection and
  // kept for the next call (a statement written anew each time spent most of a large insert run
  // in SQLite's parser). Returns the rows changed.
  int executeWithValues(const std::string& statement, std::span<const std::string> values);
  // Runs the query and returns its whole result.
  SQLite3Table queryTable(const std::string& query);
  // Runs the query and hands its rows to visit one at a time, each valid during the call only.
  // Nothing is copied first and no cell is turned into text unless it is read as text, which
  // matters for the large tables of a plan. Exceptions of visit pass through.
  void forEachRow(const std::string& query, const std::function<void(const SQLite3Row& row)>& visit);

 private:
  struct Closer {
    void operator()(sqlite3* handle) const;
  };
  void checkOpen() const;

  std::unique_ptr<sqlite3, Closer> connection;
  // The statements executeWithValues prepared, finalized before the connection closes.
  std::unordered_map<std::string, sqlite3_stmt*> prepared_;
  const int busyTimeoutMs = 60000;
  unsigned long connectionNumber_ = 0;
};
