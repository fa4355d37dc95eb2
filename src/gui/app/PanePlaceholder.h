#pragma once

#include <wx/panel.h>

// Holds the place of a view that is not built yet: a plain pane that can take the focus, so the
// frame's keys and pane switching already work on it.
class PanePlaceholder : public wxPanel {
 public:
  // name: the English name of the view, shown in the current language.
  PanePlaceholder(wxWindow* parent, wxWindowID id, const wxString& name);
  bool AcceptsFocus() const override { return true; }

 private:
  void onPaint(wxPaintEvent& event);
};
