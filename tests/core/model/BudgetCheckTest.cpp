// The budget check: month totals per category against own and sub-category limits, the two
// overrun lists, the day and transaction marks, and the listener told at the end.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "EngineTestPlan.h"
#include "core/model/BudgetErrorList.h"
#include "core/model/CBudgetError.h"

namespace fintrel::test {
namespace {

// Ids of the tree BudgetPlan builds: Salary and Household at the top, Food and Fuel under
// Household. Id 0 is kept for "no category", so a new id here must not be 0.
constexpr int kSalary = 10;
constexpr int kHousehold = 20;
constexpr int kFood = 21;
constexpr int kFuel = 22;
constexpr int kSnacks = 211;  // under Food: three levels deep

// A limit as a category stores it. In the cases below, kind 0 with no values sets no limit, kind 1
// applies its single value to each month, and kind 2 holds twelve values, January first. A value
// of -1 leaves that month without a limit, which differs from 0, where the first cent is already
// over.
struct Budget {
  int16_t kind = 0;
  std::vector<double> values;
};

// Twelve equal values with one month replaced. The month counts from 1 and must stay within 1 to
// 12, as it becomes an index unchecked: monthlyWith(10, 3, 50) puts 50 at index 2 and leaves 10
// elsewhere.
std::vector<double> monthlyWith(double value, int month, double monthValue) {
  std::vector<double> values(12, value);
  values[static_cast<size_t>(month - 1)] = monthValue;
  return values;
}

struct Tx {
  int month;
  int day;
  int id;
  int type;  // 0 income, 1 expense, 2 transfer
  int account;
  double amount;
  int category;  // 0: none
  // The receiving account of a transfer; the -1 default lets rows for incomes and expenses leave
  // it out.
  int target = -1;
};

// An expected record. The amount is the category's running total for the month, in euros, at the
// moment the transaction was counted, not the transaction's own amount: 100 followed by 10 gives
// records with 100 and 110.
struct Overrun {
  int transactionId;
  int categoryId;
  double limit;
  double amount;
};

// Filled by position in kCases, so the field order is part of the table's format. Household, food,
// fuel, snacks and salary budgets come in that order, and a new field belongs at the end with a
// default, as excludedAccounts has.
struct BudgetCase {
  const char* name;
  Budget household;
  Budget food;
  Budget fuel;
  Budget snacks;
  Budget salary;
  std::vector<Tx> transactions;
  std::vector<Overrun> expected;
  std::vector<int> excludedAccounts = {};
};

// Accounts: 1 and 2 in euros, 3 in dollars at 2 dollars a euro (0.5 EUR per USD).
class BudgetPlan {
 public:
  // Builds categories first, then accounts, then transactions, since each transaction is given a
  // pointer to its category and names its accounts by id.
  explicit BudgetPlan(const BudgetCase& c) : plan(2024, 1, 4) {
    plan.rates.set(kEur, 0.5f);
    plan.addCategory(kSalary, 0, c.salary.kind, c.salary.values);
    CCategory& household = plan.addCategory(kHousehold, 1, c.household.kind, c.household.values);
    // The household and food references are used again after further insertions, so this relies on
    // containers whose elements keep their address when others are added.
    CCategory& food = plan.addChild(household, kFood, c.food.kind, c.food.values);
    plan.addChild(household, kFuel, c.fuel.kind, c.fuel.values);
    // The third level is linked by hand. The node is placed in the list first and adopted where it
    // lies, because adoptChild sets the parent link and type but inserts nothing.
    CCategory& snacks = food.children.emplace_back();
    snacks.id = kSnacks;
    snacks.budgetKind = c.snacks.kind;
    snacks.budgetValues = c.snacks.values;
    food.adoptChild(snacks);
    plan.addAccount(1, u"EUR");
    plan.addAccount(2, u"EUR");
    plan.addAccount(3, u"USD");
    // Excluding comes after the accounts exist and touches just the listed ids, so a case without
    // a list runs with all three accounts counted.
    for (int id : c.excludedAccounts) plan.setIncluded(id, false);
    for (const Tx& t : c.transactions)
      plan.add(2024, t.month, t.day, t.id, t.type, t.account, t.amount, category(t.category), t.target);
  }

