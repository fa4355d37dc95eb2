#pragma once
// The liabilities page of the capital sheet: empty.

#include <wx/panel.h>

class CPageLiabilitiesWindow : public wxPanel {
 public:
  explicit CPageLiabilitiesWindow(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}
};
