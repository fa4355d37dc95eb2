/*
 * Matches wx key presses against the accelerator table and decides whether the focused control
 * keeps a matched key from the frame. A lookup folds keypad codes and lower-case letters onto one
 * code, then compares it and the exact modifiers with the table's entries, whose keys wxKeyCodeOf
 * translates. focusKeepsKey takes an entry and climbs from the focused window towards its
 * top-level window until a control claims the key. No state is kept here between calls.
 */
#include "gui/app/KeyCommands.h"

#include <wx/combo.h>
#include <wx/dataview.h>
#include <wx/event.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textentry.h>
#include <wx/treectrl.h>
#include <wx/vlbox.h>
#include <wx/window.h>

#include "core/app/CommandIds.h"
#include "gui/controls/TakesNavigationKeys.h"

namespace fintrel::gui {

int wxKeyCodeOf(const fintrel::KeyStroke& keys) {
  using fintrel::AcceleratorKey;
  switch (keys.key) {
    // The lookup folds typed letters to upper case, so a table entry must hold its letter in upper
    // case to be found.
    case AcceleratorKey::Letter: return keys.letter;
    case AcceleratorKey::Insert: return WXK_INSERT;
    case AcceleratorKey::Enter: return WXK_RETURN;
    case AcceleratorKey::Delete: return WXK_DELETE;
    case AcceleratorKey::Up: return WXK_UP;
    case AcceleratorKey::Down: return WXK_DOWN;
    case AcceleratorKey::Left: return WXK_LEFT;
    case AcceleratorKey::Right: return WXK_RIGHT;
    case AcceleratorKey::Home: return WXK_HOME;
    case AcceleratorKey::End: return WXK_END;
    case AcceleratorKey::PageUp: return WXK_PAGEUP;
    case AcceleratorKey::PageDown: return WXK_PAGEDOWN;
    case AcceleratorKey::F1: return WXK_F1;
    case AcceleratorKey::F3: return WXK_F3;
    case AcceleratorKey::F6: return WXK_F6;
  }
  return 0;
}

namespace {

// The keypad sends its own codes for the same keys.
int mainKeyCode(int keyCode) {
  switch (keyCode) {
    case WXK_NUMPAD_ENTER: return WXK_RETURN;
    case WXK_NUMPAD_INSERT: return WXK_INSERT;
    case WXK_NUMPAD_DELETE: return WXK_DELETE;
    case WXK_NUMPAD_UP: return WXK_UP;
    case WXK_NUMPAD_DOWN: return WXK_DOWN;
    case WXK_NUMPAD_LEFT: return WXK_LEFT;
    case WXK_NUMPAD_RIGHT: return WXK_RIGHT;
    case WXK_NUMPAD_HOME: return WXK_HOME;
    case WXK_NUMPAD_END: return WXK_END;
    case WXK_NUMPAD_PAGEUP: return WXK_PAGEUP;
    case WXK_NUMPAD_PAGEDOWN: return WXK_PAGEDOWN;
    default: break;
  }
  // For 'c' this gives 99 - 97 + 65 = 67, which is 'C'.
  if (keyCode >= 'a' && keyCode <= 'z') return keyCode - 'a' + 'A';
  return keyCode;
}

bool isFunctionKey(const fintrel::KeyStroke& keys) {
  return keys.key == fintrel::AcceleratorKey::F1 || keys.key == fintrel::AcceleratorKey::F3 ||
         keys.key == fintrel::AcceleratorKey::F6;
}

bool isEditingShortcut(int command) {
  namespace cmd = fintrel::command;
  return command == cmd::Copy || command == cmd::Cut || command == cmd::Paste || command == cmd::Undo ||
         command == cmd::Redo;
}

bool editsTextOrIsList(const wxWindow* window) {
  // The cast serves the type tests below; nothing is changed through it. wxTextEntry does not
  // derive from wxWindow, so a dynamic_cast across the bases has to find it.
  auto* mutableWindow = const_cast<wxWindow*>(window);
  return dynamic_cast<wxTextEntry*>(mutableWindow) != nullptr || dynamic_cast<wxListCtrl*>(mutableWindow) != nullptr ||
         dynamic_cast<wxListBox*>(mutableWindow) != nullptr || dynamic_cast<wxVListBox*>(mutableWindow) != nullptr ||
         dynamic_cast<wxTreeCtrl*>(mutableWindow) != nullptr ||
         dynamic_cast<wxDataViewCtrl*>(mutableWindow) != nullptr ||
         dynamic_cast<wxComboCtrl*>(mutableWindow) != nullptr;
}

}  // namespace

const fintrel::Accelerator* findAccelerator(int keyCode, bool ctrl, bool alt, bool shift) {
  const int code = mainKeyCode(keyCode);
  for (const fintrel::Accelerator& entry : fintrel::acceleratorTable()) {
    // Modifiers are compared both ways: Ctrl+Shift+C does not find an entry for Ctrl+C. The first
    // match in table order wins.
    if (entry.keys.ctrl == ctrl && entry.keys.alt == alt && entry.keys.shift == shift &&
        wxKeyCodeOf(entry.keys) == code)
      return &entry;
  }
  return nullptr;
}

const fintrel::Accelerator* findAccelerator(const wxKeyEvent& event) {
  return findAccelerator(event.GetKeyCode(), event.ControlDown(), event.AltDown(), event.ShiftDown());
}

bool focusKeepsKey(const wxWindow* focus, const fintrel::Accelerator& entry) {
  if (isFunctionKey(entry.keys)) return false;
  // The focus may sit in a part of a control (the rows of a list, the field of a combo box).
  for (const wxWindow* window = focus; window != nullptr; window = window->GetParent()) {
    // The nearest control that matches decides. This test comes first, so a text field or list
    // that also takes navigation keys still keeps the editing shortcuts.
    if (editsTextOrIsList(window)) return fintrel::isPlainKey(entry.keys) || isEditingShortcut(entry.command);
    if (dynamic_cast<const TakesNavigationKeys*>(window) != nullptr) return fintrel::isPlainKey(entry.keys);
    // Controls outside the focused dialog or frame have no say, even when it has a parent window.
    if (window->IsTopLevel()) break;
  }
  return false;
}

}  // namespace fintrel::gui
