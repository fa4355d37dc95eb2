/*
 * Refits dialogs as they appear, through a program-wide event filter that lives as long as its
 * object. A show event schedules fit, which measures the controls again from the innermost
 * outwards, enlarges the window within its screen and lays everything out.
 */
#include "gui/app/DialogFit.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "gui/controls/FieldHeight.h"

namespace {

// Measures the controls again, deepest first: a single-line field takes its font's height; a panel
// fitted to its sizer before (a date or time field, a page) grows to what its sizer needs now.
void measureAgain(wxWindow& window) {
  for (wxWindow* child : window.GetChildren())
    if (!child->IsTopLevel()) measureAgain(*child);
  window.InvalidateBestSize();
  if (auto* field = dynamic_cast<wxTextCtrl*>(&window); field != nullptr && !field->IsMultiLine()) {
    const int height = fintrel::gui::fieldHeightFor(*field);
    const wxSize old = field->GetMinSize();
    if (old.y < height) field->SetMinSize(wxSize(old.x, height));
    return;
  }
  wxSizer* sizer = window.GetSizer();
  if (sizer == nullptr || window.IsTopLevel()) return;
  const wxSize needed = window.ClientToWindowSize(sizer->GetMinSize());
  const wxSize old = window.GetMinSize();
  // A panel without a minimum of its own is left to its sizer. Otherwise each side only grows: 100
  // by 20 with a need of 90 by 26 becomes 100 by 26.
  if (old == wxDefaultSize || (needed.x <= old.x && needed.y <= old.y)) return;
  window.SetMinSize(wxSize(std::max(old.x, needed.x), std::max(old.y, needed.y)));
}

void layOutAll(wxWindow& window) {
  if (window.GetSizer() != nullptr) window.Layout();
  for (wxWindow* child : window.GetChildren())
    if (!child->IsTopLevel()) layOutAll(*child);
}

}  // namespace

DialogFit::DialogFit() { wxEvtHandler::AddFilter(this); }

DialogFit::~DialogFit() { wxEvtHandler::RemoveFilter(this); }

int DialogFit::FilterEvent(wxEvent& event) {
  if (event.GetEventType() != wxEVT_SHOW || !static_cast<wxShowEvent&>(event).IsShown()) return Event_Skip;
  auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject());
  // Delayed until the show event has been dealt with; a dialog destroyed before then takes its
  // pending call with it.
  if (dialog != nullptr && dialog->GetSizer() != nullptr) dialog->CallAfter([dialog] { fit(*dialog); });
  return Event_Skip;
}

void DialogFit::fit(wxTopLevelWindow& window) {
  wxSizer* sizer = window.GetSizer();
  // The dialog may have been hidden again before the delayed call ran.
  if (sizer == nullptr || !window.IsShown()) return;
  measureAgain(window);
  const int index = wxDisplay::GetFromWindow(&window);
  const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
  const wxSize needed = window.ClientToWindowSize(sizer->GetMinSize());
  wxRect rect = window.GetRect();
  rect.width = std::min(std::max(rect.width, needed.x), area.width);
  rect.height = std::min(std::max(rect.height, needed.y), area.height);
  // The size was capped first, so the upper limit cannot fall below the lower one. On a screen
  // 1920 wide starting at 0, a 600 wide window at 1500 moves to 1320.
  rect.x = std::clamp(rect.x, area.x, area.GetRight() + 1 - rect.width);
  rect.y = std::clamp(rect.y, area.y, area.GetBottom() + 1 - rect.height);
  // A minimum of the window's own stays, as far as the screen allows.
  const wxSize own = window.GetMinSize();
  window.SetMinSize(wxSize(std::min(std::max(needed.x, own.x), area.width),
                           std::min(std::max(needed.y, own.y), area.height)));
  if (rect != window.GetRect()) window.SetSize(rect);
  // Needed even when the rectangle stayed the same, since no size event then triggers a layout.
  layOutAll(window);
}
