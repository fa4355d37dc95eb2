// The program as a user meets it: start-up in fresh user folders, the main window, its keys and
// its languages.
#include <gtest/gtest.h>
#include <json/json.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <cstdio>
#include <memory>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "GuiTestUtils.h"
#include "TestEnvironment.h"
#include "UnansweredFifo.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/app/MainMenu.h"
#include "core/calendar/MonthStripModel.h"
#include "core/model/CDay.h"
#include "core/platform/RegistryStore.h"
#include "core/platform/UserFolders.h"
#include "core/services/CAppDefaults.h"
#include "core/services/FolderPaths.h"
#include "core/storage/PlanLock.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/KeyCommands.h"
#include "gui/app/RecentFileList.h"
#include "gui/calendar/CMainView.h"
#include "gui/calendar/CPanelAccounts.h"
#include "gui/calendar/CPanelTopView.h"
#include "gui/controls/CKyListBody.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/CKySplitter.h"
#include "gui/controls/CKyToolBar.h"

namespace {

namespace cmd = fintrel::command;
namespace fs = std::filesystem;

CFintrelApp& app() { return wxGetApp(); }

std::vector<fs::path> planFiles(const fs::path& folder) {
  std::vector<fs::path> plans;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".fintrel") plans.push_back(it->path());
  return plans;
}

// The commands a key reaches through the frame's key hook, watched and not run.
std::vector<int> commandsOfKey(CMainFrame& frame, const fintrel::KeyStroke& keys) {
  std::vector<int> reached;
  frame.commandFilter = [&reached](int command) {
    reached.push_back(command);
    return false;
  };
  fintrel::test::sendToKeyHook(frame, keys);
  frame.commandFilter = nullptr;
  return reached;
}

void settle() {
  for (int i = 0; i < 10; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

// The ids of a menu's command items, sub-menus included, in order.
void collectMenuIds(const wxMenu& menu, std::vector<int>& ids) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    if (item->IsSubMenu())
      collectMenuIds(*item->GetSubMenu(), ids);
    else
      ids.push_back(item->GetId());
  }
}

void collectEntryCommands(const std::vector<fintrel::MonthMenuEntry>& entries, std::vector<int>& commands) {
  for (const fintrel::MonthMenuEntry& entry : entries) {
    if (entry.kind == fintrel::MonthMenuEntry::Kind::Command) commands.push_back(entry.command);
    if (entry.kind == fintrel::MonthMenuEntry::Kind::SubMenu) collectEntryCommands(entry.entries, commands);
  }
}

// wx refuses a menu id above 0x7FFE with an assertion, which fails the running test.
constexpr bool isMenuIdWxTakes(int id) { return id >= 0 && id <= 0x7FFE; }

TEST(MainWindowTest, FirstStartMakesFoldersSettingsAndADefaultPlan) {
  CMainFrame* frame = app().mainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(app().GetTopWindow(), frame);
  ASSERT_TRUE(fintrel::test::waitUntilShown(frame));

  // Folders, options, window state and the run's working folder, all in the fresh user folders.
  EXPECT_TRUE(fs::is_directory(fintrel::pathFromText(getBackupFolder())));
  EXPECT_TRUE(fs::is_regular_file(fintrel::pathFromText(getSettingsFilePath())));
  EXPECT_TRUE(fs::is_regular_file(fintrel::pathFromText(getDefaultsFilePath())));
  ASSERT_NE(app().workingArea(), nullptr);
  EXPECT_TRUE(fs::is_directory(fintrel::privateTempFolderPath() / app().workingArea()->runName()));
  // The folders the program made name the user's plans: other users of the machine see none.
  const fs::path documents = fintrel::documentsFolder() / "Fintrel";
  for (const fs::path& folder : {documents, documents / "My Plans", documents / "Backup", fintrel::configFolder() / "Fintrel",
                                 fintrel::userDataFolder(), fintrel::userDataFolder() / "Resources"}) {
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
  }

  // One default plan, saved at once in "My Plans", remembered as the last plan and in the title.
  CFintrelDoc* document = app().document();
  ASSERT_NE(document, nullptr);
  document->waitForSaves();
  const std::vector<fs::path> plans = planFiles(fintrel::pathFromText(getPlansFolder()));
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(fintrel::pathFromText(document->projectPath), plans.front());
  EXPECT_EQ(app().windowState().lastProject, document->projectPath);
  EXPECT_EQ(frame->GetTitle(), "Untitled - Fintrel");

  // Nothing stored yet: on the 1280 x 1024 test screen the window keeps 30 pixels to each edge,
  // with the default pane sizes.
  EXPECT_EQ(frame->GetRect(), wxRect(30, 30, 1220, 964));
  EXPECT_EQ(frame->mainSplitter->GetSashPosition(), frame->FromDIP(180));
  EXPECT_EQ(frame->leftSplitter->GetSashPosition(), frame->FromDIP(140));
  EXPECT_EQ(frame->leftLowerSplitter->GetSashPosition(), frame->FromDIP(220));
  EXPECT_EQ(frame->panes()[0]->GetSize().y, frame->FromDIP(28));
  EXPECT_FALSE(frame->statusBar->IsShown());
  EXPECT_TRUE(frame->toolBar->IsShown());

  EXPECT_FALSE(fintrel::test::saveTestScreenshot(frame).empty());
}

