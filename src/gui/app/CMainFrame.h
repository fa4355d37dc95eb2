#pragma once

#include <wx/frame.h>

// The main window. Its panes come with the calendar views.
class CMainFrame : public wxFrame {
 public:
  CMainFrame();
};
