#pragma once
// What the calendar's input needs of the open plan and of the document that owns it. The
// document implements it; the calendar stays below the application layer.

#include <cstddef>
#include <functional>
#include <list>

#include "core/model/AccountFilter.h"
#include "core/model/CJournalPair.h"
#include "core/services/CTime.h"

class CAccount;
class CCategory;
class CDay;
class CManager;
class CMonth;
class CProjectCalculator;
class CSettings;

namespace fintrel {

// The plan's lists and services, valid until the next call into the port.
struct CalendarPlan {
  CManager* manager = nullptr;
  std::list<CMonth>* months = nullptr;
  std::list<CAccount>* accounts = nullptr;
  std::list<CCategory>* categories = nullptr;
  CProjectCalculator* calculator = nullptr;
  const AccountFilterList* accountFilter = nullptr;
  const CSettings* settings = nullptr;
  int shownYear = 0;
  int shownMonth = 0;
  int shownDay = 0;
};

class ICalendarDocumentPort {
 public:
  virtual ~ICalendarDocumentPort() = default;

  virtual CalendarPlan plan() = 0;
  // The selected day of the shown month, or null.
  virtual CDay* currentDay() = 0;
  // 0 no drag, 1 a row was picked up, 2 the mouse moved since.
  virtual int dragState() const = 0;
  virtual void setDragState(int state) = 0;

  // Selects a day of the shown month and refreshes the views.
  virtual void selectDay(int dayOfMonth) = 0;
  virtual void newTransaction() = 0;
  virtual void editDayNote() = 0;
  virtual void showDayTransactions() = 0;
  // The budget page of the verify sheet for the overruns between start and end.
  virtual void verifyBudget(CTime start, CTime end) = 0;
  // Asks whether a paste of count transactions goes ahead; true for Yes.
  virtual bool confirmPaste(std::size_t count) = 0;

  // One user action: its writes go into step, which becomes one undo step (an empty one is
  // dropped). False when it failed: it was rolled back and the user told.
  virtual bool runAction(const std::function<void(CJournalPair& step)>& action) = 0;
  // A background save of the plan.
  virtual void saveProject() = 0;
  // The balance pass of the shown month.
  virtual void recalculateShownMonth() = 0;
  // The budget check, which ends by redrawing the calendar.
  virtual void runBudgetCheck() = 0;
  virtual void recalcShownMonthTotals() = 0;
  // Every view redraws.
  virtual void refreshViews() = 0;
};

}  // namespace fintrel
