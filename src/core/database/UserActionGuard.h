#pragma once
// One user action, all or nothing. The guard owns the action's SQL transaction and the undo step
// being built. When the action ends normally the transaction commits and the step is pushed
// (which empties the redo list); when an exception passes, the transaction rolls back, memory is
// brought back in step with the database, the busy and modal flags clear and the user is told.
//
// The guard knows nothing of the document: whatever it must do to memory, the lists and the user
// goes through the port that the document hands it.

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "core/model/CJournalPair.h"
#include "core/sqlite/SQLite3DB.h"
#include "core/sqlite/SqlTransaction.h"

namespace fintrel {

// The document's side of a user action.
class UserActionPort {
 public:
  virtual ~UserActionPort() = default;
  // The finished step goes in front of the undo list and the redo list empties; an empty step
  // changes nothing.
  virtual void pushStep(const CJournalPair& step) = 0;
  // After a rollback: memory, the undo and redo lists and the views follow the database again.
  virtual void resyncWithDatabase() = 0;
  // Busy and modal flags back to clear.
  virtual void clearBusyFlags() = 0;
  // The failure, shown to the user in a message box with the program's caption (text 177).
  virtual void reportFailure(const std::exception_ptr& failure) = 0;
};

class UserActionGuard {
 public:
  // Begins the SQL transaction (a savepoint inside an action that runs already). Without an open
  // database there is nothing to begin or take back.
  UserActionGuard(SQLite3DB& database, UserActionPort& port);
  // Not committed: rolls back, resyncs memory and clears the flags. The message is the caller's
  // (run() gives it), since only a catch knows the error.
  ~UserActionGuard();
  UserActionGuard(const UserActionGuard&) = delete;
  UserActionGuard& operator=(const UserActionGuard&) = delete;

  CJournalPair& step() { return step_; }
  // Commits the transaction, then pushes the step.
  void commit();

  // Runs the action under a guard. True when it committed; false when anything threw: then the
  // database and memory are as before, the flags are clear and the user was told once.
  static bool run(SQLite3DB& database, UserActionPort& port, const std::function<void(CJournalPair& step)>& action);

 private:
  UserActionPort& port_;
  std::optional<SqlTransaction> transaction_;
  CJournalPair step_;
  bool committed_ = false;
};

}  // namespace fintrel
