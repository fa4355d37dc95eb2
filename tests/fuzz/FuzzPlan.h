/*
 * Builds a small project in two ways: writeSamplePlan creates it through CManager's writers and
 * leaves a closed database file, and FuzzPlan::load fills the in-memory model from an open one.
 * The lists, the engine and the manager are tied together by plain pointers, which attach sets, so
 * a plan must stay in place while a manager works with it. Loading goes from currencies and
 * project settings to months, accounts and categories, and then to the transactions that refer to
 * them. recalculate expects a plan that is already attached and filled.
 */
#pragma once
// A small plan for the fuzz targets that work on a whole project: a database written by the
// program's own writers (every table holds rows), and the model the document keeps, loaded from
// such a database in the document's open order and then recalculated and budget-checked.

#include <array>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/model/AccountFilter.h"
#include "core/model/CAccount.h"
#include "core/model/CBudgetError.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CProperty.h"
#include "core/model/CReportInfo.h"
#include "core/model/CShoppingItem.h"
#include "core/model/CTransaction.h"
#include "core/model/IRateSource.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CSettings.h"
#include "core/database/CManager.h"

namespace fintrel::fuzz {

// Two euros and half a pound to the dollar: conversions show, and stay finite.
class FuzzRates : public IRateSource {
 public:
  // 48 and 18 are the codes writeSamplePlan gives EUR and GBP; every other code, 144 for USD
  // included, gets 1. The first three arguments are ignored, so a rate never changes within a run.
  float readRate(int32_t, int32_t, int32_t, int32_t currency) const override {
    return currency == 48 ? 2.0f : currency == 18 ? 0.5f : 1.0f;
  }
};

// Fixed values stand in for the machine's own locale, proxy and font, so that results do not vary
// with the host.
inline SettingsSources fuzzSettingsSources() {
  SettingsSources sources;
  sources.locale = std::make_shared<FixedLocaleProvider>("en-US");
  sources.systemProxy = [] { return SystemProxyValues{}; };
  sources.guiFont = LOGFONTW{};
  return sources;
}

// What the document owns of one open project.
class FuzzPlan {
 public:
  // The project reads rates through a pointer to a member of this same object.
  FuzzPlan() { project.rateTable = &rates; }
  // A copy's project and engine would still point into the plan it was copied from, so copying is
  // ruled out.
  FuzzPlan(const FuzzPlan&) = delete;
  FuzzPlan& operator=(const FuzzPlan&) = delete;
  // The body runs before the members are destroyed, so the accounts are still whole when their
  // histories are released.
  ~FuzzPlan() {
    for (CAccount& account : accounts) account.releaseBalanceHistory();
  }

  std::list<CCurrencyInfo>& currencies() { return settings.currencyList; }

  // Manager and engine keep addresses of this plan's members. When a new plan takes over the same
  // manager, this must run again before the manager uses its calculator; load does it first.
  void attach(CManager& manager) {
    manager.calculator = &engine;
    engine.init(&months, &accounts, &categories, &project, &filter);
  }
  // The entries point at accounts in the list, so the filter is made anew after accounts are added
  // or loaded. Every account starts switched on.
  void rebuildFilter() {
    filter.clear();
    for (CAccount& account : accounts) filter.push_back({&account, true});
  }

  // The document's open: upgrade, then every loader. Throws what they throw.
  void load(CManager& manager) {
    attach(manager);
    manager.upgradeProjectDatabase();
    // The currencies come before the project settings, which are given the list to find the
    // project's currencies in.
    manager.loadCurrencies(currencies());
    manager.loadProjectSettings(project, currencies());
    // The code is copied into a string of its own, because the call may replace the very currency
    // the code is read from.
    if (project.baseCurrency != nullptr) project.setBaseCurrencyByCode(std::u16string(project.baseCurrency->codeStr));
    // The start and finish dates come from the project settings just loaded.
    manager.buildMonthList(project.startDate, project.finishDate, months);
    manager.loadAccounts(accounts, project, &currencies());
    rebuildFilter();
    manager.loadProperties(properties);
    manager.loadAllPrices(properties);
    manager.loadCategories(categories);
    // Transactions are given months, accounts, categories and properties, so all four must be
    // filled by now; budget errors, notes and shopping items follow for the same reason.
    manager.loadTransactions(months, accounts, categories, &properties);
    manager.loadReports(reports);
    manager.loadBudgetErrors(months, engine.ignoredBudgetErrors, engine.budgetErrors);
    manager.loadNotes(months);
    manager.loadShoppingItems(shopping, categories);
  }

  // What follows an open, an undo or a redo: histories rebuilt, every balance recalculated, the
  // budget check run.
  void recalculate() {
    engine.months = &months;
    // The engine holds the filter's address, so the filter has to match the present accounts
    // before any balance is computed.
    rebuildFilter();
    resetBalanceHistories(project, accounts);
    engine.storeBalanceHistory();
    engine.recalculate(true);
    engine.runBudgetCheck({}, &months);
  }

