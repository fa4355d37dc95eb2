#pragma once
// Realistic plans of any size for the benchmarks: a period of whole years, accounts in several
// currencies with an exchange-rate table that moves every day, a two-level category tree with
// budgets (one amount, or twelve monthly amounts with some months unset), and transactions spread
// over the days: repeat series (salaries, rents, weekly shopping), one-off incomes, expenses and
// transfers between accounts, some transfers with a category, and day notes.
//
// The same size and seed give the same plan. Sizes can be scaled down for smoke runs with
// FINTREL_BENCH_SCALE (see scaledFromEnvironment).

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/model/AccountFilter.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CTransaction.h"
#include "core/platform/NumberText.h"
#include "core/services/CTime.h"
#include "core/planfile/CRateManager.h"

namespace fintrel::bench {

struct PlanSize {
  int years = 10;
  int accounts = 25;
  int transactions = 100000;
  int currencies = 3;            // distinct account currencies, the base currency first (at most 5)
  int topCategories = 12;        // the first quarter are income categories
  int subCategoriesPerTop = 4;
  int excludedAccounts = 2;      // accounts whose filter flag is clear
  int firstYear = 2020;
  uint32_t seed = 20240601;

  // The size scaled by FINTREL_BENCH_SCALE (a factor such as 0.01), or by defaultScale when the
  // variable is not set: years and transactions shrink, never below one year and 200 transactions.
  PlanSize scaledFromEnvironment(double defaultScale = 1.0) const {
    double scale = defaultScale;
    if (const char* text = std::getenv("FINTREL_BENCH_SCALE")) {
      if (auto value = fintrel::parseDouble(text); value && *value > 0.0) scale = *value;
    }
    PlanSize scaled = *this;
    scaled.years = std::max(1, static_cast<int>(std::lround(years * scale)));
    scaled.transactions = std::max(200, static_cast<int>(std::lround(transactions * scale)));
    return scaled;
  }
};

class GeneratedPlan {
 public:
  explicit GeneratedPlan(const PlanSize& planSize) : size(planSize), random_(planSize.seed) {
    makeFolder();
    project.rateTable = &rates;
    buildCurrencies();
    buildMonths();
    buildRates();
    buildAccounts();
    buildCategories();
    buildTransactions();
    for (CMonth& month : months)
      for (CDay& day : month.days) day.sortTransactions();
  }

  ~GeneratedPlan() {
    rates.closeRateFile();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  GeneratedPlan(const GeneratedPlan&) = delete;
  GeneratedPlan& operator=(const GeneratedPlan&) = delete;

  void attach(CProjectCalculator& engine) { engine.init(&months, &accounts, &categories, &project, &filter); }

  // The plan's size as a benchmark's header names it.
  std::string description() const {
    return std::to_string(size.years) + " years, " + std::to_string(accounts.size()) + " accounts, " +
           std::to_string(transactionCount) + " transactions";
  }

  size_t dayCount() const {
    size_t count = 0;
    for (const CMonth& month : months) count += month.days.size();
    return count;
  }

  const PlanSize size;
  CRateManager rates;
  CProject project;
  std::list<CMonth> months;
  std::list<CAccount> accounts;
  std::list<CCategory> categories;
  fintrel::AccountFilterList filter;
  int transactionCount = 0;

 private:
  struct CurrencySpec {
    int code;
    const char16_t* codeStr;
    float ratePerDollar;  // starting rate of the table
  };

  static constexpr CurrencySpec kCurrencies[] = {
      {48, u"EUR", 0.92f}, {144, u"USD", 1.0f}, {18, u"GBP", 0.79f}, {136, u"CHF", 0.88f}, {69, u"JPY", 149.0f}};

  void makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fintrel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder for the rate table");
    folder_ = pattern;
  }

  double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(double p) { return uniform(0.0, 1.0) < p; }
  // Amounts in cents, as people type them.
  double amount(double low, double high) { return std::round(uniform(low, high) * 100.0) / 100.0; }

  int currencyCount() const { return std::clamp(size.currencies, 1, 5); }