// The recent plans are read at every start, also one that is refused later (its plan open in
// another run): reading them leaves the desktop's recent files alone; opening a plan tells it.
TEST(MainWindowTest, ReadingTheRecentPlansLeavesTheDesktopsRecentFilesAlone) {
  using Manager = void* (*)();
  using HasItem = int (*)(void*, const char*);
  using ToUri = char* (*)(const char*, const char*, void*);
  using Free = void (*)(void*);
  const auto manager = reinterpret_cast<Manager>(dlsym(RTLD_DEFAULT, "gtk_recent_manager_get_default"));
  const auto hasItem = reinterpret_cast<HasItem>(dlsym(RTLD_DEFAULT, "gtk_recent_manager_has_item"));
  const auto toUri = reinterpret_cast<ToUri>(dlsym(RTLD_DEFAULT, "g_filename_to_uri"));
  const auto release = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
  ASSERT_TRUE(manager && hasItem && toUri && release);
  const auto onDesktop = [&](const fs::path& path) {
    char* uri = toUri(path.c_str(), nullptr, nullptr);
    const bool listed = uri != nullptr && hasItem(manager(), uri) != 0;
    release(uri);
    return listed;
  };

  constexpr std::u16string_view key = u"Software\\Quillmere\\Fintrel\\Recent File List";
  ASSERT_TRUE(fintrel::createRegistryKey(fintrel::RegistryHive::CurrentUser, key));
  const auto kept = fintrel::readRegistryValue(fintrel::RegistryHive::CurrentUser, key, u"File1");
  const fs::path stored = fs::temp_directory_path() / "recent-only-in-the-list.fintrel";
  fintrel::test::writeFileBytes(stored, "[KF04]");
  fintrel::RegistryValue value;
  value.text = fintrel::pathText(stored);
  ASSERT_TRUE(fintrel::setRegistryValues(fintrel::RegistryHive::CurrentUser, key, {{u"File1", value}}));
  {
    const fintrel::gui::RecentFileList list;
    ASSERT_FALSE(list.paths().empty());
    EXPECT_EQ(list.paths().front(), fintrel::pathText(stored));
    // GTK adds an item once it has looked at the file, from the event loop.
    for (int i = 0; i < 25 && !onDesktop(stored); ++i) {
      wxTheApp->Yield(true);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(onDesktop(stored));
  }
  ASSERT_TRUE(fintrel::setRegistryValues(fintrel::RegistryHive::CurrentUser, key,
                                         {{u"File1", kept.value_or(fintrel::RegistryValue{})}}));
  fs::remove(stored);
  // The plan the window shows was opened: the desktop knows it.
  EXPECT_TRUE(onDesktop(fintrel::pathFromText(app().document()->projectPath)));
}

TEST(MainWindowTest, EveryAcceleratorReachesItsCommand) {
  CMainFrame* frame = app().mainFrame();
  ASSERT_NE(frame, nullptr);
  frame->panes()[1]->SetFocus();
  for (const fintrel::Accelerator& entry : fintrel::acceleratorTable()) {
    SCOPED_TRACE(entry.command);
    EXPECT_EQ(commandsOfKey(*frame, entry.keys), std::vector<int>{entry.command});
  }
}

TEST(MainWindowTest, ATextFieldKeepsItsOwnKeys) {
  CMainFrame* frame = app().mainFrame();
  ASSERT_NE(frame, nullptr);
  auto* field = new wxTextCtrl(frame->panes()[2], wxID_ANY, "text");
  field->SetFocus();
  wxTheApp->Yield(true);
  struct Case {
    fintrel::KeyStroke keys;
    bool reachesFrame;
  };
  const Case cases[] = {
      {{false, false, false, fintrel::AcceleratorKey::Delete}, false},
      {{false, false, false, fintrel::AcceleratorKey::Left}, false},
      {{true, false, false, fintrel::AcceleratorKey::Letter, 'C'}, false},
      {{true, false, false, fintrel::AcceleratorKey::Letter, 'Z'}, false},
      {{true, false, false, fintrel::AcceleratorKey::Letter, 'N'}, true},
      {{false, false, false, fintrel::AcceleratorKey::F1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fintrel::gui::wxKeyCodeOf(c.keys));
    EXPECT_EQ(commandsOfKey(*frame, c.keys).size(), c.reachesFrame ? 1u : 0u);
  }
  field->Destroy();
  wxTheApp->Yield(true);
}

TEST(MainWindowTest, NavigationKeysMoveTheShownDay) {
  CMainFrame* frame = app().mainFrame();
  CFintrelDoc* document = app().document();
  ASSERT_NE(document, nullptr);
  frame->panes()[1]->SetFocus();
  ASSERT_TRUE(frame->dispatchCommand(cmd::FirstDay));
  EXPECT_EQ(document->shownDay, 1);
  ASSERT_TRUE(frame->dispatchCommand(cmd::MoveDown));
  EXPECT_EQ(document->shownDay, 8);
  const int month = document->shownMonth;
  ASSERT_TRUE(frame->dispatchCommand(cmd::NextMonth));
  EXPECT_EQ(document->shownMonth, month == 12 ? 1 : month + 1);
  EXPECT_EQ(document->shownDay, 1);
  ASSERT_TRUE(frame->dispatchCommand(cmd::PreviousMonth));
  EXPECT_EQ(document->shownMonth, month);
}

TEST(MainWindowTest, EveryMenuTheProgramMakesHasIdsWxTakes) {
  CMainFrame* frame = app().mainFrame();
  ASSERT_NE(frame, nullptr);
  auto* strip = dynamic_cast<CPanelTopView*>(frame->panes()[0]);
  ASSERT_NE(strip, nullptr);
  // Built through the program's own code and never shown.
  frame->reloadMenu();
  const std::unique_ptr<wxMenu> dayMenu = CMainView::createDayMenu();
  const std::unique_ptr<wxMenu> planStripMenu = CPanelTopView::buildMenu(strip->menuEntries());
  fintrel::MonthMenuTexts texts{u"Today", u"First Day", u"Last Day", {}};
  for (int month = 1; month <= 12; ++month) texts.monthNames[month] = u"Month " + std::u16string(1, u'@' + month);
  const std::vector<fintrel::MonthMenuEntry> entries = fintrel::monthStripMenu(
      CTime(2024, 11, 1, 0, 0, 0), CTime(2026, 2, 28, 23, 59, 59), CTime(2025, 6, 15, 12, 0, 0), texts);
  const std::unique_ptr<wxMenu> stripMenu = CPanelTopView::buildMenu(entries);

  std::vector<int> programIds;
  for (size_t index = 0; index < frame->GetMenuBar()->GetMenuCount(); ++index)
    collectMenuIds(*frame->GetMenuBar()->GetMenu(index), programIds);
  collectMenuIds(*dayMenu, programIds);
  for (const fintrel::Accelerator& entry : fintrel::acceleratorTable())
    programIds.push_back(fintrel::gui::windowIdOf(entry.command));
  for (const fintrel::ToolBarButton& button : fintrel::toolBarButtons())
    if (button.command != 0) programIds.push_back(fintrel::gui::windowIdOf(button.command));
  for (int id : programIds) EXPECT_TRUE(isMenuIdWxTakes(id)) << id;

  // Three years: Today, first and last day, then 2 + 12 + 2 months in three sub-menus. Every id is
  // one wx takes, none is twice or another command's, and each leads back to its command.
  std::vector<int> stripIds;
  collectMenuIds(*stripMenu, stripIds);
  std::vector<int> sorted = stripIds;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(stripMenu->GetMenuItemCount(), 7u);
  collectMenuIds(*planStripMenu, stripIds);
  std::vector<int> commands;
  collectEntryCommands(entries, commands);
  ASSERT_EQ(commands.size(), 19u);
  collectEntryCommands(strip->menuEntries(), commands);
  ASSERT_EQ(stripIds.size(), commands.size());
  for (size_t index = 0; index < stripIds.size(); ++index) {
    SCOPED_TRACE(commands[index]);
    EXPECT_TRUE(isMenuIdWxTakes(stripIds[index]));
    EXPECT_EQ(CPanelTopView::commandOfMenuId(stripIds[index]), commands[index]);
    EXPECT_EQ(std::count(programIds.begin(), programIds.end(), stripIds[index]), 0);
  }
  // The whole range of plan months fits, and an id of none of them leads nowhere.
  for (const auto& [year, month] : {std::pair{CTime::minYear, 1}, std::pair{CTime::maxYear, 12}}) {
    const int id = CPanelTopView::menuIdOf(fintrel::monthMenuCommand(year, month));
    EXPECT_TRUE(isMenuIdWxTakes(id));
    EXPECT_EQ(CPanelTopView::commandOfMenuId(id), fintrel::monthMenuCommand(year, month));
  }
  EXPECT_EQ(CPanelTopView::commandOfMenuId(fintrel::gui::windowIdOf(cmd::Undo)), 0);
}

TEST(MainWindowTest, TheAccountsListKeepsItsKeysAndTheCalendarKeepsDelete) {
  CMainFrame* frame = app().mainFrame();
  CFintrelDoc* document = app().document();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(fintrel::test::waitUntilShown(frame));
  auto* accounts = dynamic_cast<CPanelAccounts*>(frame->panes()[2]);
  ASSERT_NE(accounts, nullptr);
  CKyListCtrl& list = *accounts->list();
  ASSERT_GE(list.getItemCount(), 3);
  frame->Raise();

  // Day 10 with one transaction.
  document->selectDay(10);
  CDay* day = document->currentDay();
  ASSERT_NE(day, nullptr);
  int id = 0;
  ASSERT_TRUE(document->runUserAction([&](CJournalPair& step) {
    id = document->manager.insertTransaction(day, CTime(document->shownYear, document->shownMonth, 10, 9, 0, 0),
                                             u"Rent", 1, &document->accounts.front(), nullptr, nullptr, 500.0, nullptr,
                                             false, u"", document->months, 0, step.undoScript, step.redoScript, true);
  }));
  document->refreshShownMonth();
  const size_t steps = document->undoList.size();

  // Real keys, with the pointer over the list and the focus in its rows.
  wxUIActionSimulator input;
  input.MouseMove(list.GetScreenRect().GetBottomRight() - wxPoint(5, 5));
  selectListItem(list, 2);
  list.body()->SetFocus();
  settle();
  ASSERT_EQ(wxWindow::FindFocus(), list.body());
  input.Char(WXK_UP);
  settle();
  EXPECT_EQ(list.getSelectedItem(), 1);
  input.Char(WXK_DELETE);
  settle();
  EXPECT_EQ(document->shownDay, 10);
  EXPECT_NE(day->findTransaction(id), nullptr);
  EXPECT_EQ(document->undoList.size(), steps);
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(frame).empty());

  // In the calendar Delete deletes the day's transactions.
  frame->panes()[1]->SetFocus();
  settle();
  input.Char(WXK_DELETE);
  settle();
  document->waitForSaves();
  EXPECT_EQ(day->findTransaction(id), nullptr);
  EXPECT_EQ(document->undoList.size(), steps + 1);
  while (document->undoList.size() > steps - 1) document->undo();
  document->waitForSaves();
}

TEST(MainWindowTest, AnOpenMenuTakesEveryKey) {
  CMainFrame* frame = app().mainFrame();
  CFintrelDoc* document = app().document();
  ASSERT_NE(frame, nullptr);
  frame->panes()[1]->SetFocus();
  document->selectDay(1);
  wxMenu* menu = frame->GetMenuBar()->GetMenu(0);
  const fintrel::KeyStroke down{false, false, false, fintrel::AcceleratorKey::Down};

  wxMenuEvent open(wxEVT_MENU_OPEN, 0, menu);
  frame->ProcessWindowEvent(open);
  fintrel::test::sendToKeyHook(*frame, down);
  EXPECT_EQ(document->shownDay, 1);
  EXPECT_TRUE(commandsOfKey(*frame, {true, false, false, fintrel::AcceleratorKey::Letter, 'N'}).empty());

  wxMenuEvent close(wxEVT_MENU_CLOSE, 0, menu);
  frame->ProcessWindowEvent(close);
  fintrel::test::sendToKeyHook(*frame, down);
  EXPECT_EQ(document->shownDay, 8);
}

TEST(MainWindowTest, GermanSwitchesTheMenusAndBack) {
  CMainFrame* frame = app().mainFrame();
  ASSERT_NE(frame, nullptr);
  const wxString englishFile = frame->GetMenuBar()->GetMenuLabel(0);
  EXPECT_EQ(englishFile, "&File");

  app().setLanguage(1);
  const wxString germanFile = frame->GetMenuBar()->GetMenuLabel(0);
  EXPECT_NE(germanFile, englishFile);
  EXPECT_EQ(frame->GetMenuBar()->GetMenu(0)->GetMenuItemCount(), frame->GetMenuBar()->GetMenu(0)->GetMenuItemCount());
  frame->Refresh();
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(frame).empty());

  app().setLanguage(0);
  EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0), englishFile);
}

