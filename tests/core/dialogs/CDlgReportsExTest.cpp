// The reports dialog over a new plan (December 2023 to December 2024) with its six built-in
// definitions: periods, the category list per report type, Save As, Delete, undo and redo of
// definitions, the proposed file names, saving and the window state.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "../app/DocumentTestSupport.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/CDlgReportsEx.h"
#include "core/dialogs/CNewReportDlg.h"
#include "core/model/CReportInfo.h"
#include "core/platform/UserFolders.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CLanguage.h"

namespace fintrel::test {
namespace {

// Both numbers are text indexes for text(). In the name tests the message for a taken name is
// matched by the quoted name it contains, the one for a missing name by its whole text.
constexpr int kTextNameExists = 223;
constexpr int kTextEnterName = 222;

// Each test gets a fresh document made from its own environment, which also supplies the clock,
// the folders and a user interface that records messages and save requests and plays back queued
// answers. Members are destroyed in reverse order, so env stands before document: the document
// must go while the environment it came from still exists.
class CDlgReportsExTest : public ::testing::Test {
 protected:
  // The plan's dates have to be in place before OnNewDocument builds the plan from them. Waiting
  // for the saves afterwards lets a test compare the table with the list without racing a pending
  // write.
  void SetUp() override {
    document = env.makeDocument();
    document->newProjectStart = localSeconds(2023, 12, 1, 0, 0, 0);
    document->newProjectFinish = localSeconds(2024, 12, 31, 0, 0, 0);
    document->OnNewDocument();
    document->waitForSaves();
  }
  void TearDown() override { document->waitForSaves(); }

