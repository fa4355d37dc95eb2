#include "core/sqlite/SqlTransaction.h"

namespace fintrel {

SqlTransaction::SqlTransaction(SQLite3DB& db)
    : database(db), nested(db.inTransaction()), connection(db.connectionNumber()) {
  database.executeStatement(nested ? "savepoint nested_transaction" : "begin transaction");
}

SqlTransaction::~SqlTransaction() {
  if (done || connectionGone()) return;
  try {
    if (nested) {
      database.executeStatement("rollback transaction to savepoint nested_transaction");
      database.executeStatement("release savepoint nested_transaction");
    } else {
      database.executeStatement("rollback transaction");
    }
  } catch (...) {
    // Nothing more can be done here; the error that brought us here is the one to report.
  }
}

void SqlTransaction::commit() {
  if (!connectionGone()) database.executeStatement(nested ? "release savepoint nested_transaction" : "commit transaction");
  done = true;
}

}  // namespace fintrel
