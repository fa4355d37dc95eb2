/*
 * Translates mouse and keyboard events on the calendar cells into calls on the document port and
 * returns flags telling the view what to do. A press on a row remembers its transaction id and day
 * number, a move advances the drag state from 1 to 2, and the release turns the pair into a move
 * or a copy. Transaction changes run inside runAction, and after a success the plan is saved and
 * the figures and views are brought up to date.
 */
#include "core/calendar/CalendarInputController.h"

#include <string>

#include "core/calendar/DayCellContent.h"
#include "core/calendar/TransactionClipboard.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CTransaction.h"
#include "core/services/CSettings.h"
#include "core/database/CManager.h"

namespace fintrel {

namespace {

int dateNumber(int year, int month, int day) { return CDateParts(year, month, day).toInt(); }

CMonth* findMonth(std::list<CMonth>& months, int year, int month) {
  for (CMonth& m : months)
    if (m.year == year && m.month == month) return &m;
  return nullptr;
}

}  // namespace

CalendarInputController::CalendarInputController(ICalendarDocumentPort& document, IClipboardPort* clipboard)
    : document_(document), clipboard_(clipboard) {}

// Searches the plan as it stands at this call, so the pointer is meant for immediate use rather
// than for keeping. Null comes back when there is no plan, when it lacks the shown month, or when
// that month has no such day; 0, the value for no drag source, is such a case.
CDay* CalendarInputController::shownDay(int dayOfMonth) {
  const CalendarPlan plan = document_.plan();
  if (plan.months == nullptr) return nullptr;
  CMonth* month = findMonth(*plan.months, plan.shownYear, plan.shownMonth);
  if (month == nullptr || dayOfMonth < 1) return nullptr;
  for (CDay& day : month->days)
    if (day.date.day == dayOfMonth) return &day;
  return nullptr;
}

// Gives empty ids unless the cell is a day of the shown month with transactions. The row list is
// built first from the account filter and the row height, and the hit index then picks from that
// same list, so index and id agree.
CalendarInputController::RowHit CalendarInputController::rowAt(const CalendarCellState& cell, int x, int y) {
  const CalendarPlan plan = document_.plan();
  if (!cell.isMonthDay() || plan.settings == nullptr) return {};
  const CDay* day = shownDay(cell.dayOfMonth);
  if (day == nullptr || day->transactions.empty()) return {};
  static const AccountFilterList kNoFilter;
  const int r = transactionRowHeight(plan.settings->defaultFont.lfHeight);
  const std::vector<const CTransaction*> rows =
      dayCellRows(*day, plan.accountFilter != nullptr ? *plan.accountFilter : kNoFilter, cell.geometry, r).rows;
  const fintrel::RowHit hit = transactionRowAt(cell.geometry, r, static_cast<int>(rows.size()), x, y);
  if (hit.index < 0) return {};
  const int id = rows[static_cast<size_t>(hit.index)]->id;
  return {hit.onRow ? id : 0, hit.onCheckBox ? id : 0};
}

int CalendarInputController::clickTransaction(const CalendarCellState& cell, int x, int y) {
  const RowHit hit = rowAt(cell, x, y);
  if (hit.checkBoxId != 0) {
    // Day and id are copied out first; the action then looks the transaction up again instead of
    // relying on the cell or an earlier pointer.
    const int dayOfMonth = cell.dayOfMonth;
    const int id = hit.checkBoxId;
    const bool done = document_.runAction([&](CJournalPair& step) {
      CDay* day = shownDay(dayOfMonth);
      CTransaction* transaction = day != nullptr ? day->findTransaction(id) : nullptr;
      if (transaction == nullptr) return;
      document_.plan().manager->setTransactionChecked(transaction, !transaction->isChecked, step.undoScript,
                                                      step.redoScript);
    });
    if (done) {
      document_.saveProject();
      document_.recalcShownMonthTotals();
    }
    document_.refreshViews();
  }
  return hit.rowId;
}

unsigned CalendarInputController::leftButtonDown(const Cells& cells, int x, int y) {
  enum class Icon { NoIcon, Add, Note, Budget };
  const CalendarCellState* hitCell = nullptr;
  Icon icon = Icon::NoIcon;
  RowHit row;
  // The walk also clears the selection of the month days it passes that do not hold the point, and
  // it stops early once an icon is hit.
  for (CalendarCellState* cell : cells) {
    if (!cell->isMonthDay()) continue;
    const CDay* day = shownDay(cell->dayOfMonth);
    if (day == nullptr) continue;
    if (!cell->containsPoint(x, y)) {
      cell->isSelected = false;
      continue;
    }
    row = rowAt(*cell, x, y);
    if (row.rowId != 0) cell->draggedRowId = row.rowId;
    cell->isSelected = true;
    hitCell = cell;
    if (cell->hitAddIcon(x, y)) icon = Icon::Add;
    else if (cell->hitNoteIcon(x, y)) icon = Icon::Note;
    else if (cell->hitBudgetIcon(day, x, y)) icon = Icon::Budget;
    if (icon != Icon::NoIcon) break;
  }
  if (hitCell == nullptr) return None;
  // What the cells said is kept before the document is called, which may rebuild them.
  const CalendarCellState cell = *hitCell;
  unsigned effects = None;
  if (row.checkBoxId != 0) clickTransaction(cell, x, y);
  if (row.rowId != 0) {
    draggedTransactionId_ = row.rowId;
    dragSourceDay_ = cell.dayOfMonth;
    // State 1 is a press that has not moved yet; a release in this state is already handled as a
    // drop.
    document_.setDragState(1);
    effects |= CaptureMouse;
  }
  // The day is selected before the icon's action, since newTransaction and editDayNote are not
  // told which day is meant.
  document_.selectDay(cell.dayOfMonth);
  switch (icon) {
    case Icon::Add:
      document_.newTransaction();
      break;
    case Icon::Note:
      document_.editDayNote();
      break;
    case Icon::Budget: {
      const CalendarPlan plan = document_.plan();
      document_.verifyBudget(CTime(plan.shownYear, plan.shownMonth, cell.dayOfMonth, 0, 0, 0),
                             CTime(plan.shownYear, plan.shownMonth, cell.dayOfMonth, 23, 59, 59));
      break;
    }
    case Icon::NoIcon:
      break;
  }
  return effects;
}

unsigned CalendarInputController::mouseMove(const Cells& cells, int x, int y, int clientX, int clientWidth) {
  bool changed = false;
  for (CalendarCellState* cell : cells) {
    if (!cell->isMonthDay()) continue;
    const CDay* day = shownDay(cell->dayOfMonth);
    if (day == nullptr) continue;
    // Hot flags are dropped and set anew on each move, so moving within one icon still asks for a
    // redraw every time.
    if (cell->addIconHot || cell->noteIconHot || cell->budgetMarkHot) {
      cell->addIconHot = cell->noteIconHot = cell->budgetMarkHot = false;
      changed = true;
    }
    if (!cell->containsPoint(x, y)) continue;
    if (cell->hitAddIcon(x, y)) cell->addIconHot = changed = true;
    else if (cell->hitNoteIcon(x, y)) cell->noteIconHot = changed = true;
    else if (cell->hitBudgetIcon(day, x, y)) cell->budgetMarkHot = changed = true;
  }
  const int state = document_.dragState();
  if (state != 1 && state != 2) return changed ? RedrawNow : None;
  // Near the left or right edge of the client area the drag ends; coming back does not revive it.
  if (clientX < 10 || clientX > clientWidth - 10) {
    for (CalendarCellState* cell : cells) cell->draggedRowId = 0;
    draggedTransactionId_ = 0;
    dragSourceDay_ = 0;
    document_.setDragState(0);
    return RedrawNow | ReleaseMouse;
  }
  if (state == 1) document_.setDragState(2);
  return RedrawNow;
}

// The id is cleared so that the copy does not pose as the original. The caller must have checked
// that the plan has a manager.
bool CalendarInputController::addCopy(const CTransaction& transaction, CDay& day) {
  CTransaction copy(transaction);
  copy.id = 0;
  const CalendarPlan plan = document_.plan();
  return document_.runAction([&](CJournalPair& step) {
    plan.manager->addTransactionToDay(&day, &copy, plan.months, step.undoScript, step.redoScript, true);
  });
}

void CalendarInputController::afterChange(bool budgetCheck) {
  document_.saveProject();
  document_.recalculateShownMonth();
  if (budgetCheck) document_.runBudgetCheck();
  // Views come last so that they show the recalculated balances and the outcome of the budget
  // check.
  document_.refreshViews();
}

unsigned CalendarInputController::leftButtonUp(const Cells& cells, int x, int y, bool ctrl) {
  const int state = document_.dragState();
  if (state != 1 && state != 2) return None;

  // Where the row is dropped, read from the cells before anything changes.
  bool onSource = false;
  bool found = false;
  CalendarCellState target;
  // The source cell is looked for first and on its own: its highlight has to go wherever the drop
  // lands, and a drop inside it rules out other targets.
  for (CalendarCellState* cell : cells) {
    const bool source = cell->isMonthDay() && cell->dayOfMonth == dragSourceDay_;
    if (source) {
      cell->draggedRowId = 0;
      if (cell->containsPoint(x, y)) onSource = true;
    }
  }
  if (!onSource) {
    for (CalendarCellState* cell : cells) {
      if (!cell->containsPoint(x, y)) continue;
      if (cell->isMonthDay() && shownDay(cell->dayOfMonth) == nullptr) continue;
      target = *cell;
      found = true;
      break;
    }
  }

  bool changed = false;
  const CalendarPlan plan = document_.plan();
  CDay* sourceDay = shownDay(dragSourceDay_);
  CTransaction* transaction = sourceDay != nullptr ? sourceDay->findTransaction(draggedTransactionId_) : nullptr;
  if (transaction != nullptr && plan.manager != nullptr && plan.months != nullptr) {
    if (onSource) {
      // Dropping a row back on its own day does nothing without Ctrl, so a plain click moves
      // nothing; with Ctrl the day gets a duplicate.
      if (ctrl && addCopy(*transaction, *sourceDay)) {
        afterChange(true);
        changed = true;
      }
    } else if (found && !target.isMonthDay()) {
      CMonth* month = target.kind == CalendarCell::Leading
                          ? plan.manager->findPreviousMonth(*plan.months, plan.shownYear, plan.shownMonth)
                          : plan.manager->findNextMonth(*plan.months, plan.shownYear, plan.shownMonth);
      if (month != nullptr) {
        // Leading offsets count back from the month's end, trailing ones forward from its start:
        // in a 31-day month leading offset 3 is day 31 - 3 + 1 = 29, and trailing offset 3 is day
        // 3.
        const int day = target.kind == CalendarCell::Leading ? month->dayCount - target.offset + 1 : target.offset;
        const CTime moment(month->year, month->month, day, 12, 0, 0);
        bool done = false;
        if (!ctrl) {
          done = document_.runAction([&](CJournalPair& step) {
            plan.manager->moveTransactionToDate(transaction, *plan.months, moment, plan.calculator->budgetErrors,
                                                plan.calculator->ignoredBudgetErrors, step.undoScript,
                                                step.redoScript);
          });
        } else if (CDay* targetDay = plan.manager->findDay(moment, *plan.months)) {
          done = addCopy(*transaction, *targetDay);
        }
        // A drop outside the shown month is checked against the budgets like any other.
        if (done) afterChange(true);
        changed = done;
      }
    } else if (found) {
      bool done = false;
      if (!ctrl) {
        const int from = dateNumber(plan.shownYear, plan.shownMonth, dragSourceDay_);
        const int to = dateNumber(plan.shownYear, plan.shownMonth, target.dayOfMonth);
        // Both scripts are written from the transaction as it is before the move. Moving from the
        // 5th to the 9th, undo pairs dt at the 9th with ct at the 5th, and redo swaps the two
        // dates.
        const std::u16string undo = u"dt " + transaction->journalText(to) + u"ct " + transaction->journalText(from);
        const std::u16string redo = u"dt " + transaction->journalText(from) + u"ct " + transaction->journalText(to);
        const CTime moment(plan.shownYear, plan.shownMonth, target.dayOfMonth, 12, 0, 0);
        done = document_.runAction([&](CJournalPair& step) {
          // The move's own scripts are collected here only to be left aside; the step records the
          // pair built above.
          std::u16string ownUndo;
          std::u16string ownRedo;
          plan.manager->moveTransactionToDate(transaction, *plan.months, moment, plan.calculator->budgetErrors,
                                              plan.calculator->ignoredBudgetErrors, ownUndo, ownRedo);
          step.undoScript = undo;
          step.redoScript = redo;
        });
      } else if (CDay* targetDay = shownDay(target.dayOfMonth)) {
        done = addCopy(*transaction, *targetDay);
      }
      if (done) afterChange(true);
      changed = done;
    }
  }
  // A successful change has already refreshed the views in afterChange, so endDrag does that only
  // for a drop without effect.
  endDrag(changed);
  return RedrawNow | ReleaseMouse;
}

void CalendarInputController::endDrag(bool changed) {
  draggedTransactionId_ = 0;
  dragSourceDay_ = 0;
  if (!changed) document_.refreshViews();
  document_.recalcShownMonthTotals();
  document_.setDragState(0);
}

// The plan is untouched. The state is 0 by the time the view releases the mouse, so a second call
// prompted by that release returns None.
unsigned CalendarInputController::cancelDrag(const Cells& cells) {
  const int state = document_.dragState();
  if (state != 1 && state != 2) return None;
  for (CalendarCellState* cell : cells) cell->draggedRowId = 0;
  draggedTransactionId_ = 0;
  dragSourceDay_ = 0;
  document_.setDragState(0);
  return RedrawNow | ReleaseMouse;
}

// Returns 0, which is no day of a month, for a point on a leading or trailing cell, outside the
// cells, or on a day the plan lacks.
int CalendarInputController::dayAtPoint(const Cells& cells, int x, int y) {
  for (const CalendarCellState* cell : cells)
    if (cell->isMonthDay() && cell->containsPoint(x, y) && shownDay(cell->dayOfMonth) != nullptr)
      return cell->dayOfMonth;
  return 0;
}

unsigned CalendarInputController::doubleClick(const Cells& cells, int x, int y) {
  const int day = dayAtPoint(cells, x, y);
  if (day == 0) return None;
  document_.selectDay(day);
  document_.showDayTransactions();
  return None;
}

unsigned CalendarInputController::rightButtonDown(const Cells& cells, int x, int y) {
  const int day = dayAtPoint(cells, x, y);
  if (day != 0) document_.selectDay(day);
  return ShowDayMenu;
}

unsigned CalendarInputController::keyDown(const Cells& cells, Key key) {
  const CalendarPlan plan = document_.plan();
  const int d = plan.shownDay;
  CMonth* month = plan.months != nullptr ? findMonth(*plan.months, plan.shownYear, plan.shownMonth) : nullptr;
  const int n = month != nullptr ? month->dayCount : 0;
  switch (key) {
    case Key::Return:
      document_.showDayTransactions();
      return None;
    case Key::Insert:
      document_.newTransaction();
      return None;
    case Key::Left:
      if (d > 1) document_.selectDay(d - 1);
      return None;
    case Key::Right:
      if (d < n) document_.selectDay(d + 1);
      return None;
    case Key::Up:
      // Up needs a day one week earlier in the same month: from 8 it goes to 1, from 7 it stays.
      // The scroll is asked for either way.
      if (d > 7) document_.selectDay(d - 7);
      return ScrollToSelected;
    case Key::Down:
      // The target d + 7 must not pass n: with 30 days, 23 still goes to 30 and 24 stays.
      if (d < n - 6) document_.selectDay(d + 7);
      return ScrollToSelected;
    case Key::Escape:
      return cancelDrag(cells);
    case Key::ContextMenu:
      return ShowDayMenu;
  }
  return None;
}

bool CalendarInputController::copy() {
  CDay* day = document_.currentDay();
  if (day == nullptr || clipboard_ == nullptr) return false;
  return copyDayToClipboard(*clipboard_, *day);
}

void CalendarInputController::cut() {
  // Nothing is deleted unless it is safe on the clipboard.
  if (!copy()) return;
  CDay* day = document_.currentDay();
  const CalendarPlan plan = document_.plan();
  bool deleted = false;
  const bool done = document_.runAction([&](CJournalPair& step) {
    plan.manager->deleteDayTransactions(day, step.undoScript, step.redoScript);
    // An empty undo script means that nothing was deleted, and then nothing is saved or
    // recalculated.
    deleted = !step.undoScript.empty();
  });
  if (done && deleted) afterChange(true);
}

void CalendarInputController::paste() {
  if (document_.currentDay() == nullptr || clipboard_ == nullptr) return;
  // This plan serves only to read the clipboard; it is fetched again for the change, because
  // confirmPaste may have waited for the user in between.
  const CalendarPlan read = document_.plan();
  const ClipboardPaste pasted = readClipboardPaste(*clipboard_, *read.accounts, *read.categories,
                                                   [this](std::size_t count) { return document_.confirmPaste(count); });
  if (pasted.transactions.empty()) return;
  // A question ran an event loop: the day is looked up again.
  CDay* day = document_.currentDay();
  if (day == nullptr) return;
  const CalendarPlan plan = document_.plan();
  int added = 0;
  const bool done = document_.runAction([&](CJournalPair& step) {
    added = plan.manager->addTransactionsToDay(day, pasted.transactions, plan.months, step.undoScript, step.redoScript);
  });
  if (done && added > 0) afterChange(true);
}

}  // namespace fintrel
