// One user action through the document: all or nothing in the database, in memory and in the
// undo and redo lists, with one message when it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/services/CLanguage.h"
#include "core/storage/SQLite3Table.h"

namespace fintrel::test {
namespace {

// Runs single user actions on a new document and checks that each one either commits as a whole or
// leaves no trace. The setup gives the document one step to undo and one to redo; a test then lets
// an action throw, fill the database, nest or hand back steps. Afterwards it compares the rows in
// memory with the rows in the database, the scripts of both lists and the messages shown. A state
// noted before the action serves as the yardstick for what a failure must restore.
class UserActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();
    document->waitForSaves();
    // One step to undo and one to redo, so that both lists have something to lose.
    document->runUserAction([&](CJournalPair& step) { insert(u"Kept", step); });
    document->runUserAction([&](CJournalPair& step) { insert(u"Undone", step); });
    // Moves the second step to the redo list; only the row "Kept" stays in the plan.
    document->undo();
    document->waitForSaves();
    ASSERT_EQ(document->undoList.size(), 1u);
    ASSERT_EQ(document->redoList.size(), 1u);
    // The tests count messages from zero, so nothing said during the setup may remain.
    env.ui.messages.clear();
  }

  void insert(const std::u16string& name, CJournalPair& step, int day = 20) {
    insertTransaction(*document, name, step, 2024, 3, day);
  }

  std::vector<std::string> memoryRows() { return transactionRows(*document->months, true); }
  std::vector<std::string> databaseRows() { return storedTransactionRows(*document, true); }

  // Joins each step's two scripts into one string in list order, so that comparing two results
  // shows a changed script as well as a lost, added or moved step.
  std::vector<std::u16string> scripts(const std::list<CJournalPair>& steps) {
    std::vector<std::u16string> out;
    for (const CJournalPair& step : steps) out.push_back(step.undoScript + u"|" + step.redoScript);
    return out;
  }

  // A balance worked out by the calculator, not a stored row: it shows whether the calculated
  // totals also went back after a failed action.
  double cashAtEnd() {
    CAccount& cash = document->accounts.front();
    return document->calculator.totalAt(document->project->finishDate, {{&cash, true}});
  }

  // Declared before the document, so it is destroyed after it and the document never outlives the
  // environment it was made from.
  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
};

TEST_F(UserActionTest, AnActionThatThrowsBetweenItsTwoWritesLeavesEverythingAsBefore) {
  CFintrelDoc& doc = *document;
  doc.recalculateAll();
  const std::vector<std::string> rows = memoryRows();
  ASSERT_EQ(rows.size(), 1u);
  const auto undoBefore = scripts(doc.undoList);
  const auto redoBefore = scripts(doc.redoList);
  const double cashBefore = cashAtEnd();
  // Set as if a dialog were open when the action breaks; the failure has to clear it again.
  doc.modalDialogOpen = true;

  const bool committed = doc.runUserAction([&](CJournalPair& step) {
    insert(u"First write", step);
    doc.manager.setTransactionAmount(99.0, &doc.findDay(2024, 3, 20)->transactions.front(), doc.findDay(2024, 3, 20),
                                     *doc.project, step.undoScript, step.redoScript);
    // By now a row has been inserted and an amount changed, so both writes have to be taken back.
    throw std::runtime_error("the second write broke");
  });

  EXPECT_FALSE(committed);
  EXPECT_EQ(memoryRows(), rows);
  EXPECT_EQ(databaseRows(), rows);
  EXPECT_DOUBLE_EQ(cashAtEnd(), cashBefore);
  EXPECT_EQ(scripts(doc.undoList), undoBefore);
  EXPECT_EQ(scripts(doc.redoList), redoBefore);
  EXPECT_FALSE(doc.modalDialogOpen);
  EXPECT_EQ(doc.replayBusy, 0);
  EXPECT_FALSE(doc.manager.database.inTransaction());
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(utf8(env.ui.messages[0].text), "the second write broke");
  EXPECT_EQ(env.ui.messages[0].caption, languageObject().currentTexts(177));

  // The plan goes on working: the same action without the fault commits as one step.
  EXPECT_TRUE(doc.runUserAction([&](CJournalPair& step) { insert(u"Second try", step); }));
  EXPECT_EQ(databaseRows(), memoryRows());
  // "Kept" and the new step; nothing of the failed action counts, and the commit empties the redo
  // list.
  EXPECT_EQ(doc.undoList.size(), 2u);
  EXPECT_TRUE(doc.redoList.empty());
}

