// The search dialog without its window: the filters over a small plan, the select-all boxes,
// deleting results as one step, and the batch edit and move sheet answered by a script.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <string>
#include <vector>

#include "../app/DocumentTestSupport.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/CDialogSearch.h"
#include "core/dialogs/CGEditGeneralDialog.h"
#include "core/dialogs/CGEditMoveDialog.h"
#include "core/dialogs/SearchDialogPort.h"
#include "core/model/CJournalEntry.h"
#include "core/model/CUtilFuncs.h"
#include "core/model/JournalScript.h"
#include "core/platform/NumberText.h"
#include "core/services/CLanguage.h"
#include "core/services/SettingsFiles.h"

namespace fintrel::test {
namespace {

using Names = std::vector<std::string>;

// The batch sheet as a user fills it: both pages open, fill sets the controls, then OK (or
// Cancel); afterOk may overwrite what the pages read.
class ScriptedSheet : public SearchDialogPort {
 public:
  // Both pages are initialised before fill runs, so fill can look entries up in their lists. OnOK
  // runs on both pages even when ok is false, so a test of Cancel depends on the return value
  // alone being respected.
  bool runBatchSheet(CGEditGeneralDialog& general, CGEditMoveDialog& move) override {
    ++shown;
    general.OnInitDialog();
    move.OnInitDialog();
    // Read before fill runs, so it holds the state the dialog worked out from the selection and
    // not one the script sets.
    approvedStateShown = general.approvedState;
    if (fill) fill(general, move);
    general.OnOK();
    move.OnOK();
    // Runs after OnOK has turned the controls into texts, so a test can hand the dialog a text
    // that no list entry offers, such as an unknown account.
    if (afterOk) afterOk(general, move);
    return ok;
  }

  std::function<void(CGEditGeneralDialog&, CGEditMoveDialog&)> fill;
  std::function<void(CGEditGeneralDialog&, CGEditMoveDialog&)> afterOk;
  bool ok = true;
  int shown = 0;
  int approvedStateShown = -1;
};

// Counts the writes of the window-state file from its making on.
class WindowStateWrites {
 public:
  // The descriptor is non-blocking, so that count() returns once the queue is empty instead of
  // waiting for the next write.
  WindowStateWrites() : file_(defaultsFilePath()), watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(watch_, 0);
    // The folder is watched, not the file: a watch on the file would stay with the old inode if a
    // save replaced it by renaming. With a temporary file and a rename, the close is reported
    // under the temporary name and just the rename under the final one, so such a save counts
    // once. The folder has to exist by now.
    EXPECT_GE(inotify_add_watch(watch_, file_.parent_path().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO), 0);
  }
  ~WindowStateWrites() { ::close(watch_); }
  // The destructor closes the descriptor, so a copy would close it a second time.
  WindowStateWrites(const WindowStateWrites&) = delete;
  WindowStateWrites& operator=(const WindowStateWrites&) = delete;

  // Drains the queued events and returns the total since construction, not the number since the
  // last call. Two saves with a call after each give 1 and then 2.
  int count() {
    // The events are read in place through a cast, so the buffer needs the alignment of
    // inotify_event.
    alignas(inotify_event) char buffer[4096];
    // One read can return several events. An empty queue makes read return -1, which ends the
    // loop.
    for (ssize_t got; (got = ::read(watch_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        // The folder watch also reports other files, so the name decides. An event with len 0
        // carries no name to compare.
        if (event->len > 0 && file_.filename() == event->name) ++count_;
        // Events vary in length: len counts the name with its padding. A step of the header size
        // alone would land inside the name.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return count_;
  }

 private:
  std::filesystem::path file_;
  int watch_;
  int count_ = 0;
};

// Returns the first exact match. A missing entry fails the test but does not stop it, and the
// caller carries on with -1.
int indexOf(const std::vector<std::u16string>& entries, const std::u16string& text) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == text) return static_cast<int>(i);
  ADD_FAILURE() << "no entry " << utf8(text);
  return -1;
}

class CDialogSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = env.makeDocument();
    doc->OnNewDocument();  // March to December 2024 with "Cash" and "Bank"
    doc->waitForSaves();
    // Grouped by blanks: a decimal point and a decimal comma read alike.
    doc->settings->setThousandSeparator(u" ");
    doc->settings->updateNumberFormats();
    cash = doc->manager.findAccountByName(u"Cash", doc->accounts);
    bank = doc->manager.findAccountByName(u"Bank", doc->accounts);
    // Picks the first top category of either kind, and the first sub-category of the first expense
    // category that has children. sub->parent can therefore be a different category from
    // expenseTop, which the filter cases allow for. The pointers refer to the document's own
    // categories and hold as long as those stay in place.
    for (CCategory& top : doc->categories) {
      if (top.isIncome() && incomeTop == nullptr) incomeTop = &top;
      if (top.isExpense() && expenseTop == nullptr) expenseTop = &top;
      if (top.isExpense() && sub == nullptr && !top.children.empty()) sub = &top.children.front();
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests can use these
    // pointers unchecked.
    ASSERT_TRUE(cash && bank && incomeTop && expenseTop && sub);
    // 1 March is the plan's first day (a Friday), 31 December its last.
    bakery = add(3, 1, u"Bakery", 1, *cash, nullptr, 12.5, expenseTop, true);
    // Differs from Bakery's 12.5 only in the fifth decimal, so a comparison that rounded to cents
    // would mix the two up.
    beans = add(3, 2, u"BAKED beans", 1, *bank, nullptr, 12.50001, sub);
    ubungUpper = add(3, 15, u"Übung", 0, *cash, nullptr, 30, incomeTop);
    // A Saturday, the day after "Übung", and without a category. The two names differ just in the
    // case of a letter outside A to Z.
    ubungLower = add(3, 16, u"übung", 1, *cash, nullptr, 7, nullptr);
    // On the plan's last day, so that a move forward would leave the plan.
    transfer = add(12, 31, u"Move money", 2, *cash, bank, 100, nullptr);
  }
  // Lets pending saves finish while doc and env still exist.
  void TearDown() override { doc->waitForSaves(); }

