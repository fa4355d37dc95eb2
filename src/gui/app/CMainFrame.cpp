#include "gui/app/CMainFrame.h"

CMainFrame::CMainFrame() : wxFrame(nullptr, wxID_ANY, "Fintrel", wxDefaultPosition, wxSize(1024, 720)) {}
