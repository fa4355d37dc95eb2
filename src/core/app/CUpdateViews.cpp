/*
 * Lowers or raises the refresh marks around an update pass; neither method touches projectReplaced
 * or titleChanged.
 */
#include "core/app/CUpdateViews.h"

void CUpdateViews::clearFlags() {
  refreshCalendar = false;
  refreshAccounts = false;
  refreshMonthStrip = false;
  refreshSummary = false;
  hint = kHintNone;
  accountsChanged = 0;
}

void CUpdateViews::setAllFlags() {
  refreshCalendar = true;
  refreshAccounts = true;
  refreshMonthStrip = true;
  refreshSummary = true;
  hint = kHintNone;
}
