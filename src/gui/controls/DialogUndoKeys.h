#pragma once
// The undo keys of the editing dialogs: Ctrl+Z undoes the dialog's newest step, Ctrl+Y and
// Ctrl+Shift+Z redo. The dialog's key hook sees them before the focused control, so they act on
// the dialog's steps even while a text field has the focus; every other key goes on.

#include <functional>

class wxKeyEvent;

namespace fintrel::gui {

// True when the key was one of them and ran undo or redo; false leaves the event untouched.
bool handleDialogUndoKeys(const wxKeyEvent& event, const std::function<void()>& undo,
                          const std::function<void()>& redo);

}  // namespace fintrel::gui
