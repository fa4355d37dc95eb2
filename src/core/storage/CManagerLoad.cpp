// Loading an opened project: every table is read with one query and each row goes through the
// same add operation an edit would use, with the write flag off, so lists, trees and orderings
// come out as if the objects had been added one by one.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/BudgetErrorList.h"
#include "core/model/CAccount.h"
#include "core/model/CBudgetError.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CProperty.h"
#include "core/model/CReportInfo.h"
#include "core/model/CShoppingItem.h"
#include "core/model/CTransaction.h"
#include "core/model/TransactionList.h"
#include "core/platform/CompactText.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/AnsiText.h"
#include "core/services/CCurrencyInfo.h"
#include "core/storage/CManager.h"
#include "core/storage/CellLimits.h"
#include "core/storage/DateNumbers.h"
#include "core/storage/HistoryChanges.h"
#include "core/storage/SqlText.h"
#include "core/storage/TransactionLoadOrder.h"
#include "core/storage/TransactionWriteSupport.h"

using fintrel::querySql;

namespace {

// The period and base currency of the settings row a new database starts with.
constexpr long long kDefaultStartDate = 20100101;
constexpr long long kDefaultFinishDate = 20111231;
constexpr std::u16string_view kDefaultBaseCurrency = u"USD";

std::string_view rawCell(const SQLite3Table& table, int column) {
  const char* cell = table.cellText(column);
  return cell != nullptr ? std::string_view(cell) : std::string_view();
}

std::string_view rawCell(const SQLite3Row& row, int column) { return row.text(column); }

// Digits read the same in every ANSI page, so numbers are read from the 8-bit cell directly.
long long cellLong(const SQLite3Table& table, int column) { return fintrel::leadingInteger(rawCell(table, column)); }

int cellInt(const SQLite3Table& table, int column) {
  return static_cast<int>(std::clamp<long long>(cellLong(table, column), INT_MIN, INT_MAX));
}

double cellDouble(const SQLite3Table& table, int column) { return fintrel::leadingDouble(rawCell(table, column)); }

// The same readings of a row read one at a time.
long long cellLong(const SQLite3Row& row, int column) { return row.integer(column); }

int cellInt(const SQLite3Row& row, int column) {
  return static_cast<int>(std::clamp<long long>(row.integer(column), INT_MIN, INT_MAX));
}

double cellDouble(const SQLite3Row& row, int column) { return row.real(column); }

bool cellFlag(const SQLite3Row& row, int column) { return row.integer(column) != 0; }

// Runs a query of the loaders and hands its rows over one at a time; a cell's bytes stay where
// SQLite holds them, so a huge one from elsewhere is measured, not copied.
void eachRow(SQLite3DB& database, std::u16string_view query, const std::function<void(const SQLite3Row&)>& visit) {
  database.forEachRow(toAnsiText(query), visit);
}

using fintrel::kLongestNameCell;
using fintrel::kLongestTextCell;

// Most stored texts are plain ASCII without "=" and without "__": every ANSI page reads them
// as they are and the escape changed nothing in them, however often it was applied.
bool isPlainText(std::string_view raw) {
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(raw[i]);
    if (c >= 0x80 || c == '=' || (c == '_' && i + 1 < raw.size() && raw[i + 1] == '_')) return false;
  }
  return true;
}

std::u16string widened(std::string_view raw) { return std::u16string(raw.begin(), raw.end()); }

// The text of a cell escaped that often (0: stored as it is).
std::u16string decoded(std::string_view raw, int escapes) {
  if (escapes == 0) return fromAnsiText(raw);
  if (isPlainText(raw)) return widened(raw);
  std::u16string text = fromAnsiText(raw);
  for (int i = 0; i < escapes; ++i) text = CManager::unescapeSqlText(text);
  return text;
}

