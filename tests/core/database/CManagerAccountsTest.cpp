/*
 * Checks how accounts are stored, from the exact SQL texts up to the CManager calls that use them.
 * A successful edit has up to three effects, and the tests compare them all: the row in the
 * database, the account in memory, and the undo and redo scripts. New undo text goes in front and
 * new redo text at the end, so undo runs backwards through the edits. Failures are forced with
 * triggers that abort the statement; afterwards memory and scripts have to be as they were.
 */
#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "StoragePlanFixture.h"
#include "core/model/CAccount.h"
#include "core/services/CCurrencyInfo.h"
#include "core/database/AccountCategoryStatements.h"
#include "core/database/CManager.h"

namespace {

using fintrel::test::StoragePlan;
using fintrel::test::u16;

// The expected rows below, such as "1|Giro|DE-1|1|1|EUR|...", follow this column order, so a
// column added or moved here changes them all.
constexpr char kAccountRows[] =
    "select id, name, number, orderInList, type, currencyCode, bankName, description from accounts order by id";

class CManagerAccountsTest : public ::testing::Test {
 protected:
  // Stores the plan's three accounts (1 Cash EUR, 2 Bank EUR, 3 Dollars USD) as rows.
  void storePlanAccounts() {
    // The plan's accounts exist only in memory until this runs. Tests that update or delete rows
    // call it first; those that expect an empty table do not.
    for (const CAccount& account : plan.accounts)
      plan.sql(fintrel::utf16ToUtf8(fintrel::accountInsertStatement(account)));
  }
  // The quotes in the bank name and the colon in the description are there on purpose: they show
  // the escaping in both the row and the scripts.
  void createGiro(std::list<CAccount>& accounts, bool write = true) {
    plan.manager.createAccount(u"Giro", u"DE-1", 1, u"EUR", u"Bank 'A'", u"mine: yes", accounts,
                               plan.project.currencies, plan.project, plan.undo, plan.redo, write);
  }

