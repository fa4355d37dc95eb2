#pragma once

#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <functional>
#include <string>

#include "core/app/MainMenu.h"

class wxChoice;
class wxRadioButton;

namespace fintrel::test {

// Lets pending events and paints run until the window is on screen or the wait gives up.
bool waitUntilShown(wxWindow* window, int maxMilliseconds = 5000);

// The name of the window that had the focus once the main window had come up at start, before
// any test ran ("none" when no window had it).
extern std::string focusedAtStart;

// What the window's screen area shows now, in screen pixels (scale factor times its logical
// size); not IsOk() when it could not be read.
wxImage screenImage(wxWindow* window);
// The colour the screen shows at the window's logical point as "#RRGGBB"; empty when it cannot be
// read.
std::string screenColourAt(wxWindow* window, wxPoint point);
// Copies the window's screen area into a PNG file; false when it could not be written.
bool saveScreenshot(wxWindow* window, const std::string& path);
// Saves the window as <build>/tests/gui/screenshots/<Suite>.<Test>.png for the running test (with
// ".<suffix>" before ".png" when given, for a test that shows several states), replacing an older
// one; the path written, or empty when it failed.
std::string saveTestScreenshot(wxWindow* window, const std::string& suffix = {});
// Settles the window and saves it as <build>/tests/gui/screenshots/<name>.png, for pictures named
// by step rather than by test (a failure when it cannot).
void namedScreenshot(wxWindow* window, const std::string& name);

// The dialog of that class that is on screen now, or null.
template <typename Dialog>
Dialog* shownDialog() {
  for (wxWindow* window : wxTopLevelWindows) {
    if (auto* dialog = dynamic_cast<Dialog*>(window); dialog != nullptr && dialog->IsShown()) return dialog;
  }
  return nullptr;
}

// The child of parent with that id as that class, or null.
template <typename Control>
Control* control(wxWindow* parent, int id) {
  return dynamic_cast<Control*>(parent->FindWindow(id));
}

// Sends the button's click event as a user's click would.
void click(wxWindow* button);
// Turns the radio button on and sends its event, as a user's click would.
void pick(wxRadioButton* radio);
// Selects the entry and sends the list's event, as a user's choice would.
void choose(wxChoice* choice, int index);
// Lets the window repaint what the test changed before its picture is taken.
void settle(wxWindow* window);
// Sends the keys as the window's key hook (the main window's accelerators) sees them first.
void sendToKeyHook(wxWindow& window, const fintrel::KeyStroke& keys);
// Presses Alt with the letter of a label in the dialog, as a user reaches a field by its label;
// true when the focus then comes into the field (or one of its parts), else a failure.
bool altLetterFocuses(wxWindow* dialog, char letter, const wxWindow* field);
// Settles the window and saves its picture for the running test (a failure when it cannot).
void testScreenshot(wxWindow* window);

// True when the focus is in window or in one of its children.
bool holdsFocus(const wxWindow* window);
// Lets events run until condition holds; when it still does not after maxMilliseconds, a failure
// that says what was awaited. Whether it held.
bool waitFor(const std::function<bool()>& condition, const std::string& what, int maxMilliseconds = 2000);
// As waitFor, for a condition that may rightly stay false: no failure.
bool pollFor(const std::function<bool()>& condition, int maxMilliseconds = 2000);
// Real input on the virtual display, each step waiting until the program has seen it: the key
// (with modifiers) pressed and released, the pointer resting on the window (without a window
// manager keys go to the window under it), a left click at the window's point.
void pressKey(int key, int modifiers = 0);
void pointAt(wxWindow* window, wxPoint at = wxPoint(4, 4));
void clickAt(wxWindow* window, wxPoint at);

}  // namespace fintrel::test
