// Moving through the plan's months and days, deleting a day's transactions, and the small
// commands that hand a file or page to the desktop or switch the language.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/app/CommandIds.h"
#include "core/app/WebAddresses.h"
#include "core/services/CLanguage.h"

namespace fintrel::test {
namespace {

namespace cmd = fintrel::command;

// Copies the flag at the moment of the update, so a test checks what a view was given and not what
// the document holds later. The count tells a move that was shown from one that was refused.
class CountingView : public DocumentView {
 public:
  void onDocumentUpdate(CFintrelDoc& document) override {
    ++updates;
    calendarFlag = document.refreshCalendar;
    lastHint = document.hint;
  }
  int updates = 0;
  bool calendarFlag = false;
  int lastHint = -1;
};

struct Date {
  int year, month, day;
  bool operator==(const Date&) const = default;
};

// Turns a date into text such as 2025-4-30, so a failed comparison prints readable dates.
std::string text(const Date& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

// A plan made on 15 November 2024: it runs from November 2024 to December 2025.
class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock is set before the document is made, because the new plan takes its period from the
    // current date.
    env.clock.set(localSeconds(2024, 11, 15));
    document = env.makeDocument({}, [this](int index) { languages.push_back(index); });
    document->OnNewDocument();
    document->waitForSaves();
    // Added only after the new plan is made and saved, so the updates of the set-up don't reach
    // the counter.
    document->views.addView(&view);
    env.ui.messages.clear();
  }
  // The view is declared after the document and so is destroyed before it. Without this call the
  // document would still hold a pointer to a dead view during its own destruction.
  void TearDown() override { document->views.removeView(&view); }

