#pragma once
// The capital page of the capital sheet: its fixed controls (a period choice with two pickers,
// an empty list and the amount labels), which nothing fills.

#include <wx/panel.h>

class CPageCapitalWindow : public wxPanel {
 public:
  explicit CPageCapitalWindow(wxWindow* parent);
};
