// Every command number reaches the document's operation for it, the not-yet-available notice,
// or is left to the frame; nothing thrown by a command leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/app/CommandIds.h"
#include "core/app/MainMenu.h"
#include "core/services/CLanguage.h"

namespace fintrel::test {
namespace {

namespace cmd = fintrel::command;

class CommandMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();
    document->waitForSaves();
    // One step to undo and one to redo.
    for (const char16_t* name : {u"First", u"Second"}) {
      document->runUserAction([&](CJournalPair& step) { insertTransaction(*document, name, step, 2024, 3, 20); });
    }
    document->undo();
    document->waitForSaves();
    // A program folder with a help page of its own, so that the help command finds a file to open.
    const std::filesystem::path folder = env.folders.root() / "program";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(folder / "Help" / "en");
    writeFileBytes(folder / "Help" / "en" / "index.html", "help");
    document->programFolder = pathText(folder) + u"/";
    // Messages and dialogs write into the same list, so a check for one dialog also fails when a
    // message comes up beside it.
    env.ui.whileShown = [this](const std::string& dialog) { shown.push_back(dialog); };
    env.dialogs.whileShown = [this](const std::string& dialog) { shown.push_back(dialog); };
    // Counting starts after the setup's saves have finished, so they are not included.
    swaps = countSaves(*document);
    env.ui.messages.clear();
  }

  // Writes the three fields directly, without a command or a range check, so a test can also show
  // a day that the plan does not have.
  void showDay(int year, int month, int day) {
    document->shownYear = year;
    document->shownMonth = month;
    document->shownDay = day;
  }

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  std::vector<std::string> shown;
  int savesBefore = 0;
  // Saves written; outlives the document's last save.
  std::shared_ptr<std::atomic<int>> swaps;
};