  // Writes the three fields directly, with no update and no check against the plan, so each case
  // starts from its date without touching the view's counter.
  void show(const Date& d) {
    document->shownYear = d.year;
    document->shownMonth = d.month;
    document->shownDay = d.day;
  }
  Date shown() const { return {document->shownYear, document->shownMonth, document->shownDay}; }

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  CountingView view;
  std::vector<int> languages;
};

// Month moves land on day 1, and a move that would leave the plan or the shown month is refused,
// not cut short. Down adds seven days: from 23 April it reaches the 30th, but from the 24th it
// would need a 31st, so the date stays as it is.
TEST_F(NavigationTest, MonthAndDayMovesFollowTheRulesAndStayInsideThePlan) {
  struct Case {
    const char* name;
    Date from;
    std::function<void(CFintrelDoc&)> act;
    Date to;
    bool updated;
  };
  // Wraps a command number as an action. The command must count as handled even where the move is
  // refused, which is why the check sits here and covers the refused cases too.
  const auto run = [](int command) { return [command](CFintrelDoc& doc) { EXPECT_TRUE(doc.onCommand(command)); }; };
  const Case cases[] = {
      {"month 0 is December before", {2025, 3, 9}, [](CFintrelDoc& d) { d.setShownMonth(0, 2025); }, {2024, 12, 1}, true},
      {"month 13 is January after", {2024, 12, 9}, [](CFintrelDoc& d) { d.setShownMonth(13, 2024); }, {2025, 1, 1}, true},
      {"Page Down from December", {2024, 12, 10}, run(cmd::NextMonth), {2025, 1, 1}, true},
      {"Page Up into December", {2025, 1, 10}, run(cmd::PreviousMonth), {2024, 12, 1}, true},
      {"Page Down in the last month", {2025, 12, 10}, run(cmd::NextMonth), {2025, 12, 10}, false},
      {"Page Up in the first month", {2024, 11, 10}, run(cmd::PreviousMonth), {2024, 11, 10}, false},
      {"Right on the last day of April", {2025, 4, 30}, run(cmd::MoveRight), {2025, 4, 30}, false},
      {"Right inside April", {2025, 4, 29}, run(cmd::MoveRight), {2025, 4, 30}, true},
      {"Left on the first day", {2025, 4, 1}, run(cmd::MoveLeft), {2025, 4, 1}, false},
      {"Left", {2025, 4, 2}, run(cmd::MoveLeft), {2025, 4, 1}, true},
      {"Down on 24 April", {2025, 4, 24}, run(cmd::MoveDown), {2025, 4, 24}, false},
      {"Down on 23 April", {2025, 4, 23}, run(cmd::MoveDown), {2025, 4, 30}, true},
      {"Up on 7", {2025, 4, 7}, run(cmd::MoveUp), {2025, 4, 7}, false},
      {"Up on 8", {2025, 4, 8}, run(cmd::MoveUp), {2025, 4, 1}, true},
      {"Home", {2025, 2, 15}, run(cmd::FirstDay), {2025, 2, 1}, true},
      {"End of February", {2025, 2, 15}, run(cmd::LastDay), {2025, 2, 28}, true},
      {"Ctrl+Home", {2025, 6, 15}, run(cmd::FirstMonth), {2024, 11, 1}, true},
      {"Ctrl+End", {2025, 6, 15}, run(cmd::LastMonth), {2025, 12, 31}, true},
      {"a day April lacks", {2025, 4, 5}, [](CFintrelDoc& d) { d.selectDay(31); }, {2025, 4, 5}, false},
      {"day 0", {2025, 4, 5}, [](CFintrelDoc& d) { d.selectDay(0); }, {2025, 4, 5}, false},
      {"a day of the month", {2025, 4, 5}, [](CFintrelDoc& d) { d.selectDay(30); }, {2025, 4, 30}, true},
      {"today from the clock",
       {2025, 6, 15},
       [this](CFintrelDoc& d) {
         // The set-up left the clock at 15 November 2024. Moving it now shows that today is read
         // when the command runs and not remembered from the plan's creation.
         env.clock.set(localSeconds(2025, 2, 3));
         d.goToToday();
       },
       {2025, 2, 3},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.from);
    // Flags and counter start clean for each case, otherwise an earlier move could pass for this
    // one.
    document->clearFlags();
    view.updates = 0;
    c.act(*document);
    EXPECT_EQ(text(shown()), text(c.to));
    EXPECT_EQ(view.updates > 0, c.updated);
    // A refused move sends no update, so the view's copy of the flag would still be that of an
    // earlier case.
    if (!c.updated) continue;
    EXPECT_TRUE(view.calendarFlag);
  }
  EXPECT_TRUE(env.ui.messages.empty());
}

// On the last day of April the move is refused and no view is told, yet all four refresh flags end
// up set. The flags are therefore read from the document, as the view never received them.
TEST_F(NavigationTest, AnArrowAtTheEdgeSetsTheFlagsOnly) {
  show({2025, 4, 30});
  document->clearFlags();
  document->onCommand(cmd::MoveRight);
  EXPECT_EQ(view.updates, 0);
  EXPECT_TRUE(document->refreshCalendar && document->refreshAccounts && document->refreshMonthStrip &&
              document->refreshSummary);
}

TEST_F(NavigationTest, DeletingTheDaysTransactionsIsOneStepSavedAndShown) {
  CFintrelDoc& doc = *document;
  show({2024, 11, 20});
  // All three inserts share one action and so form one undo step. The transaction on the 21st is
  // there to show that the delete keeps to the shown day.
  ASSERT_TRUE(doc.runUserAction([&](CJournalPair& step) {
    insertTransaction(doc, u"Rent", step, 2024, 11, 20);
    insertTransaction(doc, u"Food", step, 2024, 11, 20);
    insertTransaction(doc, u"Other day", step, 2024, 11, 21);
  }));
  doc.waitForSaves();
  doc.redoList.emplace_back();  // a redo step the delete must drop
  doc.redoList.back().undoScript = u"x";
  const std::size_t undoSteps = doc.undoList.size();
  // Counting starts after the wait above, so the save of the inserts is not taken for one of the
  // delete.
  auto saves = countSaves(doc);
  view.updates = 0;
  doc.clearFlags();

  EXPECT_TRUE(doc.onCommand(cmd::DeleteTransactions));
  // Saves finish in the background, so the count and the stored rows are read only after this
  // wait.
  doc.waitForSaves();
  EXPECT_EQ(transactionNames(doc), std::vector<std::string>{"Other day"});
  EXPECT_EQ(storedTransactionRows(doc), transactionRows(*doc.months));
  EXPECT_EQ(doc.undoList.size(), undoSteps + 1);
  EXPECT_TRUE(doc.redoList.empty());
  EXPECT_EQ(saves->load(), 1);
  EXPECT_GT(view.updates, 0);
  EXPECT_TRUE(view.calendarFlag);
  EXPECT_FALSE(doc.modalDialogOpen);

  // The step brings both back.
  doc.undo();
  doc.waitForSaves();
  // A single undo restores both transactions, so the two deletes were recorded in one step.
  EXPECT_EQ(doc.findDay(2024, 11, 20)->transactions.size(), 2u);

  // A day without transactions: no step, but still saved and shown.
  show({2024, 11, 22});
  const std::size_t stepsNow = doc.undoList.size();
  // The count is taken anew, because the delete and the undo before it may have saved as well.
  const int savesNow = saves->load();
  view.updates = 0;
  EXPECT_TRUE(doc.onCommand(cmd::DeleteTransactions));
  doc.waitForSaves();
  EXPECT_EQ(doc.undoList.size(), stepsNow);
  EXPECT_EQ(saves->load(), savesNow + 1);
  EXPECT_GT(view.updates, 0);
  EXPECT_TRUE(env.ui.messages.empty());
}

// The trigger refuses a delete when fewer than two rows are left. With Rent and Food stored, the
// first delete passes at a count of two and the second fails at a count of one, so the command
// breaks off half done and the first delete has to be taken back.
TEST_F(NavigationTest, AFailingDeleteIsTakenBackAndReported) {
  CFintrelDoc& doc = *document;
  show({2024, 11, 20});
  ASSERT_TRUE(doc.runUserAction([&](CJournalPair& step) {
    insertTransaction(doc, u"Rent", step, 2024, 11, 20);
    insertTransaction(doc, u"Food", step, 2024, 11, 20);
  }));
  doc.waitForSaves();
  // The second delete of the day fails in the database.
  doc.manager.database.executeStatement(
      "create trigger refuse_second before delete on transactions when (select count(*) from transactions) < 2 "
      "begin select raise(abort, 'the disk refused'); end");
  const std::vector<std::string> rows = transactionRows(*doc.months);
  const std::size_t undoSteps = doc.undoList.size();
  auto saves = countSaves(doc);

  EXPECT_TRUE(doc.onCommand(cmd::DeleteTransactions));
  doc.waitForSaves();
  // Lists and database are compared with the same rows from before the command, so neither may
  // keep the half-done delete.
  EXPECT_EQ(transactionRows(*doc.months), rows);
  EXPECT_EQ(storedTransactionRows(doc), rows);
  EXPECT_EQ(doc.undoList.size(), undoSteps);
  EXPECT_EQ(saves->load(), 0);
  EXPECT_FALSE(doc.modalDialogOpen);
  ASSERT_EQ(env.ui.messages.size(), 1u);
  // The database's own reason has to reach the user inside the message.
  EXPECT_NE(utf8(env.ui.messages[0].text).find("the disk refused"), std::string::npos);
  EXPECT_EQ(env.ui.messages[0].caption, languageObject().currentTexts(177));
}

// Only the exact code "ru" opens the Russian help. Every other code tried here, "RU" in capitals
// included, gets the English one. When the file is missing nothing opens and no message appears,
// though the command still counts as handled.
TEST_F(NavigationTest, HelpOpensTheFileOfTheLanguageWhenItIsThere) {
  const std::filesystem::path folder = env.folders.root() / "program";
  std::filesystem::create_directories(folder);
  document->programFolder = pathText(folder) + u"/";
  struct Case {
    const char* code;
    bool filesThere;
    const char* opened;  // nullptr: nothing
  };
  const Case cases[] = {
      {"ru", true, "Help/ru/index.html"},    {"en", true, "Help/en/index.html"}, {"de", true, "Help/en/index.html"},
      {"pt-br", true, "Help/en/index.html"}, {"RU", true, "Help/en/index.html"}, {"ru", false, nullptr},
      {"en", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.filesThere ? " with files" : " without files"));
    // Removes what the case before created, so a case without files really finds none.
    std::filesystem::remove_all(folder / "Help");
    if (c.filesThere) {
      for (const char* language : {"ru", "en"}) {
        std::filesystem::create_directories(folder / "Help" / language);
        writeFileBytes(folder / "Help" / language / "index.html", language);
      }
    }
    env.settings.language = utf8ToUtf16(c.code);
    env.ui.opened.clear();
    EXPECT_TRUE(document->onCommand(cmd::Help));
    if (c.opened == nullptr) {
      EXPECT_TRUE(env.ui.opened.empty());
    } else {
      ASSERT_EQ(env.ui.opened.size(), 1u);
      // Compared as paths and not as text, so a different separator doesn't fail the test.
      EXPECT_EQ(pathFromText(env.ui.opened[0]), folder / c.opened);
    }
  }
  EXPECT_TRUE(env.ui.messages.empty());
}