// The text cells of one table's rows, each read cut to the longest text its writers produce.
// A cell that held more came from elsewhere: it is written back in its cut form once the rows
// are read, so that the plan carries it no further. A cell is measured by its stored bytes, so
// one that hides its length behind a zero byte (or is a blob) is cut as well: its text ends at
// the zero byte, as every reader sees it.
class TextCells {
 public:
  // rowidColumn: where the rows of a whole-table query carry their rowid.
  TextCells(SQLite3DB& database, std::string_view table, int rowidColumn = -1)
      : database_(database), table_(table), rowidColumn_(rowidColumn) {}

  // raw: the cell's text up to its first zero byte; stored: all its bytes.
  std::u16string read(std::string_view raw, std::size_t stored, std::size_t limit, int escapes, long long rowid,
                      std::string_view column) {
    // No unit takes more raw characters than kLongestEscapedUnit: the rest is never decoded.
    std::u16string text = decoded(raw.substr(0, limit * fintrel::kLongestEscapedUnit), escapes);
    if (text.size() > limit || stored > raw.size()) {
      if (text.size() > limit) text.resize(fintrel::leadingUnits(text, limit).size());
      cuts_.push_back({rowid, column, text, escapes});
    }
    return text;
  }
  std::u16string read(const SQLite3Row& row, int column, std::size_t limit, int escapes, std::string_view name) {
    const std::string_view raw = row.text(column);
    return read(raw, row.bytes(column), limit, escapes, row.integer(rowidColumn_), name);
  }
  // Transaction names and descriptions, stored escaped twice; short plain bytes are the text.
  void assignTwice(fintrel::CompactText& text, const SQLite3Row& row, int column, std::size_t limit, int rowidColumn,
                   std::string_view name) {
    const std::string_view raw = row.text(column);
    const std::size_t stored = row.bytes(column);
    if (raw.size() <= limit && stored == raw.size() && isPlainText(raw)) {
      text.assignLatin1(raw);
    } else {
      text = read(raw, stored, limit, 2, row.integer(rowidColumn), name);
    }
  }

  void storeCuts() {
    for (const Cut& cut : cuts_) {
      std::u16string stored = cut.text;
      for (int i = 0; i < cut.escapes; ++i) stored = CManager::escapeSqlText(stored);
      // Only a text stored as it is can hold a quote; a zero unit would end the statement early.
      std::u16string quoted;
      for (char16_t c : stored) {
        if (c == u'\'') quoted.append(u"''");
        else if (c != 0) quoted.push_back(c);
      }
      fintrel::executeSql(database_, u"update " + fintrel::asciiToUtf16(table_) + u" set " +
                                         fintrel::asciiToUtf16(cut.column) + u" = '" + quoted + u"' where rowid = " +
                                         fintrel::integerText16(cut.rowid));
    }
    cuts_.clear();
  }

 private:
  struct Cut {
    long long rowid;
    std::string_view column;
    std::u16string text;
    int escapes;
  };
  SQLite3DB& database_;
  std::string_view table_;
  int rowidColumn_;
  std::vector<Cut> cuts_;
};