  // Searches the three levels the plan has. Null means "no category" for id 0 and is also the
  // answer for an unknown id, so a mistyped id in a case would give a transaction without category
  // instead of an error.
  CCategory* category(int id) {
    if (id == 0) return nullptr;
    for (CCategory& top : plan.categories) {
      if (top.id == id) return &top;
      for (CCategory& child : top.children) {
        if (child.id == id) return &child;
        for (CCategory& grandchild : child.children)
          if (grandchild.id == id) return &grandchild;
      }
    }
    return nullptr;
  }

  // Returns the first match in month order, so transaction ids must be unique across the whole
  // plan and not just within a day.
  CTransaction* transaction(int id) {
    for (CMonth& month : plan.months)
      for (CDay& day : month.days)
        if (CTransaction* t = day.findTransaction(id)) return t;
    return nullptr;
  }

  // Gives the address of the plan's own day, which lets the tests compare days by identity. After
  // the plan's months are cleared it finds nothing and returns null.
  CDay* dayOf(int id) {
    for (CMonth& month : plan.months)
      for (CDay& day : month.days)
        if (day.findTransaction(id)) return &day;
    return nullptr;
  }

  // Runs the check with an empty listener, for the tests that look only at the resulting lists and
  // marks.
  void check() { plan.engine.runBudgetCheck({}, &plan.months); }

