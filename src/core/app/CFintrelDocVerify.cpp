#include <algorithm>
#include <stdexcept>

#include "core/app/CFintrelDoc.h"
#include "core/app/CFintrelDocSupport.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"

namespace {

constexpr std::size_t kMostDueTransactions = 500;

void checkMoment(const CMonth& month, const CDay& day, const CTransaction& transaction) {
  if (month.year < CTime::minYear || month.month < 1 || month.month > 12 || day.date.day < 1 || day.date.day > 31 ||
      transaction.startHour > 23 || transaction.startMinute > 59 || transaction.startSecond > 59) {
    throw std::runtime_error("a transaction has a date or time out of range");
  }
}

CTime transactionMoment(const CMonth& month, const CDay& day, const CTransaction& transaction) {
  checkMoment(month, day, transaction);
  return CTime(month.year, month.month, day.date.day, transaction.startHour, transaction.startMinute,
               transaction.startSecond);
}

int dateKey(int year, int month, int day) { return (year * 100 + month) * 100 + day; }
int dateKey(const CTime& time) { return dateKey(time.getYear(), time.getMonth(), time.getDay()); }

}  // namespace

void CFintrelDoc::verifyTransactions(int activePage, CTime start, CTime end, bool includeDue, bool includeNewErrors,
                                     bool includeStoredErrors, bool reportNothingFound) {
  fintrel::ScopedFlag<bool> modal(modalDialogOpen, true);
  if (start.getTime() == 0) start = project->startDate;
  if (end.getTime() == 0) end = project->finishDate;
  const CTime limit = std::min(end, CTime::getCurrentTime());

  std::list<CDueTransaction> due;
  bool compareWithStart = true;
  // A day strictly between the dates of start and limit holds only moments inside them: its
  // transactions need no local time each (a time value per transaction asked the system's time
  // zone every time, most of a start's checks).
  const int startDate = dateKey(start);
  const int limitDate = dateKey(limit);
  const auto noteDue = [&due](CDay& day, CTransaction& transaction) {
    if (due.size() >= kMostDueTransactions) return;
    CDueTransaction& entry = due.emplace_back();
    entry.day = &day;
    entry.transaction = &transaction;
    entry.transactionId = transaction.id;
  };
  for (CMonth& month : *months) {
    for (CDay& day : month.days) {
      const int date = dateKey(month.year, month.month, day.date.day);
      const bool inside = startDate < date && date < limitDate;
      for (CTransaction& transaction : day.transactions) {
        if (transaction.isChecked) continue;
        if (inside) {
          checkMoment(month, day, transaction);
          compareWithStart = false;
          noteDue(day, transaction);
          continue;
        }
        const CTime moment = transactionMoment(month, day, transaction);
        if (compareWithStart && moment < start) continue;
        compareWithStart = false;
        if (moment > limit) {
          // The rest of the day is later still; the next day starts comparing afresh.
          compareWithStart = true;
          break;
        }
        noteDue(day, transaction);
      }
    }
  }

  const bool dueFound = includeDue && !due.empty();
  const bool newErrors = includeNewErrors && !calculator.budgetErrors.empty();
  const bool storedErrors = includeStoredErrors && !calculator.ignoredBudgetErrors.empty();
  if (dueFound || newErrors || storedErrors) {
    if (includeDue || includeNewErrors) {
      const int page = activePage == -1 ? (dueFound ? 0 : 1) : activePage;
      showVerifySheet(page, start, end, due);
      setAllFlags();
      UpdateAllViews();
    }
  } else if (reportNothingFound) {
    ui().showMessage(language().currentTexts(fintrel::kTextCheckComplete),
                     language().currentTexts(fintrel::kTextVerifyCaption), fintrel::MessageIcon::Information,
                     fintrel::MessageButtons::Ok);
  }
}

void CFintrelDoc::showVerifySheet(int activePage, CTime start, CTime end, std::list<CDueTransaction>& due) {
  const fintrel::DialogEdits result =
      dialogs().showVerifySheet(dialogMembers(), activePage, start.getTime(), end.getTime(), due);
  // A sheet that wrote nothing leaves balances and overruns as they were: at a start with the
  // checks on, that full pass would come on top of the open's own.
  if (result.changed || !result.undoSteps.empty()) recalculateAll();
  if (result.changed) saveProject(std::u16string());
  // Either page may have written; the steps they share come back in any case.
  handBackSteps(result.undoSteps);
}