// The pieces of a list written as "a;b;c;", empty pieces skipped.
std::vector<std::u16string_view> splitList(std::u16string_view text) {
  std::vector<std::u16string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(u';', start);
    if (end == std::u16string_view::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::vector<int32_t> idList(std::u16string_view text) {
  std::vector<int32_t> ids;
  for (std::u16string_view piece : splitList(text))
    ids.push_back(static_cast<int32_t>(std::clamp<long long>(fintrel::leadingInteger(piece), INT_MIN, INT_MAX)));
  return ids;
}

CCurrencyInfo* findByCode(std::list<CCurrencyInfo>& currencies, std::u16string_view code) {
  for (CCurrencyInfo& currency : currencies)
    if (currency.codeStr == code) return &currency;
  return nullptr;
}

// The order of a day's transactions: time of day, then id.
bool comesBefore(const CTransaction& a, const CTransaction& b) {
  return std::tie(a.startHour, a.startMinute, a.startSecond, a.id) <
         std::tie(b.startHour, b.startMinute, b.startSecond, b.id);
}

// How many entries ahead of the one being placed the loader fetches nodes.
constexpr std::size_t kPlaceAhead = 8;

// Asks the processor for the cache lines of a transaction and its list links, to be written.
void prefetchNode(const CTransaction& transaction) {
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(&transaction) - 2 * sizeof(void*);
  for (std::size_t offset = 0; offset < sizeof(CTransaction) + 2 * sizeof(void*); offset += 64)
    __builtin_prefetch(reinterpret_cast<const void*>(start + offset), 1);
}

CProperty* findProperty(std::list<CProperty>& properties, int id) {
  for (CProperty& property : properties)
    if (property.id == id) return &property;
  return nullptr;
}

}  // namespace

void CManager::loadCurrencies(std::list<CCurrencyInfo>& currencies) {
  currencies.clear();
  TextCells texts(database, "currency", 4);
  static constexpr std::u16string_view kQuery = u"select code, name, codeStr, symbol, rowid from currency order by code";
  eachRow(database, kQuery, [&](const SQLite3Row& table) {
    CCurrencyInfo currency;
    currency.code = cellInt(table, 0);
    currency.name = texts.read(table, 1, kLongestNameCell, 1, "name");
    currency.codeStr = texts.read(table, 2, kLongestNameCell, 0, "codeStr");
    currency.symbol = texts.read(table, 3, kLongestNameCell, 1, "symbol");
    insertCurrency(currency, currencies, false);
  });
  texts.storeCuts();
}

void CManager::loadProjectSettings(CProject& project, std::list<CCurrencyInfo>& currencies) {
  TextCells texts(database, "projectSettings", 6);
  bool first = true;
  eachRow(database,
          u"select id, startDate, finishDate, baseCurrency, projectVersion, currencies, rowid from projectSettings",
          [&](const SQLite3Row& table) {
            if (!std::exchange(first, false)) return;
            // A damaged row must still give a period the calendar can be built for. The row holds
            // days: the finish is the end of its last day, as every period the program makes.
            CTime start;
            CTime finish;
            if (!fintrel::dateNumberToTime(cellLong(table, 1), start) ||
                !fintrel::dateNumberToDayEnd(cellLong(table, 2), finish)) {
              fintrel::dateNumberToTime(kDefaultStartDate, start);
              fintrel::dateNumberToDayEnd(kDefaultFinishDate, finish);
            }
            project.startDate = start;
            project.finishDate = finish;

            const std::u16string baseCode = texts.read(table, 3, kLongestNameCell, 0, "baseCurrency");
            CCurrencyInfo* base = findCurrencyByCodeStr(baseCode, currencies);
            if (base == nullptr) base = findCurrencyByCodeStr(kDefaultBaseCurrency, currencies);
            project.baseCurrency = base;

            project.currencies.clear();
            const std::u16string codes = texts.read(table, 5, kLongestTextCell, 0, "currencies");
            for (std::u16string_view code : splitList(codes)) {
              CCurrencyInfo* entry = findCurrencyByCodeStr(code, currencies);
              if (entry == nullptr) continue;
              project.currencies.push_back(*entry);
              entry->inProject = true;
              if (base != nullptr && entry->code == base->code) entry->isBase = true;
            }
          });
  texts.storeCuts();
}

void CManager::loadAccounts(std::list<CAccount>& accounts, CProject& project, std::list<CCurrencyInfo>* currencies) {
  for (CAccount& account : accounts) account.releaseBalanceHistory();
  accounts.clear();
  TextCells texts(database, "accounts", 8);
  static constexpr std::u16string_view kQuery =
      u"select id, name, orderInList, number, type, currencyCode, bankName, description, "
      u"rowid from accounts order by orderInList";
  eachRow(database, kQuery, [&](const SQLite3Row& table) {
    CAccount account;
    account.id = cellInt(table, 0);
    account.name = texts.read(table, 1, kLongestNameCell, 1, "name");
    account.number = texts.read(table, 3, kLongestNameCell, 1, "number");
    account.type = cellInt(table, 4);
    const std::u16string code = texts.read(table, 5, kLongestNameCell, 0, "currencyCode");
    account.currency = findCurrencyByCodeStr(code, project.currencies);
    // Every account needs a currency for its conversions: one the project lost falls back.
    if (account.currency == nullptr && currencies != nullptr) account.currency = findByCode(*currencies, code);
    if (account.currency == nullptr) account.currency = project.baseCurrency;
    account.bankName = texts.read(table, 6, kLongestNameCell, 1, "bankName");
    account.description = texts.read(table, 7, kLongestTextCell, 1, "description");
    // Into memory only, with its history over the period: a loaded row has nothing to take back,
    // so no journal text is made for it.
    accounts.emplace_back(std::move(account)).resetBalanceHistory(project.startDate, project.finishDate);
  });
  texts.storeCuts();
}

void CManager::loadProperties(std::list<CProperty>& properties) {
  for (CProperty& property : properties) property.clearPrices();
  properties.clear();
  TextCells texts(database, "property", 2);
  eachRow(database, u"select id, name, rowid from property order by name", [&](const SQLite3Row& table) {
    CProperty property;
    property.id = cellInt(table, 0);
    property.name = texts.read(table, 1, kLongestNameCell, 1, "name");
    std::u16string undoScratch;
    std::u16string redoScratch;
    addProperty(property, properties, undoScratch, redoScratch, false);
  });
  texts.storeCuts();
}

void CManager::loadAllPrices(std::list<CProperty>& properties) {
  for (CProperty& property : properties) loadPrices(property);
}

void CManager::loadPrices(CProperty& property) {
  property.clearPrices();
  SQLite3Table table = querySql(database,
                                u"select id, propertyId, price, dateDate, priceType from prices where propertyId='" +
                                    fintrel::integerText16(property.id) + u"' order by dateDate desc");
  for (int row = 0; row < table.rowCount(); ++row) {
    table.selectRow(row);
    CPropertyPrice price;
    price.id = cellInt(table, 0);
    price.price = cellDouble(table, 2);
    price.dateDate = cellInt(table, 3);
    price.priceType = cellInt(table, 4);
    std::u16string undoScratch;
    std::u16string redoScratch;
    addPrice(property, price, undoScratch, redoScratch, false);
  }
}

void CManager::loadCategories(std::list<CCategory>& categories) {
  for (CCategory& category : categories) category.clearChildren();
  categories.clear();
  TextCells texts(database, "categories", 18);
  static constexpr std::u16string_view kQuery =
      u"select id, name, type, orderInList, color, parentCategoryId, budget1,\t\t\t\t\t\t\t\t\t\t\t"
      u"budget2, budget3, budget4, budget5, budget6, budget7, budget8, \t\t\t\t\t\t\t\t\t\t\t"
      u"budget9, budget10, budget11, budget12, rowid from categories order by parentCategoryId, orderInList";
  eachRow(database, kQuery, [&](const SQLite3Row& table) {
    CCategory category;
    category.id = cellInt(table, 0);
    category.name = texts.read(table, 1, kLongestNameCell, 1, "name");
    category.setTypeWithChildren(cellInt(table, 2));
    category.orderInList = cellInt(table, 3);
    const int parentId = cellInt(table, 5);

    double budgets[12];
    for (int month = 0; month < 12; ++month) budgets[month] = cellDouble(table, 6 + month);
    if (budgets[0] == -1.0) {
      category.budgetKind = 0;
    } else if (budgets[1] == -1.0) {
      category.budgetKind = 1;
      category.budgetValues.assign(1, budgets[0]);
    } else {
      category.budgetKind = 2;
      category.budgetValues.assign(budgets, budgets + 12);
    }

    // Rows come ordered by parent id, so a parent is usually there before its sub-categories;
    // one that is not (or a missing one) leaves the category at the top level.
    CCategory* parent = parentId != -1 ? findCategoryById(parentId, categories) : nullptr;
    std::list<CCategory>* target = &categories;
    if (parent != nullptr) {
      parent->adoptChild(category);
      target = &parent->children;
    }
    // Into memory only: a loaded row has nothing to take back, so no journal text is made for it.
    target->push_back(std::move(category));
  });
  texts.storeCuts();
}

void CManager::loadTransactions(std::list<CMonth>& months, std::list<CAccount>& accounts,
                                std::list<CCategory>& categories, std::list<CProperty>* properties) {
  // A plan holds up to a million rows, so they are read one at a time, by the type each cell is
  // stored with, and placed as addTransactionToDay places a copy (without its records, which a
  // load drops anyway); the balance histories get the effects in one pass.
  const fintrel::DayIndex days(months);
  const CProject* project = fintrel::engineProject(*this);
  fintrel::HistoryChanges changes(accounts);
  transactionDays_.clear();
  // A load that fails half way leaves no index of rows that were never placed.
  struct ClearOnFailure {
    fintrel::TransactionDayIndex& index;
    bool loaded = false;
    ~ClearOnFailure() {
      if (!loaded) index.clear();
    }
  } clearOnFailure{transactionDays_};

  // Looked up once per row: the first of equal ids wins, as the walks of the finders have it.
  std::unordered_map<int, CAccount*> accountOf;
  for (CAccount& account : accounts) accountOf.try_emplace(account.id, &account);
  const auto findAccount = [&accountOf](int id) {
    const auto found = accountOf.find(id);
    return found != accountOf.end() ? found->second : nullptr;
  };
  std::unordered_map<int, CCategory*> categoryOf;
  for (CCategory& top : categories) {
    categoryOf.try_emplace(top.id, &top);
    for (CCategory& child : top.children) categoryOf.try_emplace(child.id, &child);
  }

  // A transaction takes the property of the first row of its id whose propertyId (0 or more) names
  // one; the column is only read when there are properties.
  const bool readProperties = properties != nullptr && !properties->empty();
  std::unordered_map<int, CProperty*> propertyOf;

  // Each row waits in its day's own list until its day is placed: taking it from there touches
  // only that day's nodes, where one list of all rows would reach two far nodes for every unlink.
  std::vector<fintrel::TransactionList> waiting(days.days().size());
  fintrel::TransactionLoadOrder order;
  // An upper bound of the row count, for reserving: the largest rowid, found in a step where
  // count(*) reads every page, and no more than one row for every 16 bytes of the file.
  const long long fileBytes =
      static_cast<long long>(firstCellAsInteger(u"pragma page_count")) * firstCellAsInteger(u"pragma page_size");
  const auto rows = static_cast<std::size_t>(std::clamp<long long>(
      firstCellAsInteger(u"select max(rowid) from transactions"), 0, std::max<long long>(fileBytes / 16, 0)));
  order.reserve(rows);
  transactionDays_.reserve(rows);
  const std::string query = toAnsiText(
      std::u16string(u"select id, name, amount, description, type, parentId, accountId, targetAccountId, categoryId, "
                     u"\t\t\t\t\t\t\t\t\t\t\tvendorId, repeatRuleId, startDate, startTime, isChecked") +
      (readProperties ? u", propertyId" : u"") + u", rowid from transactions");
  const int rowidColumn = readProperties ? 15 : 14;
  TextCells texts(database, "transactions");
  database.forEachRow(query, [&](const SQLite3Row& row) {
    if (row.columnCount() < rowidColumn + 1) return;
    const auto integer = [&row](int column) {
      return static_cast<int>(std::clamp<long long>(row.integer(column), INT_MIN, INT_MAX));
    };
    if (readProperties && row.atLeastZeroInSql(14)) {
      if (CProperty* property = findProperty(*properties, integer(14))) propertyOf.try_emplace(integer(0), property);
    }
    const int day = days.position(row.integer(11));
    if (day < 0) return;  // outside the period, or no real date: it stays in the database
    CAccount* account = findAccount(integer(6));
    if (account == nullptr) return;  // every transaction needs its account
    const int type = integer(4);
    if (!CTransaction::isValidType(type)) return;  // a type that is none: the row stays in the database

    fintrel::TransactionList& list = waiting[static_cast<std::size_t>(day)];
    CTransaction& t = list.emplace_back();
    t.id = integer(0);
    texts.assignTwice(t.name, row, 1, kLongestNameCell, rowidColumn, "name");
    t.setAmount(row.real(2));
    texts.assignTwice(t.description, row, 3, kLongestTextCell, rowidColumn, "description");
    t.type = static_cast<int8_t>(type);
    t.parentId = integer(5);
    t.account = account;
    t.accountId = account->id;
    t.targetAccount = t.type == 2 ? findAccount(integer(7)) : nullptr;
    t.targetAccountId = t.targetAccount != nullptr ? t.targetAccount->id : -1;
    const auto category = categoryOf.find(integer(8));
    t.category = category != categoryOf.end() ? category->second : nullptr;
    const int time = integer(12);
    t.setStartTime(time / 10000, time % 10000 / 100, time % 100);
    t.isChecked = row.integer(13) != 0;
    order.add(row, 13, 12, 0, static_cast<std::uint32_t>(day), std::prev(list.end()));
    transactionDays_.fill(t.id, *days.days()[static_cast<std::size_t>(day)]);
  });

  texts.storeCuts();

  const std::vector<fintrel::TransactionLoadOrder::Entry>& entries = order.byDay(waiting.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // The nodes lie all over the heap: the next few are fetched while this one is placed.
    if (k + kPlaceAhead < entries.size()) prefetchNode(*entries[k + kPlaceAhead].place);
    const fintrel::TransactionLoadOrder::Entry& entry = entries[k];
    CTransaction& t = *entry.place;
    CDay& day = *days.days()[entry.day];
    if (!propertyOf.empty()) {
      const auto link = propertyOf.find(t.id);
      if (link != propertyOf.end()) t.property = link->second;
    }
    changes.add(t, day, project);
    // Entries come by time of day within each approval state, so the place in the day's order
    // (time of day, then id) is found from the back in a step or two.
    auto place = day.transactions.end();
    while (place != day.transactions.begin() && comesBefore(t, *std::prev(place))) --place;
    day.transactions.splice(place, waiting[entry.day], entry.place);
    day.transactionCount += 1;
  }
  changes.apply();
  transactionDays_.markComplete();
  clearOnFailure.loaded = true;
}

void CManager::loadReports(std::list<CReportInfo>& reports) {
  reports.clear();
  TextCells texts(database, "reports", 12);
  static constexpr std::u16string_view kQuery =
      u"select id, name, reportType, rangeType, reportOwner, startDate, finishDate, "
      u"isAllAccounts, isAllCategories, accountsId, categoriesId, isTransactions, rowid "
      u"from reports order by reportOwner, name, id";
  eachRow(database, kQuery, [&](const SQLite3Row& table) {
    const int reportType = cellInt(table, 2);
    if (reportType < 0 || reportType > 5) return;
    CTime start;
    CTime finish;
    if (!fintrel::dateNumberToTime(cellLong(table, 5), start) || !fintrel::dateNumberToTime(cellLong(table, 6), finish))
      return;
    // Id lists are not cut: a plan may have any number of accounts and categories.
    const std::vector<int32_t> accountIds = idList(fromAnsiText(rawCell(table, 9)));
    const std::vector<int32_t> categoryIds = idList(fromAnsiText(rawCell(table, 10)));
    std::u16string undoScratch;
    std::u16string redoScratch;
    const int freshId = insertReport(undoScratch, redoScratch, reports, texts.read(table, 1, kLongestNameCell, 1, "name"), reportType,
                                     cellInt(table, 3), start, finish, &accountIds, &categoryIds, cellInt(table, 4),
                                     cellFlag(table, 7), cellFlag(table, 8), cellFlag(table, 11), false);
    if (CReportInfo* report = findReportById(reports, freshId)) report->id = cellInt(table, 0);
  });
  texts.storeCuts();
}

void CManager::loadBudgetErrors(std::list<CMonth>& months, fintrel::BudgetErrorList& ignoredBudgetErrors,
                                fintrel::BudgetErrorList& budgetErrors) {
  ignoredBudgetErrors.clear();
  SQLite3Table table = querySql(database, u"select id, categoryLimit, categoryAmount from errors");
  if (table.rowCount() == 0) return;

  // The loader indexed the day of every transaction; only ids the index does not know cost one
  // walk over the plan, for all of them together. The first day holding an id wins.
  std::unordered_map<int, std::pair<CDay*, CTransaction*>> wanted;
  for (int row = 0; row < table.rowCount(); ++row) {
    table.selectRow(row);
    wanted.try_emplace(cellInt(table, 0), nullptr, nullptr);
  }
  bool unknown = false;
  for (auto& [id, found] : wanted) {
    if (CDay* day = transactionDays_.findIndexed(months, id)) {
      found = {day, day->findTransaction(id)};
    } else {
      unknown = true;
    }
  }
  if (unknown) {
    for (CMonth& month : months) {
      for (CDay& day : month.days) {
        for (CTransaction& transaction : day.transactions) {
          const auto found = wanted.find(transaction.id);
          if (found != wanted.end() && found->second.first == nullptr) found->second = {&day, &transaction};
        }
      }
    }
  }

  for (int row = 0; row < table.rowCount(); ++row) {
    table.selectRow(row);
    const int id = cellInt(table, 0);
    const auto& [day, transaction] = wanted[id];
    if (transaction == nullptr) continue;
    const bool known = std::any_of(ignoredBudgetErrors.begin(), ignoredBudgetErrors.end(),
                                   [id](const CBudgetError& error) { return error.transactionId == id; });
    if (!known)
      ignoredBudgetErrors.emplace_back(transaction->id, transaction, day, transaction->category, 1,
                                       cellDouble(table, 1), cellDouble(table, 2));
    removeBudgetError(id, budgetErrors);
  }
}

void CManager::loadNotes(std::list<CMonth>& months) {
  // The index is built for the first note only: most plans have none.
  std::optional<fintrel::DayIndex> days;
  TextCells texts(database, "notes", 2);
  eachRow(database, u"select dayId, content, rowid from notes", [&](const SQLite3Row& table) {
    if (!days) days.emplace(months);
    if (CDay* day = days->find(cellLong(table, 0))) day->note = texts.read(table, 1, kLongestTextCell, 1, "content");
  });
  texts.storeCuts();
}

void CManager::loadShoppingItems(std::list<CShoppingItem>& items, std::list<CCategory>& categories) {
  items.clear();
  TextCells texts(database, "shoping", 9);
  static constexpr std::u16string_view kQuery =
      u"select id, name, priority, checkState, shop, category, comments, price, transactionsId, rowid from shoping";
  eachRow(database, kQuery, [&](const SQLite3Row& table) {
    CShoppingItem item;
    item.id = cellInt(table, 0);
    item.name = texts.read(table, 1, kLongestNameCell, 1, "name");
    item.priority = cellInt(table, 2);
    item.checkState = static_cast<int32_t>(
        std::clamp<long long>(fintrel::leadingInteger(texts.read(table, 3, kLongestNameCell, 1, "checkState")), INT_MIN, INT_MAX));
    item.shop = texts.read(table, 4, kLongestNameCell, 1, "shop");
    // "parent:child": two names and the colon.
    item.category = findCategoryByName(texts.read(table, 5, 2 * kLongestNameCell + 1, 1, "category"), categories);
    item.comments = texts.read(table, 6, kLongestTextCell, 1, "comments");
    item.price = texts.read(table, 7, kLongestNameCell, 1, "price");
    std::u16string undoScratch;
    std::u16string redoScratch;
    insertShoppingItem(item, items, undoScratch, redoScratch, false);
  });
  texts.storeCuts();
  items.sort(shoppingItemLess);
}
