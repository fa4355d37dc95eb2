#pragma once
// What the window walk checks in one window, as a keyboard user and a user of a small screen or a
// large font meets it: each label's letter reaches the label's own control, no letter is given
// twice, Tab reaches every enabled control, Enter presses the right button, and every control
// shows whole inside the window and the window inside the screen. Each finding is one line that
// names the window, the control and the letter.

#include <wx/string.h>
#include <wx/window.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

class wxTopLevelWindow;
class wxTreeCtrl;

namespace fintrel::walk {

// How a control reads in a finding: its label, else its class and id.
std::string describe(const wxWindow* window);

// The window that holds the keyboard focus inside top as GTK sees it (the deepest of top's
// windows whose widget holds the focus widget), or null.
wxWindow* focusOwner(wxTopLevelWindow* top);
// Whether GTK's focus widget of top is control's widget or lies inside it.
bool focusIsIn(wxTopLevelWindow* top, const wxWindow* control);

// The control a label names: the first window of the sizer item that follows the label.
wxWindow* controlOfLabel(const wxWindow* label);

// The mnemonic letter of a label ("Pri&ce:" gives 'c'), or 0.
char mnemonicOf(const wxString& label);

// The controls of top the user works with, shown on screen: text fields, drop-downs, buttons,
// boxes, lists, pickers (a composite control counts once, with its parts).
std::vector<wxWindow*> controlsOf(wxWindow* top);

class WindowChecks {
 public:
  using Findings = std::vector<std::string>;

  WindowChecks(wxTopLevelWindow& window, std::string name, Findings& findings)
      : window_(window), name_(std::move(name)), findings_(findings) {}

  // Letters given to two controls that the window's own texts give so: allowed.
  void allowTwice(char letter) { allowedTwice_.insert(letter); }

  // No letter on two shown controls (labels, buttons, boxes).
  void lettersAreUnique();
  // Alt and each shown label's letter put the focus into the label's own control and change
  // nothing in the plan.
  void labelsReachTheirControls(const std::function<std::string()>& fingerprint);
  // Tab walks through every enabled control.
  void tabReachesEveryControl();
  // The default button, or none (wxID_NONE).
  void defaultButtonIs(int id);
  // Every control inside the window and at least its best height (and best width for a text that
  // must show whole); the window inside the screen.
  void everythingFits();
  // Every single-line text field (on its own or a part of a date, time or name field) as high as
  // its font's line with the entry's frame; every list column as wide as its heading; every tree item whole.
  void fieldsTakeTheirFontsSize();

 private:
  // Every top item of the tree shows its whole text within the tree's width.
  void treeItemsShowWhole(wxTreeCtrl& tree);
  void finding(const std::string& text);

  wxTopLevelWindow& window_;
  std::string name_;
  Findings& findings_;
  std::set<char> allowedTwice_;
};

// Moves the pointer over the window, where the virtual screen's keys then go, and lets it settle.
void pointInto(wxWindow* window);
// Presses the key with the modifiers as real input and lets the windows settle.
void press(int key, int modifiers = 0);

}  // namespace fintrel::walk
