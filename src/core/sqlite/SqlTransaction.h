#pragma once
// One user action as one SQL transaction: begun on construction, rolled back on destruction
// unless committed, so that an exception passing through leaves the database as it was.
// Opened while another transaction runs, it becomes a savepoint inside it: its commit leaves the
// decision to the outer transaction, its rollback takes back exactly its own part. When the
// connection it began on was closed or replaced (another plan came in), there is nothing left
// to commit or take back.

#include "core/sqlite/SQLite3DB.h"

namespace fintrel {

class SqlTransaction {
 public:
  explicit SqlTransaction(SQLite3DB& database);
  ~SqlTransaction();
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;

  void commit();
  bool committed() const { return done; }
  // True when it runs inside another transaction.
  bool isNested() const { return nested; }

 private:
  bool connectionGone() const { return database.connectionNumber() != connection; }

  SQLite3DB& database;
  bool nested;
  unsigned long connection;
  bool done = false;
};

}  // namespace fintrel
