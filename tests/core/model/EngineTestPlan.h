/*
 * Builds a plan in memory and wires a calculator engine to it, so that a test needs no plan file.
 * The constructor lays out currencies, months and days and passes the engine the addresses of the
 * containers; a test then adds accounts, categories and transactions to those same containers. An
 * account must be added before a transaction names it, because transactions find their accounts by
 * id. The free functions at the end search a month's saldos for the amounts a test wants to check.
 */
#pragma once
// A small plan built in memory for the balance engine and budget check tests: months with their
// days, accounts in their currencies, a category tree and transactions placed on days.

#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "core/model/AccountFilter.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CTransaction.h"
#include "core/services/CTime.h"

namespace fintrel::test {

// These numbers go into the code field of the currencies and are the keys under which a test sets
// rates; accounts pick their currency by its letters instead.
constexpr int kEur = 48;
constexpr int kUsd = 144;
constexpr int kGbp = 18;

class EngineTestPlan {
 public:
  // A plan of monthCount months from firstYear-firstMonth, base currency EUR; every rate is 1
  // until the test sets one in rates.
  EngineTestPlan(int firstYear, int firstMonth, int monthCount) {
    project.rateTable = &rates;
    addCurrency(kEur, u"EUR");
    addCurrency(kUsd, u"USD");
    addCurrency(kGbp, u"GBP");
    // Runs after the three addCurrency calls, so that EUR is already in the list when it is looked
    // up.
    project.setBaseCurrencyByCode(u"EUR");
    int year = firstYear;
    int month = firstMonth;
    for (int i = 0; i < monthCount; ++i) {
      CMonth& added = months.emplace_back();
      added.setMonth(u"", 0, month, year, 0);
      added.buildDays();
      // Rolls over the year: three months from November 2024 give 11, 12 and, as 13 wraps, January
      // 2025.
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
    project.startDate = CTime(firstYear, firstMonth, 1, 0, 0, 0);
    // Needs a monthCount of at least 1, since back() on an empty list is undefined.
    const CMonth& last = months.back();
    project.finishDate = CTime(last.year, last.month, last.dayCount, 23, 59, 59);
    engine.init(&months, &accounts, &categories, &project, &filter);
  }
  // The engine and the project hold pointers into this object, so a copy would still work on the
  // containers and rates of its source.
  EngineTestPlan(const EngineTestPlan&) = delete;
  EngineTestPlan& operator=(const EngineTestPlan&) = delete;

  void addCurrency(int code, const std::u16string& codeStr) {
    CCurrencyInfo& currency = project.currencies.emplace_back();
    currency.code = code;
    currency.codeStr = codeStr;
  }

  // The account gets a filter entry with the given flag, unless withEntry is false.
  CAccount& addAccount(int id, const std::u16string& currencyCode, double startAmount = 0.0, bool included = true,
                       bool withEntry = true) {
    // Filter entries and transactions keep the address of the account. That holds because a
    // std::list does not move its elements when more are appended.
    CAccount& account = accounts.emplace_back();
    account.id = id;
    account.currency = project.findCurrencyByCode(currencyCode);
    account.startAmount = startAmount;
    account.isIncluded = included;
    if (withEntry) filter.push_back({&account, included});
    return account;
  }

  // Changes only the filter entry; the account's own isIncluded keeps its value, and an account
  // added without an entry is unaffected.
  void setIncluded(int accountId, bool included) {
    for (AccountFilterEntry& entry : filter)
      if (entry.account->id == accountId) entry.included = included;
  }

  CCategory& addCategory(int id, int type, int16_t kind = 0, std::vector<double> values = {}) {
    CCategory& category = categories.emplace_back();
    setUp(category, id, type, kind, std::move(values));
    return category;
  }

  // The child takes the type of its parent, and is adopted only once it stands in parent.children
  // with its fields filled.
  CCategory& addChild(CCategory& parent, int id, int16_t kind = 0, std::vector<double> values = {}) {
    CCategory& child = parent.children.emplace_back();
    setUp(child, id, parent.type, kind, std::move(values));
    parent.adoptChild(child);
    return child;
  }

  // Throws for a month outside the plan, so a wrong date in a test stops it instead of placing
  // data elsewhere. The lookups of days and accounts do the same.
  CMonth& month(int year, int monthNumber) {
    for (CMonth& candidate : months)
      if (candidate.year == year && candidate.month == monthNumber) return candidate;
    throw std::out_of_range("month not in the plan");
  }

  CDay& day(int year, int monthNumber, int dayNumber) {
    for (CDay& candidate : month(year, monthNumber).days)
      if (candidate.date.day == dayNumber) return candidate;
    throw std::out_of_range("day not in the plan");
  }

  CAccount& account(int id) {
    for (CAccount& candidate : accounts)
      if (candidate.id == id) return candidate;
    throw std::out_of_range("account not in the plan");
  }

  // type 0 income, 1 expense, 2 transfer (target must then be given).
  CTransaction& add(int year, int monthNumber, int dayNumber, int id, int type, int accountId, double amount,
                    CCategory* category = nullptr, int targetId = -1, int hour = 9) {
    CTransaction& t = day(year, monthNumber, dayNumber).transactions.emplace_back();
    t.id = id;
    t.type = type;
    t.accountId = accountId;
    t.account = &account(accountId);
    t.setAmount(amount);
    t.category = category;
    t.startHour = hour;
    // A targetId of -1 means no target, and both target fields then keep their defaults.
    if (targetId != -1) {
      t.targetAccountId = targetId;
      t.targetAccount = &account(targetId);
    }
    return t;
  }

  // Resets the histories before the engine stores them, so a test can call this again after
  // changing the plan.
  void storeHistories() {
    resetBalanceHistories(project, accounts);
    engine.storeBalanceHistory();
  }

  FakeRateTable rates;
  CProject project;
  std::list<CMonth> months;
  std::list<CAccount> accounts;
  std::list<CCategory> categories;
  AccountFilterList filter;
  CProjectCalculator engine;

 private:
  static void setUp(CCategory& category, int id, int type, int16_t kind, std::vector<double> values) {
    category.id = id;
    category.type = type;
    category.budgetKind = kind;
    category.budgetValues = std::move(values);
  }
};

inline double saldoOf(CMonth& month, bool opening, int accountId) {
  for (const CSaldo& saldo : month.saldos)
    if (saldo.accountId == accountId && saldo.opening == opening) return saldo.amount;
  ADD_FAILURE() << "no saldo for account " << accountId;
  return 0.0;
}

inline bool hasSaldo(const CMonth& month, bool opening, int accountId) {
  for (const CSaldo& saldo : month.saldos)
    if (saldo.accountId == accountId && saldo.opening == opening) return true;
  return false;
}

}  // namespace fintrel::test
