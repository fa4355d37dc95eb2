/*
 * Defines the event types once, so that senders and handlers share the same ids.
 */
#include "gui/controls/ControlEvents.h"

wxDEFINE_EVENT(EVT_KY_LABEL_CLICKED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KY_LIST_CHECK_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KY_HYPERLINK_MESSAGE, wxCommandEvent);
wxDEFINE_EVENT(EVT_TIME_OF_DAY_CHANGED, wxCommandEvent);
