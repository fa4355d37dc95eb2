/*
 * Lets the calendar's input code act on the document through an interface, so that it needs no
 * knowledge of the document class. The class is only declared here, and the source file includes
 * its full definition.
 */
#pragma once
// The document's side of the calendar's input port.

#include "core/calendar/ICalendarDocumentPort.h"

class CFintrelDoc;

namespace fintrel {

// Adds no state beyond the reference, so a drag state set through it is kept by the document.
class CalendarDocumentPort : public ICalendarDocumentPort {
 public:
  explicit CalendarDocumentPort(CFintrelDoc& document) : document_(document) {}

  CalendarPlan plan() override;
  CDay* currentDay() override;
  int dragState() const override;
  void setDragState(int state) override;
  void selectDay(int dayOfMonth) override;
  void newTransaction() override;
  void editDayNote() override;
  void showDayTransactions() override;
  void verifyBudget(CTime start, CTime end) override;
  bool confirmPaste(std::size_t count) override;
  bool runAction(const std::function<void(CJournalPair& step)>& action) override;
  void saveProject() override;
  void recalculateShownMonth() override;
  void runBudgetCheck() override;
  void recalcShownMonthTotals() override;
  void refreshViews() override;

 private:
  // Not owned; the document must outlive this port.
  CFintrelDoc& document_;
};

}  // namespace fintrel
