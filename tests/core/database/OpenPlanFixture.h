/*
 * Tests start from a sample project that is written once into a temporary database and, through
 * the same manager calls, into an in-memory model. A second model can then be loaded from that
 * database or changed by replaying a script, and the two are compared through their text snapshots
 * or through the raw table rows. A manager works with one model's engine at a time, so the model
 * attached last is the one it calculates with, and attaching comes before work that depends on the
 * calculator. The engine and the filter refer to the lists of their own model by address, which
 * ties their lifetimes together.
 */
#pragma once
// An open project as the document holds it (header, full currency list, months, accounts,
// categories, properties, reports, shopping list, overruns), a sample plan written through the
// write operations, the open order of the loaders, and text snapshots of the model and of every
// table so that two states can be compared line by line.

#include <gtest/gtest.h>

#include <array>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "PinnedTimeZone.h"
#include "TestEnvironment.h"
#include "core/model/BudgetErrorList.h"
#include "core/model/CAccount.h"
#include "core/model/CBudgetError.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CJournalEntry.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CProperty.h"
#include "core/model/CReportInfo.h"
#include "core/model/CShoppingItem.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"
#include "core/model/JournalScript.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CSettings.h"
#include "core/database/CManager.h"
#include "core/planfile/CRateManager.h"
#include "core/sqlite/SQLite3Exception.h"
#include "core/sqlite/SQLite3Table.h"

