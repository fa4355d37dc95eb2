#pragma once

#include <wx/bmpbndl.h>
#include <wx/button.h>

// The calculator's key: a native push button, with an image when one is given.
class CKyBitmapButton : public wxButton {
 public:
  CKyBitmapButton(wxWindow* parent, wxWindowID id, const wxString& label,
                  const wxBitmapBundle& image = wxBitmapBundle(), const wxPoint& position = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);
};
