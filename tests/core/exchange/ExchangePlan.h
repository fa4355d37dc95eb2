/*
 * Builds a small finance plan in a temporary database and gives the exchange tests short calls to
 * fill it, export it, import into it and compare the outcome as text or cents. A derived plan adds
 * its accounts, categories and transactions in its constructor; qifPlan() hands the lists to the
 * writers, target() to the readers. During an import the plan also acts as the user-action port,
 * so a rollback comes back through resyncWithDatabase() and rebuilds the lists by reload(). The
 * lists, the calculator and the manager are tied by raw pointers, so the order of loading and the
 * lifetime of the members matter.
 */
#pragma once
// A plan for the exchange tests, everything in its working database: January to June 2024, the
// base currency EUR and USD at two euros to the dollar, accounts and categories made through the
// data-access object, and the model read back from the database after a rollback.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "PinnedTimeZone.h"
#include "TestEnvironment.h"
#include "core/exchange/CsvImport.h"
#include "core/exchange/ImportTicker.h"
#include "core/exchange/QifFormat.h"
#include "core/exchange/QifImport.h"
#include "core/exchange/QifWriter.h"
#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/model/IRateSource.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CLanguage.h"
#include "core/database/CManager.h"
#include "core/database/UserActionGuard.h"

namespace fintrel::test {

// The text as UTF-16 with its byte-order mark, little- or big-endian.
inline std::string utf16File(std::u16string_view text, bool little) {
  std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
  // Goes unit by unit, so a surrogate pair becomes two units, each in the chosen byte order.
  // U+0120 gives the bytes 20 01 in little-endian and 01 20 in big-endian. A zero unit stays in
  // the string as two zero bytes.
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += little ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

class TwoEurosPerDollar : public IRateSource {
 public:
  // Rates are units of a currency per dollar: code 48 is EUR in the plan's currency table, so 500
  // EUR become 500 / 2 * 1 = 250 USD. Only the currency code counts, so the rate is the same on
  // each date.
  float readRate(int32_t, int32_t, int32_t, int32_t currency) const override { return currency == 48 ? 2.0f : 1.0f; }
};

inline DateTimeLocale localeOf(const char* name) { return dateTimeLocaleFrom(FixedLocaleProvider(name)); }

// The options of an en-US user: "." decimal point, "," grouping, month first.
inline QifOptions usOptions(const std::u16string& path = {}) {
  // Fields not set here keep the defaults of QifOptions; tests that leave out sections or limit
  // the dates change the returned copy.
  QifOptions options;
  options.path = path;
  options.decimalSeparator = u".";
  options.thousandsSeparator = u",";
  options.dateLocale = localeOf("en-US");
  return options;
}

// The options of a de-DE user: "," decimal mark, "." grouping, day first.
inline QifOptions germanOptions() {
  QifOptions options;
  options.decimalSeparator = u",";
  options.thousandsSeparator = u".";
  options.dateLocale = localeOf("de-DE");
  return options;
}

class ExchangePlan : public UserActionPort {
 public:
  ExchangePlan() {
    manager.createProjectDatabase(utf8ToUtf16((folders.tempDir() / "work.rtsd").string()));
    manager.calculator = &engine;
    project.rateTable = &rates;
    // The codes must match TwoEurosPerDollar, which tells the euro by 48.
    for (auto [code, text] : {std::pair{48, u"EUR"}, std::pair{144, u"USD"}}) {
      CCurrencyInfo& currency = project.currencies.emplace_back();
      currency.code = code;
      currency.codeStr = text;
      currency.symbol = text;
      currency.inProject = true;
    }
    project.setBaseCurrencyByCode(u"EUR");
    project.startDate = CTime(2024, 1, 1, 0, 0, 0);
    project.finishDate = CTime(2024, 6, 30, 23, 59, 59);
    reload();
  }
  ~ExchangePlan() override {
    for (CAccount& account : accounts) account.releaseBalanceHistory();
  }
  // A copy would still point into the source plan: the manager at its engine, the project at its
  // rates, the filter at its accounts.
  ExchangePlan(const ExchangePlan&) = delete;
  ExchangePlan& operator=(const ExchangePlan&) = delete;

  // The model as the database holds it.
  void reload() {
    // Clearing destroys the old objects, so references obtained earlier from addAccount,
    // addCategory or day are dead after a reload.
    months.clear();
    accounts.clear();
    categories.clear();
    manager.buildMonthList(project.startDate, project.finishDate, months);
    manager.loadAccounts(accounts, project);
    manager.loadCategories(categories);
    filter.clear();
    // The filter holds addresses, so it is rebuilt from the accounts just loaded, before the
    // engine receives it.
    for (CAccount& account : accounts) filter.push_back({&account, true});
    engine.init(&months, &accounts, &categories, &project, &filter);
    resetBalanceHistories(project, accounts);
    // Transactions come last because they are placed in the days of months and point to accounts
    // and categories, which must exist by then.
    manager.loadTransactions(months, accounts, categories);
  }

  // The new account is taken from the end of the list. Being a std::list element, it keeps its
  // address while further accounts are added.
  CAccount& addAccount(const std::u16string& name, int type, const std::u16string& currency = u"EUR") {
    std::u16string undo, redo;
    manager.createAccount(name, u"", type, currency, u"", u"", accounts, project.currencies, project, undo, redo, true);
    filter.push_back({&accounts.back(), true});
    return accounts.back();
  }
  CCategory& addCategory(const std::u16string& path, int type) {
    std::u16string undo, redo;
    manager.createCategoryByPath(path, type, categories, undo, redo, true);
    return *manager.findCategoryByName(path, categories);
  }
  // The date must lie within January to June 2024, the months reload() builds, because the result
  // is dereferenced at once.
  CDay& day(int month, int dayNumber) { return *manager.findDay(CTime(2024, month, dayNumber, 12, 0, 0), months); }
  // Types are 0 for income, 1 for expense and 2 for transfer, which also needs target. The amount
  // is positive and in the currency of account; the type gives its direction. The date comes from
  // day(), and the CTime passed along supplies just the time, 09:00.
  int add(int month, int dayNumber, const std::u16string& name, int type, CAccount& account, CCategory* category,
          double amount, bool approved = false, const std::u16string& notes = u"", CAccount* target = nullptr) {
    std::u16string undo, redo;
    return manager.insertTransaction(&day(month, dayNumber), CTime(2024, 1, 1, 9, 0, 0), name, type, &account, category,
                                     target, amount, nullptr, approved, notes, &months, 0, undo, redo, true);
  }

  // Both structures hold pointers to this plan's members, so they must not outlive it.
  QifPlan qifPlan() { return {&accounts, &categories, &months, &project}; }
  QifImportTarget target() { return {&manager, &months, &accounts, &categories, &project, &language}; }

  // Imports the bytes as the import dialog does, the port being this plan; the account question
  // is answered with answer, and counted.
  QifImportResult import(const std::string& bytes, const QifOptions& options, ImportProgress* progress = nullptr,
                         const std::u16string& answer = {}) {
    ImportTicker ticker(progress, std::chrono::milliseconds(0));
    return importQif(bytes, options, target(), *this, ticker, [this, answer] {
      ++questions;
      return answer;
    });
  }
  QifImportResult importCsvFile(const std::string& bytes, const QifOptions& options,
                                ImportProgress* progress = nullptr) {
    ImportTicker ticker(progress, std::chrono::milliseconds(0));
    return importCsv(bytes, csvWords(language), options, target(), *this, ticker);
  }

  // Every account's balance after the whole plan, by name, in cents.
  std::map<std::string, long long> balances() {
    // Balances are brought up to date before they are read. Each is in its account's own currency:
    // 300 USD gives 30000. Rounding to whole cents lets tests compare exactly.
    engine.recalculate(false);
    std::map<std::string, long long> cents;
    for (const CAccount& account : accounts) cents[utf16ToUtf8(account.name)] = std::llround(account.balance * 100.0);
    return cents;
  }

  // Every transaction as "date|name|type|account|target|category|amount|approved|notes", sorted.
  std::vector<std::string> transactionRows() {
    std::vector<std::string> rows;
    for (CMonth& month : months)
      for (CDay& d : month.days)
        for (CTransaction& t : d.transactions) {
          rows.push_back(std::to_string(month.month) + "/" + std::to_string(d.date.day) + "|" +
                         utf16ToUtf8(std::u16string(t.name)) + "|" + std::to_string(t.type) + "|" +
                         (t.account ? utf16ToUtf8(t.account->name) : "-") + "|" +
                         (t.targetAccount ? utf16ToUtf8(t.targetAccount->name) : "-") + "|" +
                         utf16ToUtf8(t.categoryDisplayText()) + "|" + utf16ToUtf8(fixedText16(t.amount, 2)) + "|" +
                         (t.isChecked ? "X" : "*") + "|" + utf16ToUtf8(std::u16string(t.description)));
        }
    // The order is that of text, not of dates: "1/15" stands before "1/5", and expected rows must
    // be listed the same way.
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  std::vector<std::string> categoryRows() {
    // Rows keep the order of the list, parents before their children, so a test on them also
    // checks the order of creation.
    std::vector<std::string> rows;
    for (const CCategory& top : categories) {
      rows.push_back(utf16ToUtf8(top.name) + "|" + std::to_string(top.type));
      for (const CCategory& child : top.children)
        rows.push_back(utf16ToUtf8(top.name) + " : " + utf16ToUtf8(child.name) + "|" + std::to_string(child.type));
    }
    return rows;
  }
  std::vector<std::string> accountRows() {
    std::vector<std::string> rows;
    for (const CAccount& account : accounts)
      rows.push_back(utf16ToUtf8(account.name) + "|" + std::to_string(account.type) + "|" +
                     (account.currency ? utf16ToUtf8(account.currency->codeStr) : "-"));
    return rows;
  }
  int storedTransactions() {
    // A highest id of 0 is taken as an empty table.
    return manager.getMaxId(u"transactions") == 0 ? 0 : static_cast<int>(countRows("transactions"));
  }
  long countRows(const std::string& table) {
    // Asks the database rather than the lists, so a test can tell whether a rollback reached the
    // stored rows too. A count yields one row even for an empty table, so row 0 exists.
    SQLite3Table rows = manager.database.queryTable("select count(*) from " + table);
    rows.selectRow(0);
    return std::stol(rows.cellText(0));
  }

  // The port of the import's user action.
  void pushStep(const CJournalPair& step) override { pushedSteps += step.undoScript.empty() ? 0 : 1; }
  void resyncWithDatabase() override {
    ++resyncs;
    reload();
  }
  void clearBusyFlags() override {}
  void reportFailure(const std::exception_ptr&) override { ++reports; }

  // Declared first and so destroyed last: the manager, whose database file lies in this folder, is
  // gone before it.
  TemporaryUserFolders folders;
  PinnedTimeZone zone{"Europe/Berlin"};
  CLanguage language;
  TwoEurosPerDollar rates;
  CProject project;
  std::list<CMonth> months;
  std::list<CAccount> accounts;
  std::list<CCategory> categories;
  AccountFilterList filter;
  CProjectCalculator engine;
  CManager manager;
  int pushedSteps = 0;
  int questions = 0;
  int resyncs = 0;
  int reports = 0;
};

// Salary with Bonus, Food with Lunch; accounts of each type (Savings in dollars); an approved
// bonus with notes of 70 units holding ":" and a line break, a lunch, a transfer of 500 EUR into
// the dollar account (250 USD) and an expense without category.
class SamplePlan : public ExchangePlan {
 public:
  SamplePlan() {
    addCategory(u"Salary", 0);
    CCategory& bonus = addCategory(u"Salary:Bonus", 0);
    addCategory(u"Food", 1);
    CCategory& lunch = addCategory(u"Food:Lunch", 1);
    addAccount(u"House", 0);
    CAccount& main = addAccount(u"Main", 1);
    CAccount& wallet = addAccount(u"Wallet", 2);
    addAccount(u"Cheque", 3);
    CAccount& visa = addAccount(u"Visa", 4);
    CAccount& savings = addAccount(u"Savings", 5, u"USD");
    // QifRoundTripTest expects these notes back from QIF without the colon, with a space for the
    // line break and without the last word.
    add(1, 5, u"Bonus", 0, main, &bonus, 1234.5, true,
        u"Payout: year-end bonus\r\nfor the team, paid with the January salary run");
    add(1, 7, u"Lunch", 1, wallet, &lunch, 12.5);
    add(2, 10, u"To savings", 2, main, nullptr, 500.0, false, u"", &savings);
    // With this fee the balances are Main 1234.50 - 500.00 = 734.50, Wallet -12.50 and Visa -3.00
    // EUR, and Savings 250.00 USD.
    add(2, 11, u"Fee", 1, visa, nullptr, 3.0);
  }
};

}  // namespace fintrel::test
