#include <stdlib.h>
#include <wx/app.h>

#include "gui/app/CFintrelApp.h"

// The application object's class is declared with the rest of the windows, so the GUI tests can
// run the same one.
int main(int argc, char** argv) {
  // As wx's own main does: a release build shows no assertion dialogs to users; debug builds
  // keep them.
  wxDISABLE_DEBUG_SUPPORT();
  // Nothing here draws with OpenGL; without this GTK loads and sets up a GL driver at start-up,
  // which costs a fifth of a second on software renderers. A user's own setting wins.
  ::setenv("GDK_GL", "disable", 0);
  wxApp::SetInstance(new CFintrelApp());
  return wxEntry(argc, argv);
}