  StoragePlan plan;
};

TEST(AccountStatements, ExactTexts) {
  CCurrencyInfo euro;
  euro.codeStr = u"EUR";
  CAccount account;
  account.id = 4;
  account.name = u"Giro & Co";
  account.number = u"12/34";
  account.type = 3;
  account.currency = &euro;
  account.bankName = u"";
  account.description = u"50% \"fix\"";
  // The insert fills orderInList with 4, the same as the id, so the new account sorts behind those
  // with smaller numbers until an order is saved.
  EXPECT_EQ(fintrel::accountInsertStatement(account),
            u"insert into accounts (id, name, number, orderInList, type, currencyCode, bankName, description) values "
            u"('4', 'Giro __amp__ Co', '12__ls__34', '4', '3', 'EUR', '', '50__per__ __quotex2__fix__quotex2__')");
  // This statement leaves out orderInList, so saving an account does not disturb an order stored
  // earlier.
  EXPECT_EQ(fintrel::accountSaveStatement(account),
            u"update accounts set name = 'Giro __amp__ Co', number = '12__ls__34', type = '3', currencyCode = 'EUR', "
            u"bankName = '', description = '50__per__ __quotex2__fix__quotex2__' where id='4' ");
  // The argument order here is name, description, number, bank, while CManager::updateAccount
  // takes the bank before the number. All are texts, so the compiler does not notice a swap.
  EXPECT_EQ(fintrel::accountUpdateStatement(4, u"N", u"D", u"No", u"B", 5),
            u"update accounts set name='N', description='D', number='No', bankName='B', type='5' where id='4'");
  EXPECT_EQ(fintrel::accountCurrencyStatement(4, u"USD"), u"update accounts set currencyCode='USD' where id='4'");
  EXPECT_EQ(fintrel::accountDeleteStatement(4), u"delete from accounts where id='4'");
  EXPECT_EQ(fintrel::accountOrderStatement(2, 4), u"update accounts set orderInList='2' where id='4'");

  // Without a record the code it was read with is kept, else the journal's "USD".
  account.currency = nullptr;
  account.currencyCode = u"GBP";
  EXPECT_EQ(fintrel::storedCurrencyCode(account), u"GBP");
  account.currencyCode.clear();
  EXPECT_EQ(fintrel::storedCurrencyCode(account), u"USD");

  // A code goes into the statement unescaped, so a bad one never gets that far.
  for (const char16_t* bad : {u"E'R", u"EURO1234", u"US D", u"ÄUR"}) {
    account.currencyCode = bad;
    EXPECT_THROW(fintrel::accountInsertStatement(account), std::invalid_argument);
    EXPECT_THROW(fintrel::accountSaveStatement(account), std::invalid_argument);
    EXPECT_THROW(fintrel::accountCurrencyStatement(4, bad), std::invalid_argument);
  }
  // An empty code is refused when passed directly, although an account with an empty code falls
  // back to "USD" above.
  EXPECT_THROW(fintrel::accountCurrencyStatement(4, u""), std::invalid_argument);
}

TEST_F(CManagerAccountsTest, CreateOnAnEmptyTableThenSaveTheOrder) {
  std::list<CAccount> accounts;
  createGiro(accounts);
  plan.manager.createAccount(u"Cash", u"", 2, u"USD", u"", u"", accounts, plan.project.currencies, plan.project,
                             plan.undo, plan.redo, true);
  ASSERT_EQ(accounts.size(), 2u);
  const CAccount& giro = accounts.front();
  EXPECT_EQ(giro.id, 1);
  EXPECT_EQ(giro.currency, plan.project.findCurrencyByCode(u"EUR"));
  EXPECT_EQ(giro.currencyCode, u"EUR");
  EXPECT_TRUE(giro.isIncluded);
  // A fresh history over the whole project period.
  ASSERT_TRUE(giro.balanceHistory);
  EXPECT_EQ(giro.balanceHistory->baseYear, 2024);
  EXPECT_EQ(giro.balanceHistory->baseMonth, 1);
  EXPECT_EQ(giro.balanceHistory->baseDay, 1);
  // The index of the last project day has to be below the number of cells, or a booking on that
  // day would fall outside the history.
  EXPECT_GT(giro.balanceHistory->cellCount(), giro.balanceHistory->cellIndex(2024, 3, 31));
  EXPECT_EQ(accounts.back().id, 2);

  // A colon is stored as __dp__ in the row but appears as __colon__ in the scripts, where "::"
  // separates the fields. The two escapings are not interchangeable.
  EXPECT_EQ(plan.rows(kAccountRows),
            (std::vector<std::string>{"1|Giro|DE-1|1|1|EUR|Bank __quotex1__A__quotex1__|mine__dp__ yes",
                                      "2|Cash||2|2|USD||"}));
  // The fields are id, name, description, number, bank, type and currency. An empty text is
  // written as __empty__, so no field disappears between two separators.
  const std::u16string giroPayload = u"1::Giro::mine__colon__ yes::DE-1::Bank __quotex1__A__quotex1__::1::EUR;";
  const std::u16string cashPayload = u"2::Cash::__empty__::__empty__::__empty__::2::USD;";
  // Undoing a creation is a deletion: "da" in undo against "ca" in redo. Undo takes Cash away
  // before Giro, the reverse of how they were created.
  EXPECT_EQ(plan.undo, u"da " + cashPayload + u"da " + giroPayload);
  EXPECT_EQ(plan.redo, u"ca " + giroPayload + u"ca " + cashPayload);

  // The order is the position in the list, counted from 1: after the reversal account 2 gets 1 and
  // account 1 gets 2. The ids do not change.
  accounts.reverse();
  plan.manager.saveAccountOrder(accounts);
  EXPECT_EQ(plan.rows("select id, orderInList from accounts order by orderInList"),
            (std::vector<std::string>{"2|1", "1|2"}));
}

// The next id comes from the table, not from the list. Without a stored row the second account
// therefore gets 1 again, so a caller that passes false has to deal with equal ids. The scripts
// are written all the same.
TEST_F(CManagerAccountsTest, WithoutWriteNothingIsStoredAndIdsRepeat) {
  std::list<CAccount> accounts;
  createGiro(accounts, false);
  createGiro(accounts, false);
  EXPECT_TRUE(plan.rows(kAccountRows).empty());
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts.front().id, 1);
  EXPECT_EQ(accounts.back().id, 1);
  EXPECT_EQ(plan.redo.substr(0, 9), u"ca 1::Gir");

