#include "gui/app/CFintrelApp.h"

#include "gui/app/CMainFrame.h"

bool CFintrelApp::OnInit() {
  SetAppName("Fintrel");
  mainFrame_ = new CMainFrame();
  SetTopWindow(mainFrame_);
  mainFrame_->Show();
  return true;
}
