/*
 * Inspects one live window and turns each broken expectation into a line of text in the vector its
 * caller owns. Most checks start from a flat list of the windows shown on screen and filter it by
 * class; the layout checks then compare sizes and positions. The keyboard checks put the pointer
 * over the window, send real keys and ask GTK where the focus landed, while an event filter
 * records and closes windows that come up meanwhile. Composite controls count as one piece
 * throughout, so focus in one of their parts is credited to the whole.
 */
#include "WindowChecks.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "../GuiTestUtils.h"
#include "gui/controls/CKyDateField.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKyRichEditCtrl.h"
#include "gui/controls/CKyStatic.h"
#include "gui/controls/FieldHeight.h"
#include "gui/controls/TimeOfDayCtrl.h"
#include "gui/dialogs/MonthYearPicker.h"

// GTK's own focus owner: wx cannot tell which part of a drop-down or a picker holds the focus.
extern "C" {
// Declared by hand, so GTK's own headers need not be included; wx's headers already name
// GtkWidget. The int results stand for gboolean, which is an int in GTK.
typedef struct _GtkWindow GtkWindow;
GtkWidget* gtk_window_get_focus(GtkWindow* window);
int gtk_widget_is_ancestor(GtkWidget* widget, GtkWidget* ancestor);
}

namespace fintrel::walk {

namespace {

// The static classes of wx derive from wxControl, so a cast to wxControl alone would take a
// caption or a line for something to work with. isControl subtracts what is named here.
bool isLabelLike(const wxWindow* window) {
  return dynamic_cast<const wxStaticText*>(window) != nullptr || dynamic_cast<const wxStaticBox*>(window) != nullptr ||
         dynamic_cast<const wxStaticLine*>(window) != nullptr ||
         dynamic_cast<const wxStaticBitmap*>(window) != nullptr || dynamic_cast<const CKyStatic*>(window) != nullptr;
}

// A control the user works with as one piece; books and boxes only hold others.
bool isControl(const wxWindow* window) {
  // Asked first, so the answer for these composites does not depend on their base class. Once one
  // counts as a control, collectControls does not look at its inner entry and buttons.
  if (dynamic_cast<const TimeOfDayCtrl*>(window) != nullptr || dynamic_cast<const CKyRichEditCtrl*>(window) != nullptr ||
      dynamic_cast<const MonthYearPicker*>(window) != nullptr || dynamic_cast<const CKyDateField*>(window) != nullptr)
    return true;
  // A book is a wxControl too; answering false for it makes collectControls go down into its
  // pages.
  return dynamic_cast<const wxControl*>(window) != nullptr && !isLabelLike(window) &&
         dynamic_cast<const wxBookCtrlBase*>(window) == nullptr;
}

// Whether the window or one of its parts can take the focus from the keyboard.
bool takesFocus(const wxWindow* window) {
  // A composite may refuse the focus itself while an inner entry accepts it, so the search goes
  // down until one window says yes. A hidden child is passed over with everything below it.
  if (window->CanAcceptFocusFromKeyboard()) return true;
  for (const wxWindow* child : window->GetChildren())
    if (child->IsShown() && takesFocus(child)) return true;
  return false;
}

// Appends in child order, depth first, and stops at the first control on each branch. A text entry
// inside a date field is therefore not listed beside the field.
void collectControls(wxWindow* window, std::vector<wxWindow*>& controls) {
  for (wxWindow* child : window->GetChildren()) {
    // Dialogs opened over a window are among its children in wx, but they are windows of their
    // own. IsShownOnScreen also looks at the parents, so controls on an unselected book page drop
    // out.
    if (child->IsTopLevel() || !child->IsShownOnScreen()) continue;
    if (isControl(child)) {
      controls.push_back(child);
      continue;
    }
    collectControls(child, controls);
  }
}

// Unlike collectControls this goes into controls as well and lists their parts. Each parent is
// pushed before its children, and focusOwner depends on that order.
void collectShown(wxWindow* window, std::vector<wxWindow*>& shown) {
  for (wxWindow* child : window->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShownOnScreen()) continue;
    shown.push_back(child);
    collectShown(child, shown);
  }
}

// Searches nested sizers depth first. A spacer, or a sizer that holds nothing but spacers, gives
// null.
wxWindow* firstWindowOf(wxSizerItem* item) {
  if (item->GetWindow() != nullptr) return item->GetWindow();
  if (wxSizer* sizer = item->GetSizer()) {
    for (wxSizerItem* child : sizer->GetChildren())
      if (wxWindow* window = firstWindowOf(child)) return window;
  }
  return nullptr;
}

// Makes a label readable in a finding: " Pri&ce: " becomes "Price:". The first Trim cuts the right
// end, Trim(false) the left.
std::string plain(const wxString& label) {
  wxString text = wxControl::RemoveMnemonics(label);
  text.Trim().Trim(false);
  return text.utf8_string();
}

// The radio button that starts the group of this one.
const wxWindow* groupOf(const wxRadioButton* radio) {
  const wxWindowList& siblings = radio->GetParent()->GetChildren();
  const wxWindow* leader = radio;
  // Walks back through the siblings until a button with wxRB_GROUP. With A (flagged), B and C in a
  // row, C gives A, and A gives itself. If no flag turns up, the earliest radio button among the
  // siblings is the leader.
  for (auto node = siblings.Find(const_cast<wxRadioButton*>(radio)); node != nullptr; node = node->GetPrevious()) {
    const auto* other = dynamic_cast<const wxRadioButton*>(node->GetData());
    if (other == nullptr) continue;
    leader = other;
    if (other->HasFlag(wxRB_GROUP)) break;
  }
  return leader;
}

// A window that comes up while keys are pressed is a key's doing: it is named and closed again.
class PopupGuard : public wxEventFilter {
 public:
  // Registers for the events of the whole application, so a window opened from anywhere is noticed
  // while the guard lives. The vector and the walked window are held by reference and must outlive
  // it.
  PopupGuard(std::vector<std::string>& popups, const wxWindow& walked) : popups_(popups), walked_(walked) {
    wxEvtHandler::AddFilter(this);
  }
  ~PopupGuard() override { wxEvtHandler::RemoveFilter(this); }
  // wx keeps the address of the registered filter; a copy would be unregistered by its destructor
  // without ever having been added.
  PopupGuard(const PopupGuard&) = delete;
  PopupGuard& operator=(const PopupGuard&) = delete;

