/*
 * Moves the focus when Alt and a letter or digit are pressed and exactly one control in the
 * window, a static label, carries that mnemonic. The object is a global wx event filter from
 * construction to destruction, so it sees events before their handlers do. FilterEvent collects
 * the matches, takes the sibling after the label and focuses its first part that accepts the
 * keyboard. In other cases it lets the event pass on.
 */
#include "gui/app/LabelKeys.h"

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <cctype>
#include <vector>

namespace {

// The letter a label's "&" marks, lower case; 0 for none.
wxUniChar mnemonicOf(const wxString& label) {
  // "&&" is a literal ampersand and is stepped over as a pair: "R&&D &Plan" gives 'p'. A lone "&"
  // at the end marks nothing.
  for (size_t i = 0; i + 1 < label.length(); ++i) {
    if (label.GetChar(i) != '&') continue;
    if (label.GetChar(i + 1) != '&') return wxUniChar(static_cast<wxChar>(wxTolower(label.GetChar(i + 1))));
    ++i;
  }
  return wxUniChar(0);
}

// The shown, enabled windows under window whose label carries the letter.
void windowsWithLetter(wxWindow* window, wxUniChar letter, std::vector<wxWindow*>& found) {
  for (wxWindow* child : window->GetChildren()) {
    // Skipping comes before the recursion, so the contents of a hidden or disabled panel are left
    // out too.
    if (child->IsTopLevel() || !child->IsShownOnScreen() || !child->IsEnabled()) continue;
    const bool labelled = dynamic_cast<wxStaticText*>(child) != nullptr ||
                          dynamic_cast<wxAnyButton*>(child) != nullptr ||
                          dynamic_cast<wxCheckBox*>(child) != nullptr ||
                          dynamic_cast<wxRadioButton*>(child) != nullptr;
    if (labelled && mnemonicOf(child->GetLabel()) == letter) found.push_back(child);
    windowsWithLetter(child, letter, found);
  }
}

// Searches depth first in child order. The window itself is not tested, so a simple control
// without children gives null and its letter stays with GTK.
wxWindow* firstFocusablePart(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (!child->IsShownOnScreen() || !child->IsEnabled()) continue;
    if (child->CanAcceptFocusFromKeyboard()) return child;
    if (wxWindow* part = firstFocusablePart(child)) return part;
  }
  return nullptr;
}

// The window GTK gives the label's letter to: the one made next after it.
wxWindow* windowAfter(wxWindow* label) {
  const wxWindowList& siblings = label->GetParent()->GetChildren();
  wxWindowList::compatibility_iterator node = siblings.Find(label);
  return node != nullptr && node->GetNext() != nullptr ? node->GetNext()->GetData() : nullptr;
}

}  // namespace

LabelKeys::LabelKeys() { wxEvtHandler::AddFilter(this); }

LabelKeys::~LabelKeys() { wxEvtHandler::RemoveFilter(this); }

int LabelKeys::FilterEvent(wxEvent& event) {
  if (event.GetEventType() != wxEVT_CHAR_HOOK) return Event_Skip;
  const auto& key = static_cast<const wxKeyEvent&>(event);
  const int code = key.GetKeyCode();
  // The range test must come before isalnum, which is undefined for values outside unsigned char,
  // and wx codes for special keys are larger. Ctrl+Alt does not pass either.
  if (key.GetModifiers() != wxMOD_ALT || code <= 0 || code >= 128 || std::isalnum(code) == 0) return Event_Skip;
  auto* origin = dynamic_cast<wxWindow*>(event.GetEventObject());
  wxWindow* top = origin != nullptr ? wxGetTopLevelParent(origin) : nullptr;
  if (top == nullptr) return Event_Skip;
  std::vector<wxWindow*> found;
  windowsWithLetter(top, wxUniChar(static_cast<wxChar>(std::tolower(code))), found);
  // A letter on several controls is GTK's to cycle through.
  if (found.size() != 1 || dynamic_cast<wxStaticText*>(found.front()) == nullptr) return Event_Skip;
  wxWindow* control = windowAfter(found.front());
  if (control == nullptr || !control->IsEnabled()) return Event_Skip;
  wxWindow* part = firstFocusablePart(control);
  if (part == nullptr) return Event_Skip;
  part->SetFocus();
  return Event_Processed;
}
