// The commands that open dialogs: how the steps a dialog made reach the document's undo list,
// the change of the plan's period, the options and the daily exchange-rate reminder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "core/app/CommandIds.h"
#include "core/model/CBudgetError.h"
#include "core/platform/RegistryStore.h"
#include "core/services/CRegEdit.h"

namespace fintrel::test {
namespace {

class LaunchersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();  // March to December 2024, now 15 March 10:00
    document->waitForSaves();
    document->views.addView(&view);
  }

  // A dialog's answer after it inserted the named transactions, each its own step, on 20 March.
  DialogEdits editsOf(const std::vector<std::u16string>& names, bool ok) {
    DialogEdits edits;
    edits.ok = ok;
    edits.changed = true;
    for (const std::u16string& name : names) {
      edits.undoSteps.emplace_front();
      insertTransaction(*document, name, edits.undoSteps.front(), 2024, 3, 20);
    }
    return edits;
  }

  struct HintView : DocumentView {
    void onDocumentUpdate(CFintrelDoc& doc) override { hints.push_back(doc.hint); }
    std::vector<int> hints;
  };

  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  HintView view;
};

TEST_F(LaunchersTest, ADialogsEditsAreHandedBackSavedAndRecalculatedOnOkAndOnCancel) {
  CFintrelDoc& doc = *document;
  struct Case {
    int command;
    const char* dialog;
    // Budget checks after the dialog wrote something, and after it wrote nothing.
    int checksWithChanges;
    int checksWithout;
    // After a change: the dialog's steps join the document's undo list (else they stay with the
    // dialog), the plan is saved, the shown month's totals are computed again.
    bool handsBack;
    bool saves;
    bool refreshes;
  };
  const Case cases[] = {
      {command::Categories, "categories", 1, 0, true, true, true},
      {command::Search, "search", 1, 0, true, true, true},
      {command::ShowTransactions, "dayTransactions", 1, 0, true, true, true},
      {command::Accounts, "accounts", 3, 2, true, true, true},  // it brings all balances up to date first
      {command::CurrencyList, "exchangeRates", 1, 0, true, true, true},
      // The report definitions it changed are the plan's; its steps are its own.
      {command::Reports, "reports", 1, 1, false, true, true},
      // The check itself first; the sheet opens for a due transaction.
      {command::VerifyTransactions, "verify", 2, 1, true, true, true},
      // The accounts dialog of the account question wrote; no import followed.
      {command::Import, "import", 0, 0, true, false, false},
  };
  for (const Case& c : cases) {
    for (const bool ok : {true, false}) {
      for (const bool changed : {true, false}) {
        SCOPED_TRACE(testing::Message() << c.dialog << (ok ? " OK" : " Cancel")
                                        << (changed ? " with changes" : " without changes"));
        doc.runUserAction([&](CJournalPair& step) { insertTransaction(doc, u"Undone", step, 2024, 3, 21); });
        doc.undo();
        doc.undoList.clear();
        // Due and worth nothing: it opens the check sheet and leaves every total as it is.
        CJournalPair dueStep;
        const int due = doc.manager.insertTransaction(doc.findDay(2024, 3, 14), CTime(2024, 3, 14, 9, 0, 0), u"Due",
                                                      1, &doc.accounts.front(), nullptr, nullptr, 0.0, nullptr, false,
                                                      u"", doc.months, 0, dueStep.undoScript, dueStep.redoScript, true);
        std::list<CJournalPair> dialogSteps;
        env.dialogs.whileShown = [&](const std::string& dialog) {
          if (dialog != c.dialog) return;
          DialogEdits edits;
          edits.ok = ok;
          if (changed) edits = editsOf({u"First", u"Second", u"Third"}, ok);
          dialogSteps = edits.undoSteps;
          if (dialog == "import") {
            env.dialogs.imports.push_back({false, {}, edits.undoSteps});
          } else {
            env.dialogs.answers[dialog].push_back(edits);
          }
        };
        EditAftermath after(doc);
        doc.onCommand(c.command);
        env.dialogs.whileShown = nullptr;
        doc.manager.deleteTransactionById(*doc.months, due, dueStep.undoScript, dueStep.redoScript);
        EXPECT_FALSE(doc.modalDialogOpen);
        // Three expenses of 25 on 20 March: saved once, the month's totals follow, the budgets
        // are checked. Without a change nothing is saved.
        EXPECT_EQ(after.saves(), changed && c.saves ? 1 : 0);
        EXPECT_EQ(after.budgetChecks(), changed ? c.checksWithChanges : c.checksWithout);
        EXPECT_DOUBLE_EQ(after.closingTotal(19), 0);
        EXPECT_DOUBLE_EQ(after.closingTotal(20), changed && c.refreshes ? -75 : 0);
        EXPECT_DOUBLE_EQ(after.monthEndTotal(), changed && c.refreshes ? -75 : 0);
        if (!changed) {
          EXPECT_TRUE(doc.undoList.empty());
          EXPECT_EQ(doc.redoList.size(), 1u);
          doc.redoList.clear();
          continue;
        }
        if (!c.handsBack) {
          EXPECT_TRUE(doc.undoList.empty());
          EXPECT_EQ(doc.redoList.size(), 1u);
          doc.redoList.clear();
          // The dialog would take its own steps back; here they are simply replayed.
          doc.undoList = dialogSteps;
        }
        // The steps come back oldest first, so the dialog's newest is undone first.
        ASSERT_EQ(doc.undoList.size(), 3u);
        EXPECT_TRUE(doc.redoList.empty());
        doc.undo();
        EXPECT_EQ(transactionNames(doc), (std::vector<std::string>{"First", "Second"}));
        while (!doc.undoList.empty()) doc.undo();
        EXPECT_TRUE(transactionNames(doc).empty());
        EXPECT_EQ(storedTransactionRows(doc), std::vector<std::string>{});
        doc.redoList.clear();
      }
    }
  }
  EXPECT_TRUE(env.ui.messages.empty());
  doc.waitForSaves();
}

