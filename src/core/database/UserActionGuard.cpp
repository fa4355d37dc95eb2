#include "core/database/UserActionGuard.h"

namespace fintrel {

UserActionGuard::UserActionGuard(SQLite3DB& database, UserActionPort& port) : port_(port) {
  if (database.isOpen()) transaction_.emplace(database);
}

UserActionGuard::~UserActionGuard() {
  if (committed_) return;
  // The database first, so that memory is read back from what it holds now.
  transaction_.reset();
  try {
    port_.resyncWithDatabase();
  } catch (...) {
    port_.reportFailure(std::current_exception());
  }
  port_.clearBusyFlags();
}

void UserActionGuard::commit() {
  if (transaction_) transaction_->commit();
  committed_ = true;
  port_.pushStep(step_);
}

bool UserActionGuard::run(SQLite3DB& database, UserActionPort& port,
                          const std::function<void(CJournalPair& step)>& action) {
  bool begun = false;
  try {
    UserActionGuard guard(database, port);
    begun = true;
    action(guard.step());
    guard.commit();
    return true;
  } catch (...) {
    // A guard that could not begin changed nothing, but the command that asked for it ends too.
    if (!begun) port.clearBusyFlags();
    port.reportFailure(std::current_exception());
    return false;
  }
}

}  // namespace fintrel
