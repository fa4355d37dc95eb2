/*
 * Builds the menus, the accelerator table and the toolbar as constant tables, and derives a
 * command's display name from them. The tables are tied together only by command numbers: a menu
 * item, a key stroke and a button with the same number mean the same command. Each table is built
 * on the first call of its accessor and then shared by reference. The name lookup searches the
 * menu bar, then the day menu, then a list of extra names, and strips the menu markup from what it
 * finds in a menu.
 */
#include "core/app/MainMenu.h"

#include <utility>

#include "core/app/CommandIds.h"

namespace fintrel {

namespace {

namespace cmd = fintrel::command;

MenuItem item(int command, std::string text) {
  MenuItem entry;
  entry.command = command;
  entry.text = std::move(text);
  return entry;
}

MenuItem separator() {
  MenuItem entry;
  entry.kind = MenuItem::Kind::Separator;
  return entry;
}

MenuItem subMenu(std::string text, std::vector<MenuItem> items) {
  MenuItem entry;
  entry.kind = MenuItem::Kind::SubMenu;
  entry.text = std::move(text);
  entry.items = std::move(items);
  return entry;
}

// The braces fill Menu by position, so title must stay its first field and items its second.
Menu menu(std::string title, std::vector<MenuItem> items) { return {std::move(title), std::move(items)}; }

// A new item needs a mnemonic its own menu does not use yet. The File menu has already taken n, m,
// s, o, i, x, p, v, r, t, f and e, which is why Export is marked on its x beside Exit. The one
// RecentFileFirst entry stands for the whole range of recent-file commands.
std::vector<Menu> buildMainMenu() {
  return {
      menu("&File",
           {item(cmd::NewProject, "&New\tCtrl+N"), item(cmd::RenameProject, "Rena&me..."),
            item(cmd::SaveProject, "&Save\tCtrl+S"), item(cmd::OpenProject, "&Open...\tCtrl+O"), separator(),
            item(cmd::Import, "&Import..."), item(cmd::Export, "E&xport..."), separator(),
            item(cmd::Print, "&Print...\tCtrl+P"), item(cmd::PrintPreview, "Print Pre&view"),
            item(cmd::PrintSetup, "P&rint Setup..."), separator(), item(cmd::RestoreBackup, "Res&tore..."),
            separator(), item(cmd::RecentFileFirst, "Recent &File"), separator(), item(cmd::Exit, "&Exit")}),
      menu("&Edit",
           {item(cmd::Undo, "&Undo\tCtrl+Z"), item(cmd::Redo, "&Redo\tCtrl+Y"), separator(),
            item(cmd::Cut, "Cu&t\tCtrl+X"), item(cmd::Copy, "&Copy\tCtrl+C"), item(cmd::Paste, "&Paste\tCtrl+V")}),
      menu("&View", {item(cmd::ToggleToolBar, "&Toolbar"), item(cmd::ToggleStatusBar, "&Status Bar")}),
      menu("&Day",
           {item(cmd::NewTransaction, "&New Transaction...\tIns"),
            item(cmd::ShowTransactions, "&Show Transactions...\tCtrl+T"),
            item(cmd::DeleteTransactions, "&Delete Transactions\tDel"), separator(),
            item(cmd::CategoryChart, "Ca&tegory Chart...\tCtrl+Shift+C"), item(cmd::DayNote, "N&ote...\tAlt+N")}),
      menu("&Project",
           {item(cmd::Accounts, "&Accounts...\tCtrl+Alt+A"), item(cmd::Categories, "&Categories...\tCtrl+Alt+C"),
            separator(),
            subMenu("Pass&word",
                    {item(cmd::SetPassword, "&Set/Change Password..."), item(cmd::NoPassword, "&No Password")}),
            separator(), item(cmd::CalendarPeriod, "Set Calendar &Period...\tCtrl+I"),
            item(cmd::ProjectStatistics, "Project &Statistics...")}),
      menu("&Tools",
           {item(cmd::Calculator, "&Calculator"), item(cmd::CurrencyList, "C&urrency List..."),
            item(cmd::Reports, "&Reports..."), item(cmd::Search, "&Search...\tCtrl+F"),
            item(cmd::ShoppingList, "S&hopping List..."), item(cmd::VerifyTransactions, "&Verify Transactions..."),
            separator(), item(cmd::Options, "&Options...")}),
      menu("&Help",
           {item(cmd::Help, "&Help\tF1"), separator(), item(cmd::Support, "&Support..."),
            item(cmd::About, "&About Fintrel...")}),
      menu("&Web",
           {item(cmd::WebSite, "Fintrel on the &Web"), separator(), item(cmd::TwitterPage, "Follow us on &Twitter"),
            item(cmd::FacebookPage, "We are on &Facebook")}),
  };
}

// New, Show and the category chart carry command numbers of their own here, so a handler can tell
// them from the same texts in the menu bar; the other items share the menu bar's numbers. A
// handler added for one of the three has to consider both numbers.
Menu buildDayMenu() {
  return menu("&Day",
              {item(cmd::NewTransactionFromDayMenu, "&New Transaction...\tIns"),
               item(cmd::ShowTransactionsFromDayMenu, "&Show Transactions...\tCtrl+T"),
               item(cmd::DeleteTransactions, "&Delete Transactions\tDel"), separator(),
               item(cmd::CategoryChartForDay, "Ca&tegory Chart...\tCtrl+Shift+C"),
               item(cmd::DayNote, "N&ote...\tAlt+N"), separator(), item(cmd::ShoppingList, "S&hopping List..."),
               item(cmd::Calculator, "&Calculator")});
}

// For the named keys; letter stays 0. The values are positional and must follow the field order of
// KeyStroke.
KeyStroke key(AcceleratorKey k, bool ctrl = false, bool alt = false, bool shift = false) {
  return KeyStroke{ctrl, alt, shift, k, 0};
}

// c has to be upper case even without Shift, which is a flag of its own. ctrl has no default, so
// each call states whether the letter needs it.
KeyStroke letter(char c, bool ctrl, bool alt = false, bool shift = false) {
  return KeyStroke{ctrl, alt, shift, AcceleratorKey::Letter, c};
}

// Several strokes may lead to one command, as Ctrl+Y and Ctrl+Shift+Z both do for Redo, but each
// stroke appears once. Check a new stroke against the whole list, including its modifiers: Insert
// alone, with Ctrl and with Shift are three different commands.
std::vector<Accelerator> buildAccelerators() {
  using K = AcceleratorKey;
  // These names only make the rows readable; the arguments still count by position. A modifier
  // that is passed over needs an explicit false: letter('Z', ctrl, false, shift) is Ctrl+Shift+Z,
  // and without the false the value would land in alt.
  constexpr bool ctrl = true;
  constexpr bool alt = true;
  constexpr bool shift = true;
  return {
      {key(K::Insert), cmd::NewTransaction},
      {letter('T', ctrl), cmd::ShowTransactions},
      {key(K::Enter), cmd::ShowTransactions},
      {key(K::Delete), cmd::DeleteTransactions},
      {letter('Z', ctrl), cmd::Undo},
      {letter('Y', ctrl), cmd::Redo},
      {letter('Z', ctrl, false, shift), cmd::Redo},
      {letter('C', ctrl), cmd::Copy},
      {key(K::Insert, ctrl), cmd::Copy},
      {letter('X', ctrl), cmd::Cut},
      {key(K::Delete, false, false, shift), cmd::Cut},
      {letter('V', ctrl), cmd::Paste},
      {key(K::Insert, false, false, shift), cmd::Paste},
      {letter('N', ctrl), cmd::NewProject},
      {letter('O', ctrl), cmd::OpenProject},
      {letter('P', ctrl), cmd::Print},
      {letter('P', ctrl, false, shift), cmd::PrintPreview},
      {letter('Q', ctrl), cmd::Exit},
      {letter('X', false, alt), cmd::Exit},
      {key(K::F1), cmd::Help},
      {key(K::F6), cmd::NextPane},
      {key(K::F6, false, false, shift), cmd::PreviousPane},
      {key(K::Up), cmd::MoveUp},
      {key(K::Down), cmd::MoveDown},
      {key(K::Left), cmd::MoveLeft},
      {key(K::Right), cmd::MoveRight},
      {key(K::Home), cmd::FirstDay},
      {key(K::End), cmd::LastDay},
      {key(K::Home, ctrl), cmd::FirstMonth},
      {key(K::End, ctrl), cmd::LastMonth},
      {key(K::PageDown), cmd::NextMonth},
      {key(K::Right, ctrl), cmd::NextMonth},
      {key(K::Right, false, alt), cmd::NextMonth},
      {key(K::PageUp), cmd::PreviousMonth},
      {key(K::Left, ctrl), cmd::PreviousMonth},
      {key(K::Left, false, alt), cmd::PreviousMonth},
      {letter('I', ctrl), cmd::CalendarPeriod},
      {letter('F', ctrl), cmd::Search},
      {key(K::F3), cmd::Search},
      {letter('N', false, alt), cmd::DayNote},
      {letter('A', ctrl, false, shift), cmd::AccountBalances},
      {letter('A', ctrl, alt), cmd::Accounts},
      {letter('C', ctrl, alt), cmd::Categories},
      {letter('C', ctrl, false, shift), cmd::CategoryChart},
  };
}

// Rows with command 0 are the separators. The tooltips are separate texts, not taken from the
// menus, so the category chart reads "Categories" here and "Category Chart" in messages.
std::vector<ToolBarButton> buildToolBar() {
  return {
      {cmd::SaveProject, 250, "Save"},
      {cmd::NewTransaction, 253, "New Transaction"},
      {cmd::ShowTransactions, 254, "Show Transactions"},
      {cmd::ShoppingList, 311, "Shopping List"},
      {0, 0, {}},
      {cmd::CategoryChart, 256, "Categories"},
      {cmd::ProjectStatistics, 258, "Project Statistics"},
      {0, 0, {}},
      {cmd::Search, 289, "Search"},
      {cmd::VerifyTransactions, 255, "Verify Transactions"},
      {cmd::Calculator, 257, "Calculator"},
      {0, 0, {}},
      {cmd::Print, 251, "Print"},
      {0, 0, {}},
      {cmd::Help, 290, "Help"},
  };
}

// Searches depth first and returns the first match, or null. The pointer leads into the given
// vector, so it is valid only while that vector lives unchanged; the callers pass the static
// menus. Testing the kind matters because separators and submenus keep the default command 0 and
// must not match it.
const MenuItem* findItem(const std::vector<MenuItem>& items, int command) {
  for (const MenuItem& entry : items) {
    if (entry.kind == MenuItem::Kind::Command && entry.command == command) return &entry;
    if (entry.kind == MenuItem::Kind::SubMenu) {
      if (const MenuItem* inner = findItem(entry.items, command)) return inner;
    }
  }
  return nullptr;
}

// Names of the commands that no built-in menu carries.
struct OwnName {
  int command;
  const char* name;
};

// These names are returned as they stand, so they carry no "&", tab or dots. The list is searched
// last: an entry for a command that also has a menu item would have no effect.
constexpr OwnName kOwnNames[] = {
    {cmd::PrintDirect, "Print"},
    {cmd::NextPane, "Next Pane"},
    {cmd::PreviousPane, "Previous Pane"},
    {cmd::NewTransactionOther, "New Transaction"},
    {cmd::AccountBalances, "Account Balances"},
    {cmd::ExchangeRates, "Exchange Rates"},
    {cmd::SoftwareUpdate, "Software Update"},
    {cmd::Reminders, "Reminders"},
    {cmd::CapitalSheet, "Capital Sheet"},
    {cmd::NextMonth, "Next Month"},
    {cmd::PreviousMonth, "Previous Month"},
    {cmd::FirstDay, "First Day"},
    {cmd::LastDay, "Last Day"},
    {cmd::FirstMonth, "First Month"},
    {cmd::LastMonth, "Last Month"},
    {cmd::MoveUp, "Previous Week"},
    {cmd::MoveDown, "Next Week"},
    {cmd::MoveLeft, "Previous Day"},
    {cmd::MoveRight, "Next Day"},
};

}  // namespace

// The function-local static is initialised once, on first use, even with several threads calling.
// The reference stays valid until the program's statics are destroyed.
const std::vector<Menu>& mainMenu() {
  static const std::vector<Menu> menus = buildMainMenu();
  return menus;
}

const Menu& dayMenu() {
  static const Menu menu = buildDayMenu();
  return menu;
}

const std::vector<Accelerator>& acceleratorTable() {
  static const std::vector<Accelerator> table = buildAccelerators();
  return table;
}

const std::vector<ToolBarButton>& toolBarButtons() {
  static const std::vector<ToolBarButton> buttons = buildToolBar();
  return buttons;
}

// Example: "&New Transaction...\tIns" loses the tab part, then the dots, then the "&", and gives
// "New Transaction". The tab part has to go first, since the dots are at the end only after that.
std::string plainMenuText(std::string_view menuText) {
  const std::size_t tab = menuText.find('\t');
  if (tab != std::string_view::npos) menuText = menuText.substr(0, tab);
  // Without the size test, a text shorter than three characters would make size() - 3 wrap around
  // and substr throw.
  if (menuText.size() >= 3 && menuText.substr(menuText.size() - 3) == "...") menuText.remove_suffix(3);
  std::string plain;
  plain.reserve(menuText.size());
  for (std::size_t i = 0; i < menuText.size(); ++i) {
    // "&&" stands for one "&".
    if (menuText[i] == '&') {
      // The increment steps over the second "&", so it is not read as the mark of the next letter.
      // A single "&" at the very end is dropped.
      if (i + 1 < menuText.size() && menuText[i + 1] == '&') plain += menuText[++i];
      continue;
    }
    plain += menuText[i];
  }
  return plain;
}

std::string commandLabel(int command) {
  // The menu has an item only for the first recent-file number, so the whole range is mapped to it
  // and gets the label "Recent File".
  if (command::isRecentFile(command)) command = command::RecentFileFirst;
  for (const Menu& menu : mainMenu()) {
    if (const MenuItem* entry = findItem(menu.items, command)) return plainMenuText(entry->text);
  }
  // Reached by the numbers only the day menu uses, such as ShowTransactionsFromDayMenu.
  if (const MenuItem* entry = findItem(dayMenu().items, command)) return plainMenuText(entry->text);
  for (const OwnName& own : kOwnNames) {
    if (own.command == command) return own.name;
  }
  return {};
}

}  // namespace fintrel
