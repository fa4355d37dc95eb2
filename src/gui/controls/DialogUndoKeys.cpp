/*
 * Matches a key event against the undo and redo shortcuts and calls the matching function before
 * it returns.
 */
#include "gui/controls/DialogUndoKeys.h"

#include <wx/event.h>

namespace fintrel::gui {

bool handleDialogUndoKeys(const wxKeyEvent& event, const std::function<void()>& undo,
                          const std::function<void()>& redo) {
  const int key = event.GetKeyCode();
  const int modifiers = event.GetModifiers();
  // The modifiers must match exactly, so Ctrl+Shift+Z goes on to redo.
  if (modifiers == wxMOD_CONTROL && key == 'Z') {
    undo();
    return true;
  }
  if ((modifiers == wxMOD_CONTROL && key == 'Y') || (modifiers == (wxMOD_CONTROL | wxMOD_SHIFT) && key == 'Z')) {
    redo();
    return true;
  }
  return false;
}

}  // namespace fintrel::gui
