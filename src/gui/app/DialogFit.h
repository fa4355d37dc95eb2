#pragma once
// Every dialog once it is on screen: laid out again at the sizes GTK gives its controls then (a
// large desktop font makes single-line fields taller than GTK measures them before), grown to
// what its controls need and kept inside the screen, scaled down to the screen where it must.

#include <wx/eventfilter.h>

class wxTopLevelWindow;

class DialogFit : public wxEventFilter {
 public:
  DialogFit();
  ~DialogFit() override;
  DialogFit(const DialogFit&) = delete;
  DialogFit& operator=(const DialogFit&) = delete;

  int FilterEvent(wxEvent& event) override;

  // Lays the window out again at its controls' sizes now, inside the screen.
  static void fit(wxTopLevelWindow& window);
};
