/*
 * Turns plan times into dates without a time of day and bounds a date field by them.
 */
#include "gui/controls/PlanDateRange.h"

#include "core/model/CProject.h"
#include "core/services/CTime.h"
#include "gui/controls/CKyDateField.h"

namespace fintrel::gui {

wxDateTime dateOf(const CTime& time) {
  // wx counts months from 0, so month 3 is passed as 2.
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(time.getDay()),
                    static_cast<wxDateTime::Month>(time.getMonth() - 1), time.getYear());
}

void limitToPlanPeriod(CKyDateField& field, const CProject* project) {
  if (project != nullptr) field.SetRange(dateOf(project->startDate), dateOf(project->finishDate));
}

}  // namespace fintrel::gui