TEST_F(LaunchersTest, AnAccountDeletedInTheAccountsDialogLeavesTheFilter) {
  CFintrelDoc& doc = *document;
  ASSERT_EQ(doc.accountFilter.size(), 2u);
  env.dialogs.whileShown = [&](const std::string& dialog) {
    if (dialog != "accounts") return;
    DialogEdits edits;
    edits.ok = true;
    edits.changed = true;
    // The step first: arguments of one call are evaluated in no set order.
    auto& step = edits.undoSteps.emplace_back();
    doc.manager.deleteAccount(doc.accounts.back().id, doc.accounts, step.undoScript, step.redoScript);
    env.dialogs.answers[dialog].push_back(edits);
  };
  doc.onCommand(command::Accounts);
  ASSERT_EQ(doc.accounts.size(), 1u);
  ASSERT_EQ(doc.accountFilter.size(), 1u);
  EXPECT_EQ(doc.accountFilter.front().account, &doc.accounts.front());
  EXPECT_EQ(doc.undoList.size(), 1u);
  EXPECT_EQ(view.hints.back(), CUpdateViews::kHintProjectData);
  doc.undo();
  EXPECT_EQ(doc.accounts.size(), 2u);
  EXPECT_EQ(doc.accountFilter.size(), 2u);
  doc.waitForSaves();
}

TEST_F(LaunchersTest, TheVerifySheetHandsBackItsStepsEvenWithoutAChange) {
  CFintrelDoc& doc = *document;
  CJournalPair due;
  insertTransaction(doc, u"Due", due, 2024, 3, 4);
  env.dialogs.answers["verify"].push_back(editsOf({u"Moved"}, true));
  env.dialogs.answers["verify"].front().changed = false;
  doc.onCommand(command::VerifyTransactions);
  EXPECT_EQ(env.dialogs.verifyPages, std::vector<int>{0});
  EXPECT_EQ(doc.undoList.size(), 1u);
  EXPECT_TRUE(env.ui.messages.empty());
}

