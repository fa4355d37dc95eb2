#pragma once
// The connection to one SQLite database. Statements are complete SQL texts in 8-bit form;
// every failure throws SQLite3Exception.

#include <memory>
#include <string>

#include "storage/SQLite3Table.h"

struct sqlite3;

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

  // Runs the statement; returns the number of rows that the last INSERT, UPDATE or DELETE changed.
  int executeStatement(const std::string& statement);
  // Runs the query and returns its whole result.
  SQLite3Table queryTable(const std::string& query);

 private:
  struct Closer {
    void operator()(sqlite3* handle) const;
  };
  void checkOpen() const;

  std::unique_ptr<sqlite3, Closer> connection;
  const int busyTimeoutMs = 60000;
};
