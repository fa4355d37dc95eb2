#include "core/storage/UserActionGuard.h"

#include <stdexcept>

#include "core/platform/TextConversion.h"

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
  } catch (const std::exception& error) {
    port_.reportFailure(utf8ToUtf16(error.what()));
  } catch (...) {
    port_.reportFailure(failureText(std::current_exception()));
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
    port.reportFailure(failureText(std::current_exception()));
    return false;
  }
}

std::u16string UserActionGuard::failureText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& caught) {
    return utf8ToUtf16(caught.what());
  } catch (...) {
  }
  return u"The action failed for an unknown reason; nothing was changed.";
}

}  // namespace fintrel
