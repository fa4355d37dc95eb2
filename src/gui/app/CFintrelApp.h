#pragma once

#include <wx/app.h>

class CMainFrame;

// The application object: starts the program and owns the main window until it closes.
class CFintrelApp : public wxApp {
 public:
  bool OnInit() override;
  CMainFrame* mainFrame() const { return mainFrame_; }

 private:
  CMainFrame* mainFrame_ = nullptr;  // owned by wxWidgets once shown
};
