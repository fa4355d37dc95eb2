#pragma once
// Date fields that offer only the days of the open plan.

#include <wx/datetime.h>

class CProject;
class CTime;
class CKyDateField;

namespace fintrel::gui {

// The local day of the time, as a date field takes it.
wxDateTime dateOf(const CTime& time);

// From the plan's first day to its last; nothing changes without a plan.
void limitToPlanPeriod(CKyDateField& field, const CProject* project);

}  // namespace fintrel::gui
