#pragma once
// The category drop-down with its "..." button beside it, which opens the categories dialog to
// pick or make a category: one row for every window that chooses a category.

#include <wx/defs.h>

class wxButton;
class wxChoice;
class wxSizer;
class wxWindow;

namespace fintrel::gui {

struct CategoryChoice {
  wxChoice* choice = nullptr;
  wxButton* choose = nullptr;
  wxSizer* row = nullptr;
};

// The drop-down and its button on parent, in a row with gap between them.
CategoryChoice makeCategoryChoice(wxWindow* parent, wxWindowID choiceId, wxWindowID chooseId, int gap);

}  // namespace fintrel::gui
