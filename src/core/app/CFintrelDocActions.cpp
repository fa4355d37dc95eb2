#include <exception>

#include "core/app/CFintrelDoc.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextFormat.h"
#include "core/sqlite/SQLite3Exception.h"
#include "core/database/UserActionGuard.h"

// The document's side of the one-action guard. Each running action has its own port, which
// knows how far back the undo and redo lists go for it.
class CFintrelDoc::ActionPort : public fintrel::UserActionPort {
 public:
  explicit ActionPort(CFintrelDoc& document) : document_(document), mark_(document.listReverts_.size()) {}

  void pushStep(const CJournalPair& step) override { document_.pushUndoEntry(step); }
  void resyncWithDatabase() override {
    document_.revertListChanges(mark_);
    document_.resyncWithDatabase();
  }
  void clearBusyFlags() override {
    document_.replayBusy = 0;
    document_.modalDialogOpen = false;
    document_.savingDocument = false;
  }
  void reportFailure(const std::exception_ptr& failure) override { document_.reportFailure(failure); }

 private:
  CFintrelDoc& document_;
  std::size_t mark_;
};

bool CFintrelDoc::runUserAction(const std::function<void(CJournalPair& step)>& action) {
  // The depth goes back even when the message box itself throws; at the outermost level nothing
  // is left that could fail and take the list changes back, and a save asked for meanwhile
  // belongs to this action.
  struct Depth {
    CFintrelDoc& document;
    explicit Depth(CFintrelDoc& d) : document(d) { ++document.actionDepth_; }
    ~Depth() {
      if (--document.actionDepth_ > 0) return;
      document.listReverts_.clear();
      document.saveAfterAction_ = false;
    }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
  };
  bool saveWanted = false;
  bool committed = false;
  {
    ActionPort port(*this);
    Depth depth(*this);
    committed = fintrel::UserActionGuard::run(manager.database, port, action);
    saveWanted = actionDepth_ == 1 && saveAfterAction_;
  }
  // A rolled-back action left the plan as it was saved.
  if (saveWanted && committed) saveProject(std::u16string());
  return committed;
}

void CFintrelDoc::handBackSteps(const std::list<CJournalPair>& dialogSteps) {
  for (auto step = dialogSteps.rbegin(); step != dialogSteps.rend(); ++step) pushUndoEntry(*step);
}

void CFintrelDoc::pushUndoEntry(const CJournalPair& entry) {
  if (entry.undoScript.empty()) return;
  undoList.push_front(entry);
  if (actionDepth_ == 0) {
    redoList.clear();
    return;
  }
  // Inside an action the redo steps are only put aside, so that a failure brings both lists back.
  auto aside = std::make_shared<std::list<CJournalPair>>();
  aside->splice(aside->begin(), redoList);
  listReverts_.push_back([this, aside] {
    if (!undoList.empty()) undoList.pop_front();
    redoList.splice(redoList.begin(), *aside);
  });
}

void CFintrelDoc::moveFrontStep(std::list<CJournalPair>& from, std::list<CJournalPair>& to) {
  if (from.empty()) return;
  to.splice(to.begin(), from, from.begin());
  if (actionDepth_ == 0) return;
  listReverts_.push_back([&from, &to] {
    if (!to.empty()) from.splice(from.begin(), to, to.begin());
  });
}

void CFintrelDoc::revertListChanges(std::size_t mark) {
  while (listReverts_.size() > mark) {
    const std::function<void()> revert = std::move(listReverts_.back());
    listReverts_.pop_back();
    revert();
  }
}

void CFintrelDoc::reportFailure(const std::exception_ptr& failure) { showError(failureMessage(failure)); }

std::u16string CFintrelDoc::failureMessage(const std::exception_ptr& failure) const {
  // SQLite's own words on a full disk say neither which plan nor that the action was taken back.
  try {
    std::rethrow_exception(failure);
  } catch (const SQLite3Exception& error) {
    if (error.diskFull())
      return fintrel::formatText(language_->currentMessage(fintrel::ProgramMessage::WorkingFolderFull),
                                 project->planName);
  } catch (...) {
  }
  return fintrel::failureText(language(), failure);
}

void CFintrelDoc::dropRemindersOfMissingTransactions() {
  reminders.remove_if([this](const CReminderTime& reminder) {
    return manager.findTransactionById(*months, reminder.transactionId) == nullptr;
  });
}

void CFintrelDoc::saveInBackground() { saveProject(std::u16string()); }

void CFintrelDoc::resyncWithDatabase() {
  // The steps still fit the project as the database holds it; keep them, and what the running
  // outer actions may still have to take back in them.
  std::list<CJournalPair> keptUndo;
  std::list<CJournalPair> keptRedo;
  keptUndo.splice(keptUndo.begin(), undoList);
  keptRedo.splice(keptRedo.begin(), redoList);
  std::vector<std::function<void()>> keptReverts;
  keptReverts.swap(listReverts_);
  std::list<CReminderTime> keptReminders;
  keptReminders.splice(keptReminders.begin(), reminders);
  const int year = shownYear;
  const int month = shownMonth;
  const int day = shownDay;
  try {
    months = &monthList;
    calculator.months = months;
    loadProjectFromDatabase();
  } catch (const std::exception& error) {
    reportException(error);
  }
  undoList.splice(undoList.begin(), keptUndo);
  redoList.splice(redoList.begin(), keptRedo);
  listReverts_.swap(keptReverts);
  reminders.splice(reminders.end(), keptReminders);
  dropRemindersOfMissingTransactions();
  shownYear = year;
  shownMonth = month;
  shownDay = day;
  if (currentMonth() == nullptr || currentDay() == nullptr) {
    shownYear = project->startDate.getYear();
    shownMonth = project->startDate.getMonth();
    shownDay = 1;
  }
  rebuildAccountFilter();
  recalculateAll();
  recalcShownMonthTotals();
  markProjectReplaced();
  UpdateAllViews();
}