TEST_F(LaunchersTest, BothCurrencyCommandsHandTheDialogTheSameMembers) {
  document->onCommand(command::ExchangeRates);
  document->onCommand(command::CurrencyList);
  ASSERT_EQ(env.dialogs.rateListMembers.size(), 2u);
  for (const DocumentMembers& members : env.dialogs.rateListMembers) {
    EXPECT_EQ(members.project, document->project.get());
    EXPECT_EQ(members.accounts, &document->accounts);
    EXPECT_EQ(members.months, document->months);
    EXPECT_EQ(members.rateManager, &document->rateManager);
    EXPECT_EQ(members.manager, &document->manager);
    EXPECT_EQ(members.calculator, &document->calculator);
  }
  EXPECT_EQ(env.dialogs.automaticModes, (std::vector<bool>{false, false}));
}

TEST_F(LaunchersTest, APeriodChangeKeepsNotesAndOverrunsAndMovesTheShownDate) {
  CFintrelDoc& doc = *document;
  // An expense over its category's budget on 10 April, the overrun ignored, and a note that day.
  CCategory* category = nullptr;
  for (CCategory& top : doc.categories)
    if (top.isExpense() && category == nullptr) category = &top;
  ASSERT_NE(category, nullptr);
  category->budgetKind = 1;
  category->budgetValues.assign(12, 10.0);
  CJournalPair setup;
  doc.manager.insertTransaction(doc.findDay(2024, 4, 10), CTime(2024, 4, 10, 9, 0, 0), u"Over", 1,
                                &doc.accounts.front(), category, nullptr, 25.0, nullptr, false, u"", doc.months, 0,
                                setup.undoScript, setup.redoScript, true);
  doc.manager.setDayNote(doc.findDay(2024, 4, 10), u"Pay the rent", setup.undoScript, setup.redoScript);
  insertTransaction(doc, u"Gone", setup, 2024, 3, 20);
  doc.recalculateAll();
  ASSERT_EQ(doc.calculator.budgetErrors.size(), 1u);
  doc.calculator.ignoredBudgetErrors.push_back(doc.calculator.budgetErrors.front());
  doc.calculator.ignoredBudgetErrors.back().ignored = 1;

  // April to December: neither the shown 15 March nor today lies inside.
  env.dialogs.periods.push_back({true, localSeconds(2024, 4, 1, 0), localSeconds(2024, 12, 31, 23, 59, 59)});
  doc.onCommand(command::CalendarPeriod);

  EXPECT_EQ(doc.months->size(), 9u);
  EXPECT_EQ(doc.shownMonth, 4);
  EXPECT_EQ(doc.shownDay, 1);
  CDay* day = doc.findDay(2024, 4, 10);
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(utf8(day->note), "Pay the rent");
  // The ignored overrun stays ignored and points into the new months.
  EXPECT_TRUE(doc.calculator.budgetErrors.empty());
  ASSERT_EQ(doc.calculator.ignoredBudgetErrors.size(), 1u);
  EXPECT_EQ(doc.calculator.ignoredBudgetErrors.front().day, day);
  EXPECT_EQ(doc.calculator.ignoredBudgetErrors.front().transaction, &day->transactions.front());
  EXPECT_EQ(view.hints.back(), CUpdateViews::kHintRebuildCalendar);
  ASSERT_EQ(doc.undoList.size(), 1u);

  doc.undo();
  EXPECT_EQ(doc.months->size(), 10u);
  EXPECT_EQ(transactionNames(doc), (std::vector<std::string>{"Gone", "Over"}));
  EXPECT_EQ(utf8(doc.findDay(2024, 4, 10)->note), "Pay the rent");
  EXPECT_TRUE(env.ui.messages.empty());
  doc.waitForSaves();
}

TEST_F(LaunchersTest, OptionsApplyTheClampedTimerOnlyOnOk) {
  CFintrelDoc& doc = *document;
  std::vector<int> timer;
  doc.saveTimer = [&timer](int milliseconds) { timer.push_back(milliseconds); };
  const int minutes = env.settings.autoSaveMinutes;

  doc.onCommand(command::Options);  // cancelled
  EXPECT_TRUE(timer.empty());
  EXPECT_EQ(env.settings.autoSaveMinutes, minutes);
  EXPECT_EQ(view.hints, (std::vector<int>{CUpdateViews::kHintRebuildCalendar, CUpdateViews::kHintOptionsApplied}));
  EXPECT_EQ(doc.hint, CUpdateViews::kHintNone);

  struct Case {
    bool autoSave;
    int minutes;
    std::vector<int> timer;
  };
  for (const Case& c : {Case{true, 5000, {0, 1440 * 60000}}, Case{true, 0, {0, 60000}}, Case{false, 30, {0}}}) {
    timer.clear();
    env.dialogs.options = [&c](CSettings& copy) {
      copy.autoSave = c.autoSave;
      copy.autoSaveMinutes = c.minutes;
      return true;
    };
    doc.onCommand(command::Options);
    EXPECT_EQ(timer, c.timer) << c.minutes;
    EXPECT_EQ(env.settings.autoSave, c.autoSave);
  }
  EXPECT_FALSE(doc.modalDialogOpen);
}