  // Inserts at 10:00:00 and returns the new id. The type is 0 for income, 1 for expense and 2 for
  // a transfer, and the amount is passed positive for expenses too.
  int add(int month, int day, const std::u16string& name, int type, CAccount& from, CAccount* to, double amount,
          CCategory* category, bool approved = false) {
    // The journal scripts of the insert end up here and are dropped, so the fixture's own
    // transactions never appear among a dialog's undo steps.
    CJournalPair step;
    return doc->manager.insertTransaction(doc->findDay(2024, month, day), CTime(2024, month, day, 10, 0, 0), name,
                                          type, &from, category, to, amount, nullptr, approved, u"", doc->months, 0,
                                          step.undoScript, step.redoScript, true);
  }
  // Makes a fresh dialog with its default filters. It gets the document's members and the port
  // before OnInitDialog, which fills the lists from the plan. The dialog keeps a pointer to the
  // fixture's sheet, so it must not outlive the fixture.
  std::unique_ptr<CDialogSearch> open() {
    auto dialog = std::make_unique<CDialogSearch>(&::languageObject(), doc->utilFuncs);
    setUpDialog(*dialog, doc->dialogMembers());
    dialog->port = &sheet;
    dialog->OnInitDialog();
    return dialog;
  }
  // Reads the names through resultRow, in list order. A result whose transaction is gone would
  // show up as an empty name.
  static Names found(const CDialogSearch& dialog) {
    Names names;
    for (size_t row = 0; row < dialog.foundEntries.size(); ++row) names.push_back(utf8(dialog.resultRow(row).name));
    return names;
  }
  // Selects rows by exact name, in list order and not in the order of names. Pass at least one
  // name, since the mark is taken from the first selected row.
  static void select(CDialogSearch& dialog, const Names& names) {
    dialog.selectedRows.clear();
    for (size_t row = 0; row < dialog.foundEntries.size(); ++row)
      for (const std::string& name : names)
        if (utf8(dialog.resultRow(row).name) == name) dialog.selectedRows.push_back(static_cast<int>(row));
    // A name that is missing or found twice fails here. The assertion leaves just this helper, so
    // the calling test still runs on.
    ASSERT_EQ(dialog.selectedRows.size(), names.size());
    // The mark is the topmost selected row. The dialog selects the row at this position again
    // after a change.
    dialog.selectionMark = dialog.selectedRows.front();
    dialog.onResultSelectionChanged();
  }
  // A search with every filter off, then the result of the transaction selected.
  static void selectId(CDialogSearch& dialog, int id) {
    // Searching first makes the rows match the plan as the previous case left it. Selecting by id
    // still works after a batch has renamed the transaction.
    dialog.onSearch();
    dialog.selectedRows.clear();
    for (size_t row = 0; row < dialog.foundEntries.size(); ++row)
      if (dialog.foundEntries[row].transactionId == id) dialog.selectedRows.push_back(static_cast<int>(row));
  }
  // Returns the row itself, so a test can change its check in place. In the category list, id -1
  // is the row for transactions without a category.
  static CDialogSearch::CheckRow& rowOf(std::vector<CDialogSearch::CheckRow>& rows, int id) {
    for (CDialogSearch::CheckRow& row : rows)
      if (row.id == id) return row;
    throw std::runtime_error("no row");
  }
  // Looks the transaction up on each call, so a test need not hold a pointer across a batch or an
  // undo. The id must still be in the plan.
  CTransaction& byId(int id) { return *doc->manager.findTransactionById(*doc->months, id); }
  // Gives the day as month/day without leading zeros, such as "3/22", or "gone" when no day holds
  // the transaction.
  std::string dayOf(int id) {
    const CDay* day = doc->manager.findTransactionDay(*doc->months, id);
    return day == nullptr ? "gone" : std::to_string(day->date.month) + "/" + std::to_string(day->date.day);
  }
  // Runs the batch over the named results with every filter off.
  void batch(CDialogSearch& dialog, const Names& names,
             std::function<void(CGEditGeneralDialog&, CGEditMoveDialog&)> fill) {
    // The script stays in the sheet after this batch and runs again on later sheets until it is
    // replaced.
    sheet.fill = std::move(fill);
    dialog.onSearch();
    select(dialog, names);
    dialog.editSelectedResults();
  }

