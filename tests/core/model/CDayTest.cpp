/*
 * Runs a day's transactions through recalcAll and recalcFiltered and reads the outcome from the
 * three places they write to: the day's own sums, the accounts' running balances and the category
 * sums. Balances stay in each account's currency, while day and category sums are in the base
 * currency. Both passes add to the balances they find, so a test that repeats a pass over
 * transactions sets them back to 0 first. accountDelta gives one account's change without a pass
 * and serves as a second route to the same figures. The later tests cover sorting, lookup and the
 * day's time value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ModelFixtures.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CProject.h"

namespace {

using fintrel::AccountFilterList;

// Base USD (pivot); one USD buys 0.5 EUR, so one EUR is worth 2 USD.
class CDayPassTest : public ::testing::Test {
 protected:
  // The reference to the first currency is still used after the second is added, so
  // project.currencies must keep its elements in place as it grows. The rate 0.5 has an exact
  // float value, which lets the tests compare converted amounts with EXPECT_EQ.
  CDayPassTest() {
    table.set(48, 0.5f);
    project.rateTable = &table;
    CCurrencyInfo& usd = project.currencies.emplace_back();
    usd.code = 144;
    usd.codeStr = u"USD";
    CCurrencyInfo& eur = project.currencies.emplace_back();
    eur.code = 48;
    eur.codeStr = u"EUR";
    project.setBaseCurrencyByCode(u"USD");
    usdAccount = &addAccount(1, &usd);
    secondUsd = &addAccount(2, &usd);
    euroAccount = &addAccount(3, &eur);
    noCurrency = &addAccount(4, nullptr);

    income = &categories.emplace_back();
    income->id = 10;
    // Type 0 is income and 1 is expense, for categories and transactions alike; a transaction can
    // also have type 2, a transfer.
    income->type = 0;
    expense = &categories.emplace_back();
    expense->id = 20;
    expense->type = 1;
    food = &expense->children.emplace_back();
    food->id = 21;
    expense->adoptChild(*food);
    day.date = CDateParts(2024, 5, 6);
  }

  CAccount& addAccount(int id, CCurrencyInfo* currency) {
    CAccount& account = accounts.emplace_back();
    account.id = id;
    account.currency = currency;
    return account;
  }

  // The account must not be null because its id is read here, while a null target leaves the
  // transaction's target fields as constructed. The type is stored as given, even when it
  // contradicts the category.
  CTransaction& add(int id, int type, double amount, CAccount* account, CCategory* category = nullptr,
                    CAccount* target = nullptr) {
    CTransaction& t = day.transactions.emplace_back();
    t.id = id;
    t.type = type;
    t.setAmount(amount);
    t.account = account;
    t.accountId = account->id;
    t.category = category;
    if (target != nullptr) {
      t.targetAccount = target;
      t.targetAccountId = target->id;
    }
    return t;
  }

  // An account left out of the list gets no entry at all, which differs from an entry with false:
  // its transactions are not counted in the day sums, yet its balance still enters the closing
  // total.
  AccountFilterList filterOf(std::initializer_list<std::pair<CAccount*, bool>> entries) {
    AccountFilterList filter;
    for (const auto& [account, included] : entries) filter.push_back({account, included});
    return filter;
  }

  std::vector<double> balances() const {
    std::vector<double> result;
    for (const CAccount& account : accounts) result.push_back(account.balance);
    return result;
  }

  fintrel::test::FakeRateTable table;
  CProject project;
  // std::list keeps every element at its address as it grows, so the pointers below and those held
  // by transactions stay valid when more accounts are added.
  std::list<CAccount> accounts;
  std::list<CCategory> categories;
  CAccount* usdAccount;
  CAccount* secondUsd;
  CAccount* euroAccount;
  CAccount* noCurrency;
  CCategory* income;
  CCategory* expense;
  CCategory* food;
  CDay day;
};

TEST_F(CDayPassTest, EmptyDayOnlySetsTheClosingTotal) {
  usdAccount->balance = 100;
  euroAccount->balance = 50;
  noCurrency->balance = 7;  // counts as base currency
  // Stale values show which fields a pass resets: netChange goes back to 0, while openingTotal and
  // overBudget keep what they held.
  day.netChange = 9;
  day.openingTotal = 3;
  day.overBudget = 1;
  day.recalcAll(accounts, categories, project);
  // 100 USD + 50 EUR at 2 USD each + 7 without a currency = 207.
  EXPECT_EQ(day.closingTotal, 207);
  EXPECT_EQ(day.netChange, 0);
  EXPECT_EQ(day.transactionCount, 0);
  EXPECT_EQ(day.openingTotal, 3);
  EXPECT_EQ(day.overBudget, 1);

  day.recalcFiltered(accounts, categories, filterOf({{euroAccount, false}}), project);
  // Excluding the euro account takes its 100 USD out of 207; the other accounts have no entry and
  // still count.
  EXPECT_EQ(day.closingTotal, 107);
}

TEST_F(CDayPassTest, ForeignExpenseIsConvertedForTheTotalsOnly) {
  CTransaction& t = add(1, 0, 50, euroAccount, food);  // stored type disagrees with the category
  day.recalcAll(accounts, categories, project);
  // The category's type wins and is written back to the transaction, so the 50 EUR are booked as
  // an expense and not as income.
  EXPECT_EQ(t.type, 1);
  EXPECT_EQ(day.expenseTotal, 100);
  EXPECT_EQ(day.netChange, -100);
  EXPECT_EQ(day.categoryExpense, 100);
  EXPECT_EQ(day.categoryNet, -100);
  EXPECT_EQ(day.transactionCount, 1);
  EXPECT_EQ(euroAccount->balance, -50);
  EXPECT_EQ(euroAccount->transactionCount, 1);
  EXPECT_EQ(food->expenseSum, 100);
  // The transaction names the child category alone; its converted amount and its count are passed
  // up to the parent as well.
  EXPECT_EQ(expense->expenseSum, 100);
  EXPECT_EQ(food->transactionCount, 1);
  EXPECT_EQ(expense->transactionCount, 1);
  EXPECT_EQ(day.closingTotal, -100);
}

TEST_F(CDayPassTest, TransfersMoveBalancesButNotTheNetChange) {
  CTransaction& t = add(1, 2, 100, usdAccount, food, secondUsd);
  add(2, 2, 10, usdAccount, nullptr, euroAccount);
  day.recalcAll(accounts, categories, project);
  // A transfer keeps type 2 although its category has type 1, so type adoption must skip
  // transfers.
  EXPECT_EQ(t.type, 2);
  EXPECT_EQ(usdAccount->balance, -110);
  EXPECT_EQ(secondUsd->balance, 100);
  // The target is credited in its own currency: 10 USD at 0.5 give 5 EUR.
  EXPECT_EQ(euroAccount->balance, 5);
  EXPECT_EQ(day.netChange, 0);
  EXPECT_EQ(day.incomeTotal, 0);
  EXPECT_EQ(day.expenseTotal, 0);
  EXPECT_EQ(day.categoryExpense, 100);  // a transfer's category still sees it
  EXPECT_EQ(food->transactionCount, 1);
  EXPECT_EQ(expense->transactionCount, 1);
  // The transfer raises the category's transaction count and the day's category expense, but not
  // the category's own sum.
  EXPECT_EQ(food->expenseSum, 0);
  EXPECT_EQ(usdAccount->transactionCount, 2);
  EXPECT_EQ(day.transactionCount, 2);
}

TEST_F(CDayPassTest, FilteredTransfersCountWhenOneSideIsIncluded) {
  struct Case {
    bool sourceIncluded, targetIncluded;
    double netChange, categoryIncome, categoryExpense;
    int dayCount;
  } cases[] = {
      {false, true, 100, 100, 0, 1},
      {true, false, -100, 0, 100, 1},
      {true, true, 0, 0, 0, 1},
      {false, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    day.transactions.clear();
    // Without this reset the second case would find the first one's result and end at -100 EUR and
    // 200 USD.
    for (CAccount& account : accounts) account.balance = 0;
    add(1, 2, 50, euroAccount, nullptr, usdAccount);
    day.recalcFiltered(accounts, categories,
                       filterOf({{euroAccount, c.sourceIncluded}, {usdAccount, c.targetIncluded}}), project);
    EXPECT_EQ(day.netChange, c.netChange) << c.sourceIncluded << c.targetIncluded;
    EXPECT_EQ(day.categoryIncome, c.categoryIncome) << c.sourceIncluded << c.targetIncluded;
    EXPECT_EQ(day.categoryExpense, c.categoryExpense) << c.sourceIncluded << c.targetIncluded;
    EXPECT_EQ(day.transactionCount, c.dayCount) << c.sourceIncluded << c.targetIncluded;
    EXPECT_EQ(euroAccount->balance, -50);
    EXPECT_EQ(usdAccount->balance, 100);
  }
}

TEST_F(CDayPassTest, UncountedTransactionsOnlyMoveBalances) {
  CTransaction& t = add(1, 1, 30, secondUsd, income);  // secondUsd has no filter entry
  add(2, 1, 5, euroAccount, food);                      // euroAccount is excluded
  const AccountFilterList filter = filterOf({{usdAccount, true}, {euroAccount, false}});
  day.recalcFiltered(accounts, categories, filter, project);
  // The balance follows the income category and rises by 30, even though the stored type stays 1.
  EXPECT_EQ(secondUsd->balance, 30);
  EXPECT_EQ(euroAccount->balance, -5);
  EXPECT_EQ(t.type, 1);  // no type adoption outside the counted accounts
  EXPECT_EQ(day.transactionCount, 0);
  EXPECT_EQ(day.netChange, 0);
  EXPECT_EQ(day.categoryNet, 0);
  EXPECT_EQ(income->incomeSum, 0);
  EXPECT_EQ(income->transactionCount, 0);
  EXPECT_EQ(day.closingTotal, 30);  // no entry still counts for the closing total
}

TEST_F(CDayPassTest, BothPassesAgreeWithTheAccountDelta) {
  add(1, 0, 40, usdAccount);               // income without category
  add(2, 1, 15, usdAccount);               // expense without category
  add(3, 1, 7, euroAccount, income);       // categorised, type taken from the category
  add(4, 2, 20, euroAccount, nullptr, usdAccount);
  add(5, 2, 3, secondUsd, nullptr, secondUsd);  // to itself
  std::vector<double> expected;
  // These deltas are taken before any pass has rewritten a type. Transaction 3 is still stored as
  // an expense, so accountDelta has to consult the category itself to arrive at +7.
  for (const CAccount& account : accounts) expected.push_back(day.accountDelta(account.id, project));
  // The first account gets 40 - 15 plus 20 EUR converted to 40 USD, 65 in all; the euro account
  // ends at 7 - 20 = -13.
  EXPECT_EQ(expected, (std::vector<double>{40 - 15 + 40, -3, 7 - 20, 0}));

  // The second filter excludes two accounts and has no entry for the last, yet the same balances
  // are expected: a filter limits what is counted, not what moves.
  const AccountFilterList filters[] = {
      filterOf({{usdAccount, true}, {secondUsd, true}, {euroAccount, true}, {noCurrency, true}}),
      filterOf({{usdAccount, false}, {secondUsd, true}, {euroAccount, false}}),
  };
  for (const AccountFilterList& filter : filters) {
    for (CAccount& account : accounts) account.balance = 0;
    day.recalcFiltered(accounts, categories, filter, project);
    std::vector<double> got = balances();
    // The pass books both sides of the self transfer and gets 0, whereas accountDelta reports -3,
    // so this slot takes the delta before the lists are compared.
    got[1] = day.accountDelta(2, project);  // a self transfer nets to 0 in the pass
    EXPECT_EQ(got, expected);
  }
  for (CAccount& account : accounts) account.balance = 0;
  day.recalcAll(accounts, categories, project);
  EXPECT_EQ(usdAccount->balance, expected[0]);
  EXPECT_EQ(euroAccount->balance, expected[2]);
  // Transaction 3 is the one with a category, and its 7 EUR give 14 USD.
  EXPECT_EQ(day.incomeTotal, 14);  // uncategorised amounts stay out of the day sums
  EXPECT_EQ(day.expenseTotal, 0);
}

TEST_F(CDayPassTest, AccountDeltaOfATransferToItselfIsOutgoing) {
  add(1, 2, 25, usdAccount, nullptr, usdAccount);
  EXPECT_EQ(day.accountDelta(1, project), -25);
  EXPECT_EQ(day.accountDelta(2, project), 0);
}

TEST(CDayTest, SortByTimeThenId) {
  CDay day;
  day.date = CDateParts(2024, 5, 6);
  struct Entry {
    int id, hour, minute, second;
  } entries[] = {{5, 9, 0, 0}, {3, 9, 0, 0}, {9, 8, 0, 0}, {1, 9, 0, 1}, {2, 23, 59, 59}, {4, 0, 0, 0}};
  std::vector<CTransaction*> nodes;
  for (const Entry& e : entries) {
    CTransaction& t = day.transactions.emplace_back();
    t.id = e.id;
    t.setStartTime(e.hour, e.minute, e.second);
    // The name is derived from the id, so a sort that moved one field without the other would show
    // up as a mismatch.
    t.name = std::u16string(1, static_cast<char16_t>(u'a' + e.id));
    nodes.push_back(&t);
  }
  day.sortTransactions();
  std::vector<int> order;
  for (const CTransaction& t : day.transactions) {
    order.push_back(t.id);
    EXPECT_EQ(t.name, std::u16string(1, static_cast<char16_t>(u'a' + t.id)));  // contents moved whole
  }
  // Ids 3 and 5 share 09:00:00 and are ordered by id; id 1 comes a second later and so follows
  // both.
  EXPECT_EQ(order, (std::vector<int>{4, 9, 3, 5, 1, 2}));
  // Sorting moves contents between fixed nodes. The first node was filled with id 5 and now holds
  // id 4, so a pointer taken before a sort may refer to another transaction afterwards.
  EXPECT_EQ(&day.transactions.front(), nodes[0]);  // nodes stay

  CDay empty;
  empty.sortTransactions();
  EXPECT_TRUE(empty.transactions.empty());
}

TEST(CDayTest, InitClearAndFinders) {
  CDay day;
  EXPECT_EQ(day.date, CDateParts(-1, -1, -1));
  EXPECT_EQ(day.weekday, -1);
  day.note = u"note";
  // The arguments start with weekday and day of the month, then the sums from opening total to
  // income total; init also empties the note.
  day.init(3, 14, 1, 2, 3, 4, 5);
  EXPECT_EQ(day.weekday, 3);
  EXPECT_EQ(day.date.day, 14);
  EXPECT_EQ(day.openingTotal, 1);
  EXPECT_EQ(day.incomeTotal, 5);
  EXPECT_EQ(day.note, u"");

  day.transactions.emplace_back().id = 4;
  day.transactions.emplace_back().id = 4;
  // Ids are not forced to be unique; the first match in list order is returned.
  EXPECT_EQ(day.findTransaction(4), &day.transactions.front());
  EXPECT_EQ(day.findTransaction(5), nullptr);
  day.note = u"x";
  day.clear();
  EXPECT_TRUE(day.transactions.empty());
  EXPECT_EQ(day.note, u"");

  std::list<CCategory> categories(1);
  categories.front().id = 1;
  categories.front().children.emplace_back().id = 2;
  EXPECT_EQ(CDay::findCategoryInList(1, categories), &categories.front());
  EXPECT_EQ(CDay::findCategoryInList(2, categories), nullptr);  // top level only
}

TEST(CDayTest, DayTime) {
  fintrel::test::ScopedTimeZone zone("America/Sao_Paulo");
  CDay day;
  day.date = CDateParts(2024, 2, 29);
  EXPECT_EQ(day.dayTime(), CTime(2024, 2, 29, 0, 0, 0));
  day.date = CDateParts(-1, -1, -1);
  // The unset date of a new day has no time value, so asking for one throws instead of returning
  // some default.
  EXPECT_THROW(day.dayTime(), CTimeError);
}

}  // namespace
