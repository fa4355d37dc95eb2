/*
 * Decides whether a point hits the budget mark, which counts only on overrun days.
 */
#include "core/calendar/CalendarCellState.h"

#include "core/model/CDay.h"

namespace fintrel {

bool CalendarCellState::hitBudgetIcon(const CDay* shownDay, int x, int y) const {
  return shownDay != nullptr && shownDay->overBudget != 0 && geometry.budgetMarkRect.contains(x, y);
}

}  // namespace fintrel
