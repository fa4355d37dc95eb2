#pragma once

#include <wx/event.h>

// Notifications of the program's own controls. Each is a command event, so it travels up to the
// parent windows; GetInt() carries what the control reports.

// A CKyStatic was clicked; GetInt() is the label's tag.
wxDECLARE_EVENT(EVT_KY_LABEL_CLICKED, wxCommandEvent);
// A row's check box in a CKyListCtrl changed; GetInt() is the row.
wxDECLARE_EVENT(EVT_KY_LIST_CHECK_CHANGED, wxCommandEvent);
// A CKyHyperLink in message mode was clicked; GetInt() is the link's tag. Sent to the main window.
wxDECLARE_EVENT(EVT_KY_HYPERLINK_MESSAGE, wxCommandEvent);
// A TimeOfDayCtrl's time changed; GetInt() is hour × 60 + minute.
wxDECLARE_EVENT(EVT_TIME_OF_DAY_CHANGED, wxCommandEvent);
