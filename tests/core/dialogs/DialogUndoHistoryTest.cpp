// The undo and redo history of the editing dialogs: which steps it keeps, how undo and redo
// replay them against the document's plan, how a failed edit or replay is taken back, and the
// order in which the steps reach the opener.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../app/DocumentTestSupport.h"
#include "core/dialogs/DialogUndoHistory.h"

namespace fintrel::test {
namespace {

class DialogUndoHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();  // March to December 2024
    document->waitForSaves();
    const DocumentMembers members = document->dialogMembers();
    history.targets = {members.manager,      members.months,     members.accounts,
                       members.categories,   members.project,    members.settings,
                       members.documentPort, members.calculator, members.shoppingItems};
  }
  void TearDown() override { document->waitForSaves(); }

  // One edit of the dialog: the named transactions on 20 March, all in one step.
  bool insert(const std::vector<std::u16string>& names) {
    return history.runEdit([&](CJournalPair& step) {
      for (const std::u16string& name : names) insertTransaction(*document, name, step, 2024, 3, 20);
    });
  }
  std::vector<std::string> names() { return transactionNames(*document); }
  std::vector<std::string> stored() {
    std::vector<std::string> rows;
    for (const std::string& row : storedTransactionRows(*document)) {
      const size_t name = row.find(':') + 1;
      rows.push_back(row.substr(name, row.find(':', name) - name));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  DialogUndoHistory history;
};

TEST_F(DialogUndoHistoryTest, StepsMoveBetweenTheListsAndReplayEveryRecordInOrder) {
  // Each action runs on a fresh history state built by the steps before it.
  struct Case {
    const char* action;
    std::vector<std::string> names;  // in memory and in the database afterwards
    size_t undo;
    size_t redo;
  };
  const std::vector<Case> cases = {
      {"undo of nothing", {}, 0, 0},
      {"redo of nothing", {}, 0, 0},
      {"edit A+B", {"A", "B"}, 1, 0},
      {"edit C", {"A", "B", "C"}, 2, 0},
      {"undo", {"A", "B"}, 1, 1},
      {"undo", {}, 0, 2},
      {"undo of nothing", {}, 0, 2},
      {"redo", {"A", "B"}, 1, 1},
      {"redo", {"A", "B", "C"}, 2, 0},
      {"undo", {"A", "B"}, 1, 1},
      {"empty edit", {"A", "B"}, 1, 0},  // stores nothing but empties redo
      {"redo of nothing", {"A", "B"}, 1, 0},
      {"undo", {}, 0, 1},
      {"edit D", {"D"}, 1, 0},  // a new edit after undo empties redo
  };
  for (const Case& c : cases) {
    const std::string action = c.action;
    SCOPED_TRACE(action);
    if (action == "undo") EXPECT_TRUE(history.undo());
    if (action == "redo") EXPECT_TRUE(history.redo());
    if (action == "undo of nothing") EXPECT_FALSE(history.undo());
    if (action == "redo of nothing") EXPECT_FALSE(history.redo());
    if (action == "edit A+B") EXPECT_TRUE(insert({u"A", u"B"}));
    if (action == "edit C") EXPECT_TRUE(insert({u"C"}));
    if (action == "edit D") EXPECT_TRUE(insert({u"D"}));
    if (action == "empty edit") EXPECT_TRUE(insert({}));
    std::vector<std::string> shown = names();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, c.names);
    EXPECT_EQ(stored(), c.names);
    EXPECT_EQ(history.undoList.size(), c.undo);
    EXPECT_EQ(history.redoList.size(), c.redo);
  }
  EXPECT_TRUE(document->undoList.empty()) << "the dialog's steps stay in the dialog";
  EXPECT_TRUE(env.ui.messages.empty());
}

TEST_F(DialogUndoHistoryTest, EmptyPiecesBetweenRecordsAreSkipped) {
  ASSERT_TRUE(insert({u"A", u"B"}));
  CJournalPair& step = history.undoList.front();
  const size_t cut = step.undoScript.find(u';');
  ASSERT_NE(cut, std::u16string::npos);
  step.undoScript.insert(cut + 1, u";;");
  step.undoScript += u";";
  ASSERT_TRUE(history.undo());
  EXPECT_TRUE(names().empty());
  EXPECT_EQ(history.redoList.front().undoEntry.opCode, kJournalDeleteTransaction);
  ASSERT_TRUE(history.redo());
  EXPECT_EQ(names().size(), 2u);
}

TEST_F(DialogUndoHistoryTest, AFailedEditOrReplayIsTakenBackAndTold) {
  ASSERT_TRUE(insert({u"A"}));
  ASSERT_TRUE(insert({u"B"}));
  ASSERT_TRUE(history.undo());  // B waits in redo
  // From now on the database refuses to delete transactions.
  document->manager.database.executeStatement(
      "CREATE TRIGGER refuse BEFORE DELETE ON transactions BEGIN SELECT RAISE(ABORT, 'refused'); END;");

  // An edit whose second write fails: its first write is gone too, the lists are untouched.
  const bool edited = history.runEdit([&](CJournalPair& step) {
    insertTransaction(*document, u"C", step, 2024, 3, 20);
    CDay* day = document->findDay(2024, 3, 20);
    document->manager.deleteTransaction(day, day->transactions.front().id, step.undoScript, step.redoScript);
  });
  EXPECT_FALSE(edited);
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(stored(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(history.undoList.size(), 1u);
  EXPECT_EQ(history.redoList.size(), 1u);
  ASSERT_EQ(env.ui.messages.size(), 1u);

  // An undo that fails: the step stays in front of the undo list.
  EXPECT_FALSE(history.undo());
  EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(stored(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(history.undoList.size(), 1u);
  EXPECT_EQ(history.redoList.size(), 1u);
  EXPECT_EQ(env.ui.messages.size(), 2u);

  // Redo inserts, which still works.
  EXPECT_TRUE(history.redo());
  std::vector<std::string> both = names();
  std::sort(both.begin(), both.end());
  EXPECT_EQ(both, (std::vector<std::string>{"A", "B"}));
}

TEST_F(DialogUndoHistoryTest, OverrunAndShoppingStepsReplayAgainstTheDocument) {
  // An overrun ignored inside the dialog and taken back there is an overrun again.
  ASSERT_TRUE(insert({u"Over"}));
  const int id = document->findDay(2024, 3, 20)->transactions.front().id;
  CProjectCalculator& engine = document->calculator;
  engine.budgetErrors.emplace_back(id, nullptr, nullptr, nullptr, 0, 10.0, 25.0);
  ASSERT_TRUE(history.runEdit([&](CJournalPair& step) {
    document->manager.setBudgetError(id, 1, engine.budgetErrors, engine.ignoredBudgetErrors, step.undoScript,
                                     step.redoScript);
  }));
  ASSERT_EQ(engine.ignoredBudgetErrors.size(), 1u);
  ASSERT_TRUE(history.undo());
  EXPECT_EQ(engine.budgetErrors.size(), 1u);
  EXPECT_TRUE(engine.ignoredBudgetErrors.empty());
  EXPECT_EQ(document->manager.database.queryTable("select id from errors").rowCount(), 0);
  ASSERT_TRUE(history.redo());
  EXPECT_EQ(engine.ignoredBudgetErrors.size(), 1u);

  // A shopping item added inside the dialog and taken back there is gone.
  std::list<CShoppingItem>& items = document->shoppingItems;
  const size_t before = items.size();
  ASSERT_TRUE(history.runEdit([&](CJournalPair& step) {
    document->manager.addShoppingItem(items, document->categories, u"Milk", u"", 1, u"1", u"", u"", step.undoScript,
                                      step.redoScript, true);
  }));
  ASSERT_EQ(items.size(), before + 1);
  ASSERT_TRUE(history.undo());
  EXPECT_EQ(items.size(), before);
  EXPECT_EQ(document->manager.database.queryTable("select id from shoping").rowCount(), 0);
}

TEST_F(DialogUndoHistoryTest, StepsReachTheOpenerOldestFirst) {
  ASSERT_TRUE(insert({u"First"}));
  ASSERT_TRUE(insert({u"Second"}));
  ASSERT_TRUE(insert({u"Third"}));
  ASSERT_TRUE(history.undo());  // Third is dropped with the dialog

  // Into another dialog: its own redo list empties.
  DialogUndoHistory opener;
  opener.redoList.emplace_front().undoScript = u"x;";
  opener.takeSteps(history.undoList);
  ASSERT_EQ(opener.undoList.size(), 2u);
  EXPECT_TRUE(opener.redoList.empty());
  EXPECT_EQ(opener.undoList.front().undoScript, history.undoList.front().undoScript);

  // Into the document: its Undo takes the dialog's newest step first.
  document->handBackSteps(history.undoList);
  document->undo();
  EXPECT_EQ(names(), (std::vector<std::string>{"First"}));
  document->undo();
  EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace fintrel::test