  // A dialog as the opener sets it up, initialised.
  std::unique_ptr<CDlgReportsEx> open() {
    const DocumentMembers members = document->dialogMembers();
    auto dialog = std::make_unique<CDlgReportsEx>(members.language, members.utilFuncs, &env.ui);
    setUpDialog(*dialog, members);
    dialog->appFolder = utf8ToUtf16(std::string(FINTREL_SOURCE_DIR) + "/");
    // Stands in for the modal name window. With no queued name it returns false, as a cancelled
    // window would. Otherwise it takes the first queued name and still runs the real confirmName,
    // so cleaning and duplicate checks apply. The lambda holds the fixture's this, so a dialog
    // must not outlive the test.
    dialog->runNameDialog = [this](CNewReportDlg& names) {
      if (typedNames.empty()) return false;
      names.name = typedNames.front();
      typedNames.erase(typedNames.begin());
      return names.confirmName();
    };
    dialog->OnInitDialog();
    return dialog;
  }
  // Selects an item as a user would: set the index, then call the change handler. The text must
  // match the whole item, so a user definition needs its " - " prefix. A failed ASSERT leaves this
  // helper alone; the calling test goes on with the old choice.
  void choose(CDlgReportsEx& dialog, const std::u16string& item) {
    const auto found = std::find(dialog.reportItems.begin(), dialog.reportItems.end(), item);
    ASSERT_NE(found, dialog.reportItems.end()) << utf8(item);
    dialog.reportChoice = static_cast<int>(found - dialog.reportItems.begin());
    dialog.onReportChanged();
  }
  // If the range is not offered, periodChoice stays as it was and the handler still runs, so a
  // test that relies on a certain period should know that it is in the list.
  void choosePeriod(CDlgReportsEx& dialog, int rangeType) {
    for (std::size_t i = 0; i < dialog.periodItems.size(); ++i)
      if (dialog.periodItems[i].rangeType == rangeType) dialog.periodChoice = static_cast<int>(i);
    dialog.onPeriodChanged();
  }
  // The payloads of the document's list and of table reports, each sorted.
  std::vector<std::string> listed() {
    // Sorting makes the comparison independent of order, and since the payload starts with the id,
    // two equal results mean the same definitions under the same ids.
    std::vector<std::string> payloads;
    for (const CReportInfo& report : document->reports) payloads.push_back(utf8(report.journalText()));
    std::sort(payloads.begin(), payloads.end());
    return payloads;
  }
  // Reads the definitions afresh through the manager instead of using the document's list, so
  // comparing it with listed() shows whether memory and table agree.
  std::vector<std::string> stored() {
    std::list<CReportInfo> reports;
    document->manager.loadReports(reports);
    std::vector<std::string> payloads;
    for (const CReportInfo& report : reports) payloads.push_back(utf8(report.journalText()));
    std::sort(payloads.begin(), payloads.end());
    return payloads;
  }
  std::u16string text(int index) { return document->dialogMembers().language->currentTexts(index); }

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  std::vector<std::u16string> typedNames;
};

// The payload joins its fields with "::" and closes with ";", so a semicolon or an apostrophe in
// the name is replaced by a marker word while the percent sign passes unchanged. An empty field
// becomes a marker too, and the id list keeps a comma after its last entry. No period is set here,
// so both dates are those a new CReportInfo starts with.
TEST_F(CDlgReportsExTest, PayloadOfADefinitionEscapesItsNameAndMarksEmptyFields) {
  CReportInfo report;
  report.id = 9;
  report.name = u"Holiday's 50%; trip";
  report.reportType = 3;
  report.rangeType = 6;
  report.categoriesId = {-1, 12};
  report.isAllCategories = false;
  report.isTransactions = true;
  EXPECT_EQ(utf8(report.journalText()),
            "9::Holiday__quotex1__s 50%__semi_colon__ trip::3::6::20240315::20240315::1::__empty__::0::-1,12,::1::1;");
}

TEST_F(CDlgReportsExTest, SaveDeleteUndoAndRedoKeepTheListAndTheTableInStep) {
  auto dialog = open();
  const std::vector<std::string> builtIns = listed();
  ASSERT_EQ(builtIns.size(), 6u);
  choose(*dialog, text(57) + u"/" + text(59));  // income and expenses
  choosePeriod(*dialog, CDlgReportsEx::YearToDate);
  dialog->includeTransactions = true;
  // Two rows are the least that let one be checked and another left out; row 1 is also read by
  // index just below.
  ASSERT_GE(dialog->categoryRows.size(), 2u);
  const int chosen = dialog->categoryRows[1].id;
  // Exactly one row stays checked, so the saved payload must show 0 for the all-categories field
  // and a list with that single id.
  for (CDlgReportsEx::CategoryRow& row : dialog->categoryRows) row.checked = row.id == chosen;
  // The transfer row is hidden for this type; its entry stays included.
  ASSERT_TRUE(std::none_of(dialog->categoryRows.begin(), dialog->categoryRows.end(),
                           [](const CDlgReportsEx::CategoryRow& row) { return row.id == -1; }));

  // The name holds an apostrophe and a semicolon, so the save, delete, undo and redo scripts all
  // have to carry the escaped form and give back the plain one.
  typedNames = {u"Holiday's 50%; trip"};
  dialog->onSaveAs();
  // Id 7 follows the six built-ins. Range 6 is Year to Date, yet the start is 20240315 and not 1
  // January: a definition with a moving period is known by its range type, and the dates the
  // pickers show for it are not what is stored.
  const std::string saved =
      "7::Holiday__quotex1__s 50%__semi_colon__ trip::3::6::20240315::20240315::1::__empty__::0::" +
      std::to_string(chosen) + ",::1::1;";

  struct Step {
    // One row per action: whether the saved definition exists afterwards, and how many steps then
    // wait in the undo and redo lists.
    const char* action;
    bool holdsSaved;
    std::size_t undo;
    std::size_t redo;
  };
  // Save and delete make two steps. The first undo brings the definition back (1 and 1), the
  // second takes back the save itself (0 and 2), and the two redos walk forward again to 2 and 0.
  // The first row performs nothing in the loop, because the save has already run; it checks the
  // state that left.
  const std::vector<Step> steps = {
      {"saved", true, 1, 0}, {"delete", false, 2, 0}, {"undo", true, 1, 1},
      {"undo", false, 0, 2}, {"redo", true, 1, 1},    {"redo", false, 2, 0},
  };
  for (const Step& step : steps) {
    // Copied into a string so that the == below compares characters; on two const char* it would
    // compare addresses.
    const std::string action = step.action;
    SCOPED_TRACE(action);
    if (action == "delete") {
      choose(*dialog, u" - Holiday's 50%; trip");
      EXPECT_TRUE(dialog->deleteEnabled);
      // The answer has to be queued before the call, since onDeleteReport asks its question and
      // acts on the reply before it returns.
      env.ui.messageAnswers.push_back(MessageAnswer::Yes);
      dialog->onDeleteReport();
      ASSERT_FALSE(env.ui.messages.empty());
      EXPECT_EQ(env.ui.messages.back().defaultButton, MessageDefault::No) << "Return keeps the definition";
    }
    if (action == "undo") dialog->onUndo();
    if (action == "redo") dialog->onRedo();
    if (step.holdsSaved) {
      // Replayed definitions come back under the next free id.
      std::vector<std::string> payloads = listed();
      ASSERT_EQ(payloads.size(), 7u);
      EXPECT_EQ(stored(), payloads);
      if (action == "saved") EXPECT_EQ(std::count(payloads.begin(), payloads.end(), saved), 1);
      EXPECT_NE(std::find(dialog->reportItems.begin(), dialog->reportItems.end(), u" - Holiday's 50%; trip"),
                dialog->reportItems.end());
    } else {
      // With the definition gone, list and table must equal the built-ins down to their ids, and
      // the item list must be back to six entries with no leftover.
      EXPECT_EQ(listed(), builtIns);
      EXPECT_EQ(stored(), builtIns);
      EXPECT_EQ(dialog->reportItems.size(), 6u);
    }
    EXPECT_EQ(dialog->undoList.size(), step.undo);
    EXPECT_EQ(dialog->redoList.size(), step.redo);
  }
  EXPECT_TRUE(dialog->changed);
  EXPECT_TRUE(document->undoList.empty()) << "the dialog keeps its steps";
}

// A definition is stored first, while the table still accepts writes, so that there is something
// to delete and a step to undo. The triggers then make inserts and deletes fail inside the
// database while reading still works, which is what stored() needs.
TEST_F(CDlgReportsExTest, AFailedSaveDeleteOrUndoLeavesListAndTableAsTheyWereAndTells) {
  auto dialog = open();
  typedNames = {u"Kept"};
  dialog->onSaveAs();
  ASSERT_EQ(dialog->undoList.size(), 1u);
  const std::vector<std::string> before = listed();
  document->manager.database.executeStatement(
      "CREATE TRIGGER refuseInsert BEFORE INSERT ON reports BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  document->manager.database.executeStatement(
      "CREATE TRIGGER refuseDelete BEFORE DELETE ON reports BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  // Taken before the refused save: the dialog must go on showing the definition it showed, not the
  // name that could not be stored.
  const std::u16string shown = dialog->reportText();

  typedNames = {u"Refused"};
  dialog->onSaveAs();
  EXPECT_EQ(listed(), before);
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(dialog->reportText(), shown);
  EXPECT_EQ(dialog->undoList.size(), 1u);
  // The successful save of "Kept" told nothing, so the single message belongs to the refused one.
  EXPECT_EQ(env.ui.messages.size(), 1u);

  env.ui.messageAnswers.push_back(MessageAnswer::Yes);
  // The chosen definition is still "Kept", and the queued Yes gets past the question, so it is the
  // database that refuses. The undo that follows would have to delete the same row and is refused
  // as well.
  dialog->onDeleteReport();
  dialog->onUndo();
  EXPECT_EQ(listed(), before);
  EXPECT_EQ(stored(), before);
  // A failed delete adds no step, and a failed undo leaves its step where it was instead of moving
  // it to the redo list, so the user can try again.
  EXPECT_EQ(dialog->undoList.size(), 1u);
  EXPECT_EQ(dialog->redoList.size(), 0u);
  // The messages are not cleared in between: one from the refused save, then the question, the
  // failed delete and the failed undo make four.
  EXPECT_EQ(env.ui.messages.size(), 4u);  // the question and two failures
}

TEST_F(CDlgReportsExTest, SaveAsRefusesEmptyNamesAndNamesEqualToAnExistingOneAfterCleaning) {
  auto dialog = open();
  struct Case {
    std::u16string typed;
    int message;  // 0: stored
  };
  // Cleaning drops tabs and line feeds and nothing else. "Summary\n Report" becomes "Summary
  // Report" and clashes with the built-in, "\t\n" becomes empty, and "Summary\r\nReport" keeps its
  // carriage return and so differs. Blanks are kept, also at the front.
  const std::vector<Case> cases = {
      {u"Summary Report\t", kTextNameExists},
      {u"Summary\n Report", kTextNameExists},
      {u"Summary\r\nReport", 0},  // a carriage return stays
      {u"\t\n", kTextEnterName},
      {u"", kTextEnterName},
      {u"  Kept blanks", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.typed));
    env.ui.messages.clear();
    const std::vector<std::string> before = listed();
    // The name window is first driven alone, to see its answer and message. It needs the manager
    // and the report list to find a name already taken.
    CNewReportDlg names(document->dialogMembers().language, &env.ui);
    names.manager = &document->manager;
    names.reportList = &document->reports;
    names.name = c.typed;
    const bool accepted = names.confirmName();
    EXPECT_EQ(accepted, c.message == 0);
    if (c.message == 0) {
      EXPECT_TRUE(env.ui.messages.empty());
      // confirmName only judges a name and stores nothing, so an accepted case ends here without a
      // new definition for the later cases to clash with.
      continue;
    }
    ASSERT_EQ(env.ui.messages.size(), 1u);
    EXPECT_EQ(env.ui.messages[0].caption, text(177));
    if (c.message == kTextEnterName) EXPECT_EQ(env.ui.messages[0].text, text(kTextEnterName));
    // This message has the name built into it, so it is searched for the cleaned name in quotes:
    // the tab or line feed that was typed must not appear there.
    if (c.message == kTextNameExists)
      EXPECT_NE(env.ui.messages[0].text.find(u"\"Summary Report\""), std::u16string::npos);
    // Through the dialog nothing is stored and the built-in keeps its place.
    typedNames = {c.typed};
    dialog->onSaveAs();
    EXPECT_EQ(listed(), before);
    EXPECT_TRUE(dialog->undoList.empty());
  }
  // The tab between the words goes and the blanks at both ends stay, so the definition is found as
  // "  Keptblanks " with two blanks in front and one behind.
  typedNames = {u"  Kept\tblanks "};
  dialog->onSaveAs();
  EXPECT_NE(document->manager.findReportByName(document->reports, u"  Keptblanks "), nullptr);
}

TEST_F(CDlgReportsExTest, SaveAsFromAUserDefinitionTakesTheBuiltInOfItsTypeAndStopsWithoutOne) {
  auto dialog = open();
  choose(*dialog, text(96));  // spending by category, type 4
  typedNames = {u"Mine"};
  dialog->onSaveAs();
  // From here the source is a user definition. The next save must look up the built-in with the
  // same report type, which is why the second definition also has type 4.
  choose(*dialog, u" - Mine");
  typedNames = {u"Mine too"};
  dialog->onSaveAs();
  const CReportInfo* second = document->manager.findReportByName(document->reports, u"Mine too");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->reportType, 4);
  EXPECT_EQ(dialog->undoList.size(), 2u);