  // addAccount takes a copy; the template keeps its own history.
  CAccount model;
  model.id = 9;
  model.currency = plan.project.findCurrencyByCode(u"USD");
  // The address identifies the history object. The model has to keep it and the added copy needs
  // another, or bookings on one account would show up in the other.
  const CBalanceHistory* own = model.balanceHistory.get();
  plan.manager.addAccount(model, accounts, plan.project, plan.undo, plan.redo, false);
  EXPECT_EQ(model.balanceHistory.get(), own);
  EXPECT_NE(accounts.back().balanceHistory.get(), own);
  EXPECT_EQ(accounts.back().currency, model.currency);
}

TEST_F(CManagerAccountsTest, OutsideTextIsEscapedAndBadCodesAreRefused) {
  std::list<CAccount> accounts;
  plan.manager.createAccount(u"x'); drop table accounts; --", u"", 0, u"EUR", u"", u"", accounts,
                             plan.project.currencies, plan.project, plan.undo, plan.redo, true);
  // The quote is replaced before it reaches the statement, so it cannot end the literal and the
  // rest stays plain text. That the table can still be queried shows that the embedded command
  // never ran.
  EXPECT_EQ(plan.rows("select name from accounts"),
            (std::vector<std::string>{"x__quotex1__); drop table accounts; --"}));

  // The refusal has to come before any effect, so the list, the undo script and the table are each
  // compared with their state before the call.
  const std::u16string undo = plan.undo;
  EXPECT_THROW(plan.manager.createAccount(u"Bad", u"", 0, u"EU'R", u"", u"", accounts, plan.project.currencies,
                                          plan.project, plan.undo, plan.redo, true),
               std::invalid_argument);
  EXPECT_EQ(accounts.size(), 1u);
  EXPECT_EQ(plan.undo, undo);
  EXPECT_EQ(plan.rows("select count(*) from accounts"), (std::vector<std::string>{"1"}));

  // A code the project lacks is kept as given.
  plan.manager.createAccount(u"Pounds", u"", 0, u"GBP", u"", u"", accounts, plan.project.currencies, plan.project,
                             plan.undo, plan.redo, true);
  // With no record to point to, the pointer is null and the text code alone carries the currency
  // into the row.
  EXPECT_EQ(accounts.back().currency, nullptr);
  EXPECT_EQ(plan.rows("select currencyCode from accounts where id = 2"), (std::vector<std::string>{"GBP"}));
}

