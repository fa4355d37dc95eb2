// The account balances without a window: which accounts are listed, their notes on one line,
// and each balance at the shown date in its own currency and in the colour of its sign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/DocumentTestSupport.h"
#include "core/dialogs/CAccountsStateDlg.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CLanguage.h"

namespace fintrel::test {
namespace {

TEST(CAccountsStateDlgTest, BalancesAtTheShownDateInTheAccountsOwnCurrency) {
  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document = env.makeDocument();
  document->OnNewDocument();  // March to December 2024 with "Cash" and "Bank"
  CFintrelDoc& doc = *document;
  CJournalPair step;
  doc.manager.addProjectCurrency(u"EUR", env.settings.currencyList, *doc.project, step.undoScript, step.redoScript);
  CAccount& cash = doc.accounts.front();
  CAccount& bank = doc.accounts.back();
  CCurrencyInfo* euro = doc.project->findCurrencyByCode(u"EUR");
  ASSERT_NE(euro, nullptr);
  doc.manager.setAccountCurrency(&bank, euro, &doc.calculator, *doc.months, step.undoScript, step.redoScript);
  CAccount hidden;
  hidden.id = 9;
  hidden.name = u"Hidden";
  hidden.currency = doc.project->baseCurrency;
  doc.manager.addAccount(hidden, doc.accounts, *doc.project, step.undoScript, step.redoScript, true);
  doc.accounts.back().isIncluded = false;
  doc.manager.updateAccount(&cash, u"Cash", u"Line one\r\nLine two", u"", u"", 2, step.undoScript, step.redoScript);
  const auto add = [&](int day, int type, CAccount& account, double amount) {
    doc.manager.insertTransaction(doc.findDay(2024, 3, day), CTime(2024, 3, day, 9, 0, 0), u"T", type, &account,
                                  nullptr, nullptr, amount, nullptr, false, u"", doc.months, 0, step.undoScript,
                                  step.redoScript, true);
  };
  add(10, 1, cash, 40);  // before the shown day
  add(20, 0, cash, 500);  // after it: not yet in the balance
  add(12, 0, bank, 0);
  doc.calculator.recalculate(false);  // leaves the balances at the end of the plan

  CAccountsStateDlg dialog(&::languageObject(), doc.utilFuncs);
  dialog.settings = &env.settings;
  dialog.accounts = &doc.accounts;
  dialog.year = 2024;
  dialog.month = 3;
  dialog.day = 15;
  dialog.fillBalanceList();
  EXPECT_EQ(dialog.columnTitles(), (std::vector<std::u16string>{u"Account", u"Notes", u"Amount"}));
  struct Case {
    std::u16string name;
    std::u16string notes;
    std::u16string amount;
    COLORREF color;
  };
  const std::vector<Case> cases = {
      {u"Cash", u"Line one Line two", doc.utilFuncs->currencyTextWithSymbol(-40, doc.project->getBaseCurrencySymbol(), -1),
       env.settings.negativeTextColor},
      {u"Bank", u"", doc.utilFuncs->currencyTextWithSymbol(0, euro->symbol, -1), env.settings.defaultTextColor},
  };
  ASSERT_EQ(dialog.rows.size(), cases.size()) << "the excluded account is left out";
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(utf8(cases[i].name));
    EXPECT_EQ(dialog.rows[i].name, cases[i].name);
    EXPECT_EQ(dialog.rows[i].notes, cases[i].notes);
    EXPECT_EQ(dialog.rows[i].amount, cases[i].amount);
    EXPECT_EQ(dialog.rows[i].amountColor, cases[i].color);
  }
  EXPECT_NE(dialog.rows[1].amount.find(euro->symbol), std::u16string::npos);
  EXPECT_FALSE(dialog.managerRequested);
  dialog.onManager();
  EXPECT_TRUE(dialog.managerRequested);
  doc.waitForSaves();
}

}  // namespace
}  // namespace fintrel::test
