#pragma once
// Alt and a label's letter for a control made of parts (the time of day, a month with its year):
// GTK hands the letter to the control's frame, which takes no focus, so the key goes to the
// control's first part here instead.

#include <wx/eventfilter.h>

class LabelKeys : public wxEventFilter {
 public:
  LabelKeys();
  ~LabelKeys() override;
  LabelKeys(const LabelKeys&) = delete;
  LabelKeys& operator=(const LabelKeys&) = delete;

  int FilterEvent(wxEvent& event) override;
};
