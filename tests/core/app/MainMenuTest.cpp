/*
 * Pins the menus, the command labels and the tool bar to literal expectations. Menus and tool bar
 * are flattened into one line of text, so that a changed command number, order or separator shows
 * up as a string difference. The remaining tests check the label derived for a command and that
 * commands reachable by key or button have one.
 */
#include "core/app/MainMenu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/app/CommandIds.h"

namespace fintrel {
namespace {

// The menu as "command" and "|" for separators; a sub-menu shows as "[title: ...]".
std::string outline(const std::vector<MenuItem>& items) {
  // A blank goes before every entry but the first. The recursive call for a sub-menu starts with
  // its own empty text, so the brackets hold just that sub-menu's items.
  std::string text;
  for (const MenuItem& entry : items) {
    if (!text.empty()) text += ' ';
    switch (entry.kind) {
      case MenuItem::Kind::Separator: text += '|'; break;
      case MenuItem::Kind::Command: text += std::to_string(entry.command); break;
      case MenuItem::Kind::SubMenu: text += "[" + entry.text + ": " + outline(entry.items) + "]"; break;
    }
  }
  return text;
}

TEST(MainMenuTest, MenusHoldTheirItemsInOrder) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"&File", "57600 32965 33023 57601 | 32900 32899 | 57607 57609 57606 | 32963 | 57616 | 57665"},
      {"&Edit", "32968 32969 | 57635 57634 57637"},
      {"&View", "59392 59393"},
      {"&Day", "32778 32779 32782 | 32828 32877"},
      {"&Project", "32829 32790 | [Pass&word: 32876 32875] | 32774 32773"},
      {"&Tools", "32787 32873 32854 32884 33000 32860 | 32870"},
      {"&Help", "32802 | 32871 57664"},
      {"&Web", "32846 | 33024 33025"},
  };
  // This has to stop the test on a mismatch, because the loop below indexes mainMenu() by the
  // positions of the expected list.
  ASSERT_EQ(mainMenu().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(mainMenu()[i].title, expected[i].first);
    EXPECT_EQ(outline(mainMenu()[i].items), expected[i].second) << expected[i].first;
  }
  // The day menu is separate from the "&Day" menu above; the two share some commands, such as
  // 32782 and 32877, but not their order.
  EXPECT_EQ(outline(dayMenu().items), "32780 32781 32782 | 32868 32877 | 33000 32787");
}

TEST(MainMenuTest, LabelsDropMnemonicsAcceleratorsAndEllipsis) {
  const std::vector<std::pair<int, std::string>> cases = {
      {command::OpenProject, "Open"},
      {command::PrintPreview, "Print Preview"},
      {command::PrintSetup, "Print Setup"},
      {command::SetPassword, "Set/Change Password"},
      {command::ShowTransactionsFromDayMenu, "Show Transactions"},
      {command::About, "About Fintrel"},
      {command::RecentFileFirst + 3, "Recent File"},
      {command::AccountBalances, "Account Balances"},
      {command::NextMonth, "Next Month"},
      {12345, ""},
  };
  // The recent file entry is asked for with an offset of 3 and still gives the common label, while
  // the unknown number 12345 gives an empty text instead of failing.
  for (const auto& [id, label] : cases) EXPECT_EQ(commandLabel(id), label) << id;
  // A doubled "&" stands for a real one and survives as a single "&"; the tab and the key after it
  // are cut off.
  EXPECT_EQ(plainMenuText("Save && Close\tCtrl+W"), "Save & Close");
}

TEST(MainMenuTest, EveryBoundCommandHasALabelAndPlainKeysAreMarked) {
  std::set<int> commands;
  // The set merges commands that are bound to several keys or also sit on a button. Command 0
  // marks a tool bar separator and has no label to check.
  for (const Accelerator& entry : acceleratorTable()) commands.insert(entry.command);
  for (const ToolBarButton& button : toolBarButtons())
    if (button.command != 0) commands.insert(button.command);
  for (int id : commands) EXPECT_FALSE(commandLabel(id).empty()) << id;

  int plain = 0;
  // This counts table entries, not commands, so a second plain key for the same command raises the
  // number too.
  for (const Accelerator& entry : acceleratorTable()) plain += isPlainKey(entry.keys) ? 1 : 0;
  // Insert, Enter, Delete, Shift+Delete, Shift+Insert, F1, F6, Shift+F6, F3, four arrows, Home,
  // End, Page Down, Page Up.
  EXPECT_EQ(plain, 17);
}

TEST(MainMenuTest, ToolBarButtonsInOrderWithTheirImages) {
  std::string layout;
  for (const ToolBarButton& button : toolBarButtons()) {
    if (!layout.empty()) layout += ' ';
    // A button reads as "command:image", so swapping two images fails the comparison even when the
    // commands keep their order.
    layout += button.command == 0 ? std::string("|") : std::to_string(button.command) + ":" + std::to_string(button.imageId);
    if (button.command != 0) EXPECT_FALSE(button.tooltip.empty());
  }
  EXPECT_EQ(layout,
            "33023:250 32778:253 32779:254 33000:311 | 32828:256 32773:258 | 32884:289 32860:255 32787:257 | "
            "57607:251 | 32802:290");
}

}  // namespace
}  // namespace fintrel
