#include "core/dialogs/DialogUndoHistory.h"

#include "core/dialogs/DialogDocumentPort.h"
#include "core/model/CJournalEntry.h"
#include "core/model/JournalScript.h"
#include "core/storage/CManager.h"
#include "core/storage/LastAccountOnce.h"
#include "core/storage/UserActionGuard.h"

namespace fintrel {

namespace {

// The dialog's side of the one-action guard: the step joins the dialog's history, a rollback
// has the document read the plan again and the dialog find its objects anew.
class HistoryActionPort : public UserActionPort {
 public:
  HistoryActionPort(DialogUndoHistory& history, bool pushes) : history_(history), pushes_(pushes) {}

  void pushStep(const CJournalPair& step) override {
    if (pushes_) history_.pushUndoPair(step);
  }
  void resyncWithDatabase() override {
    if (history_.targets.document != nullptr) history_.targets.document->resyncWithDatabase();
    if (history_.onModelReloaded) history_.onModelReloaded();
  }
  void clearBusyFlags() override {}
  void reportFailure(const std::exception_ptr& failure) override {
    if (history_.targets.document != nullptr) history_.targets.document->reportFailure(failure);
  }

 private:
  DialogUndoHistory& history_;
  bool pushes_;
};

}  // namespace

void DialogUndoHistory::pushUndoPair(const CJournalPair& pair) {
  if (!pair.isEmpty()) undoList.push_front(pair);
  redoList.clear();
}

bool DialogUndoHistory::runGuarded(const std::function<void(CJournalPair& step)>& action, bool pushStep) {
  HistoryActionPort port(*this, pushStep);
  if (targets.manager == nullptr) return false;
  // A batch or a replay places many transactions: the last account used is remembered once.
  LastAccountOnce lastAccount(*targets.manager);
  const bool done = UserActionGuard::run(targets.manager->database, port, action);
  if (done) lastAccount.commit();
  return done;
}

bool DialogUndoHistory::runEdit(const std::function<void(CJournalPair& step)>& edit) { return runGuarded(edit, true); }

bool DialogUndoHistory::runUnrecorded(const std::function<void()>& write) {
  return runGuarded([&](CJournalPair&) { write(); }, false);
}

bool DialogUndoHistory::undo() { return replayFront(true); }

bool DialogUndoHistory::redo() { return replayFront(false); }

bool DialogUndoHistory::replayFront(bool undoing) {
  std::list<CJournalPair>& source = undoing ? undoList : redoList;
  std::list<CJournalPair>& target = undoing ? redoList : undoList;
  if (source.empty()) return false;
  // The records the replay itself writes are not kept: the step keeps the scripts it had.
  const bool replayed = runGuarded(
      [&](CJournalPair&) {
        CJournalPair& step = source.front();
        CJournalEntry& entry = undoing ? step.undoEntry : step.redoEntry;
        for (const std::u16string& record : splitJournalScript(undoing ? step.undoScript : step.redoScript)) {
          entry.parseJournalRecord(record);
          targets.manager->applyJournalRecord(entry, targets.months, targets.accounts, targets.categories,
                                              targets.project, targets.settings, nullptr, nullptr, nullptr,
                                              targets.calculator, targets.reports, nullptr, targets.shoppingItems);
        }
      },
      false);
  if (replayed) target.splice(target.begin(), source, source.begin());
  return replayed;
}

void DialogUndoHistory::takeSteps(const std::list<CJournalPair>& steps) {
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) pushUndoPair(*step);
}

}  // namespace fintrel