TEST_F(CManagerAccountsTest, UpdateWritesEvenUnchangedValuesAndSaveRewritesTheRow) {
  std::list<CAccount> accounts;
  createGiro(accounts);
  // Clearing the scripts removes the creation's entries, so the comparisons below see the edits
  // alone.
  plan.undo.clear();
  plan.redo.clear();
  CAccount& giro = accounts.front();
  plan.manager.updateAccount(&giro, u"Giro 2", u"", u"Bank: B", u"DE-2", 4, plan.undo, plan.redo);
  EXPECT_EQ(giro.name, u"Giro 2");
  EXPECT_EQ(giro.type, 4);
  EXPECT_EQ(giro.currency, plan.project.findCurrencyByCode(u"EUR"));
  EXPECT_EQ(plan.rows(kAccountRows), (std::vector<std::string>{"1|Giro 2|DE-2|1|4|EUR|Bank__dp__ B|"}));
  const std::u16string before = u"ea 1::Giro::mine__colon__ yes::DE-1::Bank __quotex1__A__quotex1__::1::EUR;";
  const std::u16string after = u"ea 1::Giro 2::__empty__::DE-2::Bank__colon__ B::4::EUR;";
  // Undo holds the full old values and redo the full new ones, both as an "ea" command.
  EXPECT_EQ(plan.undo, before);
  EXPECT_EQ(plan.redo, after);

  plan.manager.updateAccount(&giro, u"Giro 2", u"", u"Bank: B", u"DE-2", 4, plan.undo, plan.redo);
  // The second call changes nothing, yet it is recorded: its old values equal the first call's new
  // ones, so undo reads after, then before. Callers that want no empty step have to compare values
  // themselves.
  EXPECT_EQ(plan.undo, after + before);
  EXPECT_EQ(plan.redo, after + after);
  plan.manager.updateAccount(nullptr, u"X", u"", u"", u"", 0, plan.undo, plan.redo);
  EXPECT_EQ(plan.redo, after + after);

  giro.name = u"Memory";
  giro.currency = plan.project.findCurrencyByCode(u"USD");
  // saveAccount writes whatever the account holds in memory and leaves both scripts alone, so such
  // a change cannot be undone through them. A null account is ignored.
  plan.manager.saveAccount(&giro);
  plan.manager.saveAccount(nullptr);
  EXPECT_EQ(plan.rows(kAccountRows), (std::vector<std::string>{"1|Memory|DE-2|1|4|USD|Bank__dp__ B|"}));
  EXPECT_EQ(plan.redo, after + after);
}

TEST_F(CManagerAccountsTest, CurrencyChangeMovesTheOtherSideOfTransfers) {
  storePlanAccounts();
  // The changed account is the receiver of the transfer and the steady one the sender, whichever
  // of them is account 1, whose currency changes. The last two cases pass no engine and hand over
  // the project in its place.
  const struct {
    const char* name;
    int from, to;
    bool engine;
    int changedAccount, steadyAccount;
  } cases[] = {
      {"outgoing, engine", 1, 3, true, 3, 1},
      {"incoming, engine", 3, 1, true, 1, 3},
      {"outgoing, project only", 1, 3, false, 3, 1},
      {"incoming, project only", 3, 1, false, 1, 3},
  };
  CCurrencyInfo* euro = plan.project.findCurrencyByCode(u"EUR");
  CCurrencyInfo* dollar = plan.project.findCurrencyByCode(u"USD");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CAccount& cash = plan.account(1);
    // The previous round left the account in dollars. The currency has to be back to euros and the
    // histories reset before the transfer is inserted, so that it is booked between two currencies
    // again.
    cash.currency = euro;
    resetBalanceHistories(plan.project, plan.accounts);
    const int id = plan.insert(plan.day(2024, 2, 10), 2, c.from, 100.0, c.to);
    ASSERT_GT(id, 0);
    const double steady = plan.history(c.steadyAccount, 2024, 2, 10);
    std::u16string undo;
    std::u16string redo;
    plan.manager.setAccountCurrency(&cash, dollar, c.engine ? &plan.engine : nullptr, plan.months, undo, redo,
                                    c.engine ? nullptr : &plan.project);
    // Both sides now in dollars: the other side holds the 100 itself.
    EXPECT_DOUBLE_EQ(plan.history(c.changedAccount, 2024, 2, 10), 100.0);
    // The amount carries forward to the last day of the period, while the day before the transfer
    // stays at 0.
    EXPECT_DOUBLE_EQ(plan.history(c.changedAccount, 2024, 3, 31), 100.0);
    EXPECT_EQ(plan.history(c.changedAccount, 2024, 2, 9), 0.0);
    EXPECT_EQ(plan.history(c.steadyAccount, 2024, 2, 10), steady);
    EXPECT_EQ(cash.currency, dollar);
    EXPECT_EQ(undo, u"sr 1::EUR;");
    EXPECT_EQ(redo, u"sr 1::USD;");
    EXPECT_EQ(plan.rows("select currencyCode from accounts where id = 1"), (std::vector<std::string>{"USD"}));
    // Resetting the pointer at the top of the loop does not touch the row. Without this statement
    // the next round would find "USD" already stored and its check would pass even if nothing was
    // written.
    plan.sql("update accounts set currencyCode = 'EUR' where id = 1");
    // The transfer has to go too, or the next currency change would convert it along with the new
    // one.
    plan.manager.deleteTransactionById(plan.months, id, undo, redo);
  }

  // The currency it already has changes nothing, not even the row.
  plan.sql("create trigger refuse before update on accounts begin select raise(abort, 'x'); end");
  std::u16string undo;
  std::u16string redo;
  plan.manager.setAccountCurrency(&plan.account(3), dollar, &plan.engine, plan.months, undo, redo);
  plan.manager.setAccountCurrency(nullptr, dollar, &plan.engine, plan.months, undo, redo);
  plan.manager.setAccountCurrency(&plan.account(3), nullptr, &plan.engine, plan.months, undo, redo);
  EXPECT_TRUE(undo.empty());
  EXPECT_TRUE(redo.empty());
}

