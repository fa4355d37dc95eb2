/*
 * Checks the calculations behind the accounts panel: how check boxes change the account filter,
 * what balances and total a day shows, and how the two columns divide the width. The helpers build
 * a list of accounts and a filter that points into it. applyAccountChecks then edits that filter
 * in place, while accountBalances reads it together with the project's currencies and rates.
 */
#include "core/calendar/AccountsPanelModel.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <vector>

#include "PinnedTimeZone.h"
#include "core/model/CAccount.h"
#include "core/model/CProject.h"
#include "core/model/IRateSource.h"
#include "core/services/CCurrencyInfo.h"

namespace fintrel {
namespace {

// Rates against the pivot by currency id, the same every day.
class Rates : public IRateSource {
 public:
  std::map<int, float> rates;
  // The first three arguments are ignored, which makes the rate the same for any date. A currency
  // that is not in the map yields 0.
  float readRate(int32_t, int32_t, int32_t, int32_t currency) const override {
    const auto it = rates.find(currency);
    return it == rates.end() ? 0.0F : it->second;
  }
};

// Ids count up from 1 in the order of the names. A std::list keeps its elements in place, so
// pointers to the accounts stay valid as the list grows or is moved.
std::list<CAccount> accountsNamed(const std::vector<std::u16string>& names) {
  std::list<CAccount> accounts;
  int id = 1;
  for (const std::u16string& name : names) {
    CAccount& account = accounts.emplace_back();
    account.id = id++;
    account.name = name;
  }
  return accounts;
}

// The entries point into the given list, which therefore has to outlive the filter. There must be
// at least as many flags as accounts, since the flag iterator advances without an end check.
AccountFilterList filterOf(std::list<CAccount>& accounts, const std::vector<bool>& shown) {
  AccountFilterList filter;
  auto flag = shown.begin();
  for (CAccount& account : accounts) filter.push_back({&account, *flag++});
  return filter;
}

std::vector<bool> flags(const AccountFilterList& filter) {
  std::vector<bool> result;
  for (const AccountFilterEntry& entry : filter) result.push_back(entry.included);
  return result;
}

TEST(AccountsPanelModelTest, ChecksChangeTheFilter) {
  // allShown is the state before the user's change and totalChecked the box afterwards. If they
  // differ, the total was clicked and overrides the rows: in the first case all three rows are
  // still checked, yet every account ends up cleared. If they agree, the rows decide, and the new
  // overall state follows from them.
  struct Case {
    const char* what;
    std::vector<bool> before;
    bool allShown;
    bool totalChecked;
    std::vector<bool> rows;  // the account rows' boxes as the user left them
    std::vector<bool> after;
    bool allShownAfter;
  } cases[] = {
      {"clearing the total clears every account", {true, true, true}, true, false, {true, true, true},
       {false, false, false}, false},
      {"setting the total sets every account", {false, true, false}, false, true, {false, true, false},
       {true, true, true}, true},
      {"clearing one account clears the total", {true, true, true}, true, true, {true, false, true},
       {true, false, true}, false},
      {"setting the last cleared account sets the total", {true, false, true}, false, false, {true, true, true},
       {true, true, true}, true},
      {"a row left as it was changes nothing", {true, false, true}, false, false, {true, false, true},
       {true, false, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::list<CAccount> accounts = accountsNamed({u"Cash", u"Bank", u"Card"});
    AccountFilterList filter = filterOf(accounts, c.before);
    std::vector<AccountRowCheck> rows;
    auto checked = c.rows.begin();
    // Row names carry two leading blanks before the account's name, and applyAccountChecks has to
    // find the account in spite of them.
    for (const CAccount& account : accounts) rows.push_back({u"  " + account.name, *checked++});
    EXPECT_EQ(applyAccountChecks(c.allShown, c.totalChecked, rows, filter), c.allShownAfter);
    EXPECT_EQ(flags(filter), c.after);
  }
}

TEST(AccountsPanelModelTest, AccountsOfOneNameShareTheirCheck) {
  std::list<CAccount> accounts = accountsNamed({u"Cash", u"Cash", u"Bank"});
  AccountFilterList filter = filterOf(accounts, {true, true, true});
  // The second "Cash" row is the one that counts last.
  const std::vector<AccountRowCheck> rows{{u"  Cash", true}, {u"  Cash", false}, {u"  Bank", true}};
  // The total is unchanged here, so the rows are applied. They are matched by name, which is why
  // the first "Cash" account is cleared too although its own row is checked.
  EXPECT_FALSE(applyAccountChecks(true, true, rows, filter));
  EXPECT_EQ(flags(filter), (std::vector<bool>{false, false, true}));
  // No account rows at all: everything counts as shown.
  AccountFilterList empty;
  EXPECT_TRUE(applyAccountChecks(false, false, {}, empty));
}

TEST(AccountsPanelModelTest, BalancesAtTheDayInTheirCurrencyAndTheTotalInTheBase) {
  test::PinnedTimeZone zone("Europe/Berlin");
  Rates rates;
  // An amount is converted by multiplying with the base currency's rate and dividing by its own:
  // one pound is 2.0 / 0.5 = 4 euros.
  rates.rates = {{50, 2.0F}, {60, 0.5F}};
  CProject project;
  project.rateTable = &rates;
  project.currencies.push_back({u"\u20AC", u"EUR", u"Euro", true, true, 50});
  project.currencies.push_back({u"\u00A3", u"GBP", u"Pound", true, false, 60});
  // Both currencies are added before pointers to them are taken, so no later insertion can disturb
  // those pointers.
  project.baseCurrency = &project.currencies.front();

  std::list<CAccount> accounts = accountsNamed({u"Cash", u"London", u"Old"});
  auto account = accounts.begin();
  account->currency = &project.currencies.front();
  (++account)->currency = &project.currencies.back();  // London in pounds; Old has no currency
  const std::vector<double> opening{100, 30, 10};
  auto amount = opening.begin();
  for (CAccount& each : accounts) {
    each.startAmount = *amount++;
    // The history gets its period first, then a change of 5 that counts from 10 March on; the two
    // queries below fall on the day before and on that day itself.
    each.balanceHistory->setPeriodDates(2025, 1, 1, 2025, 12, 31);
    each.balanceHistory->addFromDate(2025, 3, 10, 5.0);
  }
  AccountFilterList filter = filterOf(accounts, {true, false, true});

  const AccountBalances before = accountBalances(filter, project, 2025, 3, 9);
  ASSERT_EQ(before.rows.size(), 3u);
  EXPECT_EQ(before.rows[0].name, u"Cash");
  EXPECT_DOUBLE_EQ(before.rows[0].balance, 100);
  EXPECT_EQ(before.rows[1].symbol, u"\u00A3");
  EXPECT_FALSE(before.rows[1].shown);
  EXPECT_FALSE(before.allShown);
  // An account without a currency shows and counts in the base currency.
  EXPECT_EQ(before.rows[2].symbol, u"\u20AC");
  // London is not shown but still counts in the total: 100 + 120 + 10 = 230.
  EXPECT_DOUBLE_EQ(before.total, 100 + 30 * 2.0 / 0.5 + 10);

  const AccountBalances after = accountBalances(filter, project, 2025, 3, 10);
  // The change counts on its own day: 30 + 5 = 35 pounds. The total becomes 105 + 140 + 15 = 260.
  EXPECT_DOUBLE_EQ(after.rows[1].balance, 35);
  EXPECT_DOUBLE_EQ(after.total, 105 + 35 * 4.0 + 15);
}

TEST(AccountsPanelModelTest, NamesAndBalancesShareTheWidth) {
  // Width 181 gives the same columns as 180, so the odd pixel goes to neither. In the row with 150
  // and 170, the names get a third, 180 / 3 = 60, and the amounts the remaining 120.
  struct Case {
    int width, nameWidth, amountWidth;
    int name, amount;
  } cases[] = {
      {180, 80, 60, 95, 85},     // both fit the halves
      {181, 80, 60, 95, 85},
      {180, 100, 50, 100, 80},   // a long name takes what the amounts leave
      {180, 60, 100, 80, 100},   // a long amount takes what the names leave
      {180, 110, 70, 110, 70},
      {180, 150, 100, 80, 100},  // too narrow for both: the amounts stay whole
      {180, 150, 170, 60, 120},  // while the names keep a third
      {0, 10, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << ": " << c.nameWidth << " + " << c.amountWidth);
    const AccountColumnWidths columns = accountColumnWidths(c.width, c.nameWidth, c.amountWidth);
    EXPECT_EQ(columns.name, c.name);
    EXPECT_EQ(columns.amount, c.amount);
  }
}

}  // namespace
}  // namespace fintrel
