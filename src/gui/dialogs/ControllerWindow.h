#pragma once
// The shape the editing windows over a controller share. Window derives from it and lets it reach
// its readFields, showController, showStates, showing_ and controller_ (a friend): a handler runs
// between reading the fields into the controller and showing the controller again; a field that
// changes moves only the markers and the buttons; a dialog's constructor ends with its key hook,
// the window fitted to its filled fields, the focus on its first control and the window over its
// parent.

#include <wx/event.h>
#include <wx/sizer.h>

#include <vector>

#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/DialogUndoKeys.h"

template <typename Window>
class ControllerWindow {
 protected:
  // Reads the fields, runs the handler, shows the result.
  template <typename Handler>
  void run(Handler handler) {
    Window& window = self();
    window.readFields();
    handler();
    window.showController();
  }

  // The handler of a field whose change only moves the markers and the buttons.
  auto fieldChanged() {
    return [this](wxCommandEvent&) {
      Window& window = self();
      if (window.showing_) return;
      window.readFields();
      window.controller_.updateControls();
      window.showStates();
    };
  }

  // Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z) on the controller's undo history; true for those keys.
  bool undoKeys(wxKeyEvent& event) {
    return fintrel::gui::handleDialogUndoKeys(
        event, [this] { run([this] { self().controller_.onUndo(); }); },
        [this] { run([this] { self().controller_.onRedo(); }); });
  }

  // The check boxes of the list's rows, first row first.
  static std::vector<bool> checksOf(const CKyListCtrl& list) {
    std::vector<bool> checks;
    for (int row = 0; row < list.getItemCount(); ++row) checks.push_back(list.getCheck(row) == 1);
    return checks;
  }

  // The end of a dialog's constructor.
  void finishDialog(wxWindow* focus) {
    Window& window = self();
    window.Bind(wxEVT_CHAR_HOOK, &Window::onCharHook, &window);
    // The fields were filled after the first fit and may need more room now (a longer name in a
    // drop-down): the window takes it before it shows, so no control is laid out smaller than it is.
    if (wxSizer* sizer = window.GetSizer()) sizer->SetSizeHints(&window);
    focus->SetFocus();
    window.CentreOnParent();
  }

 private:
  Window& self() { return static_cast<Window&>(*this); }
};
