/*
 * Builds a complete small plan in memory beside an empty project database, so that a test can call
 * the manager and compare both sides. The constructor links manager, engine, project and filter by
 * raw pointers, then fills currencies, months, accounts and categories in the order in which each
 * needs the one before. Insertions go through the manager into both the day lists and the
 * database, and the row and history helpers read the results back. The undo and redo scripts are
 * shared by successive insertions.
 */
#pragma once
// A small open project for the data-access object's tests: a working database in a temporary
// folder, three months of days, accounts in two currencies, an income and an expense category,
// balance histories over the period, and the engine, window state and utility object attached.

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

#include "PinnedTimeZone.h"
#include "TestEnvironment.h"
#include "WorkingDatabase.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/TextConversion.h"
#include "core/services/CAppDefaults.h"
#include "core/database/CManager.h"
#include "core/planfile/CRateManager.h"
#include "core/sqlite/SQLite3Exception.h"
#include "core/sqlite/SQLite3Table.h"

namespace fintrel::test {

constexpr int kEur = 48;
constexpr int kUsd = 144;

// Two euros to the dollar on every day, so that a conversion always shows.
class TwoEuroRates : public CRateManager {
 public:
  // The first three arguments are ignored. A currency other than kEur, such as kUsd, gets 1.0, so
  // an amount left unconverted differs by a factor of two.
  float readRate(int32_t, int32_t, int32_t, int32_t currency) const override {
    return currency == kEur ? 2.0f : 1.0f;
  }
};

inline std::u16string u16(const std::string& utf8) { return utf8ToUtf16(utf8); }

class StoragePlan {
 public:
  // monthCount months from January 2024; base currency EUR.
  explicit StoragePlan(int monthCount = 3, int firstYear = 2024, int firstMonth = 1) {
    manager.createProjectDatabase(u16((folders.tempDir() / "work.rtsd").string()));
    manager.appDefaults = &defaults;
    manager.utilFuncs = &util;
    manager.calculator = &engine;
    project.rateTable = &rates;
    for (auto [code, text] : {std::pair{kEur, u"EUR"}, std::pair{kUsd, u"USD"}}) {
      CCurrencyInfo& currency = project.currencies.emplace_back();
      currency.code = code;
      currency.codeStr = text;
    }
    // Needs the currencies added above, and must come before the accounts, whose currency is
    // looked up in the project.
    project.setBaseCurrencyByCode(u"EUR");
    int year = firstYear;
    int month = firstMonth;
    for (int i = 0; i < monthCount; ++i) {
      CMonth& added = months.emplace_back();
      added.setMonth(u"", 0, month, year, 0);
      added.buildDays();
      // December rolls over into the next year: three months from November 2024 give 11/2024,
      // 12/2024 and 1/2025.
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
    project.startDate = CTime(firstYear, firstMonth, 1, 0, 0, 0);
    const CMonth& last = months.back();
    // The last second of the last day, which is 31 March 2024 23:59:59 with the default arguments.
    project.finishDate = CTime(last.year, last.month, last.dayCount, 23, 59, 59);
    addAccount(1, u"Cash", u"EUR");
    addAccount(2, u"Bank", u"EUR");
    addAccount(3, u"Dollars", u"USD");
    CCategory& salary = categories.emplace_back();
    salary.id = 10;
    salary.name = u"Salary";
    salary.type = 0;
    CCategory& food = categories.emplace_back();
    food.id = 20;
    food.name = u"Food";
    food.type = 1;
    engine.init(&months, &accounts, &categories, &project, &filter);
    // Comes last because it works from the project's dates and the finished account list. The
    // history helpers read through balanceHistory without a null check.
    resetBalanceHistories(project, accounts);
  }
  // Manager, engine and filter hold addresses of this object's own members, so a copy would point
  // into the original.
  StoragePlan(const StoragePlan&) = delete;
  StoragePlan& operator=(const StoragePlan&) = delete;

  CAccount& account(int id) {
    for (CAccount& candidate : accounts)
      if (candidate.id == id) return candidate;
    throw std::out_of_range("no such account");
  }
  // The two category helpers go by position, so a category appended by a test becomes what
  // expense() returns.
  CCategory& income() { return categories.front(); }
  CCategory& expense() { return categories.back(); }

  CDay& day(int year, int month, int dayNumber) {
    for (CMonth& candidate : months)
      if (candidate.year == year && candidate.month == month)
        for (CDay& d : candidate.days)
          if (d.date.day == dayNumber) return d;
    throw std::out_of_range("no such day");
  }

  // An income (type 0), expense (1) or transfer (2) at 09:00 stored with its records; its id.
  int insert(CDay& d, int type, int accountId, double amount, int targetId = -1, int id = 0, int hour = 9) {
    CCategory* category = type == 0 ? &income() : type == 1 ? &expense() : nullptr;
    CAccount* target = targetId == -1 ? nullptr : &account(targetId);
    return manager.insertTransaction(&d, CTime(2009, 1, 1, hour, 0, 0), u"T", type, &account(accountId), category,
                                     target, amount, nullptr, false, u"", &months, id, undo, redo, true);
  }

  CTransaction& transaction(int id) {
    CTransaction* found = manager.findTransactionById(months, id);
    if (found == nullptr) throw std::out_of_range("no such transaction");
    return *found;
  }

  double history(int accountId, int year, int month, int dayNumber) {
    return account(accountId).balanceHistory->valueAt(year, month, dayNumber);
  }
  std::vector<double> cells(int accountId) { return account(accountId).balanceHistory->cells; }

  // Every row of the query, cells joined by "|".
  std::vector<std::string> rows(const std::string& query) { return tableRows(manager.database, query); }
  std::vector<std::string> transactionRows() {
    return rows("select id, startDate, startTime, type, amount, accountId, targetAccountId from transactions order by id");
  }
  // Changes the database alone; the objects in memory keep their old values.
  void sql(const std::string& statement) { manager.database.executeStatement(statement); }

  // Declared first and so destroyed last: the folder outlives the manager whose database file lies
  // in it.
  TemporaryUserFolders folders;
  PinnedTimeZone zone{"Europe/Berlin"};
  CAppDefaults defaults;
  CUtilFuncs util;
  TwoEuroRates rates;
  CProject project;
  // Lists keep the addresses of their elements when more are added, which the filter's account
  // pointers rely on.
  std::list<CMonth> months;
  std::list<CAccount> accounts;
  std::list<CCategory> categories;
  fintrel::AccountFilterList filter;
  CProjectCalculator engine;
  CManager manager;
  std::u16string undo;
  std::u16string redo;

 private:
  void addAccount(int id, const std::u16string& name, const std::u16string& currency) {
    CAccount& added = accounts.emplace_back();
    added.id = id;
    added.name = name;
    added.currency = project.findCurrencyByCode(currency);
    filter.push_back({&added, true});
  }
};

}  // namespace fintrel::test