  void buildCurrencies() {
    for (int i = 0; i < currencyCount(); ++i) {
      CCurrencyInfo& currency = project.currencies.emplace_back();
      currency.code = kCurrencies[i].code;
      currency.codeStr = kCurrencies[i].codeStr;
      currency.symbol = kCurrencies[i].codeStr;
      currency.inProject = true;
    }
    project.setBaseCurrencyByCode(kCurrencies[0].codeStr);
    project.baseCurrency->isBase = true;
  }

  void buildMonths() {
    for (int year = size.firstYear; year < size.firstYear + size.years; ++year) {
      for (int month = 1; month <= 12; ++month) {
        CMonth& added = months.emplace_back();
        std::u16string name = u"M";  // appended, not concatenated: GCC 12 warns falsely on the temporary
        name += fintrel::integerText16(month);
        added.setMonth(name, 0, month, year, 0);
        added.buildDays();
      }
    }
    project.planName = u"Benchmark";
    project.startDate = CTime(size.firstYear, 1, 1, 0, 0, 0);
    project.finishDate = CTime(size.firstYear + size.years - 1, 12, 31, 23, 59, 59);
  }

  // A random walk per currency and day, written over the whole period.
  void buildRates() {
    std::filesystem::path path = folder_ / "rates.rts";
    rates.openRateFile(path.u16string());
    if (!rates.isOpen()) throw std::runtime_error("cannot open the benchmark rate table");
    for (int i = 0; i < currencyCount(); ++i) {
      if (kCurrencies[i].code == CProject::pivotCurrencyId) continue;
      double rate = kCurrencies[i].ratePerDollar;
      for (CMonth& month : months) {
        for (CDay& day : month.days) {
          rate *= 1.0 + uniform(-0.004, 0.004);
          rates.writeRate(static_cast<float>(rate), day.date.day, month.month, month.year, kCurrencies[i].code);
        }
      }
    }
  }

  void buildAccounts() {
    auto currency = project.currencies.begin();
    for (int i = 0; i < size.accounts; ++i) {
      CAccount& account = accounts.emplace_back();
      account.id = i + 1;
      account.name = u"Account " + fintrel::integerText16(i + 1);
      account.type = i % 6;
      account.currency = &*currency;
      account.startAmount = i % 4 == 0 ? 0.0 : amount(100.0, 5000.0);
      account.isIncluded = i >= size.excludedAccounts;
      filter.push_back({&account, account.isIncluded});
      if (++currency == project.currencies.end()) currency = project.currencies.begin();
    }
  }

  void buildCategories() {
    const int incomeTops = std::max(1, size.topCategories / 4);
    for (int i = 0; i < size.topCategories; ++i) {
      CCategory& top = categories.emplace_back();
      top.id = static_cast<int32_t>(categories.size() * 100);
      top.type = i < incomeTops ? 0 : 1;
      top.name = u"Category " + fintrel::integerText16(top.id);
      if (top.type == 1) setBudget(top, i % 3);
      for (int j = 0; j < size.subCategoriesPerTop; ++j) {
        CCategory& child = top.children.emplace_back();
        child.id = top.id + j + 1;
        child.name = u"Sub-category " + fintrel::integerText16(child.id);
        top.adoptChild(child);
        if (top.type == 1) setBudget(child, (i + j) % 4);
        (top.type == 1 ? expenseCategories_ : incomeCategories_).push_back(&child);
      }
      (top.type == 1 ? expenseCategories_ : incomeCategories_).push_back(&top);
    }
  }

  // Kind 0 none, 1 one amount, 2 twelve amounts with a month left unset now and then.
  void setBudget(CCategory& category, int variant) {
    if (variant == 0 || variant == 3) return;
    category.budgetKind = static_cast<int16_t>(variant);
    category.budgetValues.assign(12, -1.0);
    if (variant == 1) {
      category.budgetValues[0] = amount(150.0, 900.0);
    } else {
      for (double& value : category.budgetValues) value = chance(0.15) ? -1.0 : amount(100.0, 700.0);
    }
  }

  CDay& randomDay() {
    CMonth& month = *std::next(months.begin(), pick(0, static_cast<int>(months.size()) - 1));
    return *std::next(month.days.begin(), pick(0, static_cast<int>(month.days.size()) - 1));
  }