  // Returns Event_Skip on every path: the filter watches, and the event goes on to its handlers as
  // usual.
  int FilterEvent(wxEvent& event) override {
    // The type is compared first, which makes the cast to wxShowEvent valid. Events for hiding are
    // ignored.
    if (event.GetEventType() != wxEVT_SHOW || !static_cast<wxShowEvent&>(event).IsShown()) return Event_Skip;
    auto* top = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject());
    // Raising the walked window, or the one it was opened over, shows nothing new.
    if (top == nullptr || top == &walked_ || top->IsShown() == false || walked_.IsDescendant(top)) return Event_Skip;
    for (const wxWindow* up = walked_.GetParent(); up != nullptr; up = up->GetParent())
      if (up == top) return Event_Skip;
    popups_.push_back(top->GetTitle().utf8_string());
    // Closing waits until the show event has been handled, since the window is still coming up
    // here. A modal dialog has to leave through EndModal so that its ShowModal returns, here with
    // wxID_CANCEL; other windows are just hidden.
    top->CallAfter([top] {
      if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog != nullptr && dialog->IsModal())
        dialog->EndModal(wxID_CANCEL);
      else
        top->Hide();
    });
    return Event_Skip;
  }

 private:
  std::vector<std::string>& popups_;
  const wxWindow& walked_;
};

}  // namespace

// Tries the window's own label, then a static text that names it, then class and id. Null is
// accepted because focusOwner may return it.
std::string describe(const wxWindow* window) {
  if (window == nullptr) return "nothing";
  if (const auto* control = dynamic_cast<const wxControl*>(window)) {
    const std::string label = plain(control->GetLabel());
    // Text fields and drop-downs skip their own label and go on to the text beside them.
    if (!label.empty() && dynamic_cast<const wxTextCtrl*>(window) == nullptr &&
        dynamic_cast<const wxChoice*>(window) == nullptr)
      return "\"" + label + "\"";
  }
  // A field reads as the label that names it.
  if (window->GetParent() != nullptr) {
    for (const wxWindow* sibling : window->GetParent()->GetChildren()) {
      if (dynamic_cast<const wxStaticText*>(sibling) == nullptr) continue;
      // Uses the same sizer rule as the label check, so an entry that follows "Pri&ce:" reads as
      // the field of "Price:".
      if (controlOfLabel(sibling) == window) return "the field of \"" + plain(sibling->GetLabel()) + "\"";
    }
  }
  return wxString(window->GetClassInfo()->GetClassName()).utf8_string() + " #" + std::to_string(window->GetId());
}

