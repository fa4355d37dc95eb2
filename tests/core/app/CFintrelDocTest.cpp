// The document's small operations: construction and its failure, the undo list entry, the
// finders, the refresh marks and views, the base currency and the collection of due transactions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/app/CFintrelDocSupport.h"
#include "core/services/CLanguage.h"

namespace fintrel::test {
namespace {

// Each test builds a fresh DocumentEnvironment and hands the document pointers to its settings,
// defaults and scripted interface, so the effects of a call are read back from env afterwards.
// Most tests act on the document's public lists and marks directly. The clock belongs to env and
// decides both the period of a new plan and what counts as now, so it has to be right before
// OnNewDocument runs. The VerifyTest cases share a fixture that puts transactions straight into
// the day lists, then look at which dialog page opened, which ids it showed and which messages
// appeared.
TEST(DocumentTest, ASharedRateTableThatCannotBeMadeEndsStartUpWithAMessageNamingIt) {
  DocumentEnvironment env;
  // Nothing can be created below a regular file, whatever rights the user has, so the failure does
  // not depend on folder permissions.
  writeFileBytes(env.folders.root() / "blocker", "a file where a folder should be");
  const std::u16string table = pathText(env.folders.root() / "blocker" / "default.dat");
  CFintrelDoc::Environment environment;
  environment.settings = &env.settings;
  environment.appDefaults = &env.appDefaultsObject;
  environment.ui = &env.ui;
  environment.dialogs = &env.dialogs;
  environment.rateTablePath = table;
  // The environment is moved from here; the path searched for in the message below therefore comes
  // from the separate local.
  EXPECT_EQ(CFintrelDoc::create(std::move(environment)), nullptr);
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_NE(env.ui.messages[0].text.find(table), std::u16string::npos);
  EXPECT_EQ(env.ui.messages[0].caption, languageObject().currentTexts(177));
}

TEST(DocumentTest, TheSettingsLanguageSwitchesTheInterfaceOnlyForKnownCodes) {
  DocumentEnvironment env;
  // The -1 is the starting value of called, so those rows expect the callback not to run. PT-BR
  // beside pt-br shows that the code is matched with its case.
  const std::vector<std::pair<std::u16string, int>> cases = {
      {u"en", 0}, {u"de", 1}, {u"pt-br", 2}, {u"es", 3}, {u"ru", 4}, {u"PT-BR", -1}, {u"fr", -1}};
  for (const auto& [code, index] : cases) {
    env.settings.language = code;
    int called = -1;
    CFintrelDoc::Environment environment;
    environment.settings = &env.settings;
    environment.appDefaults = &env.appDefaultsObject;
    environment.ui = &env.ui;
    environment.dialogs = &env.dialogs;
    // The callback holds called by reference, which works because called is declared before the
    // document and outlives it in each round.
    environment.setLanguage = [&called](int value) { called = value; };
    CFintrelDoc document(std::move(environment));
    EXPECT_EQ(called, index) << utf8(code);
    EXPECT_EQ(document.months->size(), 0u);
    // No rateTablePath was set in this environment, so the document has to settle on a shared
    // table by itself.
    EXPECT_TRUE(isSharedTableName(document.rateManager.path()));
  }
}

TEST(DocumentTest, PushUndoEntryDropsEmptyStepsAndOtherwiseEmptiesTheRedoList) {
  DocumentEnvironment env;
  auto document = env.makeDocument();
  CJournalPair redoStep;
  redoStep.undoScript = u"dt 1;";
  document->redoList.push_back(redoStep);

  CJournalPair empty;
  // Only the redo script is filled: a step counts as empty when it has nothing to undo, and
  // dropping it must leave the waiting redo step alone.
  empty.redoScript = u"ct 1;";
  document->pushUndoEntry(empty);
  EXPECT_TRUE(document->undoList.empty());
  EXPECT_EQ(document->redoList.size(), 1u);

  CJournalPair first;
  first.undoScript = u"dt 2;";
  CJournalPair second;
  second.undoScript = u"dt 3;";
  document->pushUndoEntry(first);
  document->pushUndoEntry(second);
  EXPECT_TRUE(document->redoList.empty());
  ASSERT_EQ(document->undoList.size(), 2u);
  EXPECT_EQ(utf8(document->undoList.front().undoScript), "dt 3;") << "newest first";
}

TEST(DocumentTest, FindersWrapTheYearAndStopAtThePeriod) {
  DocumentEnvironment env;
  env.clock.set(localSeconds(2024, 11, 5));
  auto document = env.makeDocument();
  document->OnNewDocument();  // November 2024 to December 2025
  CFintrelDoc& doc = *document;
  // A year of 0 marks a row where no month may be found.
  struct Case {
    const char* what;
    CMonth* found;
    int year;
    int month;
  };
  // The month finders take the month first and the year second, while findDay starts with the
  // year. Month 12 of 2024 leads to month 1 of 2025, but month 12 of 2025 is the plan's last and
  // gives null.
  const std::vector<Case> cases = {
      {"after December", doc.findNextMonth(12, 2024), 2025, 1},
      {"before January", doc.findPreviousMonth(1, 2025), 2024, 12},
      {"after the last", doc.findNextMonth(12, 2025), 0, 0},
      {"before the first", doc.findPreviousMonth(11, 2024), 0, 0},
  };
  for (const Case& c : cases) {
    if (c.year == 0) {
      EXPECT_EQ(c.found, nullptr) << c.what;
    } else {
      // ASSERT leaves the test here, so a missing month is reported instead of being dereferenced
      // below.
      ASSERT_NE(c.found, nullptr) << c.what;
      EXPECT_EQ(c.found->year, c.year) << c.what;
      EXPECT_EQ(c.found->month, c.month) << c.what;
    }
  }
  // These two dates lie just outside the plan, one day before its first month and one day after
  // its last.
  EXPECT_EQ(doc.findDay(2024, 10, 31), nullptr);
  EXPECT_EQ(doc.findDay(2026, 1, 1), nullptr);
  EXPECT_EQ(doc.findDay(2024, 2, 30), nullptr) << "no such date";
  ASSERT_NE(doc.currentDay(), nullptr);
  EXPECT_EQ(doc.currentDay()->date.day, 5);
  ASSERT_NE(doc.currentMonth(), nullptr);
  EXPECT_EQ(doc.currentMonth()->month, 11);
}

TEST(DocumentTest, ViewsUpdateInRegistrationOrderAndReadTheMarks) {
  DocumentEnvironment env;
  auto document = env.makeDocument();
  document->OnNewDocument();
  // All views write to one shared log, so the order of its entries is the order of the calls. An
  // entry is the view's name followed by the marks it found set.
  struct View : DocumentView {
    View(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onDocumentUpdate(CFintrelDoc& doc) override {
      log_.push_back(name_ + (doc.refreshCalendar ? " calendar" : "") + (doc.refreshMonthStrip ? " strip" : "") +
                     (doc.refreshAccounts ? " accounts" : "") + (doc.refreshSummary ? " summary" : ""));
      if (removeOther != nullptr) doc.views.removeView(removeOther);
    }
    std::vector<std::string>& log_;
    std::string name_;
    DocumentView* removeOther = nullptr;
  };
  std::vector<std::string> log;
  View strip(log, "strip");
  View calendar(log, "calendar");
  View summary(log, "summary");
  document->views.addView(&strip);
  document->views.addView(&calendar);
  // Registering the same view twice must not get it called twice; the log below has one calendar
  // entry.
  document->views.addView(&calendar);
  document->views.addView(&summary);

  document->refreshShownMonth();
  // The first word is the view's name, so the first entry has no strip mark. The marks must last
  // until the final view has read them.
  EXPECT_EQ(log, (std::vector<std::string>{"strip calendar accounts summary", "calendar calendar accounts summary",
                                           "summary calendar accounts summary"}));
  log.clear();
  document->setAllFlags();
  // The calendar is second in order and removes the summary before its turn, which leaves two
  // entries instead of three.
  calendar.removeOther = &summary;
  document->UpdateAllViews();
  EXPECT_EQ(log.size(), 2u) << "a view removed during the pass is not called";
  EXPECT_EQ(log[0], "strip calendar strip accounts summary");
}

TEST(DocumentTest, SetBaseCurrencyMarksTheSettingsListAndTheProject) {
  DocumentEnvironment env;
  auto document = env.makeDocument();
  document->OnNewDocument();
  std::u16string undo, redo;
  // The currency joins the project before it is made the base. The two scripts are filled by the
  // call and not used further here.
  document->manager.addProjectCurrency(u"EUR", env.settings.currencyList, *document->project, undo, redo);
  document->setBaseCurrency(u"EUR");
  // Counting the marked entries also catches a former base that kept its mark.
  int bases = 0;
  for (const CCurrencyInfo& currency : env.settings.currencyList) {
    if (currency.isBase) {
      ++bases;
      EXPECT_EQ(utf8(currency.codeStr), "EUR");
    }
  }
  EXPECT_EQ(bases, 1);
  ASSERT_NE(document->project->baseCurrency, nullptr);
  EXPECT_EQ(utf8(document->project->baseCurrency->codeStr), "EUR");
}

class VerifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();  // March to December 2024, now 15 March 10:00
  }

