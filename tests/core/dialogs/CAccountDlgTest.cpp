// The accounts dialog without its window: opening and preselection, New, Change and Delete with
// their records and refusals, the order buttons, undo and redo inside the dialog and the steps
// the document takes back afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/DocumentTestSupport.h"
#include "core/app/CommandIds.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/CAccountDlg.h"
#include "core/model/CJournalEntry.h"
#include "core/model/JournalScript.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CLanguage.h"

namespace fintrel::test {
namespace {

// Each test gets a document of its own. A dialog from open() edits that document's accounts
// directly, while its undo steps stay in the dialog's own list until a test hands them over. Tests
// therefore compare three things: names in memory, names loaded afresh from the database, and the
// dialog's steps.
class CAccountDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();  // March to December 2024 with "Cash" and "Bank"
    document->waitForSaves();
  }
  // Waits for saves still running before the document and its environment are destroyed.
  void TearDown() override { document->waitForSaves(); }

  // Runs the opening in the order the dialog needs: the document's members are attached first,
  // then the name to preselect is set, and OnInitDialog reads both. An empty name means no
  // preselection.
  std::unique_ptr<CAccountDlg> open(const std::u16string& preselect = {}) {
    auto dialog = std::make_unique<CAccountDlg>(&::languageObject(), document->utilFuncs, env.ui);
    setUpDialog(*dialog, document->dialogMembers());
    dialog->preselectName = preselect;
    dialog->OnInitDialog();
    return dialog;
  }
  std::vector<std::string> listed(const CAccountDlg& dialog) {
    std::vector<std::string> names;
    for (const CAccountDlg::Row& row : dialog.rows) names.push_back(utf8(row.name));
    return names;
  }
  // Names in memory, and as the database orders them.
  std::vector<std::string> names() {
    std::vector<std::string> result;
    for (const CAccount& account : document->accounts) result.push_back(utf8(account.name));
    return result;
  }
  // Loads the accounts into a temporary list, so the result shows what was written and in which
  // order, whatever the document holds in memory.
  std::vector<std::string> storedNames() {
    std::list<CAccount> stored;
    document->manager.loadAccounts(stored, *document->project);
    std::vector<std::string> result;
    for (CAccount& account : stored) {
      result.push_back(utf8(account.name));
      account.releaseBalanceHistory();
    }
    return result;
  }
  // Keeps the first two characters of each record, which tell the kind of step. As the tests below
  // show, "ca" brings an account back, "da" takes one away and "ea" restores changed fields.
  std::vector<std::string> codes(const std::u16string& script) {
    std::vector<std::string> result;
    for (const std::u16string& record : splitJournalScript(script)) result.push_back(utf8(record.substr(0, 2)));
    return result;
  }
  // typeIndex is a position in the dialog's type list, not the code stored in the account; -1
  // stands for no choice. The currency is the first one offered, so the dialog must offer at least
  // one.
  void fill(CAccountDlg& dialog, const std::u16string& name, int typeIndex = 0) {
    dialog.nameText = name;
    dialog.typeIndex = typeIndex;
    dialog.currencyText = dialog.currencyNames().front();
  }
  // Writes an expense without a category straight through the manager. Its undo and redo scripts
  // go into a local step that is dropped, so neither the document nor the dialog gains a step from
  // it.
  void transactionOn(int year, int month, int day, const std::u16string& account) {
    CJournalPair step;
    document->manager.insertTransaction(document->findDay(year, month, day), CTime(year, month, day, 9, 0, 0), u"T",
                                        1, document->manager.findAccountByName(account, document->accounts), nullptr,
                                        nullptr, 5.0, nullptr, false, u"", document->months, 0, step.undoScript,
                                        step.redoScript, true);
  }

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
};

TEST_F(CAccountDlgTest, OpeningSelectsThePreselectedAccountOrTheFirst) {
  ASSERT_EQ(names(), (std::vector<std::string>{"Cash", "Bank"}));
  struct Case {
    std::u16string preselect;
    int row;
  };
  for (const Case& c : {Case{u"", 0}, Case{u"Bank", 1}, Case{u"Nowhere", 0}}) {
    SCOPED_TRACE(utf8(c.preselect));
    auto dialog = open(c.preselect);
    EXPECT_EQ(listed(*dialog), (std::vector<std::string>{"Cash", "Bank"}));
    EXPECT_EQ(dialog->selectionMark, c.row);
    EXPECT_EQ(utf8(dialog->nameText), c.row == 0 ? "Cash" : "Bank");
    EXPECT_TRUE(dialog->changeEnabled);
    EXPECT_TRUE(dialog->rowButtonsEnabled);
    EXPECT_FALSE(dialog->nameMarkerShown);
  }
}