wxWindow* focusOwner(wxTopLevelWindow* top) {
  // GTK remembers a focus widget for each window even while that window is not active, so this
  // works without a window manager.
  GtkWidget* focus = gtk_window_get_focus(reinterpret_cast<GtkWindow*>(top->GetHandle()));
  if (focus == nullptr) return nullptr;
  wxWindow* owner = nullptr;
  std::vector<wxWindow*> shown;
  collectShown(top, shown);
  for (wxWindow* window : shown) {
    GtkWidget* widget = window->GetHandle();
    // GTK does not count a widget as its own ancestor, so equality is tested separately.
    if (widget == nullptr || (widget != focus && gtk_widget_is_ancestor(focus, widget) == 0)) continue;
    // The deepest wins: the list stands before its parts.
    owner = window;
  }
  return owner;
}

// Asks about one known control instead of the deepest window, so a composite passes when any
// widget inside it has the focus.
bool focusIsIn(wxTopLevelWindow* top, const wxWindow* control) {
  GtkWidget* focus = gtk_window_get_focus(reinterpret_cast<GtkWindow*>(top->GetHandle()));
  GtkWidget* widget = control->GetHandle();
  return focus != nullptr && widget != nullptr && (focus == widget || gtk_widget_is_ancestor(focus, widget) != 0);
}

// Goes by the order of items in the label's own sizer, not by position or tab order. The result
// can be null or a window that is no control; callers test for both.
wxWindow* controlOfLabel(const wxWindow* label) {
  wxSizer* sizer = label->GetContainingSizer();
  if (sizer == nullptr) return nullptr;
  bool found = false;
  for (wxSizerItem* item : sizer->GetChildren()) {
    // The flag is set while the label's item is visited and acts from the next item on. In label,
    // spacer, entry the spacer is skipped and the entry returned. A label that comes last gives
    // null.
    if (found) {
      if (item->IsSpacer()) continue;
      // The first item that is no spacer decides, even if it holds no window; later items are not
      // tried.
      return firstWindowOf(item);
    }
    found = item->GetWindow() == label;
  }
  return nullptr;
}

char mnemonicOf(const wxString& label) {
  // The bound keeps i + 1 inside the text, so an empty label or a lone '&' at the end gives 0.
  for (size_t i = 0; i + 1 < label.length(); ++i) {
    if (label.GetChar(i) != '&') continue;
    // A doubled '&' is a literal ampersand and both characters are skipped. In "Save && E&xit" the
    // pair at 5 and 6 is passed over, and the '&' at 9 gives 'x'.
    if (label.GetChar(i + 1) == '&') {
      ++i;
      continue;
    }
    const wxUniChar letter = label.GetChar(i + 1);
    // A letter outside ASCII does not fit the char result; '?' marks it, and
    // labelsReachTheirControls reports it instead of pressing it.
    if (!letter.IsAscii()) return '?';
    // Lower case makes "&Save" and "&size" collide, as they do on the keyboard. The step through
    // unsigned char keeps the argument in the range tolower accepts.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(static_cast<char>(letter))));
  }
  return 0;
}

std::vector<wxWindow*> controlsOf(wxWindow* top) {
  std::vector<wxWindow*> controls;
  collectControls(top, controls);
  return controls;
}

void pointInto(wxWindow* window) {
  // Without a window manager the keys go to the window under the pointer: it must be this one,
  // not the window it was opened over.
  wxWindow* top = wxGetTopLevelParent(window);
  top->Raise();
  // Two pixels in from the corner, so that the point lies inside the window and not on its edge.
  wxUIActionSimulator().MouseMove(top->GetScreenRect().GetTopLeft() + wxPoint(2, 2));
  fintrel::test::waitFor(
      [top] {
        wxPoint at;
        // Any child may lie under the pointer, so the comparison is made between top-level
        // windows. The position written to the argument is not needed.
        wxWindow* under = wxFindWindowAtPointer(at);
        return under != nullptr && wxGetTopLevelParent(under) == top;
      },
      "the pointer to rest on \"" + top->GetLabel().utf8_string() + "\"");
}

