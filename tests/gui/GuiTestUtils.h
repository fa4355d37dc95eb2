#pragma once

#include <wx/image.h>
#include <wx/window.h>

#include <string>

namespace fintrel::test {

// Lets pending events and paints run until the window is on screen or the wait gives up.
bool waitUntilShown(wxWindow* window, int maxMilliseconds = 5000);

// What the window's screen area shows now; not IsOk() when it could not be read.
wxImage screenImage(wxWindow* window);
// Copies the window's screen area into a PNG file; false when it could not be written.
bool saveScreenshot(wxWindow* window, const std::string& path);
// Saves the window as <build>/tests/gui/screenshots/<Suite>.<Test>.png for the running test,
// replacing an older one; the path written, or empty when it failed.
std::string saveTestScreenshot(wxWindow* window);

}  // namespace fintrel::test
