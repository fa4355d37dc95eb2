#pragma once
// The frame's accelerator table on wx keys: which command a key press sends, and which keys a
// focused text field or list keeps for itself.

#include "core/app/MainMenu.h"

class wxKeyEvent;
class wxWindow;

namespace fintrel::gui {

// Menu items and tools take ids below 0x8000, the program's commands lie above it: a window id
// is the command less 0x8000.
constexpr int windowIdOf(int command) { return command - 0x8000; }
constexpr int commandOfWindowId(int id) { return id + 0x8000; }

// The wx key code of an accelerator's key.
int wxKeyCodeOf(const fintrel::KeyStroke& keys);
// The table entry of a key press (modifiers must match exactly), or null.
const fintrel::Accelerator* findAccelerator(int keyCode, bool ctrl, bool alt, bool shift);
const fintrel::Accelerator* findAccelerator(const wxKeyEvent& event);
// True when the focused window, or the control it is part of, handles the key itself: text fields
// and standard lists keep the plain keys (arrows, Home, End, Enter, Insert, Delete, Page Up and
// Down) and the editing shortcuts (copy, cut, paste, undo, redo); our own controls that take the
// navigation keys keep the plain keys. Function keys always reach the frame.
bool focusKeepsKey(const wxWindow* focus, const fintrel::Accelerator& entry);

}  // namespace fintrel::gui