// The program run as its own process, twice, in one set of fresh user folders.
class ProgramRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("fintrel-run-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* sub : {"home", "config", "data", "runtime", "tmp"}) fs::create_directories(root / sub);
    fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  }
  void TearDown() override { fs::remove_all(root); }

  struct Run {
    bool ended = false;  // by itself, in time
    int exitCode = -1;
    std::string output;
  };

  // Runs the program in the test's user folders, with the given variables added to its
  // environment, until it ends by itself; one still running after the time limit is killed.
  Run startProgram(const std::vector<std::string>& variables = {}, const std::vector<std::string>& arguments = {}) {
    std::vector<std::string> environment = {
        "HOME=" + (root / "home").string(),           "XDG_CONFIG_HOME=" + (root / "config").string(),
        "XDG_DATA_HOME=" + (root / "data").string(),  "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
        "TMPDIR=" + (root / "tmp").string(),          "FINTREL_QUIT_AFTER_START=1"};
    environment.insert(environment.end(), variables.begin(), variables.end());
    const auto named = [&environment](const char* entry) {
      const std::string_view text(entry);
      for (const std::string& own : environment)
        if (text.substr(0, text.find('=') + 1) == own.substr(0, own.find('=') + 1)) return true;
      return false;
    };
    for (char** entry = environ; *entry != nullptr; ++entry)
      if (!named(*entry)) environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {FINTREL_EXECUTABLE};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    Run run;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
      ::dup2(pipeEnds[1], STDOUT_FILENO);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    if (child < 0) {
      ::close(pipeEnds[0]);
      return run;
    }
    // Start-up under the sanitizers takes a few seconds; a program that hangs never ends.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd poll{pipeEnds[0], POLLIN, 0};
      if (left.count() <= 0 || ::poll(&poll, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[256];
      const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
      if (got <= 0) break;
      run.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline && ::waitpid(child, &status, WNOHANG) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (::waitpid(child, &status, WNOHANG) == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return run;
    }
    run.ended = true;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  // Runs the program until its window is up, then lets it close; its exit code.
  int runProgram() {
    const Run run = startProgram();
    EXPECT_TRUE(run.ended) << run.output;
    EXPECT_NE(run.output.find("ready"), std::string::npos) << run.output;
    return run.exitCode;
  }

  fs::path plansFolder() const { return root / "home" / "Documents" / "Fintrel" / "My Plans"; }
  fs::path windowStateFile() const { return root / "config" / "Fintrel" / "defaults.json"; }

  Json::Value windowState() const {
    std::ifstream in(windowStateFile());
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &errors)) << errors;
    return value;
  }
  void writeWindowState(const Json::Value& value) const {
    std::ofstream out(windowStateFile(), std::ios::trunc);
    out << Json::StyledWriter().write(value);
  }
  fs::path backupFolder() const { return root / "home" / "Documents" / "Fintrel" / "Backup"; }
  // The files in a folder and below it, by name.
  static std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (!it->is_directory()) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<fs::path> runFolders() const {
    std::vector<fs::path> folders;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root / "runtime", ec), end; !ec && it != end; it.increment(ec))
      if (it->is_directory() && it.depth() == 1) folders.push_back(it->path());
    return folders;
  }

  fs::path root;
};

