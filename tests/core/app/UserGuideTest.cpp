// The user guide describes the program as it is: every window that a menu opens has a page of
// the guide (one its index links) that names it by its menu path, as "Tools &gt; Currency List".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/CommandIds.h"
#include "core/app/MainMenu.h"

namespace {

namespace cmd = fintrel::command;

const std::filesystem::path kGuide = std::filesystem::path(FINTREL_SOURCE_DIR) / "Help" / "en";

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The index and every page it links, as one text with runs of white space made one blank.
std::string guideText() {
  const std::string index = fileText(kGuide / "index.html");
  std::string text = index;
  const std::regex link("href=\"([a-z-]+\\.html)\"");
  for (auto it = std::sregex_iterator(index.begin(), index.end(), link); it != std::sregex_iterator(); ++it)
    text += fileText(kGuide / (*it)[1].str());
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

// The menu text as the guide writes it: without "&", the key and the dots.
std::string shown(const std::string& menuText) { return fintrel::plainMenuText(menuText); }

// Items whose window has no dots in the menu text.
bool opensWindow(const fintrel::MenuItem& item) {
  const std::string text = item.text.substr(0, item.text.find('\t'));
  return text.ends_with("...") || item.command == cmd::NewProject || item.command == cmd::PrintPreview ||
         item.command == cmd::Calculator;
}

void collect(const std::string& path, const std::vector<fintrel::MenuItem>& items, std::vector<std::string>& out) {
  for (const fintrel::MenuItem& item : items) {
    if (item.kind == fintrel::MenuItem::Kind::SubMenu) {
      collect(path + shown(item.text) + " &gt; ", item.items, out);
    } else if (item.kind == fintrel::MenuItem::Kind::Command && opensWindow(item)) {
      out.push_back(path + shown(item.text));
    }
  }
}

TEST(UserGuideTest, EveryWindowTheMenusOpenHasAPageThatNamesIt) {
  std::vector<std::string> windows;
  for (const fintrel::Menu& menu : fintrel::mainMenu()) collect(shown(menu.title) + " &gt; ", menu.items, windows);
  ASSERT_GT(windows.size(), 20u);
  const std::string guide = guideText();
  for (const std::string& window : windows)
    EXPECT_NE(guide.find(window), std::string::npos) << "no page of the guide names " << window;
}

}  // namespace
