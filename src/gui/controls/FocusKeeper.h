#pragma once
// A window that disables the control holding the focus hands the focus on: GTK drops the focus
// of a control it disables, and the window would then take no key, not even Escape, until Tab.

class wxWindow;

namespace fintrel::gui {

class FocusKeeper {
 public:
  // Notes the control inside top that holds the focus now.
  explicit FocusKeeper(wxWindow* top);
  // Gives the focus to neighbour when the noted control has been disabled or hidden meanwhile.
  void handTo(wxWindow* neighbour) const;

 private:
  wxWindow* focused_ = nullptr;
};

}  // namespace fintrel::gui
