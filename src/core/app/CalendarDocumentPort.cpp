/*
 * Carries the calendar's requests to the document it was built with and keeps no state of its own.
 * Input handling reads the plan through plan and currentDay, makes its changes inside runAction,
 * and then asks for the save, the recalculation and the refresh as separate calls. None of these
 * follows from another here, so the caller decides which it needs and in what order.
 */
#include "core/app/CalendarDocumentPort.h"

#include "core/app/CFintrelDoc.h"
#include "core/calendar/TransactionClipboard.h"

namespace fintrel {

// The pointers lead into the live document, while the shown date is a copy. Fetch a new plan after
// an action: replaying a period change gives the document another month list, and an older plan
// would still point to the previous one.
CalendarPlan CalendarDocumentPort::plan() {
  CalendarPlan plan;
  plan.manager = &document_.manager;
  plan.months = document_.months;
  plan.accounts = &document_.accounts;
  plan.categories = &document_.categories;
  plan.calculator = &document_.calculator;
  plan.accountFilter = &document_.accountFilter;
  plan.settings = document_.settings;
  plan.shownYear = document_.shownYear;
  plan.shownMonth = document_.shownMonth;
  plan.shownDay = document_.shownDay;
  return plan;
}

CDay* CalendarDocumentPort::currentDay() { return document_.currentDay(); }
int CalendarDocumentPort::dragState() const { return document_.dragState; }
void CalendarDocumentPort::setDragState(int state) { document_.dragState = static_cast<int16_t>(state); }
void CalendarDocumentPort::selectDay(int dayOfMonth) { document_.selectDay(dayOfMonth); }
void CalendarDocumentPort::newTransaction() { document_.newTransaction(); }
void CalendarDocumentPort::editDayNote() { document_.editDayNote(); }
void CalendarDocumentPort::showDayTransactions() { document_.showDayTransactions(); }

// A start or end of 0 is replaced by the project's own start or finish date.
void CalendarDocumentPort::verifyBudget(CTime start, CTime end) {
  // The budget page, with every kind of entry and a word when nothing is found.
  document_.verifyTransactions(1, start, end, true, true, true, true);
}

bool CalendarDocumentPort::confirmPaste(std::size_t count) {
  return askToPasteMany(count, document_.language(), document_.ui());
}

bool CalendarDocumentPort::runAction(const std::function<void(CJournalPair& step)>& action) {
  return document_.runUserAction(action);
}

void CalendarDocumentPort::saveProject() { document_.saveProject(std::u16string()); }

void CalendarDocumentPort::recalculateShownMonth() {
  document_.calculator.recalculateMonth(document_.shownYear, document_.shownMonth);
}

void CalendarDocumentPort::runBudgetCheck() {
  document_.calculator.runBudgetCheck(document_.calendarWindow, document_.months);
}

void CalendarDocumentPort::recalcShownMonthTotals() { document_.recalcShownMonthTotals(); }

// Clearing comes first because setAllFlags leaves accountsChanged alone; without it, a mark from
// an earlier change would stay set for this pass.
void CalendarDocumentPort::refreshViews() {
  document_.clearFlags();
  document_.setAllFlags();
  document_.UpdateAllViews();
}

}  // namespace fintrel