TEST_F(ProgramRunTest, SecondStartReopensThePlanWhereTheWindowWas) {
  ASSERT_EQ(runProgram(), 0);
  std::vector<fs::path> plans = planFiles(plansFolder());
  ASSERT_EQ(plans.size(), 1u);
  Json::Value state = windowState();
  // Closing stored the window and its panes and removed the run's working folder.
  for (const char* key : {"sizeX", "sizeY", "spltrv0", "spltr1h0p1", "spltr1h1p1", "spltr1h2p1", "wndNR"})
    EXPECT_GT(state[key].asInt(), 0) << key;
  EXPECT_EQ(state["spltrv0"].asInt(), 180);
  EXPECT_TRUE(runFolders().empty());

  state["sizeX"] = 900;
  state["sizeY"] = 650;
  state["posX"] = 40;
  state["posY"] = 50;
  state["wndNL"] = 40;
  state["wndNT"] = 50;
  state["wndNR"] = 940;
  state["wndNB"] = 700;
  state["spltrv0"] = 230;
  writeWindowState(state);

  ASSERT_EQ(runProgram(), 0);
  EXPECT_EQ(planFiles(plansFolder()), plans);  // the same plan, no new one
  state = windowState();
  EXPECT_EQ(state["sizeX"].asInt(), 900);
  EXPECT_EQ(state["sizeY"].asInt(), 650);
  EXPECT_EQ(state["posX"].asInt(), 40);
  EXPECT_EQ(state["posY"].asInt(), 50);
  EXPECT_EQ(state["spltrv0"].asInt(), 230);
  EXPECT_TRUE(runFolders().empty());
}

