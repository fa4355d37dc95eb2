#include <wx/app.h>

#include "gui/app/CFintrelApp.h"

// The application object's class is declared with the rest of the windows, so the GUI tests can
// run the same one.
int main(int argc, char** argv) {
  wxApp::SetInstance(new CFintrelApp());
  return wxEntry(argc, argv);
}
