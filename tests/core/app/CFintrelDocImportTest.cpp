// The import command over an open plan: the import dialog's controller reads a QIF file into the
// document's lists and database as one action; afterwards the plan is recalculated and saved, the
// undo and redo lists start afresh and the user sees the summary. A failure or a cancel leaves
// the plan, its database and the undo history as they were, and is told once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DocumentTestSupport.h"
#include "core/app/CommandIds.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/CDlgImport.h"
#include "core/dialogs/ExchangeDialogPort.h"
#include "core/exchange/ImportProgress.h"

namespace fintrel::test {
namespace {

constexpr const char* kFile =
    "!Account\nNChecking\nTBank\n^\n!Type:Bank\nD03/20/2024\nT-12.50\nPLunch\nLFood\n^\n"
    "D03/21/2024\nT1,000.00\nPPay\nLSalary\n^\n";

class ImportPort : public ExchangeDialogPort, public ImportProgress {
 public:
  std::u16string selectAccount(std::list<CJournalPair>&) override { return {}; }
  ImportProgress* importProgress() override { return this; }
  bool report(std::size_t done, std::size_t) override { return !(cancel && done > 0); }
  bool cancel = false;
};

class ImportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();  // March to December 2024
    document->waitForSaves();
    file = env.folders.tempDir() / "in.qif";
    std::ofstream(file, std::ios::binary) << kFile;
    env.dialogs.importDialog = [this](const DocumentMembers& members) {
      CDlgImport dialog(members.language, members.utilFuncs, env.ui);
      setUpDialog(dialog, members);
      dialog.port = &port;
      dialog.OnInitDialog();
      dialog.path = utf8ToUtf16(file.string());
      ImportAnswer answer;
      if (dialog.onImport()) answer.summary = dialog.summaryText;
      answer.imported = dialog.imported;
      return answer;
    };
    // One step to undo and one to redo before the import.
    for (const char16_t* name : {u"Kept", u"Redone"})
      document->runUserAction([&](CJournalPair& step) { insertTransaction(*document, name, step, 2024, 3, 22); });
    document->undo();
  }

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  std::filesystem::path file;
  ImportPort port;
};

TEST_F(ImportCommandTest, AnImportIsNoUndoStepAndStartsTheHistoryAfresh) {
  CFintrelDoc& doc = *document;
  const auto before = transactionNames(doc);
  EXPECT_TRUE(doc.onCommand(command::Import));
  doc.waitForSaves();
  EXPECT_TRUE(doc.undoList.empty());
  EXPECT_TRUE(doc.redoList.empty());
  std::vector<std::string> names = transactionNames(doc);
  EXPECT_EQ(names.size(), before.size() + 2);
  EXPECT_EQ(storedTransactionRows(doc).size(), names.size());
  ASSERT_EQ(env.ui.messages.size(), 1u);  // the summary
  EXPECT_NE(utf8(env.ui.messages[0].text).find("2 transactions"), std::string::npos);
  EXPECT_EQ(env.ui.messages[0].icon, MessageIcon::Information);
  EXPECT_FALSE(doc.modalDialogOpen);
  // The new account is in the filter and has its balance.
  CAccount* checking = doc.manager.findAccountByName(u"Checking", doc.accounts);
  ASSERT_NE(checking, nullptr);
  EXPECT_EQ(doc.accountFilter.size(), doc.accounts.size());
}

TEST_F(ImportCommandTest, AFailureOrACancelLeavesThePlanAndItsHistoryAndIsToldOnce) {
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancel" : "failure");
    CFintrelDoc& doc = *document;
    env.ui.messages.clear();
    port.cancel = cancel;
    if (!cancel)
      doc.manager.database.executeStatement(
          "create trigger broken before insert on transactions begin select raise(abort, 'disk full'); end;");
    const auto rowsBefore = storedTransactionRows(doc);
    const auto accountsBefore = doc.accounts.size();
    EXPECT_TRUE(doc.onCommand(command::Import));
    EXPECT_EQ(doc.undoList.size(), 1u);
    EXPECT_EQ(doc.redoList.size(), 1u);
    EXPECT_EQ(storedTransactionRows(doc), rowsBefore);
    EXPECT_EQ(transactionRows(*doc.months), rowsBefore);
    EXPECT_EQ(doc.accounts.size(), accountsBefore);
    ASSERT_EQ(env.ui.messages.size(), 1u);
    EXPECT_NE(utf8(env.ui.messages[0].text).find(cancel ? "cancelled" : "disk full"), std::string::npos);
    if (!cancel) doc.manager.database.executeStatement("drop trigger broken");
  }
}

}  // namespace
}  // namespace fintrel::test
