#pragma once

#include <wx/toolbar.h>

// The main frame's toolbar; used exactly as a wxToolBar. A frame makes it its own by returning
// one from wxFrame::OnCreateToolBar, or by SetToolBar(new CKyToolBar(frame)).
class CKyToolBar : public wxToolBar {
 public:
  explicit CKyToolBar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& position = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL | wxTB_FLAT,
                      const wxString& name = wxASCII_STR(wxToolBarNameStr));
};