TEST_F(CAccountDlgTest, NewAddsOneStepOrRefusesWithoutWriting) {
  // Two blanks, 58 letters and 19 more units. The cut at 60 leaves the blanks and the letters, and
  // trimming then leaves 58. Trimming first would have kept two blanks at the end of the name.
  const std::u16string longName = u"  " + std::u16string(58, u'L') + u"  tail beyond sixty";  // 79 units
  struct Case {
    const char* label;
    std::u16string name;
    int typeIndex;
    std::string stored;  // "" nothing added
    bool message;
  };
  // Of the three refusals, the existing name is the one that is reported; a blank name and a
  // missing type are refused silently.
  const std::vector<Case> cases = {
      {"plain", u"Savings box", 4, "Savings box", false},
      {"cut to 60 then trimmed", longName, 1, std::string(58, 'L'), false},
      {"existing name", u"Cash", 1, "", true},
      {"blank name", u" \t ", 1, "", false},
      {"no type", u"Typeless", -1, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto dialog = open();
    // Counts are taken anew for each case, because the messages of earlier cases stay in the list.
    const size_t before = document->accounts.size();
    const size_t messages = env.ui.messages.size();
    fill(*dialog, c.name, c.typeIndex);
    dialog->onNew();
    // The dialog counts as changed even when the name was refused and nothing was written.
    EXPECT_TRUE(dialog->changed);
    EXPECT_EQ(env.ui.messages.size(), messages + (c.message ? 1 : 0));
    if (c.message) {
      EXPECT_EQ(env.ui.messages.back().text, u"The account \"Cash\" already exists.");
      EXPECT_EQ(env.ui.messages.back().caption, u"Fintrel");
      EXPECT_EQ(env.ui.messages.back().icon, MessageIcon::Exclamation);
    }
    if (c.stored.empty()) {
      EXPECT_EQ(document->accounts.size(), before);
      EXPECT_TRUE(dialog->undoList.empty());
      continue;
    }
    ASSERT_EQ(document->accounts.size(), before + 1);
    const CAccount& added = document->accounts.back();
    EXPECT_EQ(utf8(added.name), c.stored);
    // The stored type is looked up by position, so the code need not equal the index; in the
    // Change test below index 2 gives type 3.
    EXPECT_EQ(added.type, CAccountDlg::typeCodes[c.typeIndex]);
    EXPECT_EQ(storedNames().back(), c.stored);
    ASSERT_EQ(dialog->undoList.size(), 1u);
    // Undoing an addition deletes the account, and redoing it creates the account again, so the
    // two scripts hold opposite records.
    EXPECT_EQ(codes(dialog->undoList.front().undoScript), std::vector<std::string>{"da"});
    EXPECT_EQ(codes(dialog->undoList.front().redoScript), std::vector<std::string>{"ca"});
    EXPECT_EQ(dialog->selectionMark, static_cast<int>(dialog->rows.size()) - 1) << "the new row is selected";
    EXPECT_EQ(dialog->selectedId, added.id);
    EXPECT_EQ(utf8(dialog->nameText), c.stored) << "the field shows what was stored";
    // Undo in the dialog takes it away, redo brings it back.
    dialog->onUndo();
    EXPECT_EQ(document->accounts.size(), before);
    EXPECT_EQ(storedNames().size(), before);
    dialog->onRedo();
    EXPECT_EQ(names().back(), c.stored);
    // Leaves the document with its two original accounts, so the next case starts from the same
    // state.
    dialog->onUndo();
  }
  // Whatever was done and undone in the dialogs, the document has no step until a dialog's edits
  // are handed to it.
  EXPECT_TRUE(document->undoList.empty());
}

TEST_F(CAccountDlgTest, ChangeWritesTheFieldsAndRefusesAnotherAccountsName) {
  auto dialog = open(u"Bank");
  // Its own name again is allowed; a missing currency keeps the account's own.
  dialog->nameText = u"Bank";
  dialog->notesText = u"Line one\r\nLine two";
  dialog->numberText = u"DE00 1234";
  dialog->bankText = u"Sparkasse";
  dialog->typeIndex = 2;  // Checking
  dialog->currencyText = u"No such currency";
  // Read before the change, so the comparison below proves that the unknown currency text left the
  // pointer as it was.
  const CCurrencyInfo* currency = document->accounts.back().currency;
  dialog->onChange();
  EXPECT_TRUE(env.ui.messages.empty());
  const CAccount& bank = document->accounts.back();
  EXPECT_EQ(bank.description, u"Line one\r\nLine two");
  EXPECT_EQ(bank.number, u"DE00 1234");
  EXPECT_EQ(bank.bankName, u"Sparkasse");
  // Index 2 of the type list maps to the stored code 3.
  EXPECT_EQ(bank.type, 3);
  EXPECT_EQ(bank.currency, currency);
  ASSERT_EQ(dialog->undoList.size(), 1u);
  EXPECT_EQ(codes(dialog->undoList.front().undoScript), std::vector<std::string>{"ea"});
  EXPECT_EQ(dialog->selectionMark, 1);

  // Another account's name is refused.
  dialog->nameText = u"Cash";
  dialog->onChange();
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(env.ui.messages.back().text, u"The account \"Cash\" already exists.");
  EXPECT_EQ(names(), (std::vector<std::string>{"Cash", "Bank"}));
  // Still the one step of the first change: the refused name added none.
  EXPECT_EQ(dialog->undoList.size(), 1u);

  // A rename, undone in the dialog: the fields show the name again.
  dialog->nameText = u"Giro";
  dialog->onChange();
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Cash", "Giro"}));
  dialog->onUndo();
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Cash", "Bank"}));
  // The dialog refills its fields after an undo; otherwise the box would still hold "Giro" while
  // the account is "Bank" again.
  EXPECT_EQ(dialog->nameText, u"Bank");
}

TEST_F(CAccountDlgTest, EnterWithoutASelectionAddsTheAccount) {
  auto dialog = open();
  // A click beside the rows clears the selection. Change then has no account to write to, and
  // onChange takes the path of New instead.
  dialog->onListClick(-1);
  EXPECT_EQ(dialog->selectedId, -1);
  EXPECT_FALSE(dialog->changeEnabled);
  fill(*dialog, u"Wallet", 1);
  // The fields were set directly, so the button states must be worked out again before they are
  // checked.
  dialog->updateControls();
  EXPECT_TRUE(dialog->newEnabled);
  dialog->onChange();
  EXPECT_EQ(names(), (std::vector<std::string>{"Cash", "Bank", "Wallet"}));
}

TEST_F(CAccountDlgTest, AnAccountUsedInAnyMonthCannotBeDeleted) {
  // Used only in December, far from any balance pass: the counter would say unused.
  transactionOn(2024, 12, 30, u"Cash");
  // With the counters at zero, a check that relied on them would let the deletion through. The
  // refusal has to come from the transactions themselves.
  for (CAccount& account : document->accounts) account.transactionCount = 0;
  auto dialog = open(u"Cash");
  dialog->deleteSelected();
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(env.ui.messages.back().text,
            u"Cannot delete account \"Cash\".\r\nThis account is used by one of existing transactions.");
  EXPECT_EQ(names(), (std::vector<std::string>{"Cash", "Bank"}));
  EXPECT_TRUE(dialog->undoList.empty());
  EXPECT_EQ(dialog->selectionMark, 0);

  // A target of a transfer is used too.
  CJournalPair step;
  // Cash is the origin and Bank the target. Bank has no other transaction, so the refusal for row
  // 1 rests on the target alone.
  document->manager.insertTransaction(document->findDay(2024, 11, 2), CTime(2024, 11, 2, 9, 0, 0), u"Move", 2,
                                      &document->accounts.front(), nullptr, &document->accounts.back(), 5.0, nullptr,
                                      false, u"", document->months, 0, step.undoScript, step.redoScript, true);
  dialog->onSelectRow(1);
  dialog->deleteSelected();
  // The first refusal's message is still in the list, so two means exactly one new message.
  EXPECT_EQ(env.ui.messages.size(), 2u);
  EXPECT_EQ(names(), (std::vector<std::string>{"Cash", "Bank"}));
}

TEST_F(CAccountDlgTest, DeleteSelectsTheRowThatTakesItsPlaceAndUndoRestores) {
  auto dialog = open();
  // The list then reads Cash, Bank, Third, Fourth, with one undo step for each of the two
  // additions.
  for (const char16_t* name : {u"Third", u"Fourth"}) {
    fill(*dialog, name, 1);
    dialog->onNew();
  }
  struct Case {
    int row;
    std::vector<std::string> left;
    int selected;
  };
  // The second case starts from what the first left. Deleting row 1 takes Bank away and Third
  // moves up into row 1. Deleting row 2 then removes the last row, Fourth, so the selection falls
  // back to row 1.
  for (const Case& c : {Case{1, {"Cash", "Third", "Fourth"}, 1}, Case{2, {"Cash", "Third"}, 1}}) {
    dialog->onSelectRow(c.row);
    dialog->deleteSelected();
    EXPECT_EQ(names(), c.left);
    EXPECT_EQ(storedNames(), c.left);
    EXPECT_EQ(dialog->selectionMark, c.selected);
    // The newest step stands at the front, ahead of the two additions. Undoing a deletion creates
    // the account again.
    EXPECT_EQ(codes(dialog->undoList.front().undoScript), std::vector<std::string>{"ca"});
  }
  // Two undos take back the two deletions. The steps of the two additions remain, so four accounts
  // are expected and not two.
  dialog->onUndo();
  dialog->onUndo();
  EXPECT_EQ(names().size(), 4u);
  EXPECT_EQ(storedNames().size(), 4u);
  EXPECT_TRUE(env.ui.messages.empty());
}

TEST_F(CAccountDlgTest, MovesWriteTheOrderWithoutAStep) {
  auto dialog = open();
  fill(*dialog, u"Third", 1);
  dialog->onNew();
  dialog->onUndo();
  dialog->onRedo();
  dialog->onUndo();  // one step waits in redo
  // Reset because adding the account had set it; the check after the moves then shows whether a
  // move sets it.
  dialog->changed = false;
  struct Case {
    int row;
    bool up;
    std::vector<std::string> order;
    int selected;
  };
  // The cases build on each other, each starting from the order the one before it left.
  const std::vector<Case> cases = {
      {0, true, {"Cash", "Bank"}, 0},  // the first up: the same order, written again
      {0, false, {"Bank", "Cash"}, 1},
      {1, false, {"Bank", "Cash"}, 1},  // the last down
      {1, true, {"Cash", "Bank"}, 0},
  };
  for (const Case& c : cases) {
    dialog->onSelectRow(c.row);
    // The order must reach both memory and the database, although no step is recorded for it.
    c.up ? dialog->moveUp() : dialog->moveDown();
    EXPECT_EQ(names(), c.order);
    EXPECT_EQ(storedNames(), c.order);
    EXPECT_EQ(dialog->selectionMark, c.selected);
  }
  EXPECT_FALSE(dialog->changed);
  EXPECT_TRUE(dialog->undoList.empty());
  EXPECT_EQ(dialog->redoList.size(), 1u) << "a move is no step";
}

TEST_F(CAccountDlgTest, TheFirstAccountOfAnEmptyDialogGetsIdZero) {
  CJournalPair step;
  // Deletes from the front until nothing is left. The undo scripts collect in a step that no list
  // receives.
  while (!document->accounts.empty())
    document->manager.deleteAccount(document->accounts.front().id, document->accounts, step.undoScript,
                                    step.redoScript);
  auto dialog = open();
  EXPECT_TRUE(dialog->rows.empty());
  // With no row to select, the mark is -1 and the buttons that act on a row are off.
  EXPECT_EQ(dialog->selectionMark, -1);
  EXPECT_FALSE(dialog->rowButtonsEnabled);
  fill(*dialog, u"First", 1);
  dialog->currencyText.clear();  // no currency chosen: the base currency
  dialog->onNew();
  ASSERT_EQ(document->accounts.size(), 1u);
  EXPECT_EQ(document->accounts.front().id, 0);
  // Compares pointers: the account must refer to the project's own currency object, not to an
  // equal copy.
  EXPECT_EQ(document->accounts.front().currency, document->project->baseCurrency);
}

TEST_F(CAccountDlgTest, TheDocumentTakesTheDialogsStepsNewestFirst) {
  // Runs while the document shows the dialog. A second dialog on the same data does the edits, and
  // its results are queued as the answer that the document's command then takes over.
  env.dialogs.whileShown = [&](const std::string& dialog) {
    if (dialog != "accounts") return;
    auto accounts = open();
    for (const char16_t* name : {u"One", u"Two", u"Three"}) {
      fill(*accounts, name, 1);
      accounts->onNew();
    }
    accounts->onUndo();  // Three is dropped with the dialog
    DialogEdits edits;
    edits.changed = accounts->changed;
    // The undo has already taken the third step off this list, so the document receives two steps,
    // newest first.
    edits.undoSteps = accounts->undoList;
    env.dialogs.answers[dialog].push_back(edits);
  };
  document->onCommand(command::Accounts);
  EXPECT_EQ(names(), (std::vector<std::string>{"Cash", "Bank", "One", "Two"}));
  // Two original and two added accounts: the document's filter has to follow the new account list.
  EXPECT_EQ(document->accountFilter.size(), 4u);
  ASSERT_EQ(document->undoList.size(), 2u);
  document->undo();
  EXPECT_EQ(names(), (std::vector<std::string>{"Cash", "Bank", "One"}));
  document->undo();
  // Read from the database, so the undo in the document is shown to have been written and not
  // merely applied in memory.
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Cash", "Bank"}));
}

}  // namespace
}  // namespace fintrel::test
