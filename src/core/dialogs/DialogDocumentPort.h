#pragma once
// What an editing dialog needs of the document while it is open, beyond the lists it works on:
// after one of its edits failed and was rolled back, the model is read again from the database,
// and the failure is told to the user; an edit that has no undo step is saved at once. The
// document implements it.

#include <exception>

namespace fintrel {

class DialogDocumentPort {
 public:
  virtual ~DialogDocumentPort() = default;
  // Memory follows the database again. Every object of the plan (accounts, days, transactions,
  // categories) is a new one afterwards; the lists themselves stay where they are.
  virtual void resyncWithDatabase() = 0;
  // A message box with the program's caption.
  virtual void reportFailure(const std::exception_ptr& failure) = 0;
  // Starts a background save of the plan, as every edit of the document does.
  virtual void saveInBackground() = 0;
};

}  // namespace fintrel
