#pragma once
// What the document does after an edit, seen from outside: the saves that replaced the plan
// file, the budget checks, and which days of the shown month had their totals computed again.

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/app/CFintrelDoc.h"
#include "core/planfile/ProjectSave.h"

namespace fintrel::test {

// Counts the saves of the document that replace its plan file from now on (the saves asked for
// before are waited for). The count outlives the document, whose last save runs when it goes.
inline std::shared_ptr<std::atomic<int>> countSaves(CFintrelDoc& document) {
  document.waitForSaves();
  auto swaps = std::make_shared<std::atomic<int>>(0);
  document.saveQueue().setFaultHook([swaps](SaveStep step) {
    if (step == SaveStep::Swap) ++*swaps;
    return false;
  });
  return swaps;
}

// Watches the document from its making to its end. Every day of the month shown at the start
// gets a closing total that no calculation gives; a day still holding it at the end was not
// computed again, and gets its old total back.
class EditAftermath {
 public:
  explicit EditAftermath(CFintrelDoc& document)
      : document_(document), saves_(countSaves(document)), previousListener_(document.calendarWindow) {
    document_.calendarWindow = [checks = budgetChecks_, previous = previousListener_] {
      ++*checks;
      if (previous) previous();
    };
    if (CMonth* month = document_.currentMonth()) {
      year_ = month->year;
      month_ = month->month;
      oldTotals_.assign(static_cast<std::size_t>(month->dayCount), 0.0);
      for (CDay& day : month->days) {
        if (day.date.day < 1 || day.date.day > month->dayCount) continue;
        oldTotals_[static_cast<std::size_t>(day.date.day - 1)] = day.closingTotal;
        day.closingTotal = kUntouched;
      }
    }
  }
  ~EditAftermath() {
    document_.waitForSaves();
    document_.calendarWindow = previousListener_;
    for (int day = 1; day <= static_cast<int>(oldTotals_.size()); ++day)
      if (CDay* found = dayOf(day); found != nullptr && std::isnan(found->closingTotal))
        found->closingTotal = oldTotals_[static_cast<std::size_t>(day - 1)];
  }
  EditAftermath(const EditAftermath&) = delete;
  EditAftermath& operator=(const EditAftermath&) = delete;

  // Saves that replaced the plan file; the running ones are waited for.
  int saves() {
    document_.waitForSaves();
    return saves_->load();
  }
  int budgetChecks() const { return *budgetChecks_; }
  // Days of the watched month whose closing total was computed again: all of them after the
  // month was recalculated, none when nothing was.
  int recalculatedDays() {
    int count = 0;
    for (int day = 1; day <= static_cast<int>(oldTotals_.size()); ++day)
      if (CDay* found = dayOf(day); found != nullptr && !std::isnan(found->closingTotal)) ++count;
    return count;
  }
  // The closing total a day of the watched month shows now: its old one when it was not
  // computed again.
  double closingTotal(int day) {
    const CDay* found = dayOf(day);
    if (found == nullptr) return std::numeric_limits<double>::quiet_NaN();
    return std::isnan(found->closingTotal) ? oldTotals_[static_cast<std::size_t>(day - 1)] : found->closingTotal;
  }
  double monthEndTotal() { return closingTotal(static_cast<int>(oldTotals_.size())); }

 private:
  static constexpr double kUntouched = std::numeric_limits<double>::quiet_NaN();

  CDay* dayOf(int day) { return year_ == 0 ? nullptr : document_.findDay(year_, month_, day); }

  CFintrelDoc& document_;
  std::shared_ptr<std::atomic<int>> saves_;
  std::shared_ptr<int> budgetChecks_ = std::make_shared<int>(0);
  CProjectCalculator::BudgetCheckListener previousListener_;
  int year_ = 0;
  int month_ = 0;
  std::vector<double> oldTotals_;
};

}  // namespace fintrel::test
