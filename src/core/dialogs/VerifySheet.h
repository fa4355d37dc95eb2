#pragma once
// The verify sheet's two pages over one undo history: a step made on one page can be undone on
// the other, and after every undo or redo both pages show the plan as it is then.

#include "core/dialogs/CDlgVerifyBudget.h"
#include "core/dialogs/CScheduledTransactions.h"
#include "core/dialogs/DialogUndoHistory.h"

namespace fintrel {

class VerifySheet {
 public:
  VerifySheet(CLanguage* language, CUtilFuncs* utilFuncs);
  VerifySheet(const VerifySheet&) = delete;
  VerifySheet& operator=(const VerifySheet&) = delete;

  DialogUndoHistory history;
  CScheduledTransactions scheduled;
  CDlgVerifyBudget budget;

  // Either page wrote: the plan is saved.
  bool changed() const { return scheduled.changed || budget.changed; }
  // Undoes (or redoes) the shared history's newest step, then both pages show the plan as it is:
  // the engine checks again first, so that both list what the replayed plan holds.
  void replay(bool undoing);
};

}  // namespace fintrel
