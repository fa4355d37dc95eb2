/*
 * Remembers the focused control if it lies inside the given window, and later passes the focus on
 * when that control can no longer hold it.
 */
#include "gui/controls/FocusKeeper.h"

#include <wx/window.h>

namespace fintrel::gui {

FocusKeeper::FocusKeeper(wxWindow* top) {
  wxWindow* focus = wxWindow::FindFocus();
  for (const wxWindow* up = focus; up != nullptr; up = up->GetParent()) {
    if (up != top) continue;
    focused_ = focus;
    return;
  }
}

void FocusKeeper::handTo(wxWindow* neighbour) const {
  if (focused_ == nullptr || neighbour == nullptr || (focused_->IsEnabled() && focused_->IsShownOnScreen())) return;
  if (neighbour->IsEnabled() && neighbour->IsShownOnScreen()) neighbour->SetFocus();
}

}  // namespace fintrel::gui