TEST_F(LaunchersTest, TheRateReminderAsksOncePerDayAfterAYes) {
  CFintrelDoc& doc = *document;
  ASSERT_TRUE(createProgramRegistryKey());
  CRegEdit registry;
  doc.remindExchangeRates();
  EXPECT_TRUE(env.ui.messages.empty()) << "one currency: nothing to update";

  std::u16string undo, redo;
  doc.manager.addProjectCurrency(u"EUR", env.settings.currencyList, *doc.project, undo, redo);
  ASSERT_GE(doc.project->currencies.size(), 2u);
  doc.remindExchangeRates();
  EXPECT_TRUE(env.ui.messages.empty()) << "no rate service: nothing to update";

  env.settings.rateServiceAddress = u"https://rates.example/svc";
  doc.remindExchangeRates();  // No
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(env.ui.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_TRUE(env.dialogs.automaticModes.empty());
  EXPECT_TRUE(registry.readString(true, kProgramRegistryKey, u"1044").empty());

  env.ui.messageAnswers.push_back(MessageAnswer::Yes);
  // The automatic update stored rates: the plan is saved, so that they survive a crash.
  DialogEdits stored;
  stored.changed = true;
  env.dialogs.answers["exchangeRates"].push_back(stored);
  {
    EditAftermath after(doc);
    doc.remindExchangeRates();
    EXPECT_EQ(after.saves(), 1);
  }
  EXPECT_EQ(env.ui.messages.size(), 2u);
  EXPECT_EQ(env.dialogs.automaticModes, std::vector<bool>{true});
  EXPECT_EQ(utf8(registry.readString(true, kProgramRegistryKey, u"1044")), "20240315");
  EXPECT_FALSE(doc.modalDialogOpen);

  doc.remindExchangeRates();
  EXPECT_EQ(env.ui.messages.size(), 2u) << "asked already today";
}

}  // namespace
}  // namespace fintrel::test

namespace fintrel::test {
namespace {

TEST_F(LaunchersTest, AfterTheReportsDialogThePanesShowTheSelectedDaysBalancesAgain) {
  CFintrelDoc& doc = *document;
  doc.runUserAction([&](CJournalPair& step) { insertTransaction(doc, u"Early", step, 2024, 3, 10); });
  doc.runUserAction([&](CJournalPair& step) { insertTransaction(doc, u"Late", step, 2024, 11, 10); });
  doc.calculator.recalculateToDate(doc.shownYear, doc.shownMonth, doc.shownDay);
  std::vector<double> balances;
  std::vector<double> sums;
  for (const CAccount& account : doc.accounts) balances.push_back(account.balance);
  for (const CCategory& category : doc.categories) sums.push_back(category.expenseSum);
  // A report over the whole plan leaves the balances of its last day behind.
  env.dialogs.whileShown = [&](const std::string& dialog) {
    if (dialog != "reports") return;
    doc.calculator.recalculateToDate(2024, 12, 31);
    for (CCategory& category : doc.categories) category.expenseSum += 1000;
  };
  doc.onCommand(command::Reports);
  env.dialogs.whileShown = nullptr;
  std::vector<double> balancesAfter;
  std::vector<double> sumsAfter;
  for (const CAccount& account : doc.accounts) balancesAfter.push_back(account.balance);
  for (const CCategory& category : doc.categories) sumsAfter.push_back(category.expenseSum);
  EXPECT_EQ(balancesAfter, balances);
  EXPECT_EQ(sumsAfter, sums);
  doc.waitForSaves();
}

}  // namespace
}  // namespace fintrel::test
