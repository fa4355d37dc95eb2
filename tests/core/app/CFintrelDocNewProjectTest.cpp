// The new default project: its period from the clock, its contents, its working files and its
// file, and the period surviving a reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/app/CommandIds.h"
#include "core/services/CLanguage.h"
#include "core/storage/SQLite3Table.h"

namespace fintrel::test {
namespace {

// Takes the table name straight into the SQL text, so callers pass plain literal names. A count
// query gives one row even for an empty table, so selecting row 0 is valid and the result is then
// 0.
int countRows(CFintrelDoc& document, const std::string& table) {
  SQLite3Table result = document.manager.database.queryTable("select count(*) from " + table);
  result.selectRow(0);
  return std::stoi(result.cellText(0));
}

// Counts two levels: each top-level category adds one for itself plus its direct children, so one
// with three children adds 4. Grandchildren would not be counted.
int countCategories(const std::list<CCategory>& categories) {
  int count = 0;
  for (const CCategory& category : categories) count += 1 + static_cast<int>(category.children.size());
  return count;
}

// The date the clock is set to and the period expected from it. monthCount runs from the clock's
// month to December of lastYear, both included: 20 November 2024 with lastYear 2025 gives 2 + 12 =
// 14.
struct ClockCase {
  int year, month, day;
  int monthCount;
  int lastYear;
};

class NewProjectPeriodTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(NewProjectPeriodTest, PeriodContentsAndFileFollowTheClock) {
  const ClockCase c = GetParam();
  DocumentEnvironment env;
  // The clock is set before the document exists, because the period, the shown date and the report
  // dates checked below are all taken from it.
  env.clock.set(localSeconds(c.year, c.month, c.day));
  auto document = env.makeDocument();
  ASSERT_TRUE(document->OnNewDocument());
  CFintrelDoc& doc = *document;

  ASSERT_TRUE(doc.projectLoaded());
  // A fatal check, since front() and back() below need a list that is not empty. For March 2024
  // the count is 12 - 3 + 1 = 10.
  ASSERT_EQ(static_cast<int>(doc.months->size()), c.monthCount);
  EXPECT_EQ(doc.months->front().year, c.year);
  EXPECT_EQ(doc.months->front().month, c.month);
  EXPECT_EQ(doc.months->back().year, c.lastYear);
  EXPECT_EQ(doc.months->back().month, 12);
  // The period begins with the first second of the clock's month, not on the clock's day, and ends
  // with the last second of 31 December. The full times matter because the shown date is later
  // clamped to these limits.
  EXPECT_EQ(doc.project->startDate.getTime(), localSeconds(c.year, c.month, 1, 0, 0, 0));
  EXPECT_EQ(doc.project->finishDate.getTime(), localSeconds(c.lastYear, 12, 31, 23, 59, 59));
  // Shown date and today are compared as one vector, so a failure prints all six numbers together.
  // In a new default plan both are the clock's day.
  EXPECT_EQ(std::vector<int>({doc.shownYear, doc.shownMonth, doc.shownDay, doc.todayYear, doc.todayMonth,
                              doc.todayDay}),
            std::vector<int>({c.year, c.month, c.day, c.year, c.month, c.day}));

  // Two accounts in the settings' currency, in this order.
  ASSERT_EQ(doc.accounts.size(), 2u);
  const CAccount& cash = doc.accounts.front();
  const CAccount& bank = doc.accounts.back();
  EXPECT_EQ(utf8(cash.name), "Cash");
  EXPECT_EQ(cash.type, 2);
  EXPECT_EQ(cash.id, 1);
  EXPECT_EQ(utf8(bank.name), "Bank");
  EXPECT_EQ(bank.type, 1);
  EXPECT_EQ(bank.id, 2);
  ASSERT_NE(cash.currency, nullptr);
  EXPECT_EQ(utf8(cash.currency->codeStr), "USD");
  // The project keeps its base currency by the currency's code, so the id is compared with code
  // and not with the text "USD".
  EXPECT_EQ(doc.project->getBaseCurrencyId(), cash.currency->code);
  EXPECT_EQ(doc.accountFilter.size(), 2u);