  CAccount& randomAccount() { return *std::next(accounts.begin(), pick(0, static_cast<int>(accounts.size()) - 1)); }

  CTransaction& place(CDay& day, int type, CAccount& account, double value, CCategory* category) {
    CTransaction& t = day.transactions.emplace_back();
    t.id = ++transactionCount;
    t.type = type;
    t.accountId = account.id;
    t.account = &account;
    t.setAmount(value);
    t.category = category;
    t.linkKey = category ? category->id : -1;
    t.parentId = -1;
    t.linkId = -1;
    t.startHour = pick(6, 22);
    t.startMinute = pick(0, 59);
    t.name = u"Transaction " + fintrel::integerText16(t.id);
    if (chance(0.3)) t.description = u"Paid with card; receipt kept";
    if (type == 2) {
      CAccount* target = &account;
      while (target == &account && accounts.size() > 1) target = &randomAccount();
      t.targetAccountId = target->id;
      t.targetAccount = target;
    }
    return t;
  }

  // A series on the same day of every month or every week, all taking the first one's id as parent.
  void addSeries(int type, CAccount& account, double value, CCategory* category, bool weekly, int budget) {
    int parent = 0;
    const int startDay = pick(1, 28);
    const int weekday = pick(0, 6);
    for (CMonth& month : months) {
      for (CDay& day : month.days) {
        if (transactionCount >= budget) return;
        const bool due = weekly ? day.weekday == weekday : day.date.day == startDay;
        if (!due) continue;
        CTransaction& t = place(day, type, account, value, category);
        if (parent == 0) parent = t.id;
        t.parentId = parent;
      }
    }
  }

  void buildTransactions() {
    const int total = size.transactions;
    // Repeat series first (monthly salaries and rents, weekly shopping), never more than a fifth.
    const int seriesBudget = total / 5;
    for (CAccount& account : accounts) {
      if (transactionCount >= seriesBudget) break;
      if (account.id % 5 == 1 && !incomeCategories_.empty())
        addSeries(0, account, amount(1500.0, 4500.0), incomeCategories_[0], false, seriesBudget);
      if (account.id % 5 == 2 && !expenseCategories_.empty())
        addSeries(1, account, amount(400.0, 1200.0), expenseCategories_[0], false, seriesBudget);
      if (account.id % 5 == 3 && !expenseCategories_.empty())
        addSeries(1, account, amount(40.0, 150.0), expenseCategories_.back(), true, seriesBudget);
    }
    while (transactionCount < total) {
      CDay& day = randomDay();
      const double roll = uniform(0.0, 1.0);
      if (roll < 0.68 && !expenseCategories_.empty()) {
        CCategory* category = chance(0.05) ? nullptr : expenseCategories_[pick(0, static_cast<int>(expenseCategories_.size()) - 1)];
        place(day, 1, randomAccount(), amount(1.0, 180.0), category);
      } else if (roll < 0.80 && !incomeCategories_.empty()) {
        CCategory* category = incomeCategories_[pick(0, static_cast<int>(incomeCategories_.size()) - 1)];
        place(day, 0, randomAccount(), amount(20.0, 2500.0), category);
      } else {
        CCategory* category =
            chance(0.1) && !expenseCategories_.empty() ? expenseCategories_[pick(0, static_cast<int>(expenseCategories_.size()) - 1)] : nullptr;
        place(day, 2, randomAccount(), amount(20.0, 1500.0), category);
      }
      if (chance(0.02)) day.note = u"Remember: call the bank about the standing order";
    }
  }

  std::mt19937 random_;
  std::filesystem::path folder_;
  std::vector<CCategory*> incomeCategories_;
  std::vector<CCategory*> expenseCategories_;
};

// True when the command line asks for a smoke run (a minimum time below 0.01 s).
inline bool isSmokeRun(int argc, char** argv) {
  constexpr std::string_view minTimeFlag = "--benchmark_min_time=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument.substr(0, minTimeFlag.size()) != minTimeFlag) continue;
    const auto value = parseDouble(argument.substr(minTimeFlag.size()));
    if (value && *value < 0.01) return true;
  }
  return false;
}

}  // namespace fintrel::bench