  // Without the built-in of its type nothing is stored and no step is made.
  CReportInfo* builtIn = document->manager.findReportByOwnerAndType(document->reports, 0, 4);
  ASSERT_NE(builtIn, nullptr);
  // Built-ins are found by owner 0, so another owner hides this one from the lookup for type 4.
  // The change is made in memory before the list is captured below, so it cannot itself cause a
  // difference.
  builtIn->reportOwner = 2;
  choose(*dialog, u" - Mine");
  typedNames = {u"Third"};
  // The name "Third" is free and valid, so the missing built-in is the one reason for the save to
  // stop.
  const std::vector<std::string> before = listed();
  dialog->onSaveAs();
  EXPECT_EQ(listed(), before);
  EXPECT_EQ(dialog->undoList.size(), 2u);
}

TEST_F(CDlgReportsExTest, PeriodItemsFollowTheClockAndThePlan) {
  struct Case {
    int year, month, day;  // the clock
    bool previousOffered;
    int rangeType;
    int from, to;  // YYYYMMDD of start and finish
  };
  // The edges are month ends, a leap February and the borders of the plan. From 31 March the
  // previous month must be 1 to 29 February, not a date that spills into March. On 15 December
  // 2023 the previous month lies before the plan and is not offered, while Year to Date still
  // starts on 1 January 2023, ahead of the plan. On 15 January 2025 the clock is past the plan,
  // but December 2024 is inside it.
  const std::vector<Case> cases = {
      {2024, 1, 15, true, CDlgReportsEx::PreviousMonth, 20231201, 20231231},
      {2024, 1, 15, true, CDlgReportsEx::CurrentYear, 20240101, 20241231},
      {2024, 1, 15, true, CDlgReportsEx::CurrentMonth, 20240101, 20240131},
      {2024, 1, 15, true, CDlgReportsEx::MonthToDate, 20240101, 20240115},
      {2024, 1, 15, true, CDlgReportsEx::YearToDate, 20240101, 20240115},
      {2024, 1, 15, true, CDlgReportsEx::CurrentPlan, 20231201, 20241231},
      {2024, 3, 31, true, CDlgReportsEx::PreviousMonth, 20240201, 20240229},
      {2024, 3, 31, true, CDlgReportsEx::CurrentMonth, 20240301, 20240331},
      {2024, 2, 29, true, CDlgReportsEx::PreviousMonth, 20240101, 20240131},
      {2024, 2, 29, true, CDlgReportsEx::CurrentMonth, 20240201, 20240229},
      {2024, 2, 29, true, CDlgReportsEx::MonthToDate, 20240201, 20240229},
      {2023, 12, 15, false, CDlgReportsEx::YearToDate, 20230101, 20231215},
      {2025, 1, 15, true, CDlgReportsEx::PreviousMonth, 20241201, 20241231},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year * 10000 + c.month * 100 + c.day) + " range " + std::to_string(c.rangeType));
    // Set before the dialog opens, because the list of periods is built from the clock at that
    // point. Noon makes sure that a start at midnight or a finish at the day's last second was
    // computed and not copied from the clock.
    env.clock.set(localSeconds(c.year, c.month, c.day, 12, 0, 0));
    auto dialog = open();
    std::vector<int> offered;
    for (const CDlgReportsEx::PeriodItem& item : dialog->periodItems) offered.push_back(item.rangeType);
    // The order matters as well as the content. Index 2 holds range 3, the previous month, which
    // is taken out when the plan does not reach back that far.
    std::vector<int> expected = {0, 2, 3, 1, 7, 5, 6};
    if (!c.previousOffered) expected.erase(expected.begin() + 2);
    EXPECT_EQ(offered, expected);
    choosePeriod(*dialog, c.rangeType);
    EXPECT_FALSE(dialog->pickersEnabled);
    EXPECT_EQ(CDlgReportsEx::yyyymmddFromDate(dialog->pickerStart), c.from);
    EXPECT_EQ(CDlgReportsEx::yyyymmddFromDate(dialog->pickerFinish), c.to);
    // A period taken from the clock runs over whole days: it starts at 0:00 and finishes at
    // 23:59:59, which is 23 * 3600 + 59 * 60 + 59 = 86399 seconds. The current plan takes its
    // times from the plan and is left out here.
    if (c.rangeType != CDlgReportsEx::CurrentPlan) {
      EXPECT_EQ(dialog->pickerStart.getHour() * 3600 + dialog->pickerStart.getMinute() * 60, 0);
      EXPECT_EQ(dialog->pickerFinish.getHour() * 3600 + dialog->pickerFinish.getMinute() * 60 +
                    dialog->pickerFinish.getSecond(),
                86399);
    }
    // Noted before the switch to Custom, which must open the pickers for editing without moving
    // their dates.
    const std::vector<int> kept = {CDlgReportsEx::yyyymmddFromDate(dialog->pickerStart),
                                   CDlgReportsEx::yyyymmddFromDate(dialog->pickerFinish)};
    choosePeriod(*dialog, CDlgReportsEx::Custom);
    EXPECT_TRUE(dialog->pickersEnabled);
    EXPECT_EQ(CDlgReportsEx::yyyymmddFromDate(dialog->pickerStart), kept[0]);
    // Saved as a definition, the Custom period keeps the dates the pickers hold.
    const std::u16string name = u"Custom " + utf8ToUtf16(std::to_string(&c - cases.data()));
    typedNames = {name};
    dialog->onSaveAs();
    const CReportInfo* saved = document->manager.findReportByName(document->reports, name);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->rangeType, CDlgReportsEx::Custom);
    EXPECT_EQ((std::vector<int>{CDlgReportsEx::yyyymmddFromDate(saved->start),
                                CDlgReportsEx::yyyymmddFromDate(saved->finish)}),
              kept);
  }
}