  // Six built-in reports, one of each type.
  const std::vector<std::pair<int, std::string>> expectedReports = {
      {0, "Summary Report"}, {1, "Accounts"}, {2, "Budget Report"}, {3, "Income/Expense"},
      {4, "Spending by Category"}, {5, "Transactions"}};
  // Filled in list order and compared as a whole, which fixes the order of the reports as well as
  // their types and names.
  std::vector<std::pair<int, std::string>> reports;
  for (const CReportInfo& report : doc.reports) {
    reports.emplace_back(report.reportType, utf8(report.name));
    EXPECT_EQ(report.reportOwner, 0);
    EXPECT_EQ(report.rangeType, 0);
    EXPECT_TRUE(report.isTransactions);
    // Reports start at the clock's own moment, unlike the project, which starts on the first of
    // the month.
    EXPECT_EQ(report.start.getTime(), localSeconds(c.year, c.month, c.day));
  }
  EXPECT_EQ(reports, expectedReports);

  // The same total is expected in memory and in the table, so a category that is created but not
  // stored, or stored twice, shows up as a difference between the two checks.
  EXPECT_EQ(countCategories(doc.categories), 67);
  EXPECT_EQ(countRows(doc, "categories"), 67);
  EXPECT_EQ(countRows(doc, "accounts"), 2);
  EXPECT_EQ(countRows(doc, "reports"), 6);
  // Only a lower bound, so the test does not depend on the exact number of currencies.
  EXPECT_GT(countRows(doc, "currency"), 100);
  EXPECT_TRUE(doc.undoList.empty());

