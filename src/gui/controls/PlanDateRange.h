#pragma once
// Date pickers that offer only the days of the open plan.

class CProject;
class wxDatePickerCtrl;

namespace fintrel::gui {

// From the plan's first day to its last; nothing changes without a plan.
void limitToPlanPeriod(wxDatePickerCtrl& picker, const CProject* project);

}  // namespace fintrel::gui