TEST_F(CDlgReportsExTest, ADefinitionsPeriodTheListDoesNotOfferShowsAsCustomWithItsOwnDates) {
  env.clock.set(localSeconds(2023, 12, 15, 12, 0, 0));  // no November 2023 in the plan
  auto dialog = open();
  // Range 3, the previous month, is missing because of the clock set above; range 4 is not among
  // the periods the dialog offers at all.
  for (int rangeType : {3, 4}) {
    SCOPED_TRACE(rangeType);
    CReportInfo report;
    report.name = u"Odd " + utf8ToUtf16(std::to_string(rangeType));
    report.reportType = 5;
    report.rangeType = rangeType;
    report.setPeriod(CTime(2024, 2, 3, 0, 0, 0), CTime(2024, 4, 5, 23, 59, 59));
    CJournalPair step;
    document->manager.addReport(document->reports, report, step.undoScript, step.redoScript, true);
    // The definition was added through the manager, behind the dialog's back, so the item list has
    // to be filled again before the new entry can be chosen.
    dialog->fillReportList(std::u16string());
    // Puts the plan's dates, 20231201 and 20241231, into the pickers first. The dates expected
    // below can then come from the definition alone and not from what was shown before.
    choosePeriod(*dialog, CDlgReportsEx::CurrentPlan);
    choose(*dialog, u" - " + report.name);
    EXPECT_EQ(dialog->periodItems[static_cast<std::size_t>(dialog->periodChoice)].rangeType, CDlgReportsEx::Custom);
    EXPECT_TRUE(dialog->pickersEnabled);
    EXPECT_EQ(CDlgReportsEx::yyyymmddFromDate(dialog->pickerStart), 20240203);
    EXPECT_EQ(CDlgReportsEx::yyyymmddFromDate(dialog->pickerFinish), 20240405);
  }
}

