// Undo and redo through the document: one SQL transaction per step, the step moving between the
// lists, and a failing record that leaves memory equal to the database.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/services/CLanguage.h"
#include "core/storage/SQLite3Table.h"

namespace fintrel::test {
namespace {

class UndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();
    document->waitForSaves();
    document->views.addView(&view);
  }

  // Inserts transactions on 20 March into one step, each record of the step in its script.
  CJournalPair insertStep(const std::vector<std::u16string>& names) {
    CJournalPair step;
    CDay* day = document->findDay(2024, 3, 20);
    for (const std::u16string& name : names) {
      document->manager.insertTransaction(day, CTime(2024, 3, 20, 9, 0, 0), name, 1, &document->accounts.front(),
                                          nullptr, nullptr, 25.0, nullptr, false, u"", document->months, 0,
                                          step.undoScript, step.redoScript, true);
    }
    return step;
  }

  std::vector<std::string> memoryRows() { return transactionRows(*document->months); }
  std::vector<std::string> databaseRows() { return storedTransactionRows(*document); }

  double cashBalanceAtEnd() {
    const CAccount& cash = document->accounts.front();
    return document->calculator.totalAt(document->project->finishDate, {{const_cast<CAccount*>(&cash), true}});
  }

  struct RecordingView : DocumentView {
    void onDocumentUpdate(CFintrelDoc& doc) override {
      ++updates;
      lastHint = doc.hint;
      lastAccountsChanged = doc.accountsChanged;
    }
    int updates = 0;
    int lastHint = -1;
    int lastAccountsChanged = -1;
  };

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  RecordingView view;
};

TEST_F(UndoTest, UndoAndRedoMoveTheStepAndReplayItsRecords) {
  CFintrelDoc& doc = *document;
  doc.pushUndoEntry(insertStep({u"Groceries", u"Fuel"}));
  doc.recalculateAll();
  ASSERT_EQ(memoryRows().size(), 2u);
  const double withBoth = cashBalanceAtEnd();

  doc.undo();
  EXPECT_TRUE(memoryRows().empty());
  EXPECT_TRUE(databaseRows().empty());
  EXPECT_TRUE(doc.undoList.empty());
  ASSERT_EQ(doc.redoList.size(), 1u);
  EXPECT_DOUBLE_EQ(cashBalanceAtEnd(), withBoth + 50.0);
  EXPECT_EQ(view.lastHint, CUpdateViews::kHintProjectData);
  EXPECT_EQ(view.lastAccountsChanged, 1);
  EXPECT_EQ(doc.backupList.backupDue, 1) << "undo saves";

  // Redone, the transactions are placed again, and their account is the last one used.
  env.appDefaultsObject.lastAccount = doc.accounts.back().id;
  doc.redo();
  EXPECT_EQ(env.appDefaultsObject.lastAccount, doc.accounts.front().id);
  EXPECT_EQ(memoryRows(), (std::vector<std::string>{"1:Groceries:20", "2:Fuel:20"}));
  EXPECT_EQ(databaseRows(), memoryRows());
  EXPECT_EQ(doc.undoList.size(), 1u);
  EXPECT_TRUE(doc.redoList.empty());
  EXPECT_DOUBLE_EQ(cashBalanceAtEnd(), withBoth);
  EXPECT_EQ(doc.replayBusy, 0);
  EXPECT_TRUE(env.ui.messages.empty());

  // Undo, then a new edit: the redo list empties.
  doc.undo();
  doc.pushUndoEntry(insertStep({u"Books"}));
  EXPECT_TRUE(doc.redoList.empty());
  EXPECT_EQ(doc.undoList.size(), 1u);
}

TEST_F(UndoTest, NothingToUndoSavesNothingAndABusyReplayIsNotEntered) {
  CFintrelDoc& doc = *document;
  doc.undo();
  doc.redo();
  EXPECT_EQ(doc.backupList.backupDue, 0);
  EXPECT_EQ(view.updates, 0);

  doc.pushUndoEntry(insertStep({u"Kept"}));
  doc.replayBusy = 1;
  doc.undo();
  EXPECT_EQ(memoryRows().size(), 1u);
  EXPECT_EQ(doc.undoList.size(), 1u);
}

TEST_F(UndoTest, AFailingRecordRollsTheStepBackAndMemoryFollowsTheDatabase) {
  CFintrelDoc& doc = *document;
  doc.pushUndoEntry(insertStep({u"First", u"Second"}));
  doc.pushUndoEntry(insertStep({u"Third"}));
  doc.undo();  // the redo list holds "Third" now
  const std::vector<std::string> before = memoryRows();
  ASSERT_EQ(before, (std::vector<std::string>{"1:First:20", "2:Second:20"}));
  // The step's second record (deleting "First") fails; deleting "Second" came first and is taken back.
  doc.manager.database.executeStatement(
      "create trigger keep_first before delete on transactions when old.id = 1 "
      "begin select raise(abort, 'refused on purpose'); end;");
  view.updates = 0;

  doc.undo();
  EXPECT_EQ(memoryRows(), before);
  EXPECT_EQ(databaseRows(), before);
  EXPECT_EQ(doc.undoList.size(), 1u) << "the step stays where it was";
  EXPECT_EQ(doc.redoList.size(), 1u);
  EXPECT_EQ(doc.replayBusy, 0);
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_NE(utf8(env.ui.messages[0].text).find("refused on purpose"), std::string::npos);
  EXPECT_EQ(env.ui.messages[0].caption, languageObject().currentTexts(177));
  EXPECT_GE(view.updates, 1);
  // Pointers into the reloaded project are sound: the accounts of the transactions are the new ones.
  for (CMonth& month : *doc.months)
    for (CDay& day : month.days)
      for (CTransaction& t : day.transactions) EXPECT_EQ(t.account, &doc.accounts.front());

  // No transaction was left open: once the trigger goes the same step undoes.
  doc.manager.database.executeStatement("drop trigger keep_first;");
  doc.undo();
  EXPECT_TRUE(memoryRows().empty());
  EXPECT_TRUE(databaseRows().empty());
  EXPECT_EQ(doc.redoList.size(), 2u);
}

}  // namespace
}  // namespace fintrel::test