// The disk of the working folder fills up during an action: the action is taken back and the
// message names the plan and says that nothing already stored was lost, not SQLite's own words.
TEST_F(UserActionTest, AFullWorkingFolderIsToldWithThePlanAndThatNothingWasLost) {
  CFintrelDoc& doc = *document;
  const std::vector<std::string> rows = memoryRows();
  // The database may grow by no page more, as on a full disk.
  SQLite3Table pages = doc.manager.database.queryTable("pragma page_count");
  pages.selectRow(0);
  // Capping the database at its present page count makes an insert fail as soon as it needs a new
  // page.
  doc.manager.database.executeStatement(std::string("pragma max_page_count = ") + pages.cellText(0));

  const bool committed = doc.runUserAction([&](CJournalPair& step) {
    // The 2000 long names need far more room than the existing pages have left. The day runs from
    // 1 to 28 and starts over, so i = 27 gives day 28 and i = 28 gives day 1, each valid in March.
    for (int i = 0; i < 2000; ++i) insert(u"Filler " + std::u16string(200, u'f'), step, 1 + i % 28);
  });

  EXPECT_FALSE(committed);
  // Lifts the cap again, so that the checks and the closing of the document do not run against a
  // full database.
  doc.manager.database.executeStatement("pragma max_page_count = 1073741823");
  EXPECT_EQ(memoryRows(), rows);
  EXPECT_EQ(databaseRows(), rows);
  ASSERT_EQ(env.ui.messages.size(), 1u);
  const std::string text = utf8(env.ui.messages[0].text);
  EXPECT_NE(text.find(utf8(doc.project->planName)), std::string::npos) << text;
  EXPECT_NE(text.find("was not made"), std::string::npos) << text;
  EXPECT_NE(text.find("nothing already stored in the plan was lost"), std::string::npos) << text;
  EXPECT_EQ(text.find("SQLITE_FULL"), std::string::npos) << text;
  EXPECT_EQ(env.ui.messages[0].caption, languageObject().currentTexts(177));
}

TEST_F(UserActionTest, AFailedInnerActionTakesBackOnlyItsOwnPart) {
  CFintrelDoc& doc = *document;
  const bool committed = doc.runUserAction([&](CJournalPair& outer) {
    insert(u"Outer", outer, 21);
    // The nested call catches its own exception and returns false, so the outer action carries on
    // with its next insert.
    const bool inner = doc.runUserAction([&](CJournalPair& step) {
      insert(u"Inner", step, 22);
      throw std::runtime_error("inner fault");
    });
    EXPECT_FALSE(inner);
    insert(u"Outer again", outer, 23);
  });
  EXPECT_TRUE(committed);
  const std::vector<std::string> rows = memoryRows();
  // "Kept", "Outer" and "Outer again"; the row "Inner" is gone.
  EXPECT_EQ(rows.size(), 3u);
  EXPECT_EQ(databaseRows(), rows);
  EXPECT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(doc.undoList.size(), 2u) << "the outer step";
  EXPECT_TRUE(doc.redoList.empty());
}

TEST_F(UserActionTest, AFailedOuterActionTakesBackTheInnerStepsAndTheRedoList) {
  CFintrelDoc& doc = *document;
  const std::vector<std::string> rows = memoryRows();
  const auto undoBefore = scripts(doc.undoList);
  const auto redoBefore = scripts(doc.redoList);
  const bool committed = doc.runUserAction([&](CJournalPair&) {
    EXPECT_TRUE(doc.runUserAction([&](CJournalPair& step) { insert(u"Inner", step, 22); }));
    // A dialog handing back its steps, then the command fails.
    std::list<CJournalPair> dialogSteps(2);
    // Steps are listed newest first, so the older one goes to the back.
    insert(u"Dialog older", dialogSteps.back(), 24);
    insert(u"Dialog newer", dialogSteps.front(), 25);
    doc.handBackSteps(dialogSteps);
    // "Kept", the inner step and the two handed back; all but "Kept" must vanish when the outer
    // action throws.
    EXPECT_EQ(doc.undoList.size(), 4u);
    EXPECT_TRUE(doc.redoList.empty());
    doc.undo();  // a step replayed inside the action moves back too
    throw std::runtime_error("outer fault");
  });
  EXPECT_FALSE(committed);
  EXPECT_EQ(memoryRows(), rows);
  EXPECT_EQ(databaseRows(), rows);
  EXPECT_EQ(scripts(doc.undoList), undoBefore);
  EXPECT_EQ(scripts(doc.redoList), redoBefore);
  EXPECT_EQ(env.ui.messages.size(), 1u);
}

TEST_F(UserActionTest, HandedBackStepsKeepTheirOrderAndASaveWaitsForTheCommit) {
  CFintrelDoc& doc = *document;
  std::list<CJournalPair> dialogSteps(3);
  insert(u"Oldest", dialogSteps.back(), 24);
  insert(u"Newest", dialogSteps.front(), 25);  // the middle step stays empty
  auto swaps = std::make_shared<std::atomic<int>>(0);  // outlives the document's last save
  // Counts the saves that reach their swap; returning false lets the save go on without a fault.
  doc.saveQueue().setFaultHook([swaps](fintrel::SaveStep step) {
    if (step == fintrel::SaveStep::Swap) ++*swaps;
    return false;
  });
  doc.runUserAction([&](CJournalPair&) {
    doc.handBackSteps(dialogSteps);
    doc.saveProject(std::u16string());
    EXPECT_EQ(doc.runningSaves(), 0) << "no copy of an uncommitted plan";
  });
  // "Kept" and two of the three handed back: the empty middle step is dropped, and the newest
  // stands in front.
  ASSERT_EQ(doc.undoList.size(), 3u);
  EXPECT_EQ(doc.undoList.front().undoScript, dialogSteps.front().undoScript);
  EXPECT_EQ(std::next(doc.undoList.begin())->undoScript, dialogSteps.back().undoScript);
  EXPECT_TRUE(doc.redoList.empty());
  doc.waitForSaves();
  EXPECT_EQ(swaps->load(), 1) << "the save asked for inside the action runs once it committed";
  EXPECT_TRUE(env.ui.messages.empty());
}

}  // namespace
}  // namespace fintrel::test