  // Writes to the day's list in memory without going through the manager. The day must exist in
  // March 2024, since the result of findDay is not checked.
  void place(int day, int hour, int id, bool approved = false) {
    CTransaction& t = document->findDay(2024, 3, day)->transactions.emplace_back();
    t.id = id;
    t.startHour = hour;
    t.isChecked = approved;
  }

  // The environment is declared first because the document points into it and must be destroyed
  // before it; the two references below also need it constructed.
  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  std::vector<int>& pages = env.dialogs.verifyPages;
  std::vector<int>& shown = env.dialogs.dueShown;
};

TEST_F(VerifyTest, AtMost500DueTransactionsAreTakenEarliestFirst) {
  int id = 0;
  // Twelve days of 50 make ids 1 to 600 in date order. The limit of 500 is reached with the last
  // one of day 10, so days 11 and 12 are left out.
  for (int day = 1; day <= 12; ++day)
    for (int n = 0; n < 50; ++n) place(day, 8, ++id);
  place(13, 8, 9999, true);
  document->verifyTransactions(-1, CTime(), CTime(), true, true, true, true);
  ASSERT_EQ(pages, std::vector<int>{0});
  ASSERT_EQ(shown.size(), 500u);
  EXPECT_EQ(shown.front(), 1);
  EXPECT_EQ(shown.back(), 500);
  EXPECT_FALSE(document->modalDialogOpen);
  EXPECT_TRUE(env.ui.messages.empty());
}

TEST_F(VerifyTest, OnlyTransactionsUpToNowAndFromTheStartAreDue) {
  place(10, 8, 1);
  place(14, 23, 2);
  place(15, 9, 3);
  place(15, 11, 4);  // later than now: ends the day
  place(16, 8, 5);
  // The end date lies far beyond now, yet now still sets the limit: id 1 falls before 12 March,
  // ids 4 and 5 come after 15 March 10:00, and 2 and 3 remain.
  document->verifyTransactions(-1, CTime(localSeconds(2024, 3, 12)), CTime(localSeconds(2025, 6, 30)), true, false,
                               false, false);
  EXPECT_EQ(shown, (std::vector<int>{2, 3}));
}

TEST_F(VerifyTest, StoredOverrunsAloneShowNothingAndAnEmptyCheckIsReported) {
  document->calculator.ignoredBudgetErrors.emplace_back();
  document->verifyTransactions(-1, CTime(), CTime(), false, false, true, true);
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(env.ui.messages.empty());

  // The ignored overrun is still stored, but with these flags it does not count as a finding, so
  // the user gets the message instead of a page.
  document->verifyTransactions(-1, CTime(), CTime(), true, true, false, true);
  EXPECT_TRUE(pages.empty());
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(env.ui.messages[0].text, languageObject().currentTexts(171));
  EXPECT_EQ(env.ui.messages[0].caption, languageObject().currentTexts(125));
  EXPECT_EQ(env.ui.messages[0].icon, MessageIcon::Information);

  // New overruns without due transactions open the second page.
  document->calculator.budgetErrors.emplace_back();
  document->verifyTransactions(-1, CTime(), CTime(), true, true, false, true);
  EXPECT_EQ(pages, std::vector<int>{1});
}

TEST_F(VerifyTest, ATransactionWithAnImpossibleTimeRaisesAndClearsTheModalFlag) {
  // Hour 24 is one past the last valid hour; place stores it unchecked, so the error only arises
  // during the check.
  place(5, 24, 1);
  EXPECT_THROW(document->verifyTransactions(-1, CTime(), CTime(), true, false, false, false), std::runtime_error);
  // The flag has to be cleared on the way out through an exception as well as after a normal
  // return.
  EXPECT_FALSE(document->modalDialogOpen);
}

}  // namespace
}  // namespace fintrel::test
