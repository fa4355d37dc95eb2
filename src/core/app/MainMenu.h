#pragma once
// The program's own menus, accelerator table and toolbar as plain data. English texts; the GUI
// translates each menu text whole (the "\tCtrl+N" part stays as it is in every language). Every
// menu and item carries an "&" mnemonic, unique among its neighbours in every language.

#include <string>
#include <string_view>
#include <vector>

namespace fintrel {

struct MenuItem {
  enum class Kind { Command, Separator, SubMenu };
  Kind kind = Kind::Command;
  int command = 0;           // Command only
  std::string text;          // Command and SubMenu: the menu text ("&New\tCtrl+N", "Pass&word")
  std::vector<MenuItem> items;  // SubMenu only
};

struct Menu {
  std::string title;  // "&File", "&Edit", ...
  std::vector<MenuItem> items;
};

// Menu 128: the menu bar, menus in order.
const std::vector<Menu>& mainMenu();
// Menu 161: the day menu of the calendar.
const Menu& dayMenu();

enum class AcceleratorKey {
  Letter, Insert, Enter, Delete, Up, Down, Left, Right, Home, End, PageUp, PageDown, F1, F3, F6
};

struct KeyStroke {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  AcceleratorKey key = AcceleratorKey::Letter;
  char letter = 0;  // an upper-case letter for AcceleratorKey::Letter
};

struct Accelerator {
  KeyStroke keys;
  int command = 0;
};

// A key without Ctrl or Alt (Shift allowed): a text field that has the focus keeps it.
constexpr bool isPlainKey(const KeyStroke& keys) { return !keys.ctrl && !keys.alt; }

// Accelerator table 128.
const std::vector<Accelerator>& acceleratorTable();

struct ToolBarButton {
  int command = 0;   // 0: a separator
  int imageId = 0;   // Resources/images/<imageId>.png
  std::string tooltip;
};

// Toolbar 128, buttons and separators in order.
const std::vector<ToolBarButton>& toolBarButtons();

// The menu text of a command without "&", without its "\t..." part and without a trailing
// "...", for messages; commands without a menu item have a name of their own; empty for a
// number that is no command.
std::string commandLabel(int command);

// A menu text as commandLabel shows it.
std::string plainMenuText(std::string_view menuText);

}  // namespace fintrel
