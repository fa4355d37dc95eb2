#pragma once
// One user action as one SQL transaction: begun on construction, rolled back on destruction
// unless committed, so that an exception passing through leaves the database as it was.

#include "core/storage/SQLite3DB.h"

namespace fintrel {

class SqlTransaction {
 public:
  explicit SqlTransaction(SQLite3DB& database);
  ~SqlTransaction();
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;

  void commit();
  bool committed() const { return done; }

 private:
  SQLite3DB& database;
  bool done = false;
};

}  // namespace fintrel