void press(int key, int modifiers) { fintrel::test::pressKey(key, modifiers); }

void WindowChecks::finding(const std::string& text) { findings_.push_back(name_ + ": " + text); }

void WindowChecks::lettersAreUnique() {
  std::map<char, std::vector<wxWindow*>> byLetter;
  std::vector<wxWindow*> shown;
  collectShown(&window_, shown);
  for (wxWindow* window : shown) {
    // Captions, buttons and boxes are compared; an '&' in the label of another class is not
    // counted.
    if (dynamic_cast<wxStaticText*>(window) == nullptr && dynamic_cast<wxButton*>(window) == nullptr &&
        dynamic_cast<wxCheckBox*>(window) == nullptr && dynamic_cast<wxRadioButton*>(window) == nullptr)
      continue;
    if (const char letter = mnemonicOf(window->GetLabel()); letter != 0) byLetter[letter].push_back(window);
  }
  // Collected before the findings are written, so each one lists all letters taken and a free one
  // can be picked from it.
  std::string inUse;
  for (const auto& entry : byLetter) inUse += entry.first;
  for (const auto& [letter, windows] : byLetter) {
    if (windows.size() < 2 || allowedTwice_.count(letter) != 0) continue;
    std::string names;
    for (const wxWindow* window : windows) names += (names.empty() ? "" : " and ") + describe(window);
    finding(std::string("the letter ") + letter + " is on " + names + " (letters in use: " + inUse + ")");
  }
}

// Labels that name no control or carry an untypable letter are reported without a key press. For
// the rest, the state is recorded, the key pressed, and focus, popups and state compared, one
// label at a time.
void WindowChecks::labelsReachTheirControls(const std::function<std::string()>& fingerprint) {
  std::vector<wxWindow*> shown;
  collectShown(&window_, shown);
  // Declared before the guard, so it is destroyed after it; the guard writes into it.
  std::vector<std::string> popups;
  PopupGuard guard(popups, window_);
  for (wxWindow* label : shown) {
    if (dynamic_cast<wxStaticText*>(label) == nullptr || !label->IsEnabled()) continue;
    const char letter = mnemonicOf(label->GetLabel());
    if (letter == 0) continue;
    const std::string key = std::string("Alt+") + letter + " of \"" + plain(label->GetLabel()) + "\"";
    wxWindow* control = controlOfLabel(label);
    if (control == nullptr || !isControl(control)) {
      finding(key + " names no control beside it");
      continue;
    }
    if (letter == '?') {
      finding(key + " is not a letter the keyboard types plainly");
      continue;
    }
    // A disabled control cannot take the focus, so its letter is not tried.
    if (!control->IsEnabled()) continue;
    // Taken anew before each press, so a change is blamed on the key that made it and not reported
    // again for later labels.
    const std::string before = fingerprint();
    popups.clear();
    pointInto(&window_);
    press(letter, wxMOD_ALT);
    // Once the window is gone the remaining labels cannot be pressed, so the check ends here.
    if (!window_.IsShown()) {
      finding(key + " closes the window");
      return;
    }
    if (!focusIsIn(&window_, control))
      finding(key + " puts the focus on " + describe(focusOwner(&window_)) + ", not on " + describe(control));
    for (const std::string& popup : popups) finding(key + " opens the window \"" + popup + "\"");
    if (fingerprint() != before) finding(key + " changes the plan");
  }
}

