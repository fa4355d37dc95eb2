/*
 * Drives the program's windows for the GUI tests and reads back what the screen shows. Input comes
 * in two kinds: click, pick, choose and sendToKeyHook pass a made-up event straight to a window's
 * handlers, while pressKey, pointAt and clickAt move the display's real keyboard and pointer and
 * then wait until the program has noticed. The waits run on the program's own thread and let
 * events through with Yield, so they need a live wxTheApp. Pictures are read from the X screen, so
 * a window should be settled before one is taken.
 */
#include "GuiTestUtils.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "gui/app/KeyCommands.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace fintrel::test {

std::string focusedAtStart = "none";

// Time is counted in sleeps of 20 ms, so event handling comes on top. A window that is visible at
// once still gets 200 ms to finish its first layout and paint. With a limit of 200 or less the
// loop never returns early and the last line decides.
bool waitUntilShown(wxWindow* window, int maxMilliseconds) {
  for (int waited = 0; waited < maxMilliseconds; waited += 20) {
    wxTheApp->Yield(true);
    if (window->IsShownOnScreen() && waited >= 200) return true;
    wxMilliSleep(20);
  }
  return window->IsShownOnScreen();
}

wxImage screenImage(wxWindow* window) {
  // Pending paints must reach the screen first, or the picture would show the window's former
  // state.
  window->Update();
  wxTheApp->Yield(true);
  // Windows are placed in logical pixels; the screen holds scale times as many.
  const double scale = window->GetContentScaleFactor();
  const wxRect logical = window->GetScreenRect();
  // With scale 2, a window at x 10 and 100 wide is read from pixel 20 over 200 pixels.
  wxRect rect(static_cast<int>(std::lround(logical.x * scale)), static_cast<int>(std::lround(logical.y * scale)),
                    static_cast<int>(std::lround(logical.width * scale)),
                    static_cast<int>(std::lround(logical.height * scale)));
  if (rect.width <= 0 || rect.height <= 0) return wxImage();
  // Read the screen through a connection of our own: on GTK 3 a wxScreenDC keeps showing what
  // the screen held when it was first read, so every later screenshot would show the first one.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return wxImage();
  // A window that reaches past the screen's edge shows only its part on the screen.
  const int screen = DefaultScreen(display);
  // XGetImage raises an X error for an area that leaves the screen. On a screen 640 pixels wide, a
  // window at 600 that is 100 wide is cut to 40 columns.
  rect.Intersect(wxRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)));
  if (rect.IsEmpty()) {
    XCloseDisplay(display);
    return wxImage();
  }
  // Reads the root window, so anything lying over the window is in the picture too.
  XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, static_cast<unsigned>(rect.width),
                           static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
  wxImage image;
  if (shot != nullptr) {
    image.Create(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y) {
      for (int x = 0; x < rect.width; ++x) {
        const unsigned long pixel = XGetPixel(shot, x, y);
        // The shifts expect eight bits per colour with red on top: pixel 0x3366CC gives red 0x33,
        // green 0x66 and blue 0xCC.
        image.SetRGB(x, y, static_cast<unsigned char>((pixel & shot->red_mask) >> 16),
                     static_cast<unsigned char>((pixel & shot->green_mask) >> 8),
                     static_cast<unsigned char>(pixel & shot->blue_mask));
      }
    }
    XDestroyImage(shot);
  }
  XCloseDisplay(display);
  return image;
}

std::string screenColourAt(wxWindow* window, wxPoint point) {
  const wxImage shown = screenImage(window);
  const wxSize logical = window->GetSize();
  if (!shown.IsOk() || logical.x <= 0 || logical.y <= 0) return {};
  // The picture's size over the logical size serves as the scale: in a window 100 wide with a
  // picture 200 wide, point 10 is column 20. This needs the window to lie wholly on the screen.
  const int x = point.x * shown.GetWidth() / logical.x;
  const int y = point.y * shown.GetHeight() / logical.y;
  if (x < 0 || y < 0 || x >= shown.GetWidth() || y >= shown.GetHeight()) return {};
  const wxColour colour(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y));
  return colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
}

bool saveScreenshot(wxWindow* window, const std::string& path) {
  const wxImage image = screenImage(window);
  return image.IsOk() && image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

std::string saveTestScreenshot(wxWindow* window, const std::string& suffix) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return {};
  const std::filesystem::path folder = std::filesystem::path(FINTREL_TEST_OUTPUT_DIR) / "screenshots";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  if (!suffix.empty()) name += "." + suffix;
  const std::filesystem::path shot = folder / (name + ".png");
  // Removed before the new one is taken, so that a failed attempt leaves no picture of an earlier
  // run to be mistaken for this one.
  std::filesystem::remove(shot, ignored);
  return saveScreenshot(window, shot.string()) ? shot.string() : std::string();
}

// The handlers run inside this call. If one opens a modal dialog, the call returns only after that
// dialog has closed, so a test queues its work on the dialog beforehand.
void click(wxWindow* button) {
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

void pick(wxRadioButton* radio) {
  // SetValue sends no event of its own, so the handlers hear of the change only through the one
  // below.
  radio->SetValue(true);
  wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
  event.SetEventObject(radio);
  radio->GetEventHandler()->ProcessEvent(event);
}

void choose(wxChoice* choice, int index) {
  choice->SetSelection(index);
  wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
  event.SetEventObject(choice);
  // Handlers read the chosen entry from the event, so it must carry the same index as the control.
  event.SetInt(index);
  choice->GetEventHandler()->ProcessEvent(event);
}

bool altLetterFocuses(wxWindow* dialog, char letter, const wxWindow* field) {
  pressKey(letter, wxMOD_ALT);
  // The focus may move a little after the keys are released, so it is polled rather than checked
  // once.
  return waitFor([field] { return holdsFocus(field); },
                 std::string("Alt+") + letter + " to bring the focus into " + field->GetName().utf8_string() +
                     " of " + dialog->GetName().utf8_string());
}

void sendToKeyHook(wxWindow& window, const fintrel::KeyStroke& keys) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = fintrel::gui::wxKeyCodeOf(keys);
  event.m_controlDown = keys.ctrl;
  event.m_altDown = keys.alt;
  event.m_shiftDown = keys.shift;
  event.SetEventObject(&window);
  window.GetEventHandler()->ProcessEvent(event);
}