namespace fintrel::test {

inline std::string u8(std::u16string_view text) { return utf16ToUtf8(text); }

// Fixes locale, proxy and font so that settings built from them do not depend on the machine the
// tests run on.
inline fintrel::SettingsSources fixedSettingsSources() {
  fintrel::SettingsSources sources;
  sources.locale = std::make_shared<fintrel::FixedLocaleProvider>("en-US");
  sources.systemProxy = [] { return fintrel::SystemProxyValues{}; };
  sources.guiFont = LOGFONTW{};
  return sources;
}

// Two euros to the dollar on every day, so that conversions show and stay exact.
class EuroRates : public CRateManager {
 public:
  // The date arguments are ignored. Code 48 is the one the sample plan registers for EUR; USD
  // (144) and GBP (18) get 1. Both rates are powers of two, so multiplying or dividing by them
  // adds no rounding that a snapshot could show.
  float readRate(int32_t, int32_t, int32_t, int32_t currency) const override { return currency == 48 ? 2.0f : 1.0f; }
};

// One line per thing: line breaks inside texts are shown as \n.
inline std::string oneLine(std::u16string_view text) {
  // Works on UTF-8 bytes. This cannot split a character, because the bytes of multi-byte sequences
  // are all 0x80 or above and never equal a line feed or carriage return.
  std::string out;
  for (char c : u8(text)) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// Packs a date into one integer that sorts by time: 10 February 2024 gives 20240000 + 200 + 10 =
// 20240210. The property prices of the sample plan write their dates in the same form.
inline int dateNumber(const CDateParts& date) { return date.year * 10000 + date.month * 100 + date.day; }

// What the document owns of one open project.
class PlanModel {
 public:
  // The rate table is kept as a plain pointer in the project, so the caller has to keep it alive
  // as long as the model.
  explicit PlanModel(CRateManager* rates) : settings(fixedSettingsSources()) { project.rateTable = rates; }
  // A copy would carry an engine and filter that still point into the lists of the source, so
  // copying is ruled out.
  PlanModel(const PlanModel&) = delete;
  PlanModel& operator=(const PlanModel&) = delete;

  // The full currency list lives in the settings; the project has a separate list of the
  // currencies it uses. The snapshot prints both.
  std::list<CCurrencyInfo>& currencies() { return settings.currencyList; }

  // The manager converts with this plan's header from now on.
  void attach(CManager& manager) {
    // The manager holds a plain pointer to this engine, so the model has to stay alive until
    // another one is attached or the manager is no longer used for calculations. The engine
    // receives the addresses of the containers, not their contents, which is why load() can attach
    // while they are still empty.
    manager.calculator = &engine;
    engine.init(&months, &accounts, &categories, &project, &filter);
  }
  void rebuildFilter() {
    // Entries point at accounts inside the list. Call this again after accounts are loaded, added
    // or removed, or the filter misses some or points at destroyed ones. Each account starts
    // switched on.
    filter.clear();
    for (CAccount& account : accounts) filter.push_back({&account, true});
  }

  // The open order of a project.
  void load(CManager& manager) {
    // Each step is handed what earlier steps filled. The currencies come before the project
    // settings that look them up, the settings supply the dates for the month list, and the
    // transactions need months, accounts, categories and properties to link to. Overruns and notes
    // also go into existing months, and the shopping items are given the categories. Moving a step
    // up would leave it without its targets.
    attach(manager);
    manager.upgradeProjectDatabase();
    manager.loadCurrencies(currencies());
    manager.loadProjectSettings(project, currencies());
    manager.buildMonthList(project.startDate, project.finishDate, months);
    manager.loadAccounts(accounts, project, &currencies());
    rebuildFilter();
    manager.loadProperties(properties);
    manager.loadAllPrices(properties);
    manager.loadCategories(categories);
    manager.loadTransactions(months, accounts, categories, &properties);
    manager.loadReports(reports);
    manager.loadBudgetErrors(months, engine.ignoredBudgetErrors, engine.budgetErrors);
    manager.loadNotes(months);
    manager.loadShoppingItems(shopping, categories);
  }

  // Replays a whole script record by record with every input a document has.
  void replay(CManager& manager, std::u16string_view script) {
    // The order of the records matters, since a later one can build on what an earlier one
    // changed. Nothing here attaches the model: the engine is passed as an argument, but
    // manager.calculator stays as it was, so the caller attaches first if the manager should
    // calculate with this model.
    for (const std::u16string& record : splitJournalScript(script)) {
      CJournalEntry entry;
      entry.parseJournalRecord(record);
      manager.applyJournalRecord(entry, &months, &accounts, &categories, &project, &settings, &year, &month, &day,
                                 &engine, &reports, nullptr, &shopping, &properties);
    }
  }

  // Throws for an unknown id instead of returning null, so a wrong id in a test ends at the
  // look-up and not in a later null access.
  CTransaction& transaction(int id) {
    for (CMonth& m : months)
      for (CDay& d : m.days)
        if (CTransaction* found = d.findTransaction(id)) return *found;
    throw std::out_of_range("no such transaction");
  }
  // Needs the month list to be built already; a date without a month in that list ends in the
  // exception.
  CDay& dayOf(int yearNumber, int monthNumber, int dayNumber) {
    for (CMonth& m : months)
      if (m.year == yearNumber && m.month == monthNumber)
        for (CDay& d : m.days)
          if (d.date.day == dayNumber) return d;
    throw std::out_of_range("no such day");
  }
  CAccount& account(int id) {
    for (CAccount& candidate : accounts)
      if (candidate.id == id) return candidate;
    throw std::out_of_range("no such account");
  }

  // Each switch removes a detail that may differ between two states that otherwise match. The
  // defaults compare everything the snapshot can show.
  struct DumpOptions {
    bool categoryOrder = true;  // memory keeps the order a category was created with, rows their own
    bool reportIds = true;      // a re-created report definition takes the next free id
  };

  // The model as lines of text; overrun records are resolved by their transaction id only.
  std::vector<std::string> dump(DumpOptions options) {
    // Prints ids, names and codes in place of addresses, so that two separately built models give
    // equal lines. Amounts are written with six decimals, so smaller differences do not show. List
    // order is kept as it is, which makes a different order a difference in the result.
    std::vector<std::string> out;
    for (const CCurrencyInfo& c : currencies())
      out.push_back("full " + integerText(c.code) + "|" + u8(c.codeStr) + "|" + u8(c.name) + "|" + u8(c.symbol) +
                    "|" + (c.inProject ? "in" : "-") + "|" + (c.isBase ? "base" : "-"));
    out.push_back("period " + integerText(dateNumber(CDateParts(project.startDate))) + "-" +
                  integerText(dateNumber(CDateParts(project.finishDate))) + " base " +
                  (project.baseCurrency ? u8(project.baseCurrency->codeStr) : "none"));
    for (const CCurrencyInfo& c : project.currencies)
      out.push_back("project " + integerText(c.code) + "|" + u8(c.codeStr) + "|" + u8(c.name) + "|" + u8(c.symbol));
    for (const CMonth& m : months) {
      out.push_back("month " + integerText(m.year) + "-" + integerText(m.month) + " " + u8(m.name) + " " +
                    integerText(m.dayCount) + " " + integerText(m.firstDayWeekday));
      for (const CDay& d : m.days) {
        if (d.transactions.empty() && d.note.empty()) continue;
        // The n= figure is the day's stored counter, not the size of its list, so a counter that
        // has drifted shows against the number of "t" lines that follow. Days with neither
        // transactions nor a note were skipped above to keep the snapshot short.
        out.push_back(" day " + integerText(dateNumber(d.date)) + " " + integerText(d.weekday) + " n=" +
                      integerText(d.transactionCount) + " note " + oneLine(d.note));
        for (const CTransaction& t : d.transactions) out.push_back("  t " + u8(t.journalText(dateNumber(d.date))));
      }
    }
    for (const CAccount& a : accounts) {
      out.push_back("account " + u8(a.journalText()) + " currency " + (a.currency ? u8(a.currency->codeStr) : "none"));
      // An account without a balance history still gets this line, just with no cells after it, so
      // the lines of two snapshots stay aligned.
      std::string cells = " history";
      if (a.balanceHistory)
        for (double cell : a.balanceHistory->cells) (cells += ' ') += fixedText(cell, 6);
      out.push_back(cells);
    }
    dumpCategories(categories, "", options, out);
    for (const CProperty& p : properties) {
      out.push_back("property " + integerText(p.id) + "|" + u8(p.name));
      for (const CPropertyPrice& price : p.prices)
        out.push_back(" price " + fixedText(price.price, 6) + "|" + integerText(price.dateDate) + "|" +
                      integerText(price.priceType));
    }
    for (const CReportInfo& r : reports) {
      std::u16string text = r.journalText();
      // Drops what stands before the first "::", the part that holds the id, and keeps the
      // separator. The text has to contain "::", because substr throws when it is handed the npos
      // of a failed search.
      if (!options.reportIds) text = text.substr(text.find(u"::"));
      out.push_back("report " + u8(text));
    }
    dumpOverruns("ignored", engine.ignoredBudgetErrors, out);
    dumpOverruns("overrun", engine.budgetErrors, out);
    for (const CShoppingItem& item : shopping) out.push_back("shop " + u8(item.journalText()));
    return out;
  }

  CSettings settings;
  CProject project;
  std::list<CMonth> months;
  std::list<CAccount> accounts;
  std::list<CCategory> categories;
  std::list<CProperty> properties;
  std::list<CReportInfo> reports;
  std::list<CShoppingItem> shopping;
  // Declared after the lists it points into, as is the engine, so both are destroyed before those
  // lists.
  fintrel::AccountFilterList filter;
  CProjectCalculator engine;
  // The current date that replay() passes on by address. 10 February 2024 lies inside the sample
  // project and is the day of its transfer and its fruit purchase.
  int year = 2024;
  int month = 2;
  int day = 10;

 private:
  // Goes depth first: a child follows its parent, indented by one more space, so Food:Fruit
  // appears below Food. The parent id is read from the child's own pointer, so a wrong link shows
  // even when the child sits in the right place in the tree.
  static void dumpCategories(const std::list<CCategory>& list, const std::string& indent, DumpOptions options,
                             std::vector<std::string>& out) {
    for (const CCategory& c : list) {
      std::string line = indent + "category " + integerText(c.id) + "|" + u8(c.name) + "|" + integerText(c.type) +
                         "|parent " + (c.parent ? integerText(c.parent->id) : "-") + "|kind " +
                         integerText(c.budgetKind);
      for (double value : c.budgetValues) (line += ' ') += fixedText(value, 6);
      if (options.categoryOrder) line += "|order " + integerText(c.orderInList);
      out.push_back(line);
      dumpCategories(c.children, indent + " ", options, out);
    }
  }

  // Scans the months for the transaction id and appends the date of each day that holds it. A
  // record whose transaction is gone therefore ends without an "on" part, and its stale pointers
  // are never followed.
  void dumpOverruns(const std::string& kind, const fintrel::BudgetErrorList& errors, std::vector<std::string>& out) {
    for (const CBudgetError& e : errors) {
      std::string line = kind + " " + integerText(e.transactionId) + "|" + fixedText(e.categoryLimit, 6) + "|" +
                         fixedText(e.categoryAmount, 6) + "|" + integerText(e.ignored);
      // The record's pointers are only trusted after a look-up by id.
      for (CMonth& m : months)
        for (CDay& d : m.days)
          if (d.findTransaction(e.transactionId)) line += " on " + integerText(dateNumber(d.date));
      out.push_back(line);
    }
  }
};

// Every row of every table, in an order that does not depend on the order of the writes.
inline std::vector<std::string> tableRows(CManager& manager, bool reportIds = true) {
  // Sorting by a key makes the result independent of the order in which rows were inserted. A new
  // table has to be added here to be compared.
  const char* const queries[] = {
      "select * from transactions order by id",
      "select * from accounts order by id",
      "select * from categories order by id",
      "select * from currency order by code",
      "select * from projectSettings",
      "select * from errors order by id",
      "select * from notes order by dayId",
      "select * from shoping order by id",
      "select * from property order by id",
      "select * from prices order by id, dateDate",
  };
  std::vector<std::string> out;
  const auto addRows = [&](const std::string& query) {
    SQLite3Table table = manager.database.queryTable(query);
    for (int r = 0; r < table.rowCount(); ++r) {
      table.selectRow(r);
      // Takes the table name as the line's label: "select * from " is 14 characters long, so in
      // the currency query the name runs from 14 to the blank at 22, giving 8 characters. If no
      // blank follows, as for projectSettings, find returns npos and substr stops at the end of
      // the string.
      std::string line = query.substr(14, query.find(' ', 14) - 14) + ":";
      // Has no upper bound of its own; the exception for a column that does not exist ends the
      // loop. This way the lines pick up new columns without a change here.
      for (int c = 0;; ++c) {
        const char* cell = nullptr;
        try {
          cell = table.cellText(c);
        } catch (const SQLite3Exception&) {
          break;  // past the last column
        }
        line += "|";
        // A null cell becomes "~", which keeps it apart from an empty text.
        line += cell ? cell : "~";
      }
      out.push_back(line);
    }
  };
  for (const char* query : queries) addRows(query);
  // Without ids the column is left out and the rows are sorted by name, since sorting by id would
  // let the differing ids back in through the order. This relies on distinct report names, as the
  // sample plan has.
  addRows(reportIds ? "select * from reports order by id"
                    : "select name, reportType, rangeType, reportOwner, startDate, finishDate, isAllAccounts, "
                      "isAllCategories, accountsId, categoriesId, isTransactions from reports order by name");
  return out;
}

// A project of January to March 2024 in euros, written through the write operations: three
// accounts in two currencies, a category tree with budgets, two properties with prices,
// transactions of every kind (a series, a transfer, seconds, a property, awkward texts), a note,
// an ignored overrun, a shopping list and three saved report definitions.
class WrittenPlan {
 public:
  WrittenPlan() {
    manager.createProjectDatabase(utf8ToUtf16((folders.tempDir() / "work.rtsd").string()));
    manager.appDefaults = &defaults;
    manager.utilFuncs = &util;
    // The tests write many small changes; waiting for the disk after each one only slows them.
    manager.database.executeStatement("PRAGMA synchronous=OFF");
    write(model);
  }
  // The manager points at the defaults, the helper functions and the model's engine inside this
  // object, so a copy would share them with its source.
  WrittenPlan(const WrittenPlan&) = delete;
  WrittenPlan& operator=(const WrittenPlan&) = delete;

  // Takes a path with a colon between the levels, such as "Food:Fruit", and throws if it is not
  // found.
  CCategory& category(std::u16string_view path) {
    CCategory* found = manager.findCategoryByName(path, model.categories);
    if (!found) throw std::out_of_range("no such category");
    return *found;
  }

  // Returns the id of the stored transaction. With id 0 the manager chooses it; another value asks
  // for that id. An empty category path and a targetId of -1 turn into null pointers, and a
  // parentId of -1 means the transaction belongs to no series. The time supplies only the time of
  // day, the date comes from the day that is looked up.
  int insert(int year, int monthNumber, int dayNumber, CTime time, std::u16string_view name, int type,
             int accountId, std::u16string_view categoryPath, int targetId, double amount, bool approved = false,
             std::u16string_view description = u"", CProperty* property = nullptr, int id = 0, int parentId = -1) {
    CCategory* categoryOf = categoryPath.empty() ? nullptr : &category(categoryPath);
    CAccount* target = targetId == -1 ? nullptr : &model.account(targetId);
    return manager.insertTransaction(&model.dayOf(year, monthNumber, dayNumber), time, name, type,
                                     &model.account(accountId), categoryOf, target, amount, property, approved,
                                     description, &model.months, id, undo, redo, true, parentId);
  }

  // Declared first and so destroyed last: the manager, whose database file lies in this folder,
  // goes before it.
  TemporaryUserFolders folders;
  // In place before the constructor body runs, so the local calendar dates used in write() mean
  // the same moments on every machine.
  PinnedTimeZone zone{"Europe/Berlin"};
  CAppDefaults defaults;
  CUtilFuncs util;
  EuroRates rates;
  CManager manager;
  PlanModel model{&rates};
  // Both scripts are handed to the write operations and emptied at the end of write(), so a test
  // finds in them only what its own calls produced.
  std::u16string undo;
  std::u16string redo;
  // Ids of the sample transactions.
  int salary = 0, groceries = 0, transfer = 0, fruit = 0, rentFirst = 0, earlyBird = 0, lateBird = 0;

 private:
  // Must be called with the member model, because category() and insert() used below work on that
  // one and not on the parameter.
  void write(PlanModel& m) {
    // One transaction as one user action would have; the reports below store their own.
    manager.database.executeStatement("begin transaction");
    // The code for EUR has to stay equal to the one EuroRates checks, or every rate becomes 1.
    for (auto [code, codeStr, symbol, name] :
         {std::tuple{18, u"GBP", u"\u00A3", u"Pound sterling"}, std::tuple{48, u"EUR", u"\u20AC", u"Euro"},
          std::tuple{144, u"USD", u"$", u"US dollar"}}) {
      CCurrencyInfo info;
      info.code = code;
      info.codeStr = codeStr;
      info.symbol = symbol;
      info.name = name;
      manager.insertCurrency(info, m.currencies(), true);
    }
    // The period has to be set before the month list is built from it. It ends in the last second
    // of 31 March, so that whole day belongs to it.
    m.project.startDate = CTime(2024, 1, 1, 0, 0, 0);
    m.project.finishDate = CTime(2024, 3, 31, 23, 59, 59);
    // GBP is left out on purpose of the project's currencies, which gives the full list an entry
    // the project does not use. EUR is added before it is made the base.
    manager.addProjectCurrency(u"EUR", m.currencies(), m.project, undo, redo);
    manager.addProjectCurrency(u"USD", m.currencies(), m.project, undo, redo);
    manager.setBaseCurrency(u"EUR", m.currencies(), m.project, undo, redo);
    manager.buildMonthList(m.project.startDate, m.project.finishDate, m.months);
    m.attach(manager);

    // The order of the three calls matters: the transactions and reports below refer to Cash, Bank
    // and Dollars by the ids 1, 2 and 3.
    manager.createAccount(u"Cash", u"", 2, u"EUR", u"", u"", m.accounts, m.project.currencies, m.project, undo, redo,
                          true);
    manager.createAccount(u"Bank", u"DE12 3456", 1, u"EUR", u"Big Bank", u"Salary: \"main\" account", m.accounts,
                          m.project.currencies, m.project, undo, redo, true);
    manager.createAccount(u"Dollars", u"", 5, u"USD", u"", u"", m.accounts, m.project.currencies, m.project, undo,
                          redo, true);
    // The filter was still empty when the model was attached, so it is filled now that the
    // accounts exist.
    m.rebuildFilter();
    manager.saveAccountOrder(m.accounts);

    // A parent stands before its children, so Food exists by the time Food:Fruit is created below
    // it.
    for (auto [path, type] : {std::pair{u"Salary", 0}, std::pair{u"Food", 1}, std::pair{u"Food:Fruit", 1},
                              std::pair{u"Rent", 1}, std::pair{u"Hobby", 1}, std::pair{u"Hobby:Books", 1}})
      manager.createCategoryByPath(path, type, m.categories, undo, redo, true);
    std::array<double, 12> twelve{};
    // Gives 100, 110 and so on up to 210; index 5 would be 150 but is replaced by -1 below, so the
    // row also holds a gap.
    for (std::size_t i = 0; i < 12; ++i) twelve[i] = 100.0 + 10.0 * static_cast<double>(i);
    twelve[5] = -1.0;
    manager.setCategoryBudgets(&category(u"Food"), 2, twelve, undo, redo);
    // The second budget kind uses only the first slot, here 50; the other eleven stay at -1.
    std::array<double, 12> one{};
    one.fill(-1.0);
    one[0] = 50.0;
    manager.setCategoryBudgets(&category(u"Food:Fruit"), 1, one, undo, redo);
    manager.saveCategoryOrder(m.categories);

    CProperty house;
    house.id = 1;
    house.name = u"House";
    CProperty car;
    car.id = 2;
    car.name = u"Car";
    // Car with id 2 goes in before House with id 1, so list order and id order differ. House has
    // to be added last, because the prices and the pointer below reach it through back().
    manager.addProperty(car, m.properties, undo, redo, true);
    manager.addProperty(house, m.properties, undo, redo, true);
    int priceId = 0;
    // The later date comes first: price 1 is dated 20240201 and price 2 20240101, so neither the
    // ids nor the order of writing follows the calendar.
    for (auto [value, date] : {std::pair{250000.0, 20240201}, std::pair{240000.0, 20240101}}) {
      CPropertyPrice price;
      price.id = ++priceId;
      price.price = value;
      price.dateDate = date;
      manager.addPrice(m.properties.back(), price, undo, redo, true);
    }
    // Stays valid when more properties are added, since a std::list does not move its elements.
    CProperty* housePointer = &m.properties.back();

    // The year 2009 in these times is only a carrier for the hour, minute and second; the
    // transaction lands on the day given by the first three arguments.
    salary = insert(2024, 1, 5, CTime(2009, 1, 1, 9, 0, 0), u"Salary", 0, 2, u"Salary", -1, 2000.0, true);
    groceries = insert(2024, 1, 5, CTime(2009, 1, 1, 18, 30, 15), u"Mum's: \"shop\"; =41", 1, 1, u"Food",
                       -1, 45.5, false, u"a=b; 100%\r\nline two");
    transfer = insert(2024, 2, 10, CTime(2009, 1, 1, 12, 0, 0), u"To dollars", 2, 2, u"", 3, 500.0);
    fruit = insert(2024, 2, 10, CTime(2009, 1, 1, 8, 0, 0), u"Apples", 1, 1, u"Food:Fruit", -1, 12.25, false, u"",
                   housePointer);
    // The first rent carries its own id as parent id, so that id must be known before it is
    // inserted. The highest id plus one is reserved for January; February and March pass 0 for
    // their own id and name the January one as parent.
    rentFirst = manager.getMaxTransactionId() + 1;
    for (int monthNumber = 1; monthNumber <= 3; ++monthNumber)
      insert(2024, monthNumber, 1, CTime(2009, 1, 1, 7, 0, 0), u"Rent", 1, 2, u"Rent", -1, 800.0, false, u"", nullptr,
             monthNumber == 1 ? rentFirst : 0, rentFirst);
    // Two transactions share day and time, and the one with id 40 is written before the one with
    // id 30. Insertion order and id order therefore disagree, which shows how ties are sorted
    // after a reload.
    lateBird = insert(2024, 3, 15, CTime(2009, 1, 1, 9, 0, 0), u"Late", 1, 1, u"Food", -1, 3.0, false, u"", nullptr,
                      40);
    earlyBird = insert(2024, 3, 15, CTime(2009, 1, 1, 9, 0, 0), u"Early", 1, 1, u"Food", -1, 4.0, false, u"",
                       nullptr, 30);

    manager.setDayNote(&m.dayOf(2024, 1, 5), u"Pay rent\nbefore noon: ok", undo, redo);
    manager.setDayNote(&m.dayOf(2024, 3, 31), u"Quarter ends", undo, redo);

    // The overrun is put into the engine's list by hand, with a limit below the 45.5 of the
    // purchase, and then marked as ignored through the manager, which receives both lists. The
    // transaction must exist already, as the record points to it.
    CTransaction& over = m.transaction(groceries);
    m.engine.budgetErrors.emplace_back(groceries, &over, &m.dayOf(2024, 1, 5), over.category, 0, 40.0, 45.5);
    manager.setBudgetError(groceries, 1, m.engine.budgetErrors, m.engine.ignoredBudgetErrors, undo, redo);

    // The three items cover a price with a decimal comma, empty fields, an item without a
    // category, and two names that differ only in case.
    manager.addShoppingItem(m.shopping, m.categories, u"Apples", u"Food:Fruit", 2, u"3,50", u"Market", u"green",
                            undo, redo, true);
    manager.addShoppingItem(m.shopping, m.categories, u"Bread", u"Food", 1, u"", u"", u"", undo, redo, true);
    manager.addShoppingItem(m.shopping, m.categories, u"apples", u"", 1, u"", u"Shop: \"B\"", u"", undo, redo, true);
    manager.setShoppingItemChecked(m.shopping, manager.findShoppingItem(m.shopping, 2), true, undo, redo);

    // Has to come before the reports: SQLite does not nest plain transactions, so a "begin" inside
    // this one would fail.
    manager.database.executeStatement("commit transaction");

    const CTime start(2024, 1, 1, 0, 0, 0);
    const CTime finish(2024, 3, 31, 0, 0, 0);
    const std::vector<int32_t> accountIds{1, 3};
    const std::vector<int32_t> categoryIds{-1, 2};
    // A null id list goes with a true "all" flag and a filled list with a false one: the first
    // report takes everything, the second is limited to accounts 1 and 3, the third to the
    // category ids -1 and 2.
    manager.insertReport(undo, redo, m.reports, u"Accounts", 1, 0, start, finish, nullptr, nullptr, 0, true, true,
                         false, true);
    manager.insertReport(undo, redo, m.reports, u"My budget: 2024", 2, 7, start, finish, &accountIds, nullptr, 1,
                         false, true, true, true);
    manager.insertReport(undo, redo, m.reports, u"Spending", 4, 7, start, finish, nullptr, &categoryIds, 1, true,
                         false, false, true);
    undo.clear();
    redo.clear();
  }
};

}  // namespace fintrel::test