void WindowChecks::tabReachesEveryControl() {
  std::vector<wxWindow*> expected;
  // Controls that are disabled or refuse the keyboard focus are left out, since Tab is bound to
  // pass them by.
  for (wxWindow* control : controlsOf(&window_))
    if (control->IsEnabled() && takesFocus(control)) expected.push_back(control);
  if (expected.empty()) return;
  std::set<const wxWindow*> reached;
  std::vector<std::string> popups;
  PopupGuard guard(popups, window_);
  pointInto(&window_);
  // Three controls get 12 presses. The surplus covers composites that take several Tabs and a walk
  // that starts in the middle of the order.
  const int presses = static_cast<int>(expected.size()) * 2 + 6;
  for (int i = 0; i < presses; ++i) {
    press(WXK_TAB);
    // The focus may rest on an inner part, so the climb goes up to the first expected control and
    // credits that one.
    for (wxWindow* owner = focusOwner(&window_); owner != nullptr && owner != &window_; owner = owner->GetParent()) {
      if (std::find(expected.begin(), expected.end(), owner) == expected.end()) continue;
      reached.insert(owner);
      // Tab stops at one button of a radio group and the arrow keys do the rest. Recording the
      // leader lets one visit count for the whole group.
      if (const auto* radio = dynamic_cast<const wxRadioButton*>(owner)) reached.insert(groupOf(radio));
      break;
    }
  }
  for (const std::string& popup : popups) finding("Tab opens the window \"" + popup + "\"");
  for (const wxWindow* control : expected) {
    const auto* radio = dynamic_cast<const wxRadioButton*>(control);
    if (reached.count(control) != 0 || (radio != nullptr && reached.count(groupOf(radio)) != 0)) continue;
    finding("Tab never reaches " + describe(control));
  }
}

void WindowChecks::defaultButtonIs(int id) {
  const wxWindow* item = window_.GetDefaultItem();
  // No default item maps to wxID_NONE, so expecting none and finding none compare equal below.
  const int actual = item != nullptr ? item->GetId() : wxID_NONE;
  if (actual == id) return;
  // Looked up for the wording alone; if no window has the id, the finding shows the number.
  const wxWindow* wanted = id != wxID_NONE ? window_.FindWindow(id) : nullptr;
  finding("Enter presses " + (item != nullptr ? describe(item) : std::string("no button")) + ", not " +
          (wanted != nullptr ? describe(wanted) : id == wxID_NONE ? std::string("no button") : "#" + std::to_string(id)));
}

void WindowChecks::everythingFits() {
  const int displayIndex = wxDisplay::GetFromWindow(&window_);
  // A window that lies on no display is measured against the first one. The whole display counts,
  // including room taken by desktop panels.
  const wxRect screen = wxDisplay(displayIndex == wxNOT_FOUND ? 0u : static_cast<unsigned>(displayIndex)).GetGeometry();
  const wxRect outer = window_.GetScreenRect();
  if (!screen.Contains(outer))
    finding("the window (" + std::to_string(outer.width) + "x" + std::to_string(outer.height) +
            ") reaches past the screen (" + std::to_string(screen.width) + "x" + std::to_string(screen.height) + ")");
  std::vector<wxWindow*> shown;
  collectShown(&window_, shown);
  for (wxWindow* window : shown) {
    // What a scrolled area holds may lie outside its view: it scrolls into it.
    bool scrolled = false;
    for (wxWindow* up = window->GetParent(); up != nullptr && up != &window_; up = up->GetParent())
      if (dynamic_cast<wxScrollHelper*>(up) != nullptr) scrolled = true;
    if (scrolled) continue;
    // A control's parts are its own to place; a box's frame may reach past its panel's edge.
    bool part = false;
    for (wxWindow* up = window->GetParent(); up != nullptr && up != &window_; up = up->GetParent())
      if (isControl(up)) part = true;
    if (part || dynamic_cast<wxStaticBox*>(window) != nullptr) continue;
    const wxRect rect = window->GetScreenRect();
    wxWindow* parent = window->GetParent();
    // The parent's client area moved to screen coordinates, so that it can be compared with the
    // window's screen rectangle.
    const wxRect room(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize());
    // Both tests are needed: a parent may itself reach past the window, and a child inside it
    // would then pass the first.
    if (!room.Contains(rect) || !outer.Contains(rect)) {
      finding(describe(window) + " lies outside " + (parent == &window_ ? std::string("the window") : describe(parent)));
      continue;
    }
    // These are checked for width as well as height. Drop-downs, spin fields and the time control
    // are checked for height alone, so they may be narrower than their best width.
    const bool textShowsWhole = dynamic_cast<wxButton*>(window) != nullptr ||
                                dynamic_cast<wxCheckBox*>(window) != nullptr ||
                                dynamic_cast<wxRadioButton*>(window) != nullptr ||
                                dynamic_cast<wxStaticText*>(window) != nullptr ||
                                dynamic_cast<CKyDateField*>(window) != nullptr;
    // A text field's best height follows the size it was given: its font decides instead.
    const bool oneLine = textShowsWhole || dynamic_cast<wxChoice*>(window) != nullptr ||
                         dynamic_cast<wxComboCtrl*>(window) != nullptr ||
                         dynamic_cast<wxSpinCtrl*>(window) != nullptr || dynamic_cast<TimeOfDayCtrl*>(window) != nullptr;
    if (!oneLine) continue;
    const wxSize best = window->GetBestSize();
    const wxSize size = window->GetSize();
    if (size.y < best.y)
      finding(describe(window) + " is " + std::to_string(size.y) + " high, lower than its text (" +
              std::to_string(best.y) + ")");
    else if (textShowsWhole && size.x < best.x)
      finding(describe(window) + " is " + std::to_string(size.x) + " wide, narrower than its text (" +
              std::to_string(best.x) + ")");
  }
}