TEST_F(CManagerAccountsTest, DeleteRemovesRowAndAccount) {
  storePlanAccounts();
  // An unknown id is ignored: no exception, no script text, no account removed.
  plan.manager.deleteAccount(42, plan.accounts, plan.undo, plan.redo);
  EXPECT_TRUE(plan.undo.empty());
  EXPECT_EQ(plan.accounts.size(), 3u);

  plan.manager.deleteAccount(2, plan.accounts, plan.undo, plan.redo);
  // The "ca" command has to carry all the fields, because after the deletion neither the row nor
  // the account is left to take them from.
  EXPECT_EQ(plan.undo, u"ca 2::Bank::__empty__::__empty__::__empty__::0::EUR;");
  EXPECT_EQ(plan.redo, u"da 2::Bank::__empty__::__empty__::__empty__::0::EUR;");
  EXPECT_EQ(plan.accounts.size(), 2u);
  EXPECT_EQ(plan.manager.findAccountById(2, plan.accounts), nullptr);
  EXPECT_EQ(plan.rows("select id from accounts order by id"), (std::vector<std::string>{"1", "3"}));

  plan.manager.clearAccounts(plan.accounts);
  EXPECT_TRUE(plan.accounts.empty());
  plan.filter.clear();
}

TEST_F(CManagerAccountsTest, FindersReturnTheFirstExactMatch) {
  // The twin shares the name with account 1 but differs in type and currency, so a search by name
  // alone has to return the earlier one and the fuller search has to tell them apart.
  CAccount& twin = plan.accounts.emplace_back();
  twin.id = 4;
  twin.name = u"Cash";
  twin.type = 2;
  twin.currency = plan.project.findCurrencyByCode(u"USD");
  CAccount& bare = plan.accounts.emplace_back();
  bare.id = 5;
  bare.name = u"Bare";
  // Name, type and currency id all have to match, and case counts. An account without a currency
  // record is not found even with -1 as the currency.
  const struct {
    const char* name;
    int type;
    int currency;
    int id;  // 0: none
  } cases[] = {
      {"Cash", 0, fintrel::test::kEur, 1}, {"Cash", 2, fintrel::test::kUsd, 4}, {"Cash", 2, fintrel::test::kEur, 0},
      {"cash", 0, fintrel::test::kEur, 0}, {"Bare", 0, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CAccount* found = plan.manager.findAccountByNameTypeAndCurrency(u16(c.name), c.type, c.currency, plan.accounts);
    EXPECT_EQ(found != nullptr ? found->id : 0, c.id);
  }
  EXPECT_EQ(plan.manager.findAccountByName(u"Cash", plan.accounts)->id, 1);
  EXPECT_EQ(plan.manager.findAccountByName(u"Cash ", plan.accounts), nullptr);
  EXPECT_EQ(plan.manager.findAccountById(3, plan.accounts)->name, u"Dollars");
}

TEST_F(CManagerAccountsTest, FailedStatementsLeaveMemoryAndScriptsAsTheyWere) {
  storePlanAccounts();
  // The transfer puts non-zero values into account 3's history. If the currency change touched
  // that history before its statement failed, the comparison of cells further down would show it.
  const int transfer = plan.insert(plan.day(2024, 2, 10), 2, 1, 100.0, 3);
  ASSERT_GT(transfer, 0);
  // These markers make any stray addition to the scripts visible, whether in front or at the end.
  plan.undo = u"u;";
  plan.redo = u"r;";
  CAccount& cash = plan.account(1);

  // The triggers add up: from here inserts fail, later updates and deletes as well. Anything that
  // has to be stored for the test must happen before.
  plan.sql("create trigger refuse_insert before insert on accounts begin select raise(abort, 'x'); end");
  EXPECT_THROW(createGiro(plan.accounts), SQLite3Exception);
  EXPECT_EQ(plan.accounts.size(), 3u);

  plan.sql("create trigger refuse_update before update on accounts begin select raise(abort, 'x'); end");
  EXPECT_THROW(plan.manager.updateAccount(&cash, u"New", u"", u"", u"", 5, plan.undo, plan.redo), SQLite3Exception);
  EXPECT_EQ(cash.name, u"Cash");
  EXPECT_EQ(cash.type, 0);

  const std::vector<double> target = plan.cells(3);
  EXPECT_THROW(plan.manager.setAccountCurrency(&cash, plan.project.findCurrencyByCode(u"USD"), &plan.engine,
                                               plan.months, plan.undo, plan.redo),
               SQLite3Exception);
  EXPECT_EQ(plan.cells(3), target);
  EXPECT_EQ(cash.currency, plan.project.findCurrencyByCode(u"EUR"));

  plan.sql("create trigger refuse_delete before delete on accounts begin select raise(abort, 'x'); end");
  EXPECT_THROW(plan.manager.deleteAccount(2, plan.accounts, plan.undo, plan.redo), SQLite3Exception);
  EXPECT_EQ(plan.accounts.size(), 3u);
  // The deletion has to run its statement before it gives up the account's history; the other way
  // round, a refused delete would leave an account without one.
  EXPECT_NE(plan.account(2).balanceHistory, nullptr);
  EXPECT_EQ(plan.undo, u"u;");
  EXPECT_EQ(plan.redo, u"r;");
}

TEST_F(CManagerAccountsTest, OrderIsAllOrNothingAndJoinsAnOpenTransaction) {
  storePlanAccounts();
  plan.accounts.reverse();
  plan.sql("begin transaction");
  // A transaction is already open, so the call must not begin another, which SQLite refuses. It
  // must not end this one either, or the commit that follows would fail.
  plan.manager.saveAccountOrder(plan.accounts);
  plan.sql("commit transaction");
  EXPECT_EQ(plan.rows("select id, orderInList from accounts order by id"),
            (std::vector<std::string>{"1|3", "2|2", "3|1"}));

  plan.accounts.reverse();
  // The list is back in the order 1, 2, 3, so the rows of 1 and 2 have been updated when the
  // trigger stops at 3. Finding the earlier order in all three rows shows that those two updates
  // were undone.
  plan.sql("create trigger refuse before update on accounts when new.id = 3 begin select raise(abort, 'x'); end");
  EXPECT_THROW(plan.manager.saveAccountOrder(plan.accounts), SQLite3Exception);
  EXPECT_EQ(plan.rows("select id, orderInList from accounts order by id"),
            (std::vector<std::string>{"1|3", "2|2", "3|1"}));
}

}  // namespace
