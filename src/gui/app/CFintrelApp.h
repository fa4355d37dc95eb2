#pragma once

#include <wx/app.h>

#include <memory>

#include "core/storage/WorkingArea.h"

class CMainFrame;

// The application object: starts the program and owns the main window until it closes.
class CFintrelApp : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;
  CMainFrame* mainFrame() const { return mainFrame_; }
  // The run's working folders, for the document; null when no private folder could hold one.
  fintrel::WorkingArea* workingArea() const { return workingArea_.get(); }

 private:
  CMainFrame* mainFrame_ = nullptr;  // owned by wxWidgets once shown
  std::unique_ptr<fintrel::WorkingArea> workingArea_;
};
