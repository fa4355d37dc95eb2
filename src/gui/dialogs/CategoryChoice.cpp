/*
 * Creates the drop-down and its "..." button as children of the given parent, leaving the filling
 * and the event handlers to the caller.
 */
#include "gui/dialogs/CategoryChoice.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>

namespace fintrel::gui {

CategoryChoice makeCategoryChoice(wxWindow* parent, wxWindowID choiceId, wxWindowID chooseId, int gap) {
  CategoryChoice made;
  made.choice = new wxChoice(parent, choiceId);
  made.choose = new wxButton(parent, chooseId, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(made.choice, 1, wxALIGN_CENTER_VERTICAL);
  row->Add(made.choose, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, gap);
  // The row is in no sizer yet: the caller must add it to one.
  made.row = row;
  return made;
}

}  // namespace fintrel::gui