void WindowChecks::treeItemsShowWhole(wxTreeCtrl& tree) {
  const int width = tree.GetClientSize().x;
  wxTreeItemIdValue cookie;
  // Visits the root's direct children; items nested deeper are not measured.
  for (wxTreeItemId item = tree.GetFirstChild(tree.GetRootItem(), cookie); item.IsOk();
       item = tree.GetNextChild(tree.GetRootItem(), cookie)) {
    wxRect text;
    // GetBoundingRect fails for an item that is not visible, which is then skipped. GetRight is
    // the last pixel inside: in a tree 200 wide, text ending at pixel 199 fits, while 200 is
    // reported as ending at 201.
    if (tree.GetBoundingRect(item, text, true) && text.GetRight() >= width)
      finding("the item \"" + tree.GetItemText(item).utf8_string() + "\" of " + describe(&tree) + " ends at " +
              std::to_string(text.GetRight() + 1) + ", beyond the tree's width (" + std::to_string(width) + ")");
  }
}

void WindowChecks::fieldsTakeTheirFontsSize() {
  std::vector<wxWindow*> shown;
  collectShown(&window_, shown);
  for (wxWindow* window : shown) {
    if (auto* text = dynamic_cast<wxTextCtrl*>(window); text != nullptr && !text->IsMultiLine()) {
      // A part reads as the field it belongs to.
      const wxWindow* field = text;
      // The loop does not stop at the first match, so the outermost control gives the name.
      for (wxWindow* up = text->GetParent(); up != nullptr && up != &window_; up = up->GetParent())
        if (isControl(up)) field = up;
      const int needed = fintrel::gui::fieldHeightFor(*text);
      const int height = text->GetSize().y;
      if (height < needed)
        finding(describe(field) + " is " + std::to_string(height) + " high, lower than its font needs (" +
                std::to_string(needed) + ")");
      continue;
    }
    if (auto* tree = dynamic_cast<wxTreeCtrl*>(window)) {
      treeItemsShowWhole(*tree);
      continue;
    }
    // Both list classes are reduced to pairs of heading and width, so one loop below can judge
    // them.
    std::vector<std::pair<wxString, int>> columns;
    if (const auto* list = dynamic_cast<const CKyListCtrl*>(window)) {
      for (int column = 0; column < list->getColumnCount(); ++column)
        columns.emplace_back(list->getColumnHeading(column), list->getColumnWidth(column));
    } else if (auto* report = dynamic_cast<wxListCtrl*>(window); report != nullptr && report->InReportView()) {
      for (int column = 0; column < report->GetColumnCount(); ++column) {
        wxListItem item;
        // GetColumn fills in what the mask asks for; without it the heading could stay empty and
        // the column would be skipped.
        item.SetMask(wxLIST_MASK_TEXT);
        report->GetColumn(column, item);
        columns.emplace_back(item.GetText(), report->GetColumnWidth(column));
      }
    } else {
      continue;
    }
    for (const auto& [heading, width] : columns) {
      // A column of width 0 is hidden on purpose.
      if (width == 0 || heading.empty()) continue;
      // The margin leaves room around the heading. If the text is 60 wide and the margin comes to
      // 8, a column of 68 passes and one of 67 is reported.
      const int needed = window->GetTextExtent(heading).x + window->FromDIP(8);
      if (width < needed)
        finding("the column \"" + heading.utf8_string() + "\" of " + describe(window) + " is " +
                std::to_string(width) + " wide, narrower than its heading (" + std::to_string(needed) + ")");
    }
  }
}

}  // namespace fintrel::walk
