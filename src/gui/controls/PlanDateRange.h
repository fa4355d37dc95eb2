#pragma once
// Date pickers that offer only the days of the open plan.

#include <wx/datetime.h>

class CProject;
class CTime;
class wxDatePickerCtrl;

namespace fintrel::gui {

// The local day of the time, as a picker takes it.
wxDateTime dateOf(const CTime& time);

// From the plan's first day to its last; nothing changes without a plan.
void limitToPlanPeriod(wxDatePickerCtrl& picker, const CProject* project);

}  // namespace fintrel::gui