TEST_F(CommandMapTest, EveryCommandReachesItsOperation) {
  // Frame means that onCommand returns false and no dialog comes up; NotAvailable expects the
  // notice with the command's number; Operation is judged by the row's own check.
  enum class Kind { Frame, NotAvailable, Operation };
  struct Case {
    int command;
    Kind kind;
    std::function<void(CFintrelDoc&)> check;  // for operations
    // Prepares what the command needs, such as a password to remove or a text to paste; it runs
    // after the shown day is set and before the command.
    std::function<void(CFintrelDoc&)> before = {};
  };
  using Doc = CFintrelDoc;
  // Expects exactly this one dialog: a second one, or none, fails.
  const auto dialogShown = [this](const char* dialog) {
    return [this, dialog](Doc&) { EXPECT_EQ(shown, std::vector<std::string>{dialog}); };
  };
  // The expected day counts from 20 March, which the loop shows before each command: moving up or
  // down is a week (13 or 27), left or right a day (19 or 21), and the next month starts on its
  // first day.
  const auto shownDay = [](int month, int day) {
    return [month, day](Doc& d) {
      EXPECT_EQ(d.shownMonth, month);
      EXPECT_EQ(d.shownDay, day);
    };
  };
  // The counts rest on the state before each command: one step in the undo list and one
  // transaction, "First", on the shown day. Undo therefore leaves 0 steps, redo makes 2, and
  // pasting the day's own text makes 2 transactions. A row with an empty check only tests whether
  // the command was handled.
  const std::vector<Case> cases = {
      {cmd::NewProject, Kind::Operation, dialogShown("newProject")},
      {cmd::OpenProject, Kind::Operation, dialogShown("open")},
      {cmd::SaveProject, Kind::Operation, [this](Doc&) { EXPECT_EQ(swaps->load(), savesBefore + 1); }},
      {cmd::RenameProject, Kind::Operation, dialogShown("rename")},
      {cmd::RestoreBackup, Kind::Operation, dialogShown("backup")},
      {cmd::SetPassword, Kind::Operation, dialogShown("newPassword")},
      {cmd::NoPassword, Kind::Operation, [](Doc& d) { EXPECT_TRUE(d.project->passwordDigest.empty()); },
       [](Doc& d) { d.project->passwordDigest = u"0123456789abcdef0123456789abcdef"; }},
      {cmd::Print, Kind::Operation, [](Doc& d) { EXPECT_EQ(d.printRequest, 1); }},
      {cmd::PrintPreview, Kind::Operation, [](Doc& d) { EXPECT_EQ(d.printRequest, 2); }},
      {cmd::Undo, Kind::Operation, [](Doc& d) { EXPECT_EQ(d.undoList.size(), 0u); }},
      {cmd::Redo, Kind::Operation, [](Doc& d) { EXPECT_EQ(d.undoList.size(), 2u); }},
      {cmd::DeleteTransactions, Kind::Operation, [](Doc& d) { EXPECT_TRUE(d.currentDay()->transactions.empty()); }},
      {cmd::Help, Kind::Operation, [this](Doc&) { EXPECT_EQ(env.ui.opened.size(), 1u); }},
      {cmd::Support, Kind::Operation, {}},
      {cmd::WebSite, Kind::Operation, {}},
      {cmd::TwitterPage, Kind::Operation, {}},
      {cmd::FacebookPage, Kind::Operation, {}},
      {cmd::NextMonth, Kind::Operation, shownDay(4, 1)},
      {cmd::PreviousMonth, Kind::Operation, shownDay(3, 20)},  // the plan's first month
      {cmd::FirstDay, Kind::Operation, shownDay(3, 1)},
      {cmd::LastDay, Kind::Operation, shownDay(3, 31)},
      {cmd::FirstMonth, Kind::Operation, shownDay(3, 1)},
      {cmd::LastMonth, Kind::Operation, shownDay(12, 31)},
      {cmd::MoveUp, Kind::Operation, shownDay(3, 13)},
      {cmd::MoveDown, Kind::Operation, shownDay(3, 27)},
      {cmd::MoveLeft, Kind::Operation, shownDay(3, 19)},
      {cmd::MoveRight, Kind::Operation, shownDay(3, 21)},
      {cmd::Import, Kind::Operation, dialogShown("import")},
      {cmd::Export, Kind::Operation, dialogShown("export")},
      {cmd::Cut, Kind::Operation,
       [this](Doc& d) {
         // The day is empty after the cut; the undo at the end of the loop brings its transaction
         // back for the rows that follow.
         EXPECT_TRUE(env.clipboard.text.has_value());
         EXPECT_TRUE(d.currentDay()->transactions.empty());
       }},
      {cmd::Copy, Kind::Operation,
       [this](Doc& d) { EXPECT_EQ(env.clipboard.text, std::optional(d.currentDay()->clipboardText())); },
       [this](Doc&) { env.clipboard.text.reset(); }},
      {cmd::Paste, Kind::Operation, [](Doc& d) { EXPECT_EQ(d.currentDay()->transactions.size(), 2u); },
       [this](Doc& d) { env.clipboard.text = d.currentDay()->clipboardText(); }},
      {cmd::NewTransaction, Kind::Operation, dialogShown("newTransaction")},
      {cmd::NewTransactionFromDayMenu, Kind::Operation, dialogShown("newTransaction")},
      {cmd::NewTransactionOther, Kind::Operation, dialogShown("newTransaction")},
      {cmd::ShowTransactions, Kind::Operation, dialogShown("dayTransactions")},
      {cmd::ShowTransactionsFromDayMenu, Kind::Operation, dialogShown("dayTransactions")},
      {cmd::CategoryChart, Kind::Operation, dialogShown("categoryChart")},
      {cmd::CategoryChartForDay, Kind::Operation, dialogShown("categoryChart")},
      {cmd::DayNote, Kind::Operation, dialogShown("dayNote")},
      {cmd::AccountBalances, Kind::Operation, dialogShown("accountBalances")},
      {cmd::Accounts, Kind::Operation, dialogShown("accounts")},
      {cmd::Categories, Kind::Operation, dialogShown("categories")},
      {cmd::CalendarPeriod, Kind::Operation, dialogShown("calendarPeriod")},
      {cmd::ProjectStatistics, Kind::Operation, dialogShown("statistics")},
      {cmd::Calculator, Kind::Operation, dialogShown("calculator")},
      {cmd::CurrencyList, Kind::Operation, dialogShown("exchangeRates")},
      {cmd::ExchangeRates, Kind::Operation, dialogShown("exchangeRates")},
      {cmd::Reports, Kind::Operation, dialogShown("reports")},
      {cmd::Search, Kind::Operation, dialogShown("search")},
      {cmd::ShoppingList, Kind::Operation, dialogShown("shoppingList")},
      // Nothing is due yet: the notice that the check is complete.
      {cmd::VerifyTransactions, Kind::Operation,
       [this](Doc&) {
         EXPECT_EQ(shown, std::vector<std::string>{"message"});
         ASSERT_EQ(env.ui.messages.size(), 1u);
         EXPECT_EQ(env.ui.messages[0].icon, MessageIcon::Information);
         // This message is expected, so it is removed here; the test ends by checking that no
         // command left one behind.
         env.ui.messages.clear();
       }},
      {cmd::Options, Kind::Operation, dialogShown("options")},
      {cmd::Reminders, Kind::Operation, dialogShown("reminders")},
      {cmd::CapitalSheet, Kind::Operation, dialogShown("capital")},
      {cmd::Exit, Kind::Frame, {}},
      {cmd::PrintSetup, Kind::Frame, {}},
      {cmd::PrintDirect, Kind::Frame, {}},
      {cmd::ToggleToolBar, Kind::Frame, {}},
      {cmd::ToggleStatusBar, Kind::Frame, {}},
      {cmd::NextPane, Kind::Frame, {}},
      {cmd::PreviousPane, Kind::Frame, {}},
      {cmd::About, Kind::Frame, {}},
      {cmd::SoftwareUpdate, Kind::Frame, {}},
      {cmd::RecentFileFirst, Kind::Frame, {}},
      {cmd::RecentFileLast, Kind::Frame, {}},
      {0, Kind::Frame, {}},
  };

  // Every command the menus, accelerators and toolbar send is in the table.
  std::set<int> listed;
  for (const Case& c : cases) listed.insert(c.command);
  std::set<int> sent;
  for (const Accelerator& entry : acceleratorTable()) sent.insert(entry.command);
  for (const ToolBarButton& button : toolBarButtons()) sent.insert(button.command);
  // Calls itself for submenus, which a lambda held in an auto variable could not do by name; hence
  // the std::function. An entry without items ends the descent.
  const std::function<void(const std::vector<MenuItem>&)> collect = [&](const std::vector<MenuItem>& items) {
    for (const MenuItem& entry : items) {
      if (entry.kind == MenuItem::Kind::Command) sent.insert(entry.command);
      collect(entry.items);
    }
  };
  for (const Menu& menu : mainMenu()) collect(menu.items);
  collect(dayMenu().items);
  // A command added to a menu, the accelerators or the toolbar fails here, with its number, until
  // it has a row in the table.
  for (int command : sent) EXPECT_EQ(listed.count(command), 1u) << command;

  for (const Case& c : cases) {
    // Adds the command's number to failures inside the check functions too, which could not
    // otherwise be told apart.
    SCOPED_TRACE(c.command);
    showDay(2024, 3, 20);
    shown.clear();
    env.dialogs.notAvailable.clear();
    env.ui.opened.clear();
    if (c.before) c.before(*document);
    // Read just before the command, so that the save check looks for one more save whatever
    // earlier rows have written.
    savesBefore = swaps->load();
    const bool handled = document->onCommand(c.command);
    // A save may still be running when the command returns; its swap has to be counted before the
    // check.
    document->waitForSaves();
    EXPECT_EQ(handled, c.kind != Kind::Frame);
    EXPECT_EQ(env.dialogs.notAvailable,
              c.kind == Kind::NotAvailable ? std::vector<int>{c.command} : std::vector<int>{});
    if (c.check) c.check(*document);
    if (c.kind != Kind::Operation) EXPECT_TRUE(shown.empty());
    // Put the steps back for the next command.
    while (document->undoList.size() > 1) document->undo();
    while (document->undoList.empty()) document->redo();
    // Saves still running from here would otherwise be counted for the next command.
    document->waitForSaves();
    document->printRequest = 0;
  }
  EXPECT_TRUE(env.ui.messages.empty());
}