TEST_F(CDlgReportsExTest, ReportTypeDecidesTheTransferRowTheIncludeBoxAndTheBuilderKind) {
  auto dialog = open();
  struct Case {
    int type;
    bool transferRow;
    bool includeEnabled;
    int kind;
  };
  // One row for each report type from 0 to 5. The row with id -1, the transfers, is absent for
  // types 3 and 4, and the include box is open for types 2, 3 and 4.
  const std::vector<Case> cases = {
      {0, true, false, CReportBuilder::Summary},       {1, true, false, CReportBuilder::Accounts},
      {2, true, true, CReportBuilder::Budget},         {3, false, true, CReportBuilder::IncomeExpense},
      {4, false, true, CReportBuilder::SpendingByCategory}, {5, true, false, CReportBuilder::Transactions},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const CReportInfo* report = document->manager.findReportByOwnerAndType(document->reports, 0, c.type);
    ASSERT_NE(report, nullptr);
    choose(*dialog, report->name);
    EXPECT_EQ(dialog->includeEnabled, c.includeEnabled);
    EXPECT_EQ(dialog->builderKind, c.kind);
    const bool transferRow = std::any_of(dialog->categoryRows.begin(), dialog->categoryRows.end(),
                                         [](const CDlgReportsEx::CategoryRow& row) { return row.id == -1; });
    EXPECT_EQ(transferRow, c.transferRow);
    // Built-in definitions, those with owner 0, cannot be deleted, whatever their type.
    EXPECT_FALSE(dialog->deleteEnabled);
  }
}

