#include "core/storage/SqlTransaction.h"

namespace fintrel {

SqlTransaction::SqlTransaction(SQLite3DB& database) : database(database) {
  database.executeStatement("begin transaction");
}

SqlTransaction::~SqlTransaction() {
  if (done) return;
  try {
    database.executeStatement("rollback transaction");
  } catch (...) {
    // Nothing more can be done here; the error that brought us here is the one to report.
  }
}

void SqlTransaction::commit() {
  database.executeStatement("commit transaction");
  done = true;
}

}  // namespace fintrel
