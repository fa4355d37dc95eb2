#include <exception>

#include "core/app/CFintrelDoc.h"
#include "core/model/CJournalEntry.h"
#include "core/model/JournalScript.h"
#include "core/storage/SqlTransaction.h"

namespace {

// Clears the flag however the replay ends.
class BusyFlag {
 public:
  explicit BusyFlag(int& flag) : flag_(flag) { flag_ = 1; }
  ~BusyFlag() { flag_ = 0; }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

 private:
  int& flag_;
};

}  // namespace

void CFintrelDoc::undo() { replayNewestStep(true); }

void CFintrelDoc::redo() { replayNewestStep(false); }

void CFintrelDoc::replayNewestStep(bool undoing) {
  if (replayBusy != 0) return;
  BusyFlag busy(replayBusy);
  std::list<CJournalPair>& source = undoing ? undoList : redoList;
  std::list<CJournalPair>& target = undoing ? redoList : undoList;
  if (source.empty()) return;
  CJournalPair& step = source.front();
  CJournalEntry& entry = undoing ? step.undoEntry : step.redoEntry;

  try {
    // The whole step or nothing: a failed record takes the records before it back as well.
    fintrel::SqlTransaction transaction(manager.database);
    for (const std::u16string& record : fintrel::splitJournalScript(undoing ? step.undoScript : step.redoScript)) {
      entry.parseJournalRecord(record);
      manager.applyJournalRecord(entry, months, &accounts, &categories, project.get(), settings, &shownYear,
                                 &shownMonth, &shownDay, &calculator, nullptr, nullptr, nullptr, &properties);
      // Replaying a period change builds the months anew; the engine holds them.
      if (entry.opCode == fintrel::kJournalSetProjectPeriod && calculator.months != nullptr) months = calculator.months;
    }
    transaction.commit();
  } catch (const std::exception& error) {
    // The database is back where it was; memory follows it, and the step stays in its list.
    reloadAfterFailedReplay();
    reportException(error);
    return;
  }

  saveProject(std::u16string());
  target.splice(target.begin(), source, source.begin());
  sortShownMonthDays();
  rebuildAccountFilter();
  resetBalanceHistories(*project, accounts);
  calculator.storeBalanceHistory();
  recalculateAll();
  recalcShownMonthTotals();
  setAllFlags();
  hint = kHintProjectData;
  accountsChanged = 1;
  UpdateAllViews();
}

void CFintrelDoc::reloadAfterFailedReplay() {
  // The steps still fit the project as the database holds it; keep them.
  std::list<CJournalPair> keptUndo;
  std::list<CJournalPair> keptRedo;
  keptUndo.splice(keptUndo.begin(), undoList);
  keptRedo.splice(keptRedo.begin(), redoList);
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
  // Reminders point at transactions, which are new objects now.
  for (CReminderTime& reminder : keptReminders) {
    reminder.transaction = manager.findTransactionById(*months, reminder.transactionId);
    if (reminder.transaction != nullptr) reminders.push_back(reminder);
  }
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
  setAllFlags();
  hint = kHintProjectData;
  accountsChanged = 1;
  UpdateAllViews();
}