TEST_F(CDlgReportsExTest, ChoosingByNameTakesTheExactItemBeforeALongerOne) {
  // The longer name is added first, so a search that took the first item with a matching beginning
  // would stop at "Rent 2025" when asked for "Rent".
  for (const std::u16string name : {u"Rent 2025", u"Rent"}) {
    CReportInfo report;
    report.name = name;
    report.reportType = 5;
    CJournalPair step;
    document->manager.addReport(document->reports, report, step.undoScript, step.redoScript, true);
  }
  auto dialog = open();
  dialog->fillReportList(u" - Rent");
  EXPECT_EQ(dialog->reportText(), u" - Rent");
  // No item is called " - Ren", so the search falls back to the first one that begins with it, and
  // that is the longer name.
  dialog->fillReportList(u" - Ren");
  EXPECT_EQ(dialog->reportText(), u" - Rent 2025");
}

TEST_F(CDlgReportsExTest, ProposedNamesReplaceWhatAFileNameCannotHold) {
  document->project->planName = u"Home";
  CReportInfo report;
  report.name = u"a/b\\c*d?e:f \"q\" it's";
  report.reportType = 5;
  CJournalPair step;
  document->manager.addReport(document->reports, report, step.undoScript, step.redoScript, true);
  auto dialog = open();
  // The item text brings its own " - " prefix, and the plan name is joined with another one, hence
  // "Home -  - " with two blanks in the expected names. Slashes, star, question mark and colon
  // become hyphens in both; quotes and apostrophes are dropped from the file name only.
  choose(*dialog, u" - " + report.name);
  EXPECT_EQ(utf8(dialog->printDocumentName()), "Home -  - a-b-c-d-e-f \"q\" it's");
  EXPECT_EQ(utf8(dialog->proposedSaveName()), "Home -  - a-b-c-d-e-f q its.rtf");
}

TEST_F(CDlgReportsExTest, WindowStateIsRestoredWhereItIsUsableAndStoredOnClose) {
  // Nothing stored yet: Year to Date over the first definition, details hidden.
  env.clock.set(localSeconds(2024, 6, 10, 12, 0, 0));
  {
    auto dialog = open();
    EXPECT_TRUE(dialog->shortView);
    EXPECT_EQ(dialog->detailsCaption(), text(70));
    EXPECT_EQ(dialog->reportText(), text(192));
    EXPECT_EQ(dialog->periodText(), text(66)) << "the summary definition's own period";
    // Showing the details, another report, another period and the cleared box all move away from
    // the opening state, so the values checked after closing cannot be defaults.
    dialog->onToggleDetails();
    EXPECT_EQ(dialog->detailsCaption(), text(69));
    choose(*dialog, text(96));
    choosePeriod(*dialog, CDlgReportsEx::MonthToDate);
    dialog->includeTransactions = false;
    dialog->onClose();
  }
  const CAppDefaults& state = env.appDefaultsObject;
  EXPECT_EQ(state.reportName, text(96));
  // The period is kept as the text of its item, with the dates beside it as YYYYMMDD numbers:
  // month to date on 10 June gives 20240601 and 20240610.
  EXPECT_EQ(state.reportPeriod, text(188));
  EXPECT_EQ(state.reportFrom, 20240601);
  EXPECT_EQ(state.reportTo, 20240610);
  EXPECT_EQ(state.reportTansactions, 0);
  // The stored number runs opposite to the dialog's member: 1 is written while the details are
  // shown and comes back as shortView false, and the 0 stored further down comes back as true.
  EXPECT_EQ(state.reportShortView, 1);

  auto dialog = open();
  EXPECT_FALSE(dialog->shortView) << "shown again";
  EXPECT_EQ(dialog->reportText(), text(96));
  // A stored start of 0 and an empty period leave what the definition decided.
  env.appDefaultsObject.setReportChoices(text(138), u"", 0, 0, 1, 0);
  auto again = open();
  EXPECT_EQ(again->reportText(), text(138));
  EXPECT_EQ(again->periodText(), text(66));
  EXPECT_EQ(CDlgReportsEx::yyyymmddFromDate(again->pickerStart), 20231201);
  EXPECT_TRUE(again->shortView);
}