  EngineTestPlan plan;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages;
// without it the parameter would appear as raw bytes.
void PrintTo(const BudgetCase& c, std::ostream* out) { *out << c.name; }

// A transaction reads month, day, id, type, account, amount, category, target; an expected overrun
// reads transaction, category, limit, total. In the first case January reaches 100 and then 110
// against 80, giving two records, while February starts from zero and 50 stays below. Where the
// parent limit includes sub-categories, March allows 100 + 50 = 150 and 60 + 100 = 160 exceeds it.
// In the currency case each 100 dollars counts as 50 euros, so the second transaction is the one
// that passes 80.
const BudgetCase kCases[] = {
    {"OverrunsGrowWithinAMonthAndStartAgainInTheNext",
     {}, {1, {80}}, {}, {}, {},
     {{1, 3, 1, 1, 1, 100, kFood}, {1, 20, 2, 1, 1, 10, kFood}, {2, 2, 3, 1, 1, 50, kFood}},
     {{1, kFood, 80, 100}, {2, kFood, 80, 110}}},
    {"AnAmountEqualToTheLimitIsNoOverrun",
     {}, {1, {80}}, {}, {}, {},
     {{1, 3, 1, 1, 1, 80, kFood}, {1, 4, 2, 1, 1, 0.5, kFood}},
     {{2, kFood, 80, 80.5}}},
    {"MonthlyLimitsTakeTheMonthsValue",
     {}, {2, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}}, {}, {}, {},
     {{1, 5, 1, 1, 1, 5, kFood}, {3, 5, 2, 1, 1, 35, kFood}},
     {{2, kFood, 30, 35}}},
    {"ParentLimitIncludesTheSubCategoriesLimitsOfTheMonth",
     {1, {100}}, {}, {2, monthlyWith(10, 3, 50)}, {}, {},
     {{3, 2, 1, 1, 1, 60, kFuel}, {3, 3, 2, 1, 1, 100, kHousehold}},
     {{1, kFuel, 50, 60}, {2, kHousehold, 150, 160}}},
    {"SubCategoryLimitsAddNothingToAParentWithoutBudget",
     {}, {}, {1, {50}}, {}, {},
     {{1, 2, 1, 1, 1, 60, kFuel}, {1, 3, 2, 1, 1, 1000, kHousehold}},
     {{1, kFuel, 50, 60}}},
    {"SubCategoryWithoutBudgetCountsAgainstItsParent",
     {1, {100}}, {}, {}, {}, {},
     {{1, 2, 1, 1, 1, 120, kFood}},
     {{1, kHousehold, 100, 120}}},
    {"SubCategoryWithBudgetCountsAgainstBothOwnFirst",
     {1, {100}}, {}, {1, {50}}, {}, {},
     {{1, 2, 1, 1, 1, 200, kFuel}},
     {{1, kFuel, 50, 200}, {1, kHousehold, 150, 200}}},
    {"IncomesNeverCount",
     {1, {10}}, {}, {}, {}, {1, {10}},
     {{1, 2, 1, 0, 1, 100, kSalary}, {1, 3, 2, 1, 1, 100, kSalary}, {1, 4, 3, 0, 1, 100, 0}},
     {}},
    {"ATransferWithCategoryCountsWhenEitherAccountIsCounted",
     {}, {1, {80}}, {}, {}, {},
     {{1, 2, 1, 2, 2, 90, kFood, 1}, {1, 3, 2, 2, 2, 10, kFood, 2}, {1, 4, 3, 2, 1, 5, kFood, 2},
      {1, 5, 4, 2, 1, 5, 0, 2}},
     {{1, kFood, 80, 90}, {3, kFood, 80, 95}},
     {2}},
    {"ExpensesWithoutAmountOrFromUncountedAccountsAreSkipped",
     {}, {1, {0}}, {}, {}, {},
     {{1, 2, 1, 1, 1, 0, kFood}, {1, 3, 2, 1, 2, 5, kFood}, {1, 4, 3, 1, 1, 0.01, kFood}},
     {{3, kFood, 0, 0.01}},
     {2}},
    {"AmountsAreConvertedToTheBaseCurrency",
     {}, {1, {80}}, {}, {}, {},
     {{1, 2, 1, 1, 3, 100, kFood}, {1, 3, 2, 1, 3, 100, kFood}},
     {{2, kFood, 80, 100}}},
    {"AThirdLevelCategoryCountsAgainstItsBudgetedParentOnly",
     {1, {10}}, {1, {50}}, {}, {1, {1}}, {},
     {{1, 2, 1, 1, 1, 60, kSnacks}},
     {{1, kFood, 50, 60}}},
    {"AThirdLevelCategoryUnderAnUnbudgetedParentIsSkipped",
     {1, {10}}, {}, {}, {}, {},
     {{1, 2, 1, 1, 1, 60, kSnacks}},
     {}},
    {"AnUnsetMonthlyLimitIsNoLimit",
     {}, {2, monthlyWith(10, 3, -1)}, {}, {}, {},
     {{3, 2, 1, 1, 1, 500, kFood}, {4, 2, 2, 1, 1, 11, kFood}},
     {{2, kFood, 10, 11}}},
    {"AnUnsetSubCategoryMonthAddsNothingToTheParent",
     {1, {100}}, {}, {2, monthlyWith(10, 3, -1)}, {}, {},
     {{3, 2, 1, 1, 1, 100, kHousehold}, {3, 3, 2, 1, 1, 0.5, kHousehold}},
     {{2, kHousehold, 100, 100.5}}},
    {"AParentWithoutALimitThisMonthHasNoOverrun",
     {2, monthlyWith(100, 3, -1)}, {}, {1, {50}}, {}, {},
     {{3, 2, 1, 1, 1, 500, kHousehold}, {4, 2, 2, 1, 1, 151, kHousehold}},
     {{2, kHousehold, 150, 151}}},
};

class BudgetCheckCases : public ::testing::TestWithParam<BudgetCase> {};

// Compares the records with the expected list position by position, then looks at the marks from
// the other side, so a transaction or day marked without an expected overrun fails too.
TEST_P(BudgetCheckCases, RecordsOverrunsInTheOrderFoundAndMarksThem) {
  const BudgetCase& c = GetParam();
  BudgetPlan budget(c);
  budget.check();

  const fintrel::BudgetErrorList& records = budget.plan.engine.budgetErrors;
  // Has to stop the test on a mismatch, because the loop below advances the record iterator once
  // per expected entry and would run past the end of a shorter list.
  ASSERT_EQ(records.size(), c.expected.size());
  auto record = records.begin();
  for (const Overrun& expected : c.expected) {
    SCOPED_TRACE(::testing::Message() << "transaction " << expected.transactionId);
    EXPECT_EQ(record->transactionId, expected.transactionId);
    // Compared by address: the record must point at the plan's own transaction and day, not at
    // copies.
    EXPECT_EQ(record->transaction, budget.transaction(expected.transactionId));
    EXPECT_EQ(record->day, budget.dayOf(expected.transactionId));
    EXPECT_EQ(record->categoryId, expected.categoryId);
    EXPECT_EQ(record->ignored, 0);
    EXPECT_DOUBLE_EQ(record->categoryLimit, expected.limit);
    EXPECT_DOUBLE_EQ(record->categoryAmount, expected.amount);
    ++record;
  }

  // One transaction may have two records, its own category's and the parent's, yet its mark stays
  // a plain 1, hence the collapse into a flag.
  for (const Tx& t : c.transactions) {
    bool over = false;
    for (const Overrun& expected : c.expected) over = over || expected.transactionId == t.id;
    EXPECT_EQ(budget.transaction(t.id)->overBudget, over ? 1 : 0) << "transaction " << t.id;
  }
  // Walks all days of the plan, including those without transactions, which must stay unmarked.
  // With no ignored records in these cases, both day marks agree; they part once an overrun is
  // ignored.
  for (CMonth& month : budget.plan.months) {
    for (CDay& day : month.days) {
      bool over = false;
      for (const Overrun& expected : c.expected) over = over || budget.dayOf(expected.transactionId) == &day;
      EXPECT_EQ(day.overBudget, over ? 1 : 0);
      EXPECT_EQ(day.hasBudgetError, over ? 1 : 0);
    }
  }
  EXPECT_EQ(budget.plan.engine.busy.load(), 0);
}

// The case name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there and requires the names to be unique, so the table's names are written as one
// word.
INSTANTIATE_TEST_SUITE_P(Cases, BudgetCheckCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BudgetCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A plan with a limit of 80 on Food for each month and no other budget. The name can stay empty
// and the expected list unused, since these cases go straight to BudgetPlan and not through the
// parameterized suite.
BudgetCase foodLimit80(std::vector<Tx> transactions) {
  return {"", {}, {1, {80}}, {}, {}, {}, std::move(transactions), {}};
}

TEST(BudgetCheck, AnIgnoredOverrunIsUpdatedInsteadOfRecordedAgain) {
  // January reaches 100 and then 110 against 80, so transactions 1 and 2 are over; February holds
  // 10 and is not.
  BudgetPlan budget(foodLimit80({{1, 3, 1, 1, 1, 100, kFood}, {1, 9, 2, 1, 1, 10, kFood}, {2, 3, 3, 1, 1, 10, kFood}}));
  CProjectCalculator& engine = budget.plan.engine;
  // Transaction 3 no longer overruns: its ignored record goes, its table row stays elsewhere.
  // Transaction 1 was ignored while it was over another category's budget.
  engine.ignoredBudgetErrors.emplace_back(1, nullptr, nullptr, budget.category(kFuel), 1, 1.0, 2.0);
  // The arguments are id, transaction, day, category, ignored flag, limit and amount. Both
  // pointers are left null, so the check has to find transaction and day by the id.
  engine.ignoredBudgetErrors.emplace_back(3, nullptr, nullptr, budget.category(kFood), 1, 1.0, 2.0);
  budget.check();

  ASSERT_EQ(engine.ignoredBudgetErrors.size(), 1u);
  const CBudgetError& ignored = engine.ignoredBudgetErrors.front();
  EXPECT_EQ(ignored.transactionId, 1);
  EXPECT_EQ(ignored.ignored, 1);
  // The stale Fuel category, limit 1 and amount 2 have been replaced by what this check found,
  // while the ignored flag above survived.
  EXPECT_EQ(ignored.categoryId, kFood);
  EXPECT_DOUBLE_EQ(ignored.categoryLimit, 80.0);
  EXPECT_DOUBLE_EQ(ignored.categoryAmount, 100.0);
  EXPECT_EQ(ignored.transaction, budget.transaction(1));
  EXPECT_EQ(ignored.day, budget.dayOf(1));

  // An ignored transaction still counts towards the month: the 10 of transaction 2 is over the
  // limit only because the ignored 100 comes before it.
  ASSERT_EQ(engine.budgetErrors.size(), 1u);
  EXPECT_EQ(engine.budgetErrors.front().transactionId, 2);
  // The day of the ignored overrun keeps its mark but not the new-overrun picture.
  EXPECT_EQ(budget.dayOf(1)->overBudget, 1);
  EXPECT_EQ(budget.dayOf(1)->hasBudgetError, 0);
  EXPECT_EQ(budget.dayOf(2)->hasBudgetError, 1);
}

// When no account is counted, no overrun can be found to confirm an ignored record, and the mark
// left on the transaction by the previous check decides instead. Two records that differ in that
// mark show it.
TEST(BudgetCheck, WithEveryAccountExcludedIgnoredRecordsLiveOnlyWhileTheirMarkStays) {
  BudgetPlan budget(foodLimit80({{1, 3, 1, 1, 1, 100, kFood}, {1, 4, 2, 1, 1, 100, kFood}}));
  CProjectCalculator& engine = budget.plan.engine;
  budget.check();
  ASSERT_EQ(engine.budgetErrors.size(), 2u);

  // Cleared by hand after the first check, which had marked both transactions, so that record 2
  // has no mark to live on.
  budget.transaction(2)->overBudget = 0;
  engine.ignoredBudgetErrors.emplace_back(1, nullptr, nullptr, budget.category(kFood), 1, 80.0, 100.0);
  engine.ignoredBudgetErrors.emplace_back(2, nullptr, nullptr, budget.category(kFood), 1, 80.0, 200.0);
  for (int id : {1, 2, 3}) budget.plan.setIncluded(id, false);
  budget.check();

  EXPECT_TRUE(engine.budgetErrors.empty());
  ASSERT_EQ(engine.ignoredBudgetErrors.size(), 1u);
  EXPECT_EQ(engine.ignoredBudgetErrors.front().transactionId, 1);
  // The day's mark goes although the ignored record for that day stays in its list.
  EXPECT_EQ(budget.dayOf(1)->overBudget, 0);
}

TEST(BudgetCheck, IgnoredOverrunsAreFoundAgainAfterAReload) {
  BudgetPlan budget(foodLimit80({{1, 3, 1, 1, 1, 100, kFood}, {1, 4, 2, 1, 1, 5, kFood}, {2, 3, 3, 1, 1, 90, kFood}}));
  CProjectCalculator& engine = budget.plan.engine;
  budget.check();
  // January gives 100 and 105, February 90, each above 80.
  ASSERT_EQ(engine.budgetErrors.size(), 3u);
  // The user ignores the first overrun; its record keeps the pointers of this load.
  engine.ignoredBudgetErrors.push_back(engine.budgetErrors.front());
  engine.ignoredBudgetErrors.back().ignored = 1;
  // Moves the record from one list to the other together with the copy above, so that transaction
  // 1 is not listed twice.
  engine.budgetErrors.pop_front();

  // A reload (or period change) builds new days; the old ones are freed before the next check.
  // Transaction 3 did not come back.
  std::list<CMonth> reloaded = budget.plan.months;
  // Frees the days and transactions that the stored records still point to. From here on the check
  // must go by the transaction id and must not follow the old pointers.
  budget.plan.months.clear();
  for (CDay& day : std::next(reloaded.begin())->days) day.transactions.clear();
  // Fresh data carries no marks, so those asserted below can come only from the second check.
  for (CMonth& month : reloaded)
    for (CDay& day : month.days)
      for (CTransaction& t : day.transactions) t.overBudget = 0;
  // The engine has to be given the new months before the check runs; the same list is then passed
  // to the check as well.
  engine.init(&reloaded, &budget.plan.accounts, &budget.plan.categories, &budget.plan.project, &budget.plan.filter);
  engine.runBudgetCheck({}, &reloaded);

  // Days are listed from the first of the month, so two steps from the start is January 3 and
  // three steps, used further down, is January 4.
  CDay& third = *std::next(reloaded.front().days.begin(), 2);
  ASSERT_EQ(engine.ignoredBudgetErrors.size(), 1u);
  EXPECT_EQ(engine.ignoredBudgetErrors.front().transaction, third.findTransaction(1));
  EXPECT_EQ(engine.ignoredBudgetErrors.front().day, &third);
  EXPECT_EQ(third.overBudget, 1);
  EXPECT_EQ(third.hasBudgetError, 0);
  ASSERT_EQ(engine.budgetErrors.size(), 1u);
  EXPECT_EQ(engine.budgetErrors.front().transactionId, 2);
  EXPECT_EQ(engine.budgetErrors.front().day, &*std::next(reloaded.front().days.begin(), 3));

  // A record whose transaction is gone after the reload is dropped.
  engine.ignoredBudgetErrors.emplace_back(3, nullptr, nullptr, nullptr, 1, 80.0, 90.0);
  engine.runBudgetCheck({}, &reloaded);
  // Still one: the record for transaction 1 is kept through a further check and the added one is
  // gone.
  EXPECT_EQ(engine.ignoredBudgetErrors.size(), 1u);
}

// The id decides, not the pointers: the record with id -1 is dropped although its transaction and
// day are valid. It does not silence the real overrun either, which is recorded as new.
TEST(BudgetCheck, RecordsWithoutATransactionIdAreDropped) {
  BudgetPlan budget(foodLimit80({{1, 3, 1, 1, 1, 100, kFood}}));
  budget.plan.engine.ignoredBudgetErrors.emplace_back(-1, budget.transaction(1), budget.dayOf(1), nullptr, 1, 0, 0);
  budget.check();
  EXPECT_TRUE(budget.plan.engine.ignoredBudgetErrors.empty());
  EXPECT_EQ(budget.plan.engine.budgetErrors.size(), 1u);
}

TEST(BudgetCheck, TheListenerIsToldOnceAfterTheCheckHasEnded) {
  BudgetPlan budget(foodLimit80({{1, 3, 1, 1, 1, 100, kFood}}));
  CProjectCalculator& engine = budget.plan.engine;
  int calls = 0;
  engine.runBudgetCheck(
      [&] {
        ++calls;
        // The listener must find an idle engine with the list and marks complete, so the busy flag
        // has to be released before the call.
        EXPECT_EQ(engine.busy.load(), 0);
        EXPECT_EQ(engine.budgetErrors.size(), 1u);
        EXPECT_EQ(budget.dayOf(1)->overBudget, 1);
      },
      &budget.plan.months);
  // Also guards the checks inside the listener, which would pass unnoticed if it were not called.
  EXPECT_EQ(calls, 1);
}

// Without categories nothing can be checked, but the results of the earlier check must not linger:
// its records and day marks are cleared, and the listener is not called.
TEST(BudgetCheck, AnIncompleteEngineEndsQuietlyAndUnmarksTheRecordedDays) {
  BudgetPlan budget(foodLimit80({{1, 3, 1, 1, 1, 100, kFood}}));
  CProjectCalculator& engine = budget.plan.engine;
  budget.check();
  ASSERT_EQ(budget.dayOf(1)->overBudget, 1);

  engine.categories = nullptr;
  int calls = 0;
  engine.runBudgetCheck([&] { ++calls; }, &budget.plan.months);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine.busy.load(), 0);
  EXPECT_TRUE(engine.budgetErrors.empty());
  EXPECT_EQ(budget.dayOf(1)->overBudget, 0);

  // A default engine that was never given any data has to cope with null months as well.
  CProjectCalculator idle;
  idle.runBudgetCheck({}, nullptr);
  EXPECT_EQ(idle.busy.load(), 0);
}

// A rate table that fails, to show that no way out of a check leaves the engine busy.
class FailingRates : public FakeRateTable {
 public:
  float readRate(int32_t, int32_t, int32_t, int32_t) const override { throw std::runtime_error("rate table failed"); }
};

TEST(BudgetCheck, AFailingCheckLeavesTheEngineIdle) {
  // Account 3 is in dollars, so converting the amount reads a rate and reaches the throwing table.
  BudgetPlan budget(foodLimit80({{1, 3, 1, 1, 3, 100, kFood}}));
  FailingRates failing;
  budget.plan.project.rateTable = &failing;
  int calls = 0;
  EXPECT_THROW(budget.plan.engine.runBudgetCheck([&] { ++calls; }, &budget.plan.months), std::runtime_error);
  EXPECT_EQ(budget.plan.engine.busy.load(), 0);
  EXPECT_EQ(calls, 0);
  // Has to return: after the exception there is nobody left to clear a busy flag that stayed set.
  budget.plan.engine.waitUntilIdle();
}

TEST(BudgetCheck, ACheckWaitsForOneStillRunning) {
  BudgetPlan budget(foodLimit80({{1, 3, 1, 1, 1, 100, kFood}}));
  CProjectCalculator& engine = budget.plan.engine;
  // Stands in for a running check. It is set before the thread starts; the other way round the
  // thread could clear it first, leaving the call below waiting for a flag nobody resets.
  engine.busy.store(1);
  std::thread other([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine.busy.store(0);
  });
  engine.runBudgetCheck({}, &budget.plan.months);
  // Joined before the function ends, since destroying a std::thread that is still joinable
  // terminates the program.
  other.join();
  EXPECT_EQ(engine.budgetErrors.size(), 1u);
  EXPECT_EQ(engine.busy.load(), 0);
}

}  // namespace
}  // namespace fintrel::test
