// The balance engine: full, month, to-date and range passes, month balances, balance histories
// and the totals read from them.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "EngineTestPlan.h"
#include "core/model/CBalanceHistory.h"
#include "core/model/CSaldo.h"
#include "core/services/CDateParts.h"

namespace fintrel::test {
namespace {

// Converted sums round differently depending on the order of the steps; tests of untouched or
// identically computed values compare without this margin.
constexpr double kTolerance = 1e-9;

// Three months of 2024, EUR base with a EUR cash account, a USD bank account and a EUR savings
// account; the USD rate changes every month and every day of March.
class ThreeMonthPlan : public ::testing::Test {
 protected:
  ThreeMonthPlan() : plan(2024, 1, 3) {
    for (CMonth& month : plan.months)
      for (CDay& day : month.days) plan.rates.set(kEur, 2024, month.month, day.date.day, eurRate(day.date));
    // The order of creation matters: later tests take categories.front() as the income category
    // and categories.back() as the expense parent.
    CCategory& salary = plan.addCategory(10, 0);
    CCategory& household = plan.addCategory(20, 1);
    CCategory& food = plan.addChild(household, 21);
    plan.addAccount(1, u"EUR", 100.0);
    plan.addAccount(2, u"USD", 1000.0);
    plan.addAccount(3, u"EUR", 40.0);
    // After the date come id, type, account, amount, category and target account. Amounts are in
    // the account's own currency, so this one is in dollars.
    plan.add(2024, 1, 5, 1, 0, 2, 2000.0, &salary);
    plan.add(2024, 1, 10, 2, 1, 1, 50.0, &food);
    plan.add(2024, 1, 15, 3, 2, 2, 300.0, nullptr, 1);
    plan.add(2024, 2, 1, 4, 1, 1, 20.0);
    plan.add(2024, 2, 5, 5, 0, 2, 2000.0, &salary);
    plan.add(2024, 2, 29, 6, 2, 1, 100.0, nullptr, 3);
    plan.add(2024, 3, 10, 7, 1, 2, 500.0, &household);
    plan.add(2024, 3, 31, 8, 1, 1, 10.0, &food);
    plan.add(2024, 3, 31, 9, 0, 2, 0.25, &salary, -1, 8);
  }

  // Euros per dollar.
  static float eurRate(const CDateParts& date) {
    if (date.month == 1) return 0.5f;
    if (date.month == 2) return 0.8f;
    // The rate on 10 March is about 0.91 and on 31 March about 0.931.
    return 0.9f + static_cast<float>(date.day) / 1000.0f;
  }

  // Expected values take the rate from the project instead of a literal. The rates are floats, and
  // a literal 0.931 times some 4200 dollars would miss by more than the tolerance.
  double usdToEur(int month, int day) { return plan.project.getExchangeRate(kUsd, kEur, 2024, month, day); }