void settle(wxWindow* window) {
  waitUntilShown(window);
  // Repaints the whole window now; the five rounds after it let through the events which that
  // painting causes.
  window->Refresh();
  window->Update();
  for (int i = 0; i < 5; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

void namedScreenshot(wxWindow* window, const std::string& name) {
  settle(window);
  const std::filesystem::path folder = std::filesystem::path(FINTREL_TEST_OUTPUT_DIR) / "screenshots";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  EXPECT_TRUE(saveScreenshot(window, (folder / (name + ".png")).string())) << name;
}

void testScreenshot(wxWindow* window) {
  settle(window);
  EXPECT_FALSE(saveTestScreenshot(window).empty());
}

namespace {

// Counts the key and button releases the program has handled, whichever window they reached.
class ReleasesSeen : public wxEventFilter {
 public:
  ReleasesSeen() { wxEvtHandler::AddFilter(this); }
  ~ReleasesSeen() override { wxEvtHandler::RemoveFilter(this); }
  // A copy would not be registered as a filter, yet its destructor would try to remove it.
  ReleasesSeen(const ReleasesSeen&) = delete;
  ReleasesSeen& operator=(const ReleasesSeen&) = delete;

  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_KEY_UP) ++keys;
    if (event.GetEventType() == wxEVT_LEFT_UP) ++clicks;
    // Lets the event go on to its window; the filter only counts.
    return Event_Skip;
  }

  int keys = 0;
  int clicks = 0;
};

// The filter is installed on the first call, so callers fetch it before they send the input whose
// release they await. The counts only grow and are compared with an earlier reading.
ReleasesSeen& releases() {
  static ReleasesSeen seen;
  return seen;
}

int modifierCount(int modifiers) {
  int count = 0;
  for (const int modifier : {wxMOD_ALT, wxMOD_CONTROL, wxMOD_SHIFT, wxMOD_META})
    if ((modifiers & modifier) != 0) ++count;
  return count;
}

// Used for failure messages: Z with wxMOD_CONTROL reads "Ctrl+Z", while the Tab key, code 9, reads
// "key 9".
std::string keyName(int key, int modifiers) {
  std::string name;
  if ((modifiers & wxMOD_CONTROL) != 0) name += "Ctrl+";
  if ((modifiers & wxMOD_ALT) != 0) name += "Alt+";
  if ((modifiers & wxMOD_SHIFT) != 0) name += "Shift+";
  if (key > 32 && key < 127) return name + static_cast<char>(key);
  return name + "key " + std::to_string(key);
}

}  // namespace

bool holdsFocus(const wxWindow* window) {
  // Climbs from the focused window to its parents, so a compound control counts as focused when an
  // inner part has the focus.
  for (const wxWindow* focus = wxWindow::FindFocus(); focus != nullptr; focus = focus->GetParent())
    if (focus == window) return true;
  return false;
}

bool pollFor(const std::function<bool()>& condition, int maxMilliseconds) {
  // Measured by the clock, so slow event handling counts towards the limit. The condition is
  // tested before the deadline, hence at least once even with a limit of 0.
  const wxLongLong deadline = wxGetLocalTimeMillis() + maxMilliseconds;
  for (;;) {
    wxTheApp->Yield(true);
    if (condition()) return true;
    if (wxGetLocalTimeMillis() > deadline) return false;
    wxMilliSleep(5);
  }
}

bool waitFor(const std::function<bool()>& condition, const std::string& what, int maxMilliseconds) {
  if (pollFor(condition, maxMilliseconds)) return true;
  // The failure does not end the test; a caller that cannot go on must look at the result.
  ADD_FAILURE() << "still waiting after " << maxMilliseconds << " ms for " << what;
  return false;
}

void pressKey(int key, int modifiers) {
  ReleasesSeen& seen = releases();
  // Every key pressed is released again: the key and each modifier.
  const int expected = seen.keys + 1 + modifierCount(modifiers);
  wxUIActionSimulator().Char(key, modifiers);
  waitFor([&seen, expected] { return seen.keys >= expected; }, keyName(key, modifiers) + " to reach the program");
}

void pointAt(wxWindow* window, wxPoint at) {
  // Measured from the window's outer corner, whereas clickAt measures from its client area.
  wxUIActionSimulator().MouseMove(window->GetScreenRect().GetTopLeft() + at);
  waitFor(
      [window] {
        wxPoint pointer;
        // The pointer may be over a child, so the parents are searched as well.
        for (wxWindow* under = wxFindWindowAtPointer(pointer); under != nullptr; under = under->GetParent())
          if (under == window) return true;
        return false;
      },
      "the pointer to rest on " + window->GetName().utf8_string());
}

void clickAt(wxWindow* window, wxPoint at) {
  wxUIActionSimulator input;
  input.MouseMove(window->ClientToScreen(at));
  ReleasesSeen& seen = releases();
  // Taken before the click, or a release handled early would be counted in and the wait would run
  // out.
  const int expected = seen.clicks + 1;
  input.MouseClick();
  waitFor([&seen, expected] { return seen.clicks >= expected; },
          "a click on " + window->GetName().utf8_string() + " to reach the program");
}

}  // namespace fintrel::test