TEST_F(CDlgReportsExTest, UpdateBuildsTheChosenReportAndSaveWritesItOrTellsWhyNot) {
  auto dialog = open();
  choose(*dialog, text(138));
  // The counter rises with every build of the preview, so comparing it shows that a build took
  // place even when the text stays the same.
  const int generation = dialog->previewGeneration;
  dialog->onUpdate();
  EXPECT_GT(dialog->previewGeneration, generation);
  EXPECT_GT(dialog->preview.getTextLength(), 0);

  const std::filesystem::path folder = env.folders.root() / "out";
  std::filesystem::create_directories(folder);
  // The path is given without an extension; the file must still appear as report.rtf.
  env.ui.savePaths.push_back(utf8ToUtf16((folder / "report").string()));
  dialog->onSave();
  ASSERT_EQ(env.ui.saveRequests.size(), 1u);
  EXPECT_EQ(env.ui.saveRequests[0].filter, u"Rich Text Format (RTF)|*.rtf||");
  EXPECT_EQ(env.ui.saveRequests[0].defaultExtension, u"rtf");
  ASSERT_TRUE(std::filesystem::exists(folder / "report.rtf"));
  std::ifstream written(folder / "report.rtf", std::ios::binary);
  std::string head(5, '\0');
  // Five bytes are enough for the opening mark of an RTF document, which tells that formatted text
  // was written and not the plain text of the preview.
  written.read(head.data(), 5);
  EXPECT_EQ(head, "{\\rtf");

  // A folder in the way: the user is told with the path, nothing else changes.
  std::filesystem::create_directories(folder / "blocked.rtf");
  env.ui.savePaths.push_back(utf8ToUtf16((folder / "blocked.rtf").string()));
  env.ui.messages.clear();
  dialog->onSave();
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(env.ui.messages[0].caption, text(177));
  EXPECT_NE(env.ui.messages[0].text.find(utf8ToUtf16((folder / "blocked.rtf").string())), std::u16string::npos);
}

TEST_F(CDlgReportsExTest, SaveStartsWhereTheLastReportWentElseInTheDocumentsFolder) {
  auto dialog = open();
  choose(*dialog, text(138));
  dialog->onUpdate();
  const std::u16string documents = pathText(documentsFolder());
  const std::filesystem::path folder = env.folders.root() / "reports here";
  std::filesystem::create_directories(folder);

  // The one path queued in this test. The later saves find the queue empty, and what counts for
  // them is the request, which is recorded with its starting folder.
  env.ui.savePaths.push_back(utf8ToUtf16((folder / "first").string()));
  dialog->onSave();
  ASSERT_EQ(env.ui.saveRequests.size(), 1u);
  EXPECT_EQ(env.ui.saveRequests[0].initialFolder, documents);

  // The next Save, and the dialog opened again later, start in the folder of that report.
  dialog->onSave();
  ASSERT_EQ(env.ui.saveRequests.size(), 2u);
  EXPECT_EQ(env.ui.saveRequests[1].initialFolder, pathText(folder));
  dialog->onClose();
  dialog = open();
  dialog->onSave();
  ASSERT_EQ(env.ui.saveRequests.size(), 3u);
  EXPECT_EQ(env.ui.saveRequests[2].initialFolder, pathText(folder));
  EXPECT_EQ(CAppDefaults().reportPath, pathText(folder));  // as the window-state file keeps it

  // A folder that has gone since: the documents folder again.
  std::filesystem::remove_all(folder);
  // The remembered folder is checked at the time of the save, so removing it while the dialog is
  // open is noticed too.
  dialog->onSave();
  ASSERT_EQ(env.ui.saveRequests.size(), 4u);
  EXPECT_EQ(env.ui.saveRequests[3].initialFolder, documents);
}

TEST_F(CDlgReportsExTest, ChoosingADefinitionWhoseReportIsShownKeepsThePreviewAndUpdateAlwaysBuilds) {
  auto dialog = open();
  const std::u16string first = dialog->reportItems.front();
  choose(*dialog, first);
  const std::u16string firstReport = dialog->preview.plainText();
  ASSERT_FALSE(firstReport.empty());
  // No build may happen until the counter is read again: saving, undo and redo below all end on a
  // definition whose report is already in the preview.
  int generation = dialog->previewGeneration;

  // Saved from the shown report: the new definition, the undo and the redo all show that report.
  typedNames = {u"Same"};
  dialog->onSaveAs();
  EXPECT_EQ(dialog->reportText(), u" - Same");
  // The undo removes "Same" and selects the first item. The redo puts the definition back but
  // leaves that selection, which is why the first item's text is expected afterwards.
  dialog->onUndo();
  dialog->onRedo();
  EXPECT_EQ(dialog->reportText(), first);
  EXPECT_EQ(dialog->previewGeneration, generation);
  EXPECT_EQ(dialog->preview.plainText(), firstReport);

  // Saved from another report: the undo shows the first definition's report again.
  choose(*dialog, text(138));
  ASSERT_NE(dialog->preview.plainText(), firstReport);
  typedNames = {u"Other"};
  dialog->onSaveAs();
  generation = dialog->previewGeneration;
  // Removing "Other" selects the first item again, but the preview holds a different report by
  // now, so this time a build is needed.
  dialog->onUndo();
  EXPECT_GT(dialog->previewGeneration, generation);
  EXPECT_EQ(dialog->preview.plainText(), firstReport);

  // The Update command builds whatever is shown.
  generation = dialog->previewGeneration;
  dialog->onUpdate();
  EXPECT_GT(dialog->previewGeneration, generation);
  EXPECT_EQ(dialog->preview.plainText(), firstReport);
}