  EngineTestPlan plan;
};

TEST_F(ThreeMonthPlan, MonthBalancesDayTotalsAndHistoriesAgree) {
  // The histories and the pass below reach the same figures by separate routes, which the rest of
  // the test compares.
  plan.storeHistories();
  plan.engine.recalculate(false);

  // Balances worked out by hand at the end of March.
  EXPECT_NEAR(saldoOf(plan.month(2024, 3), false, 1), 100.0 - 50.0 + 300.0 * 0.5 - 20.0 - 100.0 - 10.0, kTolerance);
  // The sum is 4200.25 dollars; a month balance is kept in the account's own currency, so no rate
  // enters here. The euro account above was credited 150 for the 300 dollars sent to it.
  EXPECT_NEAR(saldoOf(plan.month(2024, 3), false, 2), 1000.0 + 2000.0 - 300.0 + 2000.0 - 500.0 + 0.25, kTolerance);
  EXPECT_NEAR(saldoOf(plan.month(2024, 3), false, 3), 140.0, kTolerance);

  CMonth* previous = nullptr;
  for (CMonth& month : plan.months) {
    for (CAccount& account : plan.accounts) {
      // A history holds changes since the start of the plan, without the start amount, which is
      // why the check adds it.
      const double history = account.balanceHistory->valueAt(2024, month.month, month.dayCount);
      EXPECT_NEAR(saldoOf(month, false, account.id), account.startAmount + history, kTolerance)
          << "closing balance of account " << account.id << " in month " << month.month;
      // The first month opens with the start amount, each later one with the closing balance of
      // the month before.
      const double opening = previous ? saldoOf(*previous, false, account.id) : account.startAmount;
      EXPECT_NEAR(saldoOf(month, true, account.id), opening, kTolerance);
    }
    // Starting anew in each month keeps its first day from being compared with the last day of the
    // month before, when another rate applied.
    const CDay* before = nullptr;
    for (CDay& day : month.days) {
      const CTime midnight(2024, month.month, day.date.day, 0, 0, 0);
      EXPECT_NEAR(day.closingTotal, plan.engine.totalAt(midnight, plan.filter), kTolerance)
          << "2024-" << month.month << "-" << day.date.day;
      // Within a month the rate only changes in March, where each day converts at its own rate.
      if (before && month.month != 3) {
        EXPECT_NEAR(day.openingTotal, before->closingTotal, kTolerance);
      }
      before = &day;
    }
    previous = &month;
  }
  const CDay& lastDay = plan.months.back().days.back();
  EXPECT_DOUBLE_EQ(plan.project.projectTotal, lastDay.closingTotal);
  EXPECT_NEAR(lastDay.closingTotal, 70.0 + 140.0 + 4200.25 * usdToEur(3, 31), kTolerance);

  // The day totals read back from the histories are those of the pass, opening totals included
  // (the plan's first day, a month's first day, and March's daily rates).
  std::vector<std::pair<double, double>> fromPass;
  for (CMonth& month : plan.months)
    for (CDay& day : month.days) {
      fromPass.emplace_back(day.openingTotal, day.closingTotal);
      // The -1 values overwrite the pass's results, so the comparison below cannot succeed on
      // leftovers.
      day.openingTotal = day.closingTotal = -1.0;
    }
  plan.engine.dayTotalsFromHistory(CTime(2024, 1, 1, 0, 0, 0), CTime(2024, 3, 31, 0, 0, 0), plan.months,
                                   plan.filter);
  size_t i = 0;
  for (CMonth& month : plan.months)
    for (CDay& day : month.days) {
      EXPECT_NEAR(day.openingTotal, fromPass[i].first, kTolerance) << "2024-" << month.month << "-" << day.date.day;
      // The index moves on here, after both values of the day have been compared.
      EXPECT_NEAR(day.closingTotal, fromPass[i++].second, kTolerance) << "2024-" << month.month << "-" << day.date.day;
    }
}

TEST_F(ThreeMonthPlan, FilteredPassWithEveryAccountIncludedMatchesTheFullPass) {
  plan.engine.recalculate(false);
  std::vector<double> closing;
  for (CMonth& month : plan.months)
    for (CDay& day : month.days) closing.push_back(day.closingTotal);
  const double foodSum = plan.categories.back().children.front().expenseSum;

  plan.engine.recalculate(true);
  size_t i = 0;
  for (CMonth& month : plan.months)
    for (CDay& day : month.days) EXPECT_DOUBLE_EQ(day.closingTotal, closing[i++]);
  // The running values start from zero on every pass.
  EXPECT_DOUBLE_EQ(plan.categories.back().children.front().expenseSum, foodSum);
  EXPECT_DOUBLE_EQ(foodSum, 60.0);
  // The parent's sum includes the child's 60 as well as its own 500 dollars, about 455 euros at
  // the rate of 10 March.
  EXPECT_NEAR(plan.categories.back().expenseSum, 60.0 + 500.0 * usdToEur(3, 10), kTolerance);
}

TEST_F(ThreeMonthPlan, StoredHistoriesEqualAddingEveryDayToAllLaterCells) {
  // Amounts whose sums round, so that any change in the order of additions would show.
  plan.add(2024, 1, 20, 20, 1, 1, 0.1);
  plan.add(2024, 1, 21, 21, 1, 1, 0.2);
  plan.add(2024, 2, 3, 22, 0, 1, 0.3);
  plan.add(2024, 3, 3, 23, 2, 2, 1.7, nullptr, 3);
  plan.add(2024, 3, 3, 24, 2, 1, 5.5, nullptr, 1);                    // to itself
  plan.add(2024, 3, 4, 25, 1, 2, 0.7, &plan.categories.front());      // the income category decides
  plan.add(2024, 3, 4, 26, 2, 2, 3.3, &plan.categories.back(), 1);   // a transfer with a category
  plan.storeHistories();
  for (CAccount& account : plan.accounts) {
    // The reference is built the plain way, adding each day's change from that day onward. The
    // stored history must match it bit for bit, so a change in summing order fails even if the
    // error is tiny.
    CBalanceHistory reference;
    reference.setPeriod(CTime(2024, 1, 1, 1, 0, 0), plan.project.finishDate);
    for (CMonth& month : plan.months)
      for (CDay& day : month.days)
        reference.addFromDate(day.dayTime(), day.accountDelta(account.id, plan.project));
    // Equal sizes are asserted first because the loop below indexes both lists.
    ASSERT_EQ(reference.cells.size(), account.balanceHistory->cells.size());
    for (size_t k = 0; k < reference.cells.size(); ++k)
      ASSERT_EQ(reference.cells[k], account.balanceHistory->cells[k]) << "account " << account.id << " cell " << k;
  }
  // Storing histories leaves the project total alone; no balance pass has run in this test.
  EXPECT_EQ(plan.project.projectTotal, 0.0);
}

TEST_F(ThreeMonthPlan, FilterOnLeavesAnExcludedAccountsFirstOpeningBalanceAtZero) {
  plan.setIncluded(3, false);
  plan.engine.recalculate(true);
  // The excluded account's 40 is missing from this one opening record, not from its running
  // balance, so the records from the first closing balance onward are complete.
  EXPECT_EQ(saldoOf(plan.months.front(), true, 3), 0.0);
  EXPECT_EQ(saldoOf(plan.months.front(), true, 1), 100.0);
  // Its balance still runs: 40 plus the transfer of February.
  EXPECT_DOUBLE_EQ(saldoOf(plan.month(2024, 2), false, 3), 140.0);
  EXPECT_DOUBLE_EQ(saldoOf(plan.month(2024, 3), true, 3), 140.0);
  // Day totals leave it out.
  const CDay& first = plan.day(2024, 1, 1);
  // 100 + 1000 dollars at 0.5 = 600; account 3 would have made it 640.
  EXPECT_NEAR(first.openingTotal, 100.0 + 1000.0 * usdToEur(1, 1), kTolerance);
}

TEST_F(ThreeMonthPlan, AccountWithoutFilterEntryIsIncludedButNotCounted) {
  // The last argument withholds the filter entry.
  plan.addAccount(4, u"EUR", 7.0, true, false);
  EXPECT_TRUE(plan.engine.isAccountIncluded(4));
  plan.setIncluded(3, false);
  EXPECT_FALSE(plan.engine.isAccountIncluded(3));
  // An id that belongs to no account has no entry either and is reported as included.
  EXPECT_TRUE(plan.engine.isAccountIncluded(99));

  plan.engine.recalculate(true);
  // Counted: accounts 1 and 2 only.
  EXPECT_NEAR(plan.day(2024, 1, 1).openingTotal, 100.0 + 1000.0 * usdToEur(1, 1), kTolerance);

  // A month without days shows the month total: included accounts, the one without entry too.
  CMonth& empty = plan.months.emplace_back();
  // buildDays is not called, so the month claims 30 days but its list is empty and there is no day
  // total to take the project total from.
  empty.setMonth(u"", 30, 4, 2024, 2);
  plan.engine.recalculateMonth(2024, 4);
  // Account 4 is missing from the opening total above but adds its 7 here, because the month total
  // leaves out just those accounts whose entry says excluded.
  const double expected = saldoOf(plan.month(2024, 3), false, 1) +
                          saldoOf(plan.month(2024, 3), false, 2) * usdToEur(4, 1) + 7.0;
  EXPECT_NEAR(plan.project.projectTotal, expected, kTolerance);
}

TEST_F(ThreeMonthPlan, RecalculateMonthStartsFromThePreviousClosingBalance) {
  plan.engine.recalculate(true);
  const double closingMarch = saldoOf(plan.month(2024, 3), false, 2);
  // A stale opening balance is replaced by the closing balance of February.
  for (CSaldo& saldo : plan.month(2024, 3).saldos)
    if (saldo.accountId == 2 && saldo.opening) saldo.amount = -1.0;
  // A wrong running balance must not leak into the result; the month pass replaces it with
  // February's closing balance before it starts.
  plan.account(2).balance = 12345.0;
  plan.engine.recalculateMonth(2024, 3);
  EXPECT_DOUBLE_EQ(saldoOf(plan.month(2024, 3), true, 2), saldoOf(plan.month(2024, 2), false, 2));
  EXPECT_DOUBLE_EQ(saldoOf(plan.month(2024, 3), false, 2), closingMarch);
  EXPECT_DOUBLE_EQ(plan.project.projectTotal, plan.day(2024, 3, 31).closingTotal);

  // A month that is not in the plan changes nothing.
  plan.project.projectTotal = 5.0;
  plan.engine.recalculateMonth(2023, 12);
  EXPECT_EQ(plan.project.projectTotal, 5.0);
  // For an unknown month the pass returns before it touches any balance, so March's result is
  // still there.
  EXPECT_DOUBLE_EQ(plan.account(2).balance, closingMarch);
}

TEST_F(ThreeMonthPlan, RecalculateToDate) {
  plan.engine.recalculate(true);
  const double closingFebruary = plan.day(2024, 2, 29).closingTotal;
  const double cashFebruary = saldoOf(plan.month(2024, 2), false, 1);

  plan.engine.recalculateToDate(2024, 2, 10);
  EXPECT_DOUBLE_EQ(plan.project.projectTotal, plan.day(2024, 2, 10).closingTotal);
  // This comes to 180. The transfer of 100 on 29 February lies after the stop date and is not yet
  // taken off.
  EXPECT_DOUBLE_EQ(plan.account(1).balance, 100.0 - 50.0 + 150.0 - 20.0);

  // A day beyond the month's end runs the whole month.
  plan.engine.recalculateToDate(2024, 2, 31);
  EXPECT_DOUBLE_EQ(plan.project.projectTotal, closingFebruary);
  EXPECT_DOUBLE_EQ(plan.account(1).balance, cashFebruary);

  // A month outside the plan: balances at 0, the project total untouched.
  plan.project.projectTotal = 77.0;
  // Unlike recalculateMonth, this pass resets the balances before it looks for the month, so an
  // unknown one leaves them at 0.
  plan.engine.recalculateToDate(2025, 1, 1);
  for (const CAccount& account : plan.accounts) EXPECT_EQ(account.balance, 0.0);
  EXPECT_EQ(plan.project.projectTotal, 77.0);
}

TEST_F(ThreeMonthPlan, RecalculateRangeGivesChangesWithinThePeriod) {
  plan.engine.recalculateRange(2024, 2, 1, 2024, 2, 29);
  // A range starts from 0 and not from the start amounts, so the balance is the change within the
  // period, here -120.
  EXPECT_DOUBLE_EQ(plan.account(1).balance, -20.0 - 100.0);
  EXPECT_DOUBLE_EQ(plan.account(2).balance, 2000.0);
  EXPECT_DOUBLE_EQ(plan.account(3).balance, 100.0);
  EXPECT_EQ(saldoOf(plan.month(2024, 1), false, 2), 0.0);
  // Months after the range carry its result forward; the 500 dollars spent in March are not
  // applied.
  EXPECT_DOUBLE_EQ(saldoOf(plan.month(2024, 3), false, 2), 2000.0);
  EXPECT_DOUBLE_EQ(plan.project.projectTotal, plan.day(2024, 2, 29).closingTotal);

  // A period without any day of the plan.
  plan.engine.recalculateRange(2025, 6, 1, 2025, 6, 30);
  for (CMonth& month : plan.months)
    for (const CAccount& account : plan.accounts) EXPECT_EQ(saldoOf(month, false, account.id), 0.0);
  // With no day in the period the total becomes 0, whereas recalculateToDate keeps the old one for
  // a month outside the plan.
  EXPECT_EQ(plan.project.projectTotal, 0.0);
}

TEST_F(ThreeMonthPlan, RecalculateRangeRefusesAnInvalidBoundAfterResettingBalances) {
  plan.engine.recalculate(true);
  plan.project.projectTotal = 9.0;
  const double januaryClosing = saldoOf(plan.month(2024, 1), false, 1);
  // Balances and category sums are zeroed before the bounds are turned into times. A call that
  // throws therefore leaves those at 0, while the month records and the project total still hold
  // the earlier pass.
  EXPECT_THROW(plan.engine.recalculateRange(1969, 12, 1, 2024, 3, 31), CTimeError);
  EXPECT_THROW(plan.engine.recalculateRange(2024, 1, 1, 2024, 13, 1), CTimeError);
  for (const CAccount& account : plan.accounts) EXPECT_EQ(account.balance, 0.0);
  EXPECT_EQ(plan.categories.front().incomeSum, 0.0);
  EXPECT_EQ(plan.project.projectTotal, 9.0);
  EXPECT_EQ(saldoOf(plan.month(2024, 1), false, 1), januaryClosing);
}

TEST_F(ThreeMonthPlan, ConvertAccountTransactionsFromTheOldToTheNewCurrency) {
  // Account 2 turns from dollars into euros: every amount at its own day's rate.
  plan.engine.convertAccountTransactions(2, kUsd, kEur);
  // 2000 dollars at January's 0.5 become 1000 euros; the March amount below becomes about 455.
  EXPECT_DOUBLE_EQ(plan.day(2024, 1, 5).transactions.front().amount, 2000.0 * usdToEur(1, 5));
  EXPECT_DOUBLE_EQ(plan.day(2024, 3, 10).transactions.front().amount, 500.0 * usdToEur(3, 10));
  // Other accounts keep their amounts.
  EXPECT_EQ(plan.day(2024, 1, 10).transactions.front().amount, 50.0);
}

TEST_F(ThreeMonthPlan, DayTotalsFromHistoryWithOneDayTouchesOnlyThatDay) {
  plan.storeHistories();
  for (CMonth& month : plan.months)
    for (CDay& day : month.days) day.closingTotal = -1.0;
  // Both bounds are inclusive, so the same time given twice selects one day.
  const CTime midnight(2024, 2, 10, 0, 0, 0);
  plan.engine.dayTotalsFromHistory(midnight, midnight, plan.months, plan.filter);
  int touched = 0;
  for (CMonth& month : plan.months)
    for (CDay& day : month.days)
      if (day.closingTotal != -1.0) ++touched;
  EXPECT_EQ(touched, 1);
  EXPECT_NEAR(plan.day(2024, 2, 10).closingTotal, plan.engine.totalAt(midnight, plan.filter), kTolerance);
}

TEST(ProjectCalculator, DayTotalsFromHistoryOnADayWithoutMidnight) {
  // Clocks went from 00:00 to 01:00 on 4 November 2018 in Sao Paulo.
  ScopedTimeZone zone("America/Sao_Paulo");
  EngineTestPlan plan(2018, 11, 1);
  plan.addAccount(1, u"EUR", 10.0);
  plan.storeHistories();
  for (CDay& day : plan.months.front().days) day.closingTotal = -1.0;
  const CTime midnight(2018, 11, 4, 0, 0, 0);
  plan.engine.dayTotalsFromHistory(midnight, midnight, plan.months, plan.filter);
  // The account has no transactions, so the closing total is its start amount, and the other days
  // must keep the marker.
  for (CDay& day : plan.months.front().days) EXPECT_EQ(day.closingTotal, day.date.day == 4 ? 10.0 : -1.0);
}

TEST(ProjectCalculator, TotalsNearZero) {
  struct Case {
    double startAmount;
    double total;
    double totalAtStart;
  };
  // totalAt turns an amount as small as 0.0004 into exactly 0 but keeps 0.001, with either sign;
  // totalAtStart returns the value unrounded.
  const Case cases[] = {{0.0004, 0.0, 0.0004}, {-0.0004, 0.0, -0.0004}, {0.001, 0.001, 0.001}, {-0.002, -0.002, -0.002}};
  for (const Case& c : cases) {
    EngineTestPlan plan(2024, 1, 1);
    plan.addAccount(1, u"EUR", c.startAmount);
    // This account is excluded, so its 5 must not appear in either total.
    plan.addAccount(2, u"EUR", 5.0, false);
    plan.storeHistories();
    EXPECT_EQ(plan.engine.totalAt(CTime(2024, 1, 15, 12, 0, 0), plan.filter), c.total) << c.startAmount;
    EXPECT_EQ(plan.engine.totalAtStart(plan.filter), c.totalAtStart) << c.startAmount;
  }
}

TEST(ProjectCalculator, GetMonthSaldoCreatesAMissingRecordOnce) {
  CProjectCalculator engine;
  CMonth month;
  // A record is found by account id and by its opening or closing flag; if there is none, one with
  // amount 0 is added to the month. Looking up can therefore change the month.
  CSaldo& first = engine.getMonthSaldo(month, false, 7);
  CSaldo& second = engine.getMonthSaldo(month, false, 7);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(month.saldos.size(), 1u);
  EXPECT_EQ(first.amount, 0.0);
  EXPECT_TRUE(first.isClosing());
  EXPECT_NE(&engine.getMonthSaldo(month, true, 7), &first);
  EXPECT_EQ(month.saldos.size(), 2u);
}

TEST(ProjectCalculator, PassesOverEmptyListsAndWithoutInit) {
  CProjectCalculator idle;
  // Without init there are no lists to work on, and each of these calls has to return without
  // reading them.
  idle.recalculate(true);
  idle.recalculateMonth(2024, 1);
  idle.recalculateToDate(2024, 1, 1);
  idle.storeBalanceHistory();
  EXPECT_TRUE(idle.isAccountIncluded(1));

  EngineTestPlan plan(2024, 1, 1);
  plan.addAccount(1, u"EUR", 3.0);
  plan.months.clear();
  plan.project.projectTotal = 4.0;
  plan.engine.recalculate(false);
  EXPECT_EQ(plan.project.projectTotal, 0.0);
  // Even with no months the pass resets the account to its start amount and the project total to
  // 0.
  EXPECT_EQ(plan.account(1).balance, 3.0);
}

TEST(ProjectCalculator, SetAccountsReturnsTheListItReplaces) {
  EngineTestPlan plan(2024, 1, 1);
  std::list<CAccount> other;
  EXPECT_EQ(plan.engine.setAccounts(&other), &plan.accounts);
  // The plan's own list is put back before the test ends; the local list is destroyed before the
  // plan and its engine, which would otherwise still point to it.
  EXPECT_EQ(plan.engine.setAccounts(&plan.accounts), &other);
}

}  // namespace
}  // namespace fintrel::test
