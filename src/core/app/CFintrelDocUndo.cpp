#include <exception>
#include <string>
#include <vector>

#include "core/app/CFintrelDoc.h"
#include "core/app/CFintrelDocSupport.h"
#include "core/model/CJournalEntry.h"
#include "core/model/JournalScript.h"
#include "core/storage/LastAccountOnce.h"

void CFintrelDoc::undo() { replayNewestStep(true); }

void CFintrelDoc::redo() { replayNewestStep(false); }

void CFintrelDoc::replayNewestStep(bool undoing) {
  if (replayBusy != 0) return;
  fintrel::ScopedFlag<int> busy(replayBusy, 1);
  std::list<CJournalPair>& source = undoing ? undoList : redoList;
  std::list<CJournalPair>& target = undoing ? redoList : undoList;
  if (source.empty()) return;

  const std::list<CMonth>* monthsBefore = months;
  // The transactions the step puts back on days remember their account once, as any placement.
  fintrel::LastAccountOnce lastAccount(manager);
  // The whole step or nothing: a failed record takes the records before it back as well, and
  // the step stays in its list. The records the replay itself writes are not kept.
  const bool replayed = runUserAction([&](CJournalPair&) {
    CJournalPair& step = source.front();
    CJournalEntry& entry = undoing ? step.undoEntry : step.redoEntry;
    std::vector<std::u16string> records =
        fintrel::splitJournalScript(undoing ? step.undoScript : step.redoScript);
    // A step that only deletes transactions (a paste or a series taken back) goes day by day.
    if (months != nullptr && manager.replayDeletionScript(records, entry, *months)) records.clear();
    for (const std::u16string& record : records) {
      entry.parseJournalRecord(record);
      manager.applyJournalRecord(entry, months, &accounts, &categories, project.get(), settings, &shownYear,
                                 &shownMonth, &shownDay, &calculator, nullptr, nullptr, nullptr, &properties);
      // Replaying a period change builds the months anew; the engine holds them.
      if (entry.opCode == fintrel::kJournalSetProjectPeriod && calculator.months != nullptr) months = calculator.months;
    }
    moveFrontStep(source, target);
    saveProject(std::u16string());
  });
  if (!replayed) return;
  lastAccount.commit();
  // Redone, the step's reminders come back; undone, they went with their transactions.
  if (!undoing) {
    for (const CReminderTime& reminder : target.front().reminders) reminders.push_back(reminder);
  }
  dropRemindersOfMissingTransactions();

  sortShownMonthDays();
  rebuildAccountFilter();
  resetBalanceHistories(*project, accounts);
  calculator.storeBalanceHistory();
  recalculateAll();
  recalcShownMonthTotals();
  if (months != monthsBefore) {
    // A replayed period change gave the project a new month list.
    markProjectReplaced();
  } else {
    setAllFlags();
    hint = kHintProjectData;
    accountsChanged = 1;
  }
  UpdateAllViews();
}