// Every report of the whole plan reads the same after the plan was saved and opened again: its
// last day counts whole, in the sums and in the lists of transactions under the categories.
TEST_F(CDlgReportsExTest, EveryReportReadsTheSameAfterThePlanIsOpenedAgain) {
  // The plan was asked for up to 31 December at midnight: it ends with that day.
  EXPECT_EQ(document->project->finishDate, CTime(2024, 12, 31, 23, 59, 59));
  // The expense category must have a child, because one transaction goes to the parent and one to
  // the child. The pointers lead into the document's own categories and are of no use once the
  // document is reset.
  CCategory* expense = nullptr;
  CCategory* income = nullptr;
  for (CCategory& category : document->categories) {
    if (expense == nullptr && category.type == 1 && !category.children.empty()) expense = &category;
    if (income == nullptr && category.type == 0) income = &category;
  }
  ASSERT_NE(expense, nullptr);
  ASSERT_NE(income, nullptr);
  CJournalPair step;
  std::array<double, 12> budget{};
  budget.fill(-1.0);
  budget[0] = 500.0;
  document->manager.setCategoryBudgets(expense, 1, budget, step.undoScript, step.redoScript);
  document->manager.setCategoryBudgets(income, 1, budget, step.undoScript, step.redoScript);
  // Each transaction is at 18:00 on the plan's last day. If the plan ended at midnight, as it was
  // asked for, they would lie beyond its end and drop out of sums and lists.
  const auto add = [&](const std::u16string& name, int type, CCategory* category) {
    document->manager.insertTransaction(document->findDay(2024, 12, 31), CTime(2024, 12, 31, 18, 0, 0), name, type,
                                        &document->accounts.front(), category, nullptr, 40.0, nullptr, false, u"",
                                        document->months, 0, step.undoScript, step.redoScript, true);
  };
  add(u"New Year food", 1, expense);
  add(u"New Year snacks", 1, &expense->children.front());
  add(u"New Year bonus", 0, income);
  document->recalculateAll();

  // The order is used below: positions 2 to 5 are checked for the snacks, and position 3, income
  // and expenses, for the bonus as well.
  const std::vector<std::u16string> names = {text(192), text(49), text(207), text(57) + u"/" + text(59), text(96),
                                             text(138)};
  // Choosing a definition brings its own period and options, so the whole plan and the
  // transactions are set after each choice and before the build. The lambda reaches the document
  // through the fixture, so its second call reads the plan opened again.
  const auto reports = [&] {
    auto dialog = open();
    std::vector<std::u16string> texts;
    for (const std::u16string& name : names) {
      choose(*dialog, name);
      choosePeriod(*dialog, CDlgReportsEx::CurrentPlan);
      dialog->includeTransactions = true;
      dialog->onUpdate();
      texts.push_back(dialog->preview.plainText());
    }
    return texts;
  };
  const std::vector<std::u16string> before = reports();
  // The lists under the categories hold the last day's transactions.
  for (std::size_t kind : {2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(utf8(names[kind]));
    EXPECT_NE(before[kind].find(u"New Year snacks"), std::u16string::npos) << utf8(before[kind]);
  }
  EXPECT_NE(before[3].find(u"New Year bonus"), std::u16string::npos);

  // The writes have to finish and the first document has to be gone before another opens the same
  // data. The new one is given no dates, so the finish checked after OnNewDocument comes from what
  // was saved.
  document->waitForSaves();
  document.reset();
  document = env.makeDocument();
  ASSERT_TRUE(document->OnNewDocument());
  ASSERT_EQ(document->project->finishDate, CTime(2024, 12, 31, 23, 59, 59));
  const std::vector<std::u16string> after = reports();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t kind = 0; kind < before.size(); ++kind)
    EXPECT_EQ(utf8(after[kind]), utf8(before[kind])) << utf8(names[kind]);
}

TEST_F(CDlgReportsExTest, OpeningRewritesAnExistingLogFileOnly) {
  const std::filesystem::path folder = env.folders.root() / "cwd";
  std::filesystem::create_directories(folder);
  // Without a log file the call must not create one. With one present the old text is replaced
  // completely by START, with no line end after it.
  CDlgReportsEx::resetLogFile(folder);
  EXPECT_FALSE(std::filesystem::exists(folder / "000log.txt"));
  std::ofstream(folder / "000log.txt") << "old text\n";
  CDlgReportsEx::resetLogFile(folder);
  std::ifstream log(folder / "000log.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}), "START");
}

}  // namespace
}  // namespace fintrel::test
