#include "gui/app/CFintrelApp.h"

#include "core/platform/UserFolders.h"
#include "core/services/FolderPaths.h"
#include "gui/app/CMainFrame.h"

bool CFintrelApp::OnInit() {
  SetAppName("Fintrel");
  // What runs that ended abruptly left behind goes before this run makes its own folder. Without
  // a folder the program runs on; a plan that needs one says why.
  fintrel::WorkingArea::sweepLeftovers({fintrel::pathFromText(getPlansFolder())});
  workingArea_ = fintrel::WorkingArea::start();
  mainFrame_ = new CMainFrame();
  SetTopWindow(mainFrame_);
  mainFrame_->Show();
  return true;
}

int CFintrelApp::OnExit() {
  // The run folder goes with everything in it: no decrypted plan outlives the run.
  workingArea_.reset();
  return wxApp::OnExit();
}