  // Saved at once under a new name in the plans folder, remembered, no backup due.
  EXPECT_EQ(utf8(doc.project->planName), "Untitled");
  EXPECT_EQ(doc.projectPath, env.planPath("Untitled"));
  EXPECT_EQ(utf8(doc.GetTitle()), "Untitled");
  // The plan file is read next, so pending saves have to finish first; otherwise the file could be
  // missing or incomplete.
  doc.waitForSaves();
  // Only the six-character tag at the head of the file is compared; the rest of the content is
  // left to the reopen tests.
  EXPECT_EQ(readFileBytes(env.planFile("Untitled")).substr(0, 6), "[KF04]");
  EXPECT_EQ(env.appDefaultsObject.lastProject, env.planPath("Untitled"));
  EXPECT_EQ(doc.backupList.backupDue, 0);
  EXPECT_TRUE(env.ui.messages.empty());
}

// March keeps the period within its own year: 10 months. November and December take in the whole
// next year: 2 + 12 = 14 and 1 + 12 = 13. The cases do not fix which month between March and
// November makes the switch.
INSTANTIATE_TEST_SUITE_P(Clocks, NewProjectPeriodTest,
                         ::testing::Values(ClockCase{2024, 3, 15, 10, 2024}, ClockCase{2024, 11, 20, 14, 2025},
                                           ClockCase{2024, 12, 1, 13, 2025}));

// Three documents share one environment, so the remembered last plan and its file carry over. Each
// earlier document is destroyed at the end of its block before the next opens the plan. The first
// OnNewDocument creates the plan, the later ones reopen it.
TEST(NewProjectTest, PeriodSurvivesReopenAndTheShownDateFollowsTheClock) {
  DocumentEnvironment env;
  env.clock.set(localSeconds(2024, 11, 20));
  {
    auto document = env.makeDocument();
    document->OnNewDocument();
  }
  // A month later the last plan opens with its own period.
  env.clock.set(localSeconds(2024, 12, 24));
  {
    auto document = env.makeDocument();
    document->OnNewDocument();
    // November 2024 to December 2025 is 14 months. A plan newly made in December would have 13, so
    // this number shows that the stored period was used.
    EXPECT_EQ(document->months->size(), 14u);
    EXPECT_EQ(document->project->startDate.getTime(), localSeconds(2024, 11, 1, 0, 0, 0));
    EXPECT_EQ(document->project->finishDate.getYear(), 2025);
    EXPECT_EQ(document->project->finishDate.getMonth(), 12);
    EXPECT_EQ(std::vector<int>({document->shownYear, document->shownMonth, document->shownDay}),
              std::vector<int>({2024, 12, 24}));
    EXPECT_EQ(document->accounts.size(), 2u);
    EXPECT_EQ(document->reports.size(), 6u);
  }
  // After the period the last month is shown, from its first day.
  env.clock.set(localSeconds(2026, 2, 10));
  auto document = env.makeDocument();
  document->OnNewDocument();
  EXPECT_EQ(std::vector<int>({document->shownYear, document->shownMonth, document->shownDay}),
            std::vector<int>({2025, 12, 1}));
  EXPECT_TRUE(env.ui.messages.empty());
}

// Both ends of the period belong to it, to the second. One second past 31 December falls back to
// the first day of the last month, and one second before 1 March moves forward to the first day of
// the plan.
TEST(NewProjectTest, APlanOpenedOnTheFirstOrLastDayOfItsPeriodShowsThatDay) {
  DocumentEnvironment env;  // 15 March 2024: the plan runs from March to December 2024
  {
    auto document = env.makeDocument();
    document->OnNewDocument();
  }
  const struct {
    int64_t now;
    std::vector<int> shown;
  } cases[] = {
      {localSeconds(2024, 12, 31, 0, 0, 1), {2024, 12, 31}},
      {localSeconds(2024, 12, 31, 23, 59, 59), {2024, 12, 31}},
      {localSeconds(2025, 1, 1, 0, 0, 0), {2024, 12, 1}},
      {localSeconds(2024, 3, 1, 0, 0, 0), {2024, 3, 1}},
      {localSeconds(2024, 2, 29, 23, 59, 59), {2024, 3, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    env.clock.set(c.now);
    auto document = env.makeDocument();
    document->OnNewDocument();
    // Ten months in each round show that the March plan was reopened. A new plan made in December
    // 2024 would have 13.
    ASSERT_EQ(document->months->size(), 10u);
    EXPECT_EQ(std::vector<int>({document->shownYear, document->shownMonth, document->shownDay}), c.shown);
  }
}

// The default names are written once, in the language selected at creation, and are then data of
// the plan. Switching to English before the reopen must not translate them.
TEST(NewProjectTest, NamesComeFromTheLanguageOfTheMomentAndStay) {
  DocumentEnvironment env;
  languageObject().selectGerman();
  {
    auto document = env.makeDocument();
    document->OnNewDocument();
    // The language object outlives the document, so English is selected again here, before the
    // second document reads the plan.
    languageObject().selectEnglish();
  }
  auto document = env.makeDocument();
  document->OnNewDocument();
  ASSERT_EQ(document->accounts.size(), 2u);
  EXPECT_EQ(utf8(document->accounts.front().name), "Bargeld");
  EXPECT_EQ(utf8(document->accounts.back().name), "Bank");
  const CLanguage& language = languageObject();
  const auto& german = language.table(Language::German);
  std::vector<std::u16string> names;
  for (const CReportInfo& report : document->reports) names.push_back(report.name);
  // The fourth name is put together from two texts with a slash, in the same form as the English
  // "Income/Expense".
  std::vector<std::u16string> expected{german[192], german[49], german[207], german[57] + u"/" + german[59],
                                       german[96], german[138]};
  // Both lists are sorted, so only the set of names counts here; the order of the reports is
  // checked in the period test.
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

TEST(NewProjectTest, WithoutAProjectCurrencyOfTheSettingsTheAccountsHaveNone) {
  DocumentEnvironment env;
  // No currency matches this code, so the accounts must get a null currency and not some
  // substitute. Code that reads an account's currency has to allow for that.
  env.settings.defaultCurrency = u"QQQ";
  auto document = env.makeDocument();
  document->OnNewDocument();
  for (const CAccount& account : document->accounts) EXPECT_EQ(account.currency, nullptr) << utf8(account.name);
}

TEST(NewProjectTest, EachNewPlanTakesAFreeNameAndReplacesTheWorkingFiles) {
  DocumentEnvironment env;
  auto document = env.makeDocument();
  document->OnNewDocument();
  document->waitForSaves();
  // Kept for comparison: a second plan in the same document must not reuse either of these file
  // names.
  const std::vector<std::string> first = env.workingFiles();
  ASSERT_EQ(first.size(), 2u);

  document->newProject();
  document->waitForSaves();
  // "Untitled" is taken by the first plan's file, so the next free name gets the number 2.
  EXPECT_EQ(utf8(document->project->planName), "Untitled 2");
  EXPECT_EQ(document->projectPath, env.planPath("Untitled 2"));
  const std::vector<std::string> second = env.workingFiles();
  ASSERT_EQ(second.size(), 2u) << "the first plan's working copies are gone";
  for (const std::string& name : second) EXPECT_EQ(std::count(first.begin(), first.end(), name), 0) << name;
  // The table copy is named by a 32-digit stem and ".rts"; the database by another stem and "d".
  for (const std::string& name : second) {
    // The lengths follow from the stem: 32 + 4 characters for ".rts" and 32 + 5 for ".rtsd".
    const bool table = name.size() == 36 && name.substr(32) == ".rts";
    const bool database = name.size() == 37 && name.substr(32) == ".rtsd";
    EXPECT_TRUE(table || database) << name;
  }
  // Replacing the working files must leave the first plan's saved file in place.
  EXPECT_TRUE(std::filesystem::exists(env.planFile("Untitled")));

  // The document is destroyed by hand while the environment still lives, so that the folder can be
  // checked afterwards. Its own working files go, but the shared rate table stays.
  document.reset();
  EXPECT_TRUE(env.workingFiles().empty());
  EXPECT_TRUE(std::filesystem::exists(pathFromText(sharedRateTablePath())));
}

TEST(NewProjectTest, TheNewCommandTakesNameAndPeriodOfTheDialog) {
  DocumentEnvironment env;
  auto document = env.makeDocument();
  document->OnNewDocument();
  document->waitForSaves();
  // The answers are used in order. The slash in the first name gets it refused, the dialog comes
  // up again, and the second answer is accepted.
  env.dialogs.newProjects.push_back({true, u"a/b", localSeconds(2024, 5, 1, 0, 0, 0), localSeconds(2024, 7, 31, 0, 0, 0)});
  env.dialogs.newProjects.push_back({true, u"Holiday", localSeconds(2024, 5, 1, 0, 0, 0), localSeconds(2024, 7, 31, 0, 0, 0)});
  document->showNewProjectDialog();
  // One default name is recorded for each showing of the dialog, so two entries mean it was shown
  // again after the refusal.
  ASSERT_EQ(env.dialogs.defaultNames.size(), 2u);
  EXPECT_EQ(utf8(env.dialogs.defaultNames.front()), "Untitled 2");
  ASSERT_EQ(env.ui.messages.size(), 1u) << "a name with a slash is refused";
  EXPECT_EQ(utf8(document->project->planName), "Holiday");
  EXPECT_EQ(document->projectPath, env.planPath("Holiday"));
  // May, June and July: the finish at midnight of 31 July still takes in the whole of July as a
  // month.
  EXPECT_EQ(document->months->size(), 3u);
  // Name and start are only handed over to OnNewDocument through these members and must be empty
  // afterwards, or a later call would find them again.
  EXPECT_EQ(document->newProjectName, u"");
  EXPECT_EQ(document->newProjectStart, 0);
  document->waitForSaves();
  EXPECT_TRUE(std::filesystem::exists(env.planFile("Holiday")));
  EXPECT_EQ(env.appDefaultsObject.lastProject, env.planPath("Holiday"));

  // The same name again would replace that plan: refused until the user cancels.
  env.dialogs.newProjects.push_back({true, u"Holiday", 0, 0});
  document->showNewProjectDialog();
  // One message from "a/b" above and one from the repeated name.
  EXPECT_EQ(env.ui.messages.size(), 2u);
  EXPECT_EQ(utf8(document->project->planName), "Holiday");
}

// A new plan of May to July 2024 made before, inside and after its period: the shown date lies
// in the plan, as when a plan is opened, so the month commands work at once; today stays today.
TEST(NewProjectTest, ANewPlanShowsADayOfItsOwnPeriodWhereverTodayLies) {
  // Before the period the first day is shown, inside it today, and after it the first day of the
  // last month. The month commands land on the first of a month: from 10 June, PreviousMonth gives
  // 1 May.
  const struct {
    const char* what;
    int64_t now;
    std::vector<int> shown;
    int command;
    std::vector<int> afterCommand;
  } cases[] = {
      {"before", localSeconds(2024, 3, 15), {2024, 5, 1}, command::NextMonth, {2024, 6, 1}},
      {"inside", localSeconds(2024, 6, 10), {2024, 6, 10}, command::PreviousMonth, {2024, 5, 1}},
      {"after", localSeconds(2024, 9, 1), {2024, 7, 1}, command::FirstMonth, {2024, 5, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new environment in each round keeps the name "Summer" free; in a shared one the second
    // round would be refused as a repeated name.
    DocumentEnvironment env;
    env.clock.set(c.now);
    auto document = env.makeDocument();
    env.dialogs.newProjects.push_back(
        {true, u"Summer", localSeconds(2024, 5, 1, 0, 0, 0), localSeconds(2024, 7, 31, 23, 59, 59)});
    document->showNewProjectDialog();
    ASSERT_EQ(utf8(document->project->planName), "Summer");
    EXPECT_EQ(std::vector<int>({document->shownYear, document->shownMonth, document->shownDay}), c.shown);
    const CDateParts today(CTime(c.now));
    EXPECT_EQ(std::vector<int>({document->todayYear, document->todayMonth, document->todayDay}),
              std::vector<int>({today.year, today.month, today.day}));
    // The shown date has to resolve to a real day of the plan, which today's date would not do in
    // the first and last case.
    ASSERT_NE(document->currentDay(), nullptr);
    EXPECT_TRUE(document->onCommand(c.command));
    EXPECT_EQ(std::vector<int>({document->shownYear, document->shownMonth, document->shownDay}), c.afterCommand);
    document->waitForSaves();
  }
}

TEST(NewProjectTest, ANameThatIsNoPlanNameIsRefusedAndTheOpenPlanKeepsItsFile) {
  DocumentEnvironment env;
  auto document = env.makeDocument();
  document->OnNewDocument();
  // The first plan's own save must be done before the save under Home, which would replace it.
  document->waitForSaves();
  document->saveProject(env.planPath("Home"));
  document->waitForSaves();
  // Home is recorded as the last project here, so that the loop can tell whether a refused name
  // changes the record.
  document->rememberLastProject(document->projectPath);
  // The whole file is kept, so a refused plan that wrote into Home's file would be noticed at any
  // byte.
  const std::string home = readFileBytes(env.planFile("Home"));

  for (const std::u16string name : {u"a/b", u"..", u"   ", u"x:y"}) {
    SCOPED_TRACE(utf8(name));
    env.ui.messages.clear();
    // The members are filled directly, without the dialog, so OnNewDocument itself has to refuse
    // the name.
    document->newProjectName = name;
    document->newProjectStart = localSeconds(2024, 5, 1, 0, 0, 0);
    document->newProjectFinish = localSeconds(2024, 7, 31, 0, 0, 0);
    document->OnNewDocument();
    document->waitForSaves();
    ASSERT_EQ(env.ui.messages.size(), 1u);
    // The message only has to contain this text of the current language, so it may carry further
    // words such as the name.
    EXPECT_NE(env.ui.messages[0].text.find(languageObject().currentTexts(175)), std::u16string::npos);
    EXPECT_EQ(readFileBytes(env.planFile("Home")), home);
    EXPECT_EQ(document->projectPath, env.planPath("Home"));
    EXPECT_EQ(utf8(document->project->planName), "Home");
    // The request is dropped on refusal too; if it stayed, the next OnNewDocument would meet the
    // same bad name again.
    EXPECT_EQ(document->newProjectName, u"");
    EXPECT_EQ(document->newProjectStart, 0);
    EXPECT_EQ(env.appDefaultsObject.lastProject, env.planPath("Home"));
  }
  // Only the first plan and Home: no new plan got a file.
  EXPECT_EQ(std::count_if(std::filesystem::directory_iterator(env.plansFolder()), {},
                          [](const auto& entry) { return entry.path().extension() == ".fintrel"; }),
            2);
}

TEST(NewProjectTest, DefaultReportsReplaceTheReportList) {
  DocumentEnvironment env;
  auto document = env.makeDocument();
  document->OnNewDocument();
  // OnNewDocument has already made the six reports, so this is a second call. Ids 1 to 6 and six
  // rows show that the old ones are removed and numbering starts again; appending would give
  // twelve.
  document->createDefaultReports();
  std::vector<int> ids;
  for (const CReportInfo& report : document->reports) ids.push_back(report.id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(countRows(*document, "reports"), 6);
}

}  // namespace
}  // namespace fintrel::test