  FuzzRates rates;
  CSettings settings{fuzzSettingsSources()};
  CProject project;
  // Lists keep the address of an element when others are added, which the pointers to accounts,
  // categories and days rely on.
  std::list<CMonth> months;
  std::list<CAccount> accounts;
  std::list<CCategory> categories;
  std::list<CProperty> properties;
  std::list<CReportInfo> reports;
  std::list<CShoppingItem> shopping;
  AccountFilterList filter;
  CProjectCalculator engine;
  // 10 February 2024, a day on which writeSamplePlan places two transactions.
  int year = 2024, month = 2, day = 10;
};

// Writes the sample plan into a new database file through the program's writers; the records
// they produce are returned as one undo and one redo script.
inline void writeSamplePlan(const std::filesystem::path& file, std::u16string& undo, std::u16string& redo) {
  CManager manager;
  FuzzPlan m;
  manager.createProjectDatabase(file.u16string());
  // SQLite then does not wait for the disk, which a throwaway file does not need.
  manager.database.executeStatement("PRAGMA synchronous=OFF");
  // One transaction spans the writers up to the commit below, so single inserts do not each pay
  // for their own. The reports are written after it.
  manager.database.executeStatement("begin transaction");
  for (auto [code, codeStr, symbol, name] :
       {std::tuple{18, u"GBP", u"\u00A3", u"Pound: sterling"}, std::tuple{48, u"EUR", u"\u20AC", u"Euro"},
        std::tuple{144, u"USD", u"$", u"US dollar"}}) {
    // The general currency list is filled first, because addProjectCurrency takes its currencies
    // from there by code.
    CCurrencyInfo info;
    info.code = code;
    info.codeStr = codeStr;
    info.symbol = symbol;
    info.name = name;
    manager.insertCurrency(info, m.currencies(), true);
  }
  // January to March 2024, which must cover every date used below, since day() looks them up in
  // the months built from this range.
  m.project.startDate = CTime(2024, 1, 1, 0, 0, 0);
  m.project.finishDate = CTime(2024, 3, 31, 23, 59, 59);
  manager.addProjectCurrency(u"EUR", m.currencies(), m.project, undo, redo);
  manager.addProjectCurrency(u"USD", m.currencies(), m.project, undo, redo);
  manager.addProjectCurrency(u"GBP", m.currencies(), m.project, undo, redo);
  manager.setBaseCurrency(u"EUR", m.currencies(), m.project, undo, redo);
  manager.buildMonthList(m.project.startDate, m.project.finishDate, m.months);
  m.attach(manager);

  manager.createAccount(u"Cash", u"", 2, u"EUR", u"", u"", m.accounts, m.project.currencies, m.project, undo, redo,
                        true);
  manager.createAccount(u"Bank", u"DE12", 1, u"EUR", u"Big \"Bank\"", u"main: account", m.accounts,
                        m.project.currencies, m.project, undo, redo, true);
  manager.createAccount(u"Dollars", u"", 5, u"USD", u"", u"", m.accounts, m.project.currencies, m.project, undo, redo,
                        true);
  manager.createAccount(u"Pounds", u"", 3, u"GBP", u"", u"", m.accounts, m.project.currencies, m.project, undo, redo,
                        true);
  m.rebuildFilter();
  manager.saveAccountOrder(m.accounts);

  // Parents stand before their children, with a colon between the levels: Food, then Food:Fruit.
  for (auto [path, type] : {std::pair{u"Salary", 0}, std::pair{u"Food", 1}, std::pair{u"Food:Fruit", 1},
                            std::pair{u"Rent", 1}, std::pair{u"Gifts", 0}, std::pair{u"Gifts:Birthday", 0}})
    manager.createCategoryByPath(path, type, m.categories, undo, redo, true);
  std::array<double, 12> twelve{};
  // Gives 100, 110 and so on up to 210. Entry 5, which would be 150, then becomes -1, the value
  // that also fills all but the first entry of the next array.
  for (std::size_t i = 0; i < 12; ++i) twelve[i] = 100.0 + 10.0 * static_cast<double>(i);
  twelve[5] = -1.0;
  manager.setCategoryBudgets(manager.findCategoryByName(u"Food", m.categories), 2, twelve, undo, redo);
  std::array<double, 12> one{};
  one.fill(-1.0);
  one[0] = 50.0;
  manager.setCategoryBudgets(manager.findCategoryByName(u"Food:Fruit", m.categories), 1, one, undo, redo);
  manager.saveCategoryOrder(m.categories);

  CProperty house;
  house.id = 1;
  house.name = u"House";
  manager.addProperty(house, m.properties, undo, redo, true);
  CPropertyPrice price;
  price.id = 1;
  price.price = 250000.0;
  // Year, month and day packed into one number: 2024 * 10000 + 2 * 100 + 1 is 1 February 2024.
  price.dateDate = 20240201;
  // The price goes to the entry in the plan's list, not to the local house.
  manager.addPrice(m.properties.back(), price, undo, redo, true);

  // Turns an id into a list position: account(3) is the third account created, Dollars. It holds
  // while ids count up from 1 in list order, and it does not check the range.
  auto account = [&m](int id) { return &*std::next(m.accounts.begin(), id - 1); };
  auto category = [&manager, &m](std::u16string_view path) { return manager.findCategoryByName(path, m.categories); };
  auto day = [&manager, &m](int monthNumber, int dayNumber) {
    return manager.findDay(CTime(2024, monthNumber, dayNumber, 0, 0, 0), m.months);
  };
  // The day is given by day(1, 5); the CTime beside it brings the time of day, which is why every
  // call can use the same date in 2009.
  const int salary = manager.insertTransaction(day(1, 5), CTime(2009, 1, 1, 9, 0, 0), u"Salary", 0, account(2),
                                               category(u"Salary"), nullptr, 2000.0, nullptr, true, u"", &m.months, 0,
                                               undo, redo, true);
  // Name and description carry quotes, a colon, a semicolon, equals and percent signs and a line
  // break, characters that scripts and exports have to carry through intact.
  const int food = manager.insertTransaction(day(1, 5), CTime(2009, 1, 1, 18, 30, 15), u"Shop: \"x\" =41", 1,
                                             account(1), category(u"Food"), nullptr, 145.5, nullptr, false,
                                             u"a=b; 100%\r\nline", &m.months, 0, undo, redo, true);
  // A transfer has a second account in place of a category. This one goes from a EUR account to a
  // USD account, so a rate comes into play.
  manager.insertTransaction(day(2, 10), CTime(2009, 1, 1, 12, 0, 0), u"To dollars", 2, account(2), nullptr,
                            account(3), 500.0, nullptr, false, u"", &m.months, 0, undo, redo, true);
  manager.insertTransaction(day(2, 10), CTime(2009, 1, 1, 8, 0, 0), u"Apples", 1, account(4), category(u"Food:Fruit"),
                            nullptr, 62.25, &m.properties.back(), false, u"", &m.months, 0, undo, redo, true);
  // The three rents share one last argument, salary + 10, whatever id the salary was given.
  for (int monthNumber = 1; monthNumber <= 3; ++monthNumber)
    manager.insertTransaction(day(monthNumber, 1), CTime(2009, 1, 1, 7, 0, 0), u"Rent", 1, account(2),
                              category(u"Rent"), nullptr, 800.0, nullptr, false, u"", &m.months, 0, undo, redo, true,
                              salary + 10);
  manager.setDayNote(day(1, 5), u"Pay rent\nbefore noon: ok", undo, redo);

  // insertTransaction returns only an id, so the object is looked up again. It must be found, as
  // its category is read on the next line.
  CTransaction* over = manager.findTransactionById(m.months, food);
  // No budget check has run here, so the entry is placed by hand before setBudgetError is called
  // for its id. 145.5 is the amount of the food transaction and 100 the first entry of the Food
  // budget.
  m.engine.budgetErrors.emplace_back(food, over, day(1, 5), over->category, 0, 100.0, 145.5);
  manager.setBudgetError(food, 1, m.engine.budgetErrors, m.engine.ignoredBudgetErrors, undo, redo);

  manager.addShoppingItem(m.shopping, m.categories, u"Apples", u"Food:Fruit", 2, u"3,50", u"Market", u"green", undo,
                          redo, true);
  // The same call with its optional texts left empty, next to an item that has them all.
  manager.addShoppingItem(m.shopping, m.categories, u"Bread", u"Food", 1, u"", u"", u"", undo, redo, true);
  manager.database.executeStatement("commit transaction");

  // Each report gets one of the two id lists and null for the other. Accounts 1 and 3 are Cash and
  // Dollars.
  const std::vector<int32_t> accountIds{1, 3};
  const std::vector<int32_t> categoryIds{-1, 2};
  manager.insertReport(undo, redo, m.reports, u"Accounts", 1, 0, CTime(2024, 1, 1, 0, 0, 0),
                       CTime(2024, 3, 31, 0, 0, 0), &accountIds, nullptr, 0, false, true, false, true);
  manager.insertReport(undo, redo, m.reports, u"Spending", 4, 7, CTime(2024, 1, 1, 0, 0, 0),
                       CTime(2024, 3, 31, 0, 0, 0), nullptr, &categoryIds, 1, true, false, true, true);
  // The import harness reads this file as plain bytes afterwards, so the database has to be closed
  // first.
  manager.database.closeDatabase();
}

}  // namespace fintrel::fuzz