TEST_F(CommandMapTest, WithoutTheShownDayNothingRuns) {
  // No month of the plan holds this day, so the commands have no day to work on.
  showDay(2031, 5, 4);
  for (int command : {cmd::NextMonth, cmd::DeleteTransactions, cmd::Import, cmd::NewProject, cmd::Undo}) {
    // The command still counts as handled, although it does nothing, so it is not left to the
    // frame.
    EXPECT_TRUE(document->onCommand(command)) << command;
  }
  EXPECT_EQ(document->shownYear, 2031);
  EXPECT_TRUE(env.dialogs.notAvailable.empty());
  EXPECT_TRUE(shown.empty());
  // Neither the deletion nor the undo touched the list: it still holds the one step from the
  // setup.
  EXPECT_EQ(document->undoList.size(), 1u);
}

TEST_F(CommandMapTest, AFailingCommandIsReportedAndGoesNoFurther) {
  struct ThrowingView : DocumentView {
    void onDocumentUpdate(CFintrelDoc&) override { throw std::runtime_error("the view broke"); }
  } view;
  document->views.addView(&view);
  showDay(2024, 3, 20);
  // Print updates the views, and the exception thrown there is caught inside onCommand, which
  // still returns true.
  EXPECT_TRUE(document->onCommand(cmd::Print));
  // Taken out before the assertions, since a failed ASSERT_EQ returns at once and the document
  // would keep a pointer to a destroyed local view.
  document->views.removeView(&view);
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(utf8(env.ui.messages[0].text), "the view broke");
  EXPECT_EQ(env.ui.messages[0].caption, languageObject().currentTexts(177));
}

}  // namespace
}  // namespace fintrel::test