// A window without a parent (the calculator, which only hides when closed) must not keep the
// program alive once the main window is closed: the program ends, having made its closing save
// and backup and removed its run folder and the plan's locks.
TEST_F(ProgramRunTest, TheProgramEndsWithItsMainWindowAfterTheCalculatorWasUsed) {
  ASSERT_EQ(runProgram(), 0);
  const std::vector<fs::path> plans = planFiles(plansFolder());
  ASSERT_EQ(plans.size(), 1u);

  const std::string commands = "FINTREL_COMMANDS_AFTER_START=" + std::to_string(cmd::SaveProject) + " " +
                               std::to_string(cmd::Calculator);
  const Run run = startProgram({commands});
  ASSERT_TRUE(run.ended) << "the program went on running without a window";
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(filesIn(backupFolder()).size(), 1u) << "no closing backup";
  EXPECT_TRUE(runFolders().empty());
  EXPECT_EQ(filesIn(root / "runtime"), std::vector<std::string>{}) << "working files or locks left";
  std::vector<std::string> inPlans = filesIn(plansFolder());
  EXPECT_EQ(inPlans, std::vector<std::string>{plans.front().filename().string()});
}

// A start whose plan cannot be opened here (the last plan open in another run, a FIFO named on
// the command line) says which and ends without a window, having written nothing: no new plan,
// no backup, and the last plan still remembered.
TEST_F(ProgramRunTest, AStartWhosePlanCannotBeOpenedSaysSoAndWritesNothing) {
  ASSERT_EQ(runProgram(), 0);
  const std::vector<fs::path> plans = planFiles(plansFolder());
  ASSERT_EQ(plans.size(), 1u);
  std::unique_ptr<fintrel::PlanLock> otherRun;
  ASSERT_EQ(fintrel::PlanLock::acquireBesidePlan(plans.front(), otherRun), fintrel::PlanLock::Status::Acquired);
  fintrel::test::UnansweredFifo pipe(root / "pipe.fintrel");
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    fs::path named;
  };
  const Case cases[] = {
      {"the last plan open in another run", {}, plans.front()},
      {"a FIFO on the command line", {pipe.path().string()}, pipe.path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> inPlans = filesIn(plansFolder());
    const std::vector<std::string> backups = filesIn(backupFolder());
    const std::string state = fintrel::test::readFileBytes(windowStateFile());
    const Run run = startProgram({}, c.arguments);
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.output.find("ready"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("message: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.named.string()), std::string::npos) << run.output;
    EXPECT_EQ(filesIn(plansFolder()), inPlans);
    EXPECT_EQ(filesIn(backupFolder()), backups);
    EXPECT_EQ(fintrel::test::readFileBytes(windowStateFile()), state);
    EXPECT_TRUE(runFolders().empty());
  }
  EXPECT_FALSE(pipe.readerWasReleased()) << "the start waited on the FIFO";
}

}  // namespace
