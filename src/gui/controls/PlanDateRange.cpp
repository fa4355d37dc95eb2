#include "gui/controls/PlanDateRange.h"

#include <wx/datectrl.h>

#include "core/model/CProject.h"
#include "core/services/CTime.h"

namespace fintrel::gui {

namespace {

wxDateTime dateOf(const CTime& time) {
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(time.getDay()),
                    static_cast<wxDateTime::Month>(time.getMonth() - 1), time.getYear());
}

}  // namespace

void limitToPlanPeriod(wxDatePickerCtrl& picker, const CProject* project) {
  if (project != nullptr) picker.SetRange(dateOf(project->startDate), dateOf(project->finishDate));
}

}  // namespace fintrel::gui