TEST_F(NavigationTest, WebPagesOpenOnlyConfiguredSecureAddresses) {
  std::vector<std::u16string> expected;
  for (WebPage page : {WebPage::WebSite, WebPage::Support, WebPage::Twitter, WebPage::Facebook}) {
    // The expected list is built from the configured addresses by the same check, so the test
    // holds whatever they are. A page whose address fails the check must open nothing.
    if (isSecureWebAddress(webPageAddress(page))) expected.push_back(webPageAddress(page));
  }
  for (int command : {cmd::WebSite, cmd::Support, cmd::TwitterPage, cmd::FacebookPage})
    EXPECT_TRUE(document->onCommand(command));
  EXPECT_EQ(env.ui.opened, expected);
  EXPECT_TRUE(env.ui.messages.empty());

  const std::pair<const char16_t*, bool> addresses[] = {
      {u"https://example.org/help", true}, {u"http://example.org", false}, {u"", false},
      {u"https://", false},                {u"file:///etc/passwd", false}, {u"https://a b", false},
      {u"javascript:alert(1)", false},
  };
  for (const auto& [address, secure] : addresses) EXPECT_EQ(isSecureWebAddress(address), secure) << utf8(address);
}

// The codes are matched exactly: "pt-br" switches to index 2 while "PT-BR" switches nothing. An
// unknown code, marked -1, makes no call but is still saved.
TEST_F(NavigationTest, ApplyLanguageSavesTheSettingsAndSwitchesByCode) {
  const std::pair<const char*, int> cases[] = {{"en", 0}, {"de", 1}, {"pt-br", 2}, {"es", 3},
                                               {"ru", 4}, {"PT-BR", -1}, {"fr", -1}};
  for (const auto& [code, index] : cases) {
    SCOPED_TRACE(code);
    languages.clear();
    env.settings.language = utf8ToUtf16(code);
    document->applyLanguage();
    EXPECT_EQ(languages, index < 0 ? std::vector<int>{} : std::vector<int>{index});
    // A second settings object loads the value afresh, which shows that the code was stored and
    // not only changed in memory.
    CSettings stored(DocumentEnvironment::sources());
    stored.load();
    EXPECT_EQ(utf8(stored.language), code);
  }
}

}  // namespace
}  // namespace fintrel::test