  // Declared before doc and so destroyed after it, as the document is made from this environment.
  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> doc;
  ScriptedSheet sheet;
  CAccount* cash = nullptr;
  CAccount* bank = nullptr;
  CCategory* incomeTop = nullptr;
  CCategory* expenseTop = nullptr;
  CCategory* sub = nullptr;
  int bakery = 0, beans = 0, ubungUpper = 0, ubungLower = 0, transfer = 0;
};

TEST_F(CDialogSearchTest, FiltersFindWhatTheyDescribe) {
  const Names all = {"Bakery", "BAKED beans", "Übung", "übung", "Move money"};
  struct Case {
    const char* label;
    std::function<void(CDialogSearch&)> set;
    Names expected;
    // The search rewrites the name box: with the filter on the text is folded, "bAK" to "bak", and
    // with the filter off it is cleared.
    std::u16string nameBoxAfter;
    bool searches = true;  // false: the amount is marked and Search does not run
  };
  const std::vector<Case> cases = {
      {"every filter off", [](CDialogSearch&) {}, all, u""},
      {"name in any case, anywhere",
       [](CDialogSearch& d) {
         d.nameFilter = true;
         d.nameText = u"bAK";
       },
       {"Bakery", "BAKED beans"}, u"bak"},
      {"no folding outside A to Z",
       [](CDialogSearch& d) {
         // Only the B is folded, which gives "Üb". That matches "Übung" but not "übung", because Ü
         // and ü stay different letters.
         d.nameFilter = true;
         d.nameText = u"ÜB";
       },
       {"Übung"}, u"Üb"},
      {"name on, text empty", [](CDialogSearch& d) { d.nameFilter = true; }, all, u""},
      {"name text with the filter off", [](CDialogSearch& d) { d.nameText = u"Bakery"; }, all, u""},
      {"amount equal, decimal comma",
       [](CDialogSearch& d) {
         // The comparison is left at its default, which is equality: 12,5 reads as 12.5, and
         // 12.50001 does not count as equal.
         d.amountFilter = true;
         d.amountText = u"12,5";
       },
       {"Bakery"}, u""},
      {"amount below, negative",
       [](CDialogSearch& d) {
         // The sign is ignored, so this compares with 12.50001. Bakery's 12.5 and the 7 of "übung"
         // lie below it, while "BAKED beans" is equal and stays out.
         d.amountFilter = true;
         d.comparisonText = u"<";
         d.amountText = u"-12.50001";
       },
       {"Bakery", "übung"}, u""},
      {"amount above",
       [](CDialogSearch& d) {
         // The comparison is strict: Bakery at exactly 12.5 is left out, and 12.50001 is in.
         d.amountFilter = true;
         d.comparisonText = u">";
         d.amountText = u"12.5";
       },
       {"BAKED beans", "Übung", "Move money"}, u""},
      {"empty amount below", [](CDialogSearch& d) {
         // An empty amount is not an error. The search runs, and no transaction lies below it.
         d.amountFilter = true;
         d.comparisonText = u"<";
       },
       {}, u""},
      {"letters after an amount",
       [](CDialogSearch& d) {
         // Leading digits are not enough: the whole text has to be an amount. Read as 12, it would
         // have found four transactions.
         d.amountFilter = true;
         d.comparisonText = u">";
         d.amountText = u"12abc";
       },
       {}, u"", false},
      {"two decimal marks",
       [](CDialogSearch& d) {
         d.amountFilter = true;
         d.amountText = u"1.2.3";
       },
       {}, u"", false},
      {"no amount while the amount filter is off", [](CDialogSearch& d) { d.amountText = u"12abc"; }, all, u""},
      {"a transfer by its target account",
       [this](CDialogSearch& d) { rowOf(d.accountRows, cash->id).checked = false; },
       {"BAKED beans", "Move money"}, u""},
      {"no account checked",
       [](CDialogSearch& d) {
         for (auto& row : d.accountRows) row.checked = false;
       },
       {}, u""},
      {"sub-category unchecked, parent checked",
       [this](CDialogSearch& d) { rowOf(d.categoryRows, sub->id).checked = false; },
       {"Bakery", "Übung", "übung", "Move money"}, u""},
      {"parent unchecked, sub-category checked",
       [this](CDialogSearch& d) { rowOf(d.categoryRows, sub->parent->id).checked = false; },
       sub->parent == expenseTop ? Names{"BAKED beans", "Übung", "übung", "Move money"} : all, u""},
      {"no-category row unchecked",
       [](CDialogSearch& d) { rowOf(d.categoryRows, -1).checked = false; },
       {"Bakery", "BAKED beans", "Übung"}, u""},
      {"all type boxes unchecked",
       [](CDialogSearch& d) {
         // With the filter on and no type checked, nothing matches. It is not treated as a filter
         // that is off.
         d.typeFilter = true;
         d.incomeChecked = d.expenseChecked = d.transferChecked = false;
       },
       {}, u""},
      {"income and transfer",
       [](CDialogSearch& d) {
         // Only one box is cleared: income and transfer are already checked when the dialog opens.
         d.typeFilter = true;
         d.expenseChecked = false;
       },
       {"Übung", "Move money"}, u""},
      {"the whole plan period", [](CDialogSearch& d) { d.periodFilter = true; }, all, u""},
      {"a period's end days count",
       [](CDialogSearch& d) {
         d.periodFilter = true;
         // The first argument picks the end of the period: false sets its first day, true its
         // last. Bakery on 1 March and "übung" on 16 March fall just outside.
         d.setPeriodDate(false, 2024, 3, 2);
         d.setPeriodDate(true, 2024, 3, 15);
       },
       {"BAKED beans", "Übung"}, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new dialog for each case keeps the controls set by one case from affecting the next.
    auto dialog = open();
    EXPECT_TRUE(dialog->foundEntries.empty()) << "nothing is searched on opening";
    c.set(*dialog);
    dialog->onSearch();
    EXPECT_EQ(found(*dialog), c.expected);
    EXPECT_EQ(dialog->searchEnabled, c.searches);
    EXPECT_EQ(dialog->amountMarkerShown, !c.searches);
    EXPECT_EQ(dialog->nameText, c.nameBoxAfter);
    // Holds for refused searches as well: the list of a newly opened dialog is empty, so the
    // status reads 0.
    EXPECT_EQ(utf8(dialog->statusText), std::to_string(c.expected.size()) + " transactions found");
  }
}

TEST_F(CDialogSearchTest, AnAmountThatIsNoNumberFindsNothingAndKeepsTheList) {
  const Names above12 = {"Bakery", "BAKED beans", "Übung", "Move money"};
  auto dialog = open();
  dialog->amountFilter = true;
  dialog->comparisonText = u">";
  dialog->amountText = u"12";
  dialog->onSearch();
  ASSERT_EQ(found(*dialog), above12);

  dialog->amountText = u"12.5abc";
  // Setting the member raises no control event, so the check of the typed text is started by hand.
  dialog->updateControls();
  EXPECT_TRUE(dialog->amountMarkerShown);
  EXPECT_FALSE(dialog->searchEnabled);
  dialog->onSearch();
  EXPECT_EQ(found(*dialog), above12) << "a refused search leaves the list";
  EXPECT_EQ(utf8(dialog->statusText), "4 transactions found");

  // A delete refreshes the list with the amount it was found with; the typed text stays.
  select(*dialog, {"Bakery"});
  dialog->deleteSelectedResults();
  EXPECT_EQ(found(*dialog), (Names{"BAKED beans", "Übung", "Move money"}));
  EXPECT_EQ(utf8(dialog->amountText), "12.5abc");
  EXPECT_FALSE(dialog->searchEnabled);
  // Bakery returns because the list is still filtered with "above 12". Had the refresh taken 12.5
  // from the typed text, Bakery's 12.5 would have stayed out.
  dialog->onUndo();
  EXPECT_EQ(found(*dialog), above12);

  // The filter off, or the text an amount again: Search runs.
  dialog->amountFilter = false;
  dialog->updateControls();
  EXPECT_FALSE(dialog->amountMarkerShown);
  EXPECT_TRUE(dialog->searchEnabled);
  dialog->amountFilter = true;
  dialog->amountText = u"12.5";
  // No updateControls call comes first: onSearch judges the new text itself and enables Search
  // again.
  dialog->onSearch();
  EXPECT_TRUE(dialog->searchEnabled);
  EXPECT_EQ(found(*dialog), (Names{"BAKED beans", "Übung", "Move money"}));
}

TEST_F(CDialogSearchTest, ResultRowsNameNoPointerAndShowTheTransaction) {
  auto dialog = open();
  dialog->onSearch();
  const CDialogSearch::ResultRow beansRow = dialog->resultRow(1);
  EXPECT_FALSE(beansRow.approved);
  EXPECT_EQ(beansRow.id, fintrel::integerText16(beans));
  EXPECT_EQ(beansRow.date, doc->utilFuncs->numericDateText(3, 2, 2024));
  EXPECT_EQ(utf8(beansRow.type), "Expense");
  // Stored as a positive amount, an expense is shown negative. The transfer below keeps its
  // positive sign.
  EXPECT_EQ(beansRow.amount, doc->utilFuncs->currencyTextWithSymbol(-12.50001, bank->currency->symbol, -1));
  EXPECT_EQ(utf8(beansRow.account), "Bank");
  // A sub-category is shown with its parent in front, joined by "::".
  EXPECT_EQ(beansRow.category, sub->parent->name + u"::" + sub->name);
  EXPECT_TRUE(dialog->resultRow(0).approved);
  EXPECT_EQ(utf8(dialog->resultRow(4).type), "Transfer");
  EXPECT_EQ(dialog->resultRow(4).amount, doc->utilFuncs->currencyTextWithSymbol(100, cash->currency->symbol, -1));
  EXPECT_TRUE(dialog->resultRow(3).category.empty());

  // A result whose transaction went behind the dialog's back shows an empty row.
  CJournalPair step;
  // Deleted through the manager, so the dialog still lists the id in its results. An index past
  // the end of the list gives the same empty row.
  doc->manager.deleteTransactionById(*doc->months, beans, step.undoScript, step.redoScript);
  EXPECT_TRUE(dialog->resultRow(1).name.empty());
  EXPECT_TRUE(dialog->resultRow(99).name.empty());
}

TEST_F(CDialogSearchTest, TheNameListIsEveryNameOnceInPickListOrder) {
  // A second "Bakery" must not give a second entry, whereas "Übung" and "übung" differ and both
  // stay.
  add(4, 1, u"Bakery", 1, *cash, nullptr, 3, nullptr);
  auto dialog = open();
  const std::vector<std::u16string> expected = {u"BAKED beans", u"Bakery", u"Move money", u"Übung", u"übung"};
  EXPECT_EQ(dialog->nameList, expected);
  // A search leaves the list alone; a change makes it again.
  add(4, 2, u"Added behind the dialog", 1, *cash, nullptr, 3, nullptr);
  // This search finds the new transaction, yet its name is not in the list, which was made when
  // the dialog opened.
  dialog->onSearch();
  EXPECT_EQ(dialog->nameList, expected);
}

TEST_F(CDialogSearchTest, SelectAllBoxesCycleAndFollowSingleRows) {
  auto dialog = open();
  // Looks at the account rows only; an empty list would count as matching either value.
  auto allChecked = [&](bool value) {
    for (const auto& row : dialog->accountRows)
      if (row.checked != value) return false;
    return true;
  };
  ASSERT_EQ(dialog->allAccountsState, CDialogSearch::Checked);
  ASSERT_TRUE(allChecked(true));
  // Each click moves the box one step, from checked to indeterminate to unchecked and back to
  // checked. Only the last two steps write to the rows.
  dialog->onSelectAllAccounts();
  EXPECT_EQ(dialog->allAccountsState, CDialogSearch::Indeterminate);
  EXPECT_TRUE(allChecked(true)) << "indeterminate leaves the rows";
  dialog->onSelectAllAccounts();
  EXPECT_EQ(dialog->allAccountsState, CDialogSearch::Unchecked);
  EXPECT_TRUE(allChecked(false));
  dialog->onSelectAllAccounts();
  EXPECT_EQ(dialog->allAccountsState, CDialogSearch::Checked);
  EXPECT_TRUE(allChecked(true));

  dialog->categoryRows[2].checked = false;
  // The row was changed directly, so the dialog has to be told before it works the box out again
  // from the rows.
  dialog->onListCheckChanged();
  EXPECT_EQ(dialog->allCategoriesState, CDialogSearch::Indeterminate);
  EXPECT_EQ(dialog->allAccountsState, CDialogSearch::Checked);
  dialog->categoryRows[2].checked = true;
  dialog->onListCheckChanged();
  EXPECT_EQ(dialog->allCategoriesState, CDialogSearch::Checked);
  // The first click reaches indeterminate and leaves the rows as they are; the second one clears
  // them.
  dialog->onSelectAllCategories();
  dialog->onSelectAllCategories();
  EXPECT_EQ(dialog->allCategoriesState, CDialogSearch::Unchecked);
  // Even transactions without a category are not found, since the "-" row with id -1 was cleared
  // with the rest.
  dialog->onSearch();
  EXPECT_TRUE(dialog->foundEntries.empty());
  EXPECT_EQ(dialog->categoryRows.front().name, u"-");
  EXPECT_EQ(dialog->categoryRows.front().id, -1);
}

TEST_F(CDialogSearchTest, DeletingResultsIsOneStepThatUndoBringsBack) {
  auto dialog = open();
  dialog->onSearch();
  select(*dialog, {"BAKED beans", "Übung"});
  EXPECT_TRUE(dialog->deleteEnabled);
  EXPECT_TRUE(dialog->editEnabled);
  const auto stored = storedTransactionRows(*doc);
  dialog->deleteSelectedResults();
  EXPECT_TRUE(dialog->changed);
  // Two transactions were deleted, but they share one pair, so a single undo returns both.
  EXPECT_EQ(dialog->undoPairs.size(), 1u);
  EXPECT_EQ(found(*dialog), (Names{"Bakery", "übung", "Move money"}));
  EXPECT_EQ(utf8(dialog->statusText), "3 transactions found");
  // "BAKED beans" was the first selected row, at 1. After the refresh that position holds "übung",
  // which is now selected.
  EXPECT_EQ(dialog->selectedRows, std::vector<int>{1}) << "the former selection mark";
  EXPECT_EQ(dialog->selectionMark, 1);
  EXPECT_EQ(storedTransactionRows(*doc).size(), 3u);
  EXPECT_EQ(dialog->nameList.size(), 3u) << "the name list follows the change";

  dialog->onUndo();
  EXPECT_EQ(found(*dialog), (Names{"Bakery", "BAKED beans", "Übung", "übung", "Move money"}));
  EXPECT_EQ(storedTransactionRows(*doc), stored);
  EXPECT_EQ(dialog->redoPairs.size(), 1u);
  dialog->onRedo();
  EXPECT_EQ(found(*dialog).size(), 3u);

  // The mark beyond a shorter list selects nothing; nothing selected deletes nothing.
  select(*dialog, {"Move money"});
  dialog->deleteSelectedResults();
  // "Move money" was row 2 of three. Two rows remain, 0 and 1, so a mark of 2 points past the end.
  EXPECT_TRUE(dialog->selectedRows.empty());
  EXPECT_FALSE(dialog->deleteEnabled);
  dialog->deleteSelectedResults();
  // One step is the redone deletion and the other is "Move money". The delete with nothing
  // selected added none.
  EXPECT_EQ(dialog->undoPairs.size(), 2u);
  dialog->selectAllResults();
  EXPECT_EQ(dialog->selectedRows, (std::vector<int>{0, 1}));
}

TEST_F(CDialogSearchTest, TheSheetStartsFromTheSelection) {
  auto dialog = open();
  struct Case {
    Names selected;
    int approvedState;
  };
  // Approved on every selected transaction gives checked, on none unchecked, and a mixture
  // indeterminate. An empty selection starts as checked.
  const std::vector<Case> cases = {
      {{}, CDialogSearch::Checked},
      {{"Bakery"}, CDialogSearch::Checked},
      {{"Übung", "übung"}, CDialogSearch::Unchecked},
      {{"Bakery", "übung"}, CDialogSearch::Indeterminate},
  };
  // The script still calls OnOK on both pages, so this shows that a refused sheet is ignored
  // whatever its pages have read.
  sheet.ok = false;
  for (const Case& c : cases) {
    dialog->onSearch();
    if (!c.selected.empty()) select(*dialog, c.selected);
    dialog->editSelectedResults();
    EXPECT_EQ(sheet.approvedStateShown, c.approvedState);
  }
  EXPECT_FALSE(dialog->changed) << "Cancel changes nothing";
  EXPECT_TRUE(dialog->undoPairs.empty());

  // OK with nothing selected, or with every field left alone, still counts as a change. An
  // amount that is no number marks its field and disables OK; it never reaches the amounts.
  sheet.ok = true;
  const auto stored = storedTransactionRows(*doc, true);
  dialog->onSearch();
  dialog->editSelectedResults();
  EXPECT_TRUE(dialog->changed);
  for (const char16_t* text : {u"abc", u"12abc", u"1.2.3"}) {
    SCOPED_TRACE(utf8(text));
    sheet.fill = [text](CGEditGeneralDialog& g, CGEditMoveDialog&) {
      EXPECT_FALSE(g.amountMarkerShown) << "an empty amount leaves the amounts";
      EXPECT_TRUE(g.okEnabled);
      g.amountText = text;
      // The script confirms the sheet although OK is disabled here. The checks after it therefore
      // show that the bad amount is dropped by the dialog's own handling, not just by the button.
      g.updateControls();
      EXPECT_TRUE(g.amountMarkerShown);
      EXPECT_FALSE(g.okEnabled);
    };
    select(*dialog, {"Bakery", "übung"});
    dialog->editSelectedResults();
    EXPECT_TRUE(dialog->undoPairs.empty());
    EXPECT_EQ(storedTransactionRows(*doc, true), stored);
  }
  EXPECT_TRUE(byId(bakery).isChecked) << "indeterminate keeps each state";
  EXPECT_FALSE(byId(ubungLower).isChecked);
  // After the batch only the row at the mark is selected. Bakery was the first of the two selected
  // rows, at 0.
  EXPECT_EQ(dialog->selectedRows, std::vector<int>{0});
}

TEST_F(CDialogSearchTest, TheSheetChangesValuesAsOneStep) {
  add(3, 1, u"Early", 1, *cash, nullptr, 1, nullptr);  // 10:00 as Bakery, a later id
  auto dialog = open();
  // Set before the batch opens the sheet, because the time picker takes its value from the clock
  // at that moment.
  env.clock.set(localSeconds(2024, 3, 15, 10, 20, 37));
  batch(*dialog, {"Bakery", "Übung", "Move money"}, [&](CGEditGeneralDialog& g, CGEditMoveDialog&) {
    g.nameText = u"Renamed";
    g.notesText = u"Batch";
    // The sign is dropped and the comma read as a decimal mark, so 1234.5 is stored.
    g.amountText = u"-1234,5";
    g.categoryIndex = indexOf(g.categoryEntries, expenseTop->name);
    g.approvedState = CDialogSearch::Checked;
    // Makes the picker's time count. Without this call the transactions keep their own times, as a
    // sheet confirmed untouched shows.
    g.onTimeSet();
  });
  EXPECT_EQ(dialog->undoPairs.size(), 1u);
  for (int id : {bakery, ubungUpper, transfer}) {
    const CTransaction& t = byId(id);
    SCOPED_TRACE(id);
    EXPECT_EQ(t.name, u"Renamed");
    EXPECT_EQ(t.description, u"Batch");
    EXPECT_DOUBLE_EQ(t.amount, 1234.5);
    EXPECT_EQ(t.category, expenseTop);
    EXPECT_TRUE(t.isChecked);
    EXPECT_EQ(std::make_tuple(t.startHour, t.startMinute, t.startSecond), std::make_tuple(10, 20, 37))
        << "the picker holds the moment the sheet opened";
  }
  // The type follows the category: an expense category turns type 0 into 1. A transfer takes the
  // category without changing type.
  EXPECT_EQ(byId(ubungUpper).type, 1) << "the income became an expense";
  EXPECT_EQ(byId(transfer).type, 2) << "the transfer keeps its type";
  EXPECT_EQ(byId(transfer).targetAccount, bank);
  // On 1 March both stood at 10:00:00 and Bakery came first. Moved to 10:20:37, it now follows
  // "Early".
  EXPECT_EQ(found(*dialog), (Names{"Early", "Renamed", "BAKED beans", "Renamed", "übung", "Renamed"}))
      << "a day keeps its order by time of day";

  // The step holds each transaction's records as if written one after the other: the undo
  // script takes the last transaction changed back first, the redo script repeats the first first.
  const auto transactionsIn = [](const std::u16string& script) {
    // Lists the transaction ids in script order, taking the first argument of each record as the
    // id. Only neighbouring repeats are merged, so records of two transactions mixed together
    // would show an id twice and fail the comparison.
    std::vector<int> ids;
    for (const std::u16string& record : splitJournalScript(script)) {
      CJournalEntry entry;
      entry.parseJournalRecord(record);
      const int id = std::stoi(utf8(entry.args.at(0)));
      if (ids.empty() || ids.back() != id) ids.push_back(id);
    }
    return ids;
  };
  EXPECT_EQ(transactionsIn(dialog->undoPairs.front().undoScript), (std::vector<int>{transfer, ubungUpper, bakery}));
  EXPECT_EQ(transactionsIn(dialog->undoPairs.front().redoScript), (std::vector<int>{bakery, ubungUpper, transfer}));

  // One undo takes the whole confirmation back.
  const auto changedRows = storedTransactionRows(*doc, true);
  dialog->onUndo();
  EXPECT_EQ(found(*dialog), (Names{"Bakery", "Early", "BAKED beans", "Übung", "übung", "Move money"}))
      << "undone, the times put the day back in its order";
  EXPECT_EQ(byId(bakery).name, u"Bakery");
  EXPECT_EQ(byId(bakery).startMinute, 0);
  EXPECT_EQ(byId(ubungUpper).type, 0);
  EXPECT_EQ(byId(ubungUpper).category, incomeTop);
  EXPECT_EQ(byId(transfer).category, nullptr);
  EXPECT_EQ(byId(bakery).amount, 12.5);
  EXPECT_FALSE(byId(transfer).isChecked);
  dialog->onRedo();
  EXPECT_EQ(storedTransactionRows(*doc, true), changedRows);
  EXPECT_EQ(found(*dialog), (Names{"Early", "Renamed", "BAKED beans", "Renamed", "übung", "Renamed"}));
}

// Each case overwrites the page's texts after OK and gives the type, category and two accounts
// expected afterwards.
TEST_F(CDialogSearchTest, CategoriesAndAccountsFollowTheTransfersRules) {
  auto dialog = open();
  struct Case {
    const char* label;
    int id;
    std::function<void(CGEditGeneralDialog&)> afterOk;
    int type;
    CCategory* category;
    CAccount* origin;
    CAccount* target;
  };
  const std::vector<Case> cases = {
      {"a category matching nothing", ubungUpper,
       [](CGEditGeneralDialog& g) { g.categoryText = u"Nonsense"; }, 0, nullptr, cash, nullptr},
      {"no category and a target: a transfer", ubungUpper,
       [](CGEditGeneralDialog& g) {
         // The unknown text removes the category. Without a category, a target other than its own
         // account turns the income into a transfer.
         g.categoryText = u"Nonsense";
         g.targetAccountText = u"Bank";
       },
       2, nullptr, cash, bank},
      {"no category and its own account as target", ubungUpper,
       [](CGEditGeneralDialog& g) {
         // The target is the transaction's own account, so no transfer is made: it stays an
         // income, though its category is gone.
         g.categoryText = u"Nonsense";
         g.targetAccountText = u"Cash";
       },
       0, nullptr, cash, nullptr},
      {"a target equal to the transfer's origin", transfer,
       [](CGEditGeneralDialog& g) { g.targetAccountText = u"Cash"; }, 2, nullptr, cash, bank},
      {"an origin equal to the transfer's target", transfer,
       [](CGEditGeneralDialog& g) { g.originAccountText = u"Bank"; }, 2, nullptr, cash, bank},
      {"an origin with a target of no account", transfer,
       [](CGEditGeneralDialog& g) {
         // The unknown target is ignored, which leaves Bank as both origin and target. The new
         // origin is therefore refused too.
         g.originAccountText = u"Bank";
         g.targetAccountText = u"Nowhere";
       },
       2, nullptr, cash, bank},
      {"both ends swapped", transfer,
       [](CGEditGeneralDialog& g) {
         // The new ends are judged together. Taken one at a time, either would equal the other end
         // and be refused.
         g.originAccountText = u"Bank";
         g.targetAccountText = u"Cash";
       },
       2, nullptr, bank, cash},
      {"both ends picked from the sheet's lists", transfer,
       [](CGEditGeneralDialog& g) {
         g.originAccountIndex = indexOf(g.accountEntries, u"Bank");
         g.targetAccountIndex = indexOf(g.accountEntries, u"Cash");
         // The sheet has already run OnOK before this script, so it runs again to turn the newly
         // picked entries into texts.
         g.OnOK();
       },
       2, nullptr, bank, cash},
      {"a target only for transfers", bakery, [](CGEditGeneralDialog& g) { g.targetAccountText = u"Bank"; }, 1,
       expenseTop, cash, nullptr},
      {"an expense to another account", bakery, [](CGEditGeneralDialog& g) { g.originAccountText = u"Bank"; }, 1,
       expenseTop, bank, nullptr},
      {"an income category for an expense", ubungLower,
       [this](CGEditGeneralDialog& g) { g.categoryText = incomeTop->name; }, 0, incomeTop, cash, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    sheet.afterOk = [&](CGEditGeneralDialog& g, CGEditMoveDialog&) { c.afterOk(g); };
    selectId(*dialog, c.id);
    dialog->editSelectedResults();
    const CTransaction& t = byId(c.id);
    EXPECT_EQ(t.type, c.type);
    EXPECT_EQ(t.category, c.category);
    EXPECT_EQ(t.account, c.origin);
    EXPECT_EQ(t.targetAccount, c.target);
    // Takes the case back, so that the next one starts from the same plan.
    dialog->onUndo();
  }
}

TEST_F(CDialogSearchTest, TheCategoryEntrySplitsIntoParentAndSubCategory) {
  CGEditGeneralDialog page(&::languageObject(), doc->utilFuncs);
  // The page is used without the dialog here, so the test supplies the category tree and accounts.
  // OnInitDialog builds the entries from them and needs both set first.
  page.categoryTree = &doc->categories;
  page.accounts = &doc->accounts;
  page.OnInitDialog();
  EXPECT_EQ(page.accountEntries, (std::vector<std::u16string>{u"", u"Bank", u"Cash"}));
  EXPECT_EQ(page.categoryEntries.front(), u"");
  // A sub-category's entry is indented by three blanks and reads "parent : sub". OnOK splits it at
  // the colon and trims both parts.
  page.categoryIndex = indexOf(page.categoryEntries, u"   " + sub->parent->name + u" : " + sub->name);
  page.OnOK();
  EXPECT_EQ(page.categoryText, sub->parent->name);
  EXPECT_EQ(page.subCategoryText, sub->name);
  // Only the first two parts are used: " A : B : C " gives "A" and "B", and the third is dropped.
  page.categoryEntries.push_back(u" A : B : C ");
  page.categoryIndex = static_cast<int>(page.categoryEntries.size()) - 1;
  page.OnOK();
  EXPECT_EQ(page.categoryText, u"A");
  EXPECT_EQ(page.subCategoryText, u"B");
  // The blank entry must also clear the "A" left by the previous OnOK.
  page.categoryIndex = 0;
  page.OnOK();
  EXPECT_TRUE(page.categoryText.empty());
}

TEST_F(CDialogSearchTest, MovesLandWhereTheMovePageSays) {
  auto dialog = open();
  struct Case {
    const char* label;
    int id;
    std::function<void(CGEditMoveDialog&)> set;
    std::string day;
  };
  const std::vector<Case> cases = {
      {"next Friday from a Friday", ubungUpper,
       [](CGEditMoveDialog& m) {
         m.moveChoice = CGEditMoveDialog::ToWeekday;
         // Weekdays count from Sunday as 0, so 5 is Friday. 15 March is a Friday itself, and the
         // move goes a full week on to 22 March.
         m.weekday = 5;
       },
       "3/22"},
      {"next Friday from a Saturday", ubungLower,
       [](CGEditMoveDialog& m) {
         m.moveChoice = CGEditMoveDialog::ToWeekday;
         m.weekday = 5;
       },
       "3/22"},
      {"3 days back from the second day", beans,
       [](CGEditMoveDialog& m) {
         // Three days before 2 March lies before the plan's first day, 1 March. The transaction
         // stays where it is and is not moved to the nearest day.
         m.moveChoice = CGEditMoveDialog::BySteps;
         m.dayCountText = u"3";
         m.directionIndex = 1;
       },
       "3/2"},
      {"3 days forward", beans,
       [](CGEditMoveDialog& m) {
         // The direction is left at its default, forward: 2 March plus 3 is 5 March.
         m.moveChoice = CGEditMoveDialog::BySteps;
         m.dayCountText = u"3";
       },
       "3/5"},
      {"the untouched number of days", beans, [](CGEditMoveDialog& m) { m.moveChoice = CGEditMoveDialog::BySteps; },
       "3/2"},
      {"next business day from a Saturday", ubungLower,
       [](CGEditMoveDialog& m) { m.moveChoice = CGEditMoveDialog::ToBusinessDay; }, "3/18"},
      {"next holiday from a Friday", ubungUpper,
       [](CGEditMoveDialog& m) {
         // Kind 1 looks for a day that is not a work day. From Friday 15 March that is the very
         // next day, a Saturday.
         m.moveChoice = CGEditMoveDialog::ToBusinessDay;
         m.dayKindIndex = 1;
       },
       "3/16"},
      {"to a date", bakery,
       [](CGEditMoveDialog& m) {
         m.moveChoice = CGEditMoveDialog::ToDate;
         m.moveDate = localSeconds(2024, 7, 4);
       },
       "7/4"},
      {"past the plan's end", transfer,
       [](CGEditMoveDialog& m) {
         // 31 December 2024 is a Tuesday, and the next Sunday is in January, outside the plan. The
         // transaction stays put.
         m.moveChoice = CGEditMoveDialog::ToWeekday;
         m.weekday = 0;
       },
       "12/31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    sheet.fill = [&](CGEditGeneralDialog&, CGEditMoveDialog& m) { c.set(m); };
    selectId(*dialog, c.id);
    dialog->editSelectedResults();
    EXPECT_EQ(dayOf(c.id), c.day);
    // A case that moves nothing may leave no step, so the undo depends on there being one.
    if (!dialog->undoPairs.empty()) dialog->onUndo();
    dialog->undoPairs.clear();
  }

  // Moving puts transactions on days anew, as any placement: the account placed last is the last
  // one used. The window state is written once for the whole batch, not once per transaction.
  env.appDefaultsObject.setLastAccount(bank->id);
  // Made after setLastAccount, so that a write caused by that call is not counted.
  WindowStateWrites writes;
  batch(*dialog, {"Bakery", "BAKED beans", "Übung"}, [](CGEditGeneralDialog&, CGEditMoveDialog& m) {
    m.moveChoice = CGEditMoveDialog::BySteps;
    m.dayCountText = u"1";
  });
  EXPECT_EQ(dayOf(beans), "3/3");
  // Bakery and "Übung" belong to Cash and "BAKED beans" to Bank. The last account was set to Bank
  // before, so Cash shows that the batch updated it.
  EXPECT_EQ(env.appDefaultsObject.lastAccount, cash->id) << "Übung's, moved last";
  EXPECT_EQ(writes.count(), 1);
  // Undone, the transactions are placed back: Bakery last, the oldest change taken back last.
  env.appDefaultsObject.lastAccount = bank->id;
  dialog->onUndo();
  EXPECT_EQ(dayOf(beans), "3/2");
  EXPECT_EQ(env.appDefaultsObject.lastAccount, cash->id);
  // The count runs on from the batch: one write for that and one for the whole undo.
  EXPECT_EQ(writes.count(), 2);
  // Assigned directly instead of through setLastAccount, so the reset itself writes no file. Bank
  // is put back so that the redo has to change it.
  env.appDefaultsObject.lastAccount = bank->id;
  dialog->onRedo();
  EXPECT_EQ(dayOf(beans), "3/3");
  EXPECT_EQ(env.appDefaultsObject.lastAccount, cash->id);
  // Returns the transactions to their own days before the work-day part, which expects "übung" on
  // 16 March and an empty undo list.
  dialog->onUndo();

  // Work-day flags all alike: no day is of the other kind within a week, nothing moves.
  CSettings& settings = *doc->settings;
  // With no work days the batch looks for a business day, and with seven work days for a holiday.
  // Neither exists, so the search has to give up instead of running on.
  for (bool workDays : {false, true}) {
    SCOPED_TRACE(workDays);
    settings.workDay1 = settings.workDay2 = settings.workDay3 = settings.workDay4 = settings.workDay5 =
        settings.workDay6 = settings.workDay7 = workDays;
    batch(*dialog, {"übung"}, [workDays](CGEditGeneralDialog&, CGEditMoveDialog& m) {
      m.moveChoice = CGEditMoveDialog::ToBusinessDay;
      m.dayKindIndex = workDays ? 1 : 0;  // a holiday, a business day
    });
    EXPECT_EQ(dayOf(ubungLower), "3/16");
    EXPECT_TRUE(dialog->undoPairs.empty());
  }
}

TEST_F(CDialogSearchTest, AFailedBatchLeavesThePlanAsItWas) {
  auto dialog = open();
  const auto stored = storedTransactionRows(*doc, true);
  // The plan in memory is kept for comparison as well as the stored rows: a rollback in the
  // database alone would leave the two apart.
  const auto inMemory = transactionRows(*doc->months, true);
  // Refuses the second of the three transactions. Bakery's update has gone through by then, so the
  // test shows that finished parts of the batch are taken back too.
  doc->manager.database.executeStatement("create trigger refuse_second before update on transactions when old.id = " +
                                         std::to_string(ubungUpper) +
                                         " begin select raise(abort, 'refused on purpose'); end;");
  batch(*dialog, {"Bakery", "Übung", "Move money"}, [](CGEditGeneralDialog& g, CGEditMoveDialog&) {
    g.nameText = u"Renamed";
  });
  EXPECT_EQ(storedTransactionRows(*doc, true), stored);
  EXPECT_EQ(transactionRows(*doc->months, true), inMemory);
  EXPECT_TRUE(dialog->undoPairs.empty());
  EXPECT_EQ(env.ui.messages.size(), 1u) << "the user is told";
  EXPECT_EQ(found(*dialog).size(), 5u) << "the search ran again over the plan read anew";
  // Removed so that later updates of this transaction go through again.
  doc->manager.database.executeStatement("drop trigger refuse_second");
}

TEST_F(CDialogSearchTest, AResultWhoseTransactionIsGoneIsSkipped) {
  auto dialog = open();
  dialog->onSearch();
  select(*dialog, {"Bakery", "Übung"});
  CJournalPair step;
  // Deleted after the selection was made, so the batch still gets Bakery's id among its selected
  // results.
  doc->manager.deleteTransactionById(*doc->months, bakery, step.undoScript, step.redoScript);
  sheet.fill = [](CGEditGeneralDialog& g, CGEditMoveDialog& m) {
    g.nameText = u"Kept";
    m.moveChoice = CGEditMoveDialog::ToWeekday;
    m.weekday = 0;  // Sunday
  };
  dialog->editSelectedResults();
  // Bakery was approved and "Übung" is not. Had the deleted one been counted, the state would be
  // indeterminate.
  EXPECT_EQ(sheet.approvedStateShown, CDialogSearch::Unchecked) << "only the remaining one counts";
  EXPECT_EQ(byId(ubungUpper).name, u"Kept");
  // From Friday 15 March the next Sunday is the 17th. That puts "Kept" behind "übung" of the 16th
  // in the list.
  EXPECT_EQ(dayOf(ubungUpper), "3/17");
  EXPECT_EQ(found(*dialog), (Names{"BAKED beans", "übung", "Kept", "Move money"}));
}

}  // namespace
}  // namespace fintrel::test
