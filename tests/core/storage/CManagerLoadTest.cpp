/*
 * Checks how a stored plan comes back from its database into memory. A WrittenPlan supplies rows
 * and the model they were written from, a PlanModel loads those rows again, and the two are
 * compared as dumps or field by field. Other tests first change cells by SQL or through a raw
 * SQLite connection, to see how long texts, zero bytes, bad dates and dangling references load.
 * The loaders depend on their order: currencies, project settings, months, accounts and categories
 * come before transactions. The last tests break the tables themselves and expect the database
 * error to come through.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "OpenPlanFixture.h"
#include "StoredPlanRows.h"
#include "WorkingDatabase.h"

namespace {

using fintrel::test::PlanModel;
using fintrel::test::u8;
using fintrel::test::WrittenPlan;

// Both sides of a comparison must be dumped with these same options, otherwise the category order
// alone would make them differ.
PlanModel::DumpOptions loadDump() {
  PlanModel::DumpOptions options;
  options.categoryOrder = false;  // memory keeps what a new category was made with, rows their own
  return options;
}

// Searching backwards from position 0 can match only at the start of the line, so this tests for a
// prefix without scanning the rest.
std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
               [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  return out;
}

TEST(CManagerLoadTest, WrittenPlanReloadsIntoAnEqualModelWithoutWritingAnything) {
  WrittenPlan plan;
  const std::vector<std::string> rowsBefore = fintrel::test::tableRows(plan.manager);
  // The value 99 is a marker set after the plan was written. If loading went through the code that
  // remembers the last used account, the marker would be overwritten and the check below would
  // fail.
  plan.defaults.lastAccount = 99;

  PlanModel loaded(&plan.rates);
  loaded.load(plan.manager);

  // The expected dump comes from the model that was edited in memory, not from a second load, so
  // an error shared by two loads cannot hide here.
  const std::vector<std::string> expected = plan.model.dump(loadDump());
  EXPECT_EQ(loaded.dump(loadDump()), expected);
  EXPECT_EQ(fintrel::test::tableRows(plan.manager), rowsBefore);
  EXPECT_EQ(plan.defaults.lastAccount, 99);

  // The equal dumps hold what matters: seconds, series, order within a day, property, overrun.
  const CTransaction& groceries = loaded.transaction(plan.groceries);
  EXPECT_EQ(groceries.startSecond, 15);
  EXPECT_EQ(groceries.name, u"Mum's: \"shop\"; =41");
  EXPECT_EQ(groceries.description, u"a=b; 100%\r\nline two");
  // The third transaction of the rent series has the id rentFirst + 2 and must still name the
  // first one as its parent.
  EXPECT_EQ(loaded.transaction(plan.rentFirst + 2).parentId, plan.rentFirst);
  // Links are compared by address: the property has to be the element in the loaded model's own
  // list, not an equal one elsewhere. The overrun's transaction and day are checked below in the
  // same way.
  EXPECT_EQ(loaded.transaction(plan.fruit).property, &loaded.properties.back());
  const CDay& fifteenth = loaded.dayOf(2024, 3, 15);
  // The size must be asserted before front() is used, since front() on an empty list is undefined.
  ASSERT_EQ(fifteenth.transactions.size(), 2u);
  EXPECT_EQ(fifteenth.transactions.front().id, plan.earlyBird);
  ASSERT_EQ(loaded.engine.ignoredBudgetErrors.size(), 1u);
  EXPECT_EQ(loaded.engine.ignoredBudgetErrors.front().transaction, &groceries);
  EXPECT_EQ(loaded.engine.ignoredBudgetErrors.front().day, &loaded.dayOf(2024, 1, 5));
  EXPECT_EQ(loaded.account(3).balanceHistory->valueAt(2024, 2, 10), 250.0);  // 500 EUR at two euros a dollar
  EXPECT_EQ(linesStartingWith(expected, "shop ").size(), 3u);
  EXPECT_EQ(linesStartingWith(expected, "report ").size(), 3u);
}

// Rows as files in the wild hold them load into the model they have always loaded into: the
// same days, order within each day, ids, texts, links, overruns and balance histories to the
// last bit (sums of amounts depend on the order they are added in).
TEST(CManagerLoadTest, StoredRowsLoadIntoTheSameModelAsBefore) {
  fintrel::test::WorkingDatabase stored;
  CAppDefaults defaults;
  CUtilFuncs util;
  // The manager holds plain pointers to these two objects, so they have to be set before the load
  // and stay alive while it runs.
  stored.manager.appDefaults = &defaults;
  stored.manager.utilFuncs = &util;
  stored.manager.database.executeStatement(fintrel::test::kStoredPlanRows);
  fintrel::test::EuroRates rates;
  PlanModel loaded(&rates);
  loaded.load(stored.manager);

  // The default options are used here, not those of loadDump, because the result is compared with
  // a fixed text and not with a model edited in memory.
  std::vector<std::string> lines = loaded.dump(PlanModel::DumpOptions{});
  // Without a precision, to_chars writes the shortest text that reads back as the same double, so
  // a difference in the last bit shows: 0.1 + 0.2 gives 0.30000000000000004, while 0.3 gives 0.3.
  // Such a text needs at most 24 characters, so the 40 in the buffer are enough.
  const auto exact = [](double value) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
  };
  // The amounts are appended in the order of the days and of the transactions within them, so a
  // change of placing also changes these lines. The expected text has to list the dump first, then
  // the amounts, then the histories.
  for (const CMonth& month : loaded.months)
    for (const CDay& day : month.days)
      for (const CTransaction& t : day.transactions) lines.push_back("amount " + std::to_string(t.id) + " " + exact(t.amount));
  for (const CAccount& account : loaded.accounts) {
    std::string cells = "exact history " + std::to_string(account.id);
    // An account without a balance history still gets its line, with nothing after the id, so a
    // history that is wrongly absent or present shows up.
    if (account.balanceHistory)
      for (double cell : account.balanceHistory->cells) (cells += ' ') += exact(cell);
    lines.push_back(cells);
  }

  std::vector<std::string> expected;
  std::istringstream text(fintrel::test::kStoredPlanLoaded);
  // Empty lines are dropped, so line breaks around the expected text do not count as differences.
  for (std::string line; std::getline(text, line);)
    if (!line.empty()) expected.push_back(line);
  EXPECT_EQ(lines, expected);
}

// A zero unit in a typed, pasted or imported text ends it: the write stores what stands before
// it (no statement cut inside its quotes), and memory reloads the same text.
TEST(CManagerLoadTest, AZeroUnitEndsATextWhereverItIsWritten) {
  // The zero is added as a string of its own because a literal with a zero inside would be cut
  // there when converted. The typed text is thus nine units long: "Rent", the zero and "'; x",
  // whose quote would end the SQL literal early if it reached the statement.
  const std::u16string zero(1, u'\0');
  const std::u16string typed = u"Rent" + zero + u"'; x";
  // The first function stores the text through one of the manager's writers, the second reads the
  // same field from a model loaded afterwards. A new field that takes typed text needs one more
  // such pair.
  struct Case {
    const char* what;
    std::function<void(WrittenPlan&, const std::u16string&)> write;
    std::function<std::u16string(PlanModel&, WrittenPlan&)> read;
  };
  const Case cases[] = {
      {"transaction name and description",
       [](WrittenPlan& p, const std::u16string& text) {
         // The same text goes into the name and the description, so one insert covers both columns
         // and the read joins them with a bar.
         p.insert(2024, 2, 2, CTime(2009, 1, 1, 10, 0, 0), text, 1, 1, u"Food", -1, 5.0, false, text, nullptr, 77);
       },
       [](PlanModel& m, WrittenPlan&) { return m.transaction(77).name.str() + u"|" + m.transaction(77).description.str(); }},
      {"account name",
       [](WrittenPlan& p, const std::u16string& text) {
         p.manager.updateAccount(&p.model.account(1), text, u"", u"", u"", 2, p.undo, p.redo);
       },
       [](PlanModel& m, WrittenPlan&) { return m.account(1).name; }},
      {"category name",
       [](WrittenPlan& p, const std::u16string& text) {
         p.manager.renameCategory(&p.category(u"Rent"), text, p.undo, p.redo);
       },
       [](PlanModel& m, WrittenPlan& p) {
         // The category is looked up by the cut name. A null result is turned into a text, so the
         // case fails with a readable message instead of a crash.
         const CCategory* found = p.manager.findCategoryByName(u"Rent", m.categories);
         return found != nullptr ? found->name : u"(missing)";
       }},
      {"day note",
       [](WrittenPlan& p, const std::u16string& text) {
         p.manager.setDayNote(&p.model.dayOf(2024, 2, 2), text, p.undo, p.redo);
       },
       [](PlanModel& m, WrittenPlan&) { return m.dayOf(2024, 2, 2).note; }},
      {"currency symbol",
       [](WrittenPlan& p, const std::u16string& text) {
         p.manager.setCurrencySymbol(u"USD", p.model.currencies(), p.model.project, text, p.undo, p.redo);
       },
       [](PlanModel& m, WrittenPlan& p) { return p.manager.findCurrencyByCodeStr(u"USD", m.currencies())->symbol; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh plan for each case keeps one write from affecting the next.
    WrittenPlan plan;
    // A statement cut inside its quotes would be a syntax error and throw here, before anything is
    // loaded.
    ASSERT_NO_THROW(c.write(plan, typed));
    PlanModel loaded(&plan.rates);
    loaded.load(plan.manager);
    const std::u16string read = c.read(loaded, plan);
    // The second form comes from the first case, which joins name and description; the other cases
    // read a single field.
    EXPECT_TRUE(read == u"Rent" || read == u"Rent|Rent") << u8(read);
  }
}

// Cells longer than anything the program writes come from elsewhere: each loads cut to the
// longest text its writers produce, without splitting a character, and is stored back cut,
// while a text at the limit (escaped or not) loads whole.
TEST(CManagerLoadTest, OverlongCellsAreCutToTheWritersLimits) {
  const auto repeated = [](std::u16string_view piece, std::size_t times) {
    std::u16string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
  };
  // The cell must look as its writer would have left it, so the text is escaped as many times as
  // that column's writer does it, and turned into UTF-8 last.
  const auto escaped = [](const std::u16string& text, int times) {
    std::u16string stored = text;
    for (int i = 0; i < times; ++i) stored = CManager::escapeSqlText(stored);
    return fintrel::utf16ToUtf8(stored);
  };
  const std::u16string smile = u"\U0001F600";
  // The cell string has three parts split at its first and last bar: table, column and condition.
  // The escape count is 0, 1 or 2 depending on the column, and the loaded text is given unescaped.
  // A null reader means that just the stored cell is checked.
  struct Case {
    const char* what;
    std::string cell;  // "table set column where condition"
    std::u16string stored;
    int escapes;
    std::u16string loaded;
    std::function<std::u16string(PlanModel&, WrittenPlan&)> read;
  };
  const auto transactionName = [](PlanModel& m, WrittenPlan& p) { return m.transaction(p.groceries).name.str(); };
  const std::string name = "transactions|name|id = 'GROCERIES'";
  // Two limits apply, counted in UTF-16 units before escaping: 256 for names, currency codes and
  // symbols, and 32767 for descriptions, notes and comments. The smile takes units 256 and 257, so
  // a cut at 256 would leave half a pair and the text ends at 255 instead. The day note keeps
  // 10922 pieces of three units, 32766 in all, plus one "n". The currency code keeps "US'" and 253
  // letters, again 256.
  const Case cases[] = {
      {"plain transaction name", name, repeated(u"N", 100000), 2, repeated(u"N", 256), transactionName},
      {"escaped transaction name", name, repeated(u"\u0416", 1000), 2, repeated(u"\u0416", 256), transactionName},
      // The longest escaped form: three UTF-8 bytes, each escaped twice.
      {"transaction name at the limit", name, repeated(u"\u20ac", 256), 2, repeated(u"\u20ac", 256), transactionName},
      {"a pair of surrogates at the limit", name, repeated(u"a", 255) + smile + u"b", 2, repeated(u"a", 255),
       transactionName},
      {"transaction description", "transactions|description|id = 'GROCERIES'", repeated(u"d", 40000), 2,
       repeated(u"d", 32767), [](PlanModel& m, WrittenPlan& p) { return m.transaction(p.groceries).description.str(); }},
      {"account name", "accounts|name|id = '1'", repeated(u"\u00e4", 300), 1, repeated(u"\u00e4", 256),
       [](PlanModel& m, WrittenPlan&) { return m.account(1).name; }},
      {"account description", "accounts|description|id = '1'", repeated(u"x", 40000), 1, repeated(u"x", 32767),
       [](PlanModel& m, WrittenPlan&) { return m.account(1).description; }},
      // A text stored as it is, quote and all.
      {"account currency", "accounts|currencyCode|id = '1'", u"US'" + repeated(u"D", 300), 0, u"US'" + repeated(u"D", 253),
       nullptr},
      {"day note", "notes|content|dayId = '20240331'", repeated(u"n\r\n", 20000), 1, repeated(u"n\r\n", 10922) + u"n",
       [](PlanModel& m, WrittenPlan&) { return m.dayOf(2024, 3, 31).note; }},
      {"currency symbol", "currency|symbol|codeStr = 'USD'", repeated(u"$", 1000), 1, repeated(u"$", 256),
       [](PlanModel& m, WrittenPlan& p) { return p.manager.findCurrencyByCodeStr(u"USD", m.currencies())->symbol; }},
      {"report name", "reports|name|id = '1'", repeated(u"r", 5000), 1, repeated(u"r", 256),
       [](PlanModel& m, WrittenPlan&) { return m.reports.front().name; }},
      {"shopping comments", "shoping|comments|name = 'Bread'", repeated(u"c", 50000), 1, repeated(u"c", 32767),
       [](PlanModel& m, WrittenPlan&) {
         // The item is searched by name, so the case does not depend on the order in which the
         // shopping list is loaded.
         for (const CShoppingItem& item : m.shopping)
           if (item.name == u"Bread") return item.comments;
         return std::u16string(u"(missing)");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WrittenPlan plan;
    std::string table = c.cell.substr(0, c.cell.find('|'));
    // For "transactions|name|..." the bars are at 12 and 17, so the column starts at 13 and has 17
    // - 12 - 1 = 4 letters.
    std::string column = c.cell.substr(table.size() + 1, c.cell.rfind('|') - table.size() - 1);
    std::string where = c.cell.substr(c.cell.rfind('|') + 1);
    const std::size_t id = where.find("GROCERIES");
    // The id is known only once the plan has been written, so the placeholder of nine letters is
    // replaced here and not in the table of cases.
    if (id != std::string::npos) where.replace(id, 9, std::to_string(plan.groceries));
    std::string stored = escaped(c.stored, c.escapes);
    // Quotes are doubled for the SQL literal, and SQLite stores them single again. The search goes
    // on two places further, past the inserted quote and the original one; going on by one would
    // find the same quote again without end. "US'D" has its quote at 2, becomes "US''D", and the
    // search resumes at 4.
    for (std::size_t quote = stored.find('\''); quote != std::string::npos; quote = stored.find('\'', quote + 2))
      stored.insert(quote, 1, '\'');
    // Exactly one changed row is required, since a condition that matches nothing would leave the
    // plan as written and test nothing.
    ASSERT_EQ(plan.manager.database.executeStatement("update " + table + " set " + column + " = '" + stored +
                                                      "' where " + where),
              1);
    PlanModel loaded(&plan.rates);
    loaded.load(plan.manager);
    // Both texts are compared as UTF-8, so a failure prints readable characters.
    if (c.read) EXPECT_EQ(u8(c.read(loaded, plan)), u8(c.loaded));
    // The cell holds what was loaded.
    EXPECT_EQ(fintrel::test::tableRows(plan.manager.database, "select " + column + " from " + table + " where " + where),
              std::vector<std::string>{escaped(c.loaded, c.escapes)});
  }
}

// Cells written by another program through the SQLite API hide their length from text readers:
// a zero byte, or a blob where text belongs. Each is measured by its stored bytes: it loads as
// the text before its zero byte, cut to its writers' limit, and is stored back that way, so the
// plan carries no huge cell into its next save.
TEST(CManagerLoadTest, CellsHidingTheirLengthAreMeasuredByTheirBytes) {
  // The length is the text, one zero byte and the tail: "Savings" with a tail of 200003 makes 7 +
  // 1 + 200003 = 200011 bytes.
  const auto withZero = [](std::string_view text, std::size_t tail) {
    return std::string(text) + '\0' + std::string(tail, 'z');
  };
  // A case is bound in one of three ways: a zeroBlob above 0 wins and leaves the bytes unused,
  // otherwise the blob flag chooses between a blob and a text with the same bytes. The distinction
  // matters because SQLite keeps the storage class of a value along with it.
  struct Case {
    const char* what;
    const char* table;
    const char* column;
    const char* where;  // "GROCERIES" stands for that transaction's id
    std::string bytes;  // empty with zeroBlob
    bool blob;
    int zeroBlob;
    std::string loaded;  // the text in memory, as stored back
    std::function<std::u16string(PlanModel&, WrittenPlan&)> read;
  };
  const auto transactionName = [](PlanModel& m, WrittenPlan& p) { return m.transaction(p.groceries).name.str(); };
  const auto accountName = [](PlanModel& m, WrittenPlan&) { return m.account(1).name; };
  const auto accountDescription = [](PlanModel& m, WrittenPlan&) { return m.account(1).description; };
  // A cell of nothing but zero bytes loads as an empty text, since its first zero ends it. A blob
  // without a zero is cut by the limit alone, from 300 letters to 256.
  const Case cases[] = {
      {"a transaction name of 50,000,000 zero bytes", "transactions", "name", "id = GROCERIES", "", true, 50000000, "",
       transactionName},
      {"a transaction name of a million bytes after a zero", "transactions", "name", "id = GROCERIES",
       withZero("Market", 1000000), false, 0, "Market", transactionName},
      {"an account description of 200,011 bytes", "accounts", "description", "id = 1", withZero("Savings", 200003),
       false, 0, "Savings", accountDescription},
      {"a blob of 300 letters as an account name", "accounts", "name", "id = 1", std::string(300, 'B'), true, 0,
       std::string(256, 'B'), accountName},
      {"a blob with a zero byte as a day note", "notes", "content", "dayId = '20240331'", withZero("Call", 70000), true,
       0, "Call", [](PlanModel& m, WrittenPlan&) { return m.dayOf(2024, 3, 31).note; }},
      {"a currency symbol with a zero byte", "currency", "symbol", "codeStr = 'USD'", withZero("$", 5000), false, 0,
       "$", [](PlanModel& m, WrittenPlan& p) { return p.manager.findCurrencyByCodeStr(u"USD", m.currencies())->symbol; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WrittenPlan plan;
    std::string where = c.where;
    if (const std::size_t id = where.find("GROCERIES"); id != std::string::npos)
      where.replace(id, 9, std::to_string(plan.groceries));
    // The cell is written by a second connection straight to the plan's own file, because a value
    // holding a zero byte has to be bound with its length and cannot be put into an SQL string.
    const std::string path = (plan.folders.tempDir() / "work.rtsd").string();
    // Table and column names cannot be bound as parameters, so they are joined into the statement;
    // just the value is left as a question mark.
    const std::string update = std::string("update ") + c.table + " set " + c.column + " = ? where " + where;
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, update.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    // SQLite itself produces the 50,000,000 zeros, so the test needs no buffer of that size. The
    // other two pass the byte count explicitly, since a length of -1 would stop a text at its
    // first zero. SQLITE_STATIC means that no copy is made, which holds because the case outlives
    // the statement.
    if (c.zeroBlob > 0) sqlite3_bind_zeroblob(statement, 1, c.zeroBlob);
    else if (c.blob) sqlite3_bind_blob(statement, 1, c.bytes.data(), static_cast<int>(c.bytes.size()), SQLITE_STATIC);
    else sqlite3_bind_text(statement, 1, c.bytes.data(), static_cast<int>(c.bytes.size()), SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(raw);
    EXPECT_EQ(sqlite3_changes(raw), 1);
    // The statement is finalized first because sqlite3_close refuses to close a connection that
    // still has one. Both are gone before the load, which writes the shortened cell back through
    // the plan's own connection and could be blocked by another one.
    sqlite3_finalize(statement);
    sqlite3_close(raw);

    PlanModel loaded(&plan.rates);
    loaded.load(plan.manager);
    // The stored size is checked next through a cast to blob, because length() of a text counts
    // characters and stops at a zero byte, which would hide the very tail this looks for.
    EXPECT_EQ(u8(c.read(loaded, plan)), c.loaded);
    // The cell holds no more than was loaded: the huge part is gone from the plan.
    EXPECT_EQ(fintrel::test::tableRows(plan.manager.database, std::string("select length(cast(") + c.column +
                                                                  " as blob)) from " + c.table + " where " + where),
              std::vector<std::string>{std::to_string(c.loaded.size())});
    // Loaded again, the cut cell reads the same.
    PlanModel again(&plan.rates);
    again.load(plan.manager);
    EXPECT_EQ(u8(c.read(again, plan)), c.loaded);
  }
}

TEST(CManagerLoadTest, MonthListCoversEveryCalendarMonthOfThePeriod) {
  // The zone is pinned before the times are built, so the result does not depend on the machine.
  // The first period crosses Berlin's spring and autumn clock changes, where a day does not have
  // 24 hours.
  fintrel::test::PinnedTimeZone zone("Europe/Berlin");
  CManager manager;
  // A period that starts on the 15th and ends on the 10th still lists both of its partial months,
  // twelve in all. A start after the finish gives an empty list, and a period within one month
  // gives that month once.
  const struct {
    CTime start, finish;
    std::vector<std::string> months;
  } cases[] = {
      {CTime(2024, 3, 15, 0, 0, 0), CTime(2025, 2, 10, 0, 0, 0),
       {"2024-3", "2024-4", "2024-5", "2024-6", "2024-7", "2024-8", "2024-9", "2024-10", "2024-11", "2024-12",
        "2025-1", "2025-2"}},
      {CTime(2024, 5, 1, 0, 0, 0), CTime(2024, 3, 31, 0, 0, 0), {}},
      {CTime(2024, 2, 1, 0, 0, 0), CTime(2024, 2, 29, 23, 59, 59), {"2024-2"}},
  };
  for (const auto& c : cases) {
    std::list<CMonth> months;
    manager.buildMonthList(c.start, c.finish, months);
    std::vector<std::string> names;
    for (const CMonth& month : months) names.push_back(std::to_string(month.year) + "-" + std::to_string(month.month));
    EXPECT_EQ(names, c.months);
    // Even when the period starts on the 15th, the first month must hold its full number of days.
    // The empty period has no first month to look at.
    if (!months.empty()) {
      EXPECT_EQ(months.front().days.size(), static_cast<std::size_t>(months.front().dayCount));
    }
  }
}

// The settings row as the loaders see it, written by hand.
TEST(CManagerLoadTest, SettingsRowEdgeCases) {
  // The period is written as two date numbers, the project currencies in the order of the settings
  // text, and the flags in the order of the full list, which is GBP, EUR, USD and not the order of
  // the inserts. An "in" marks a project currency and "base" the base one. In the second case USD
  // is the project's base without being among its currencies, and its entry in the full list then
  // carries neither flag. One bad date replaces both: a start of 20240231 also discards the valid
  // finish.
  const struct {
    const char* what;
    const char* assignments;  // of "update projectSettings set ..."
    std::string period, base, projectCurrencies, flags;
  } cases[] = {
      {"empty pieces skipped", "baseCurrency='EUR', currencies='USD;;EUR;;'", "20240101-20241231", "EUR", "USD EUR",
       "GBP:- EUR:in,base USD:in"},
      {"unknown codes skipped", "currencies='EUR;QQQ;'", "20240101-20241231", "USD", "EUR", "GBP:- EUR:in USD:-"},
      {"unknown base falls back to USD", "baseCurrency='XYZ', currencies='USD;'", "20240101-20241231", "USD", "USD",
       "GBP:- EUR:- USD:in,base"},
      {"no real start day", "startDate='20240231'", "20100101-20111231", "USD", "USD", "GBP:- EUR:- USD:in,base"},
      {"no date at all", "finishDate='soon'", "20100101-20111231", "USD", "USD", "GBP:- EUR:- USD:in,base"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fintrel::test::WorkingDatabase db;
    // These rows give valid settings first, so the assignments of the case change just the columns
    // they name and the rest stays known.
    for (const char* row : {"insert into currency values ('144', 'US dollar', 'USD', '$')",
                            "insert into currency values ('48', 'Euro', 'EUR', 'E')",
                            "insert into currency values ('18', 'Pound', 'GBP', 'L')",
                            "update projectSettings set startDate='20240101', finishDate='20241231', "
                            "baseCurrency='USD', currencies='USD;'"})
      db.manager.database.executeStatement(row);
    db.manager.database.executeStatement(std::string("update projectSettings set ") + c.assignments);

    std::list<CCurrencyInfo> full;
    CProject project;
    // Currencies have to be loaded first: the settings name them by code, and the loader looks the
    // codes up in this list and sets the flags on its entries.
    db.manager.loadCurrencies(full);
    db.manager.loadProjectSettings(project, full);

    EXPECT_EQ(std::to_string(fintrel::test::dateNumber(CDateParts(project.startDate))) + "-" +
                  std::to_string(fintrel::test::dateNumber(CDateParts(project.finishDate))),
              c.period);
    // A period counts whole days: from the first day's start to the last day's end.
    const auto dayAt = [](const CTime& t, int h, int m, int s) {
      return CTime(t.getYear(), t.getMonth(), t.getDay(), h, m, s);
    };
    EXPECT_EQ(project.startDate, dayAt(project.startDate, 0, 0, 0));
    EXPECT_EQ(project.finishDate, dayAt(project.finishDate, 23, 59, 59));
    // The next line reads through this pointer, so a null one has to stop the test here.
    ASSERT_NE(project.baseCurrency, nullptr);
    EXPECT_EQ(u8(project.baseCurrency->codeStr), c.base);
    std::string codes;
    for (const CCurrencyInfo& info : project.currencies) (codes += codes.empty() ? "" : " ") += u8(info.codeStr);
    EXPECT_EQ(codes, c.projectCurrencies);
    std::string flags;
    for (const CCurrencyInfo& info : full) {
      ((flags += flags.empty() ? "" : " ") += u8(info.codeStr)) += ":";
      flags += info.inProject ? (info.isBase ? "in,base" : "in") : (info.isBase ? "base" : "-");
    }
    EXPECT_EQ(flags, c.flags);
  }

  // Without a row nothing changes.
  fintrel::test::WorkingDatabase db;
  db.manager.database.executeStatement("delete from projectSettings");
  std::list<CCurrencyInfo> full;
  CProject project;
  // The date is a marker that differs from both the stored and the fallback period, so a loader
  // that filled in defaults without a row would be noticed.
  project.startDate = CTime(2030, 1, 1, 0, 0, 0);
  db.manager.loadProjectSettings(project, full);
  EXPECT_EQ(project.startDate, CTime(2030, 1, 1, 0, 0, 0));
  EXPECT_EQ(project.baseCurrency, nullptr);
}

TEST(CManagerLoadTest, CategoryBudgetsAndPlacing) {
  fintrel::test::WorkingDatabase db;
  // id, name, type, parent, budget1, budget2, budget3, orderInList
  for (const char* row : {"'1', 'Food', '1', '-1', '-1', '20', '30', '2'",    // budget1 -1: none, whatever follows
                          "'2', 'Fruit', '0', '1', '500', '-1', '70', '1'",   // one limit for every month
                          "'3', 'Car', '1', '-1', '10', '20', '-1', '1'",     // twelve limits, unset ones kept
                          "'4', 'Orphan', '0', '9', '-1', '-1', '-1', '1'",   // its parent comes later
                          "'9', 'Late', '1', '12', '-1', '-1', '-1', '1'"}) {  // its parent is missing
    // The row text supplies the first eight columns and the fixed tail the color and budgets 4 to
    // 12. Budget 4 holds 4, budget 5 holds 5 and so on, so a value read from the wrong column
    // shows in the dump.
    db.manager.database.executeStatement(
        std::string("insert into categories (id, name, type, parentCategoryId, budget1, budget2, budget3, "
                    "orderInList, color, budget4, budget5, budget6, budget7, budget8, budget9, budget10, budget11, "
                    "budget12) values (") +
        row + ", 'ffffffff', '4', '5', '6', '7', '8', '9', '10', '11', '12')");
  }
  std::list<CCategory> tree;
  db.manager.loadCategories(tree);
  std::vector<std::string> lines;
  // Two levels are walked, and the address check on the parent proves that a child points at the
  // very category that holds it.
  for (const CCategory& top : tree) {
    std::string line = u8(top.name) + " type " + std::to_string(top.type) + " kind " + std::to_string(top.budgetKind);
    for (double value : top.budgetValues) (line += ' ') += std::to_string(static_cast<int>(value));
    lines.push_back(line);
    for (const CCategory& child : top.children) {
      std::string childLine(" ");
      childLine += u8(child.name) + " type " + std::to_string(child.type) + " kind " +
                   std::to_string(child.budgetKind) + " " + std::to_string(static_cast<int>(child.budgetValues[0])) +
                   (child.parent == &top ? " adopted" : " stray");
      lines.push_back(childLine);
    }
  }
  // Car has a second limit of 20, so it gets twelve values, with the -1 of budget 3 kept. Fruit
  // has -1 there, so its 500 counts for every month and the 70 is ignored. Food starts with -1 and
  // gets no values despite its 20. Orphan and Late stay at the top level because their parents
  // were not found, and they come after Food although their order number is lower.
  EXPECT_EQ(lines, (std::vector<std::string>{"Car type 1 kind 2 10 20 -1 4 5 6 7 8 9 10 11 12", "Food type 1 kind 0",
                                             " Fruit type 1 kind 1 500 adopted", "Orphan type 0 kind 0",
                                             "Late type 1 kind 0"}));
}

// Rows naming things that are not there: skipped where the row needs them, left empty where
// they only link; nothing is written back.
TEST(CManagerLoadTest, RowsThatReferToMissingThings) {
  // Among the transaction rows, type 258 is 256 + 2 and would pass for a 2 if it were squeezed
  // into one byte. The time 2563075 splits into hour 256, minute 30 and second 75, and an hour
  // stored in a byte before its range is checked would wrap to 0.
  WrittenPlan plan;
  for (const char* row : {
           // id, name, amount, type, accountId, targetAccountId, categoryId, startDate, startTime
           "'101', 'Outside', '1', '1', '1', '-1', '-1', '20231231', '90000'",
           "'102', 'No account', '1', '1', '77', '-1', '-1', '20240105', '90000'",
           "'103', 'No such day', '1', '1', '1', '-1', '-1', '20240230', '90000'",
           "'104', 'Links gone', '1', '2', '1', '77', '88', '20240105', '235959'",
           "'105', 'No type', '1', '3', '1', '-1', '-1', '20240105', '90000'",
           "'106', 'No type', '1', '258', '1', '2', '-1', '20240105', '90000'",
           "'107', 'No time', '1', '1', '1', '-1', '-1', '20240106', '2563075'",
           "'108', 'No time', '1', '1', '1', '-1', '-1', '20240106', '-5'",
       })
    plan.manager.database.executeStatement(
        std::string("insert into transactions (id, name, amount, type, accountId, targetAccountId, categoryId, "
                    "startDate, startTime, description, parentId, vendorId, repeatRuleId, isChecked) values (") +
        row + ", '', '-1', '-1', '-1', '0')");
  for (const char* statement : {
           "insert into accounts values ('8', 'Pounds', '8', '', '0', 'GBP', '', '')",
           "insert into accounts values ('9', 'Unknown', '9', '', '0', 'XYZ', '', '')",
           "insert into reports values ('20', 'Sixth', '6', '0', '1', '20240101', '20240331', '1', '1', '', '', '0')",
           "insert into reports values ('21', 'Bad day', '1', '0', '1', '20240101', '20240231', '1', '1', '', '', '0')",
           "insert into reports values ('22', 'Ids', '5', '7', '1', '20240101', '20240331', '0', '1', '3;;5;', '', '1')",
           "insert into errors values ('999', '1', '2')",
           "insert into notes values ('20240331', 'Read last')",
           "insert into notes values ('20231231', 'Outside')",
           "insert into notes values ('20240230', 'No such day')",
       })
    plan.manager.database.executeStatement(statement);
  plan.manager.database.executeStatement("insert into errors select * from errors");  // a duplicate row
  // The snapshot is taken after the odd rows are in, so it shows that loading leaves them as they
  // are. Skipped rows stay in the database, and corrected times and links change in memory alone.
  const std::vector<std::string> rowsBefore = fintrel::test::tableRows(plan.manager);

  PlanModel loaded(&plan.rates);
  // A new overrun of a transaction whose overrun is stored as ignored gives way to the stored one.
  loaded.engine.budgetErrors.emplace_back(plan.groceries, nullptr, nullptr, nullptr, 0, 1.0, 2.0);
  loaded.load(plan.manager);
  EXPECT_EQ(fintrel::test::tableRows(plan.manager), rowsBefore);

  for (int skipped : {101, 102, 103, 105, 106})
    EXPECT_THROW(loaded.transaction(skipped), std::out_of_range) << skipped;
  // A time of day beyond the day is taken to its nearest end.
  const CTransaction& late = loaded.transaction(107);
  // The parts are limited one by one: hour 256 becomes 23 and second 75 becomes 59, while minute
  // 30 is valid and stays. The result is therefore 23:30:59 and not the last second of the day.
  EXPECT_EQ(std::vector<int>({late.startHour, late.startMinute, late.startSecond}), std::vector<int>({23, 30, 59}));
  const CTransaction& early = loaded.transaction(108);
  EXPECT_EQ(std::vector<int>({early.startHour, early.startMinute, early.startSecond}), std::vector<int>({0, 0, 0}));
  const CTransaction& linksGone = loaded.transaction(104);
  EXPECT_EQ(linksGone.targetAccount, nullptr);
  // The id is reset together with the pointer, so code that looks at the id alone does not take
  // this for a transfer to account 77.
  EXPECT_EQ(linksGone.targetAccountId, -1);
  EXPECT_EQ(linksGone.category, nullptr);
  EXPECT_EQ(&loaded.dayOf(2024, 1, 5).transactions.back(), &linksGone);  // 23:59:59 sorts last

  // A known code gives the entry of the full list itself, an unknown one the project's base
  // currency.
  EXPECT_EQ(loaded.account(8).currency, plan.manager.findCurrencyByCodeStr(u"GBP", loaded.currencies()));
  EXPECT_EQ(loaded.account(9).currency, loaded.project.baseCurrency);

  std::vector<std::string> reports;
  for (const CReportInfo& report : loaded.reports) reports.push_back(u8(report.journalText()));
  // Reports 20 and 21 are left out, one for its type 6, the other for the date 20240231. The list
  // is in name order, which puts id 22 second, and the empty piece in "3;;5;" disappears.
  EXPECT_EQ(reports, (std::vector<std::string>{"1::Accounts::1::0::20240101::20240331::1::__empty__::1::__empty__::0::0;",
                                               "22::Ids::5::7::20240101::20240331::0::3,5,::1::__empty__::1::1;",
                                               "2::My budget__colon__ 2024::2::7::20240101::20240331::0::1,3,::1::__empty__::1::1;",
                                               "3::Spending::4::7::20240101::20240331::1::__empty__::0::-1,2,::0::1;"}));

  // The errors table held the overrun twice, plus one for the unknown transaction 999, and a
  // single entry must remain. The unsaved overrun added before the load is gone from the other
  // list.
  ASSERT_EQ(loaded.engine.ignoredBudgetErrors.size(), 1u);
  EXPECT_EQ(loaded.engine.ignoredBudgetErrors.front().transactionId, plan.groceries);
  EXPECT_TRUE(loaded.engine.budgetErrors.empty());
  EXPECT_EQ(loaded.dayOf(2024, 3, 31).note, u"Read last");
}

// The tables a plan's transactions refer to, loaded as an open loads them.
void loadUpToTransactions(WrittenPlan& plan, PlanModel& loaded) {
  // The order is required: the settings look up currencies, the month list needs the dates from
  // the settings, and the accounts take the project, whose base currency stands in for an unknown
  // code.
  loaded.attach(plan.manager);
  plan.manager.loadCurrencies(loaded.currencies());
  plan.manager.loadProjectSettings(loaded.project, loaded.currencies());
  plan.manager.buildMonthList(loaded.project.startDate, loaded.project.finishDate, loaded.months);
  plan.manager.loadAccounts(loaded.accounts, loaded.project);
  plan.manager.loadCategories(loaded.categories);
}

// A table that cannot be read throws the database error; the lists keep what was added before.
TEST(CManagerLoadTest, UnreadableTablesThrow) {
  WrittenPlan plan;
  PlanModel loaded(&plan.rates);
  loadUpToTransactions(plan, loaded);
  // Renaming one column is enough to make the transactions unreadable, because a query that names
  // the old column can no longer be prepared. The errors table is dropped instead, so the two
  // loaders fail for different reasons.
  plan.manager.database.executeStatement("alter table transactions rename column isChecked to approved");
  plan.manager.database.executeStatement("drop table errors");
  EXPECT_THROW(plan.manager.loadTransactions(loaded.months, loaded.accounts, loaded.categories), SQLite3Exception);
  EXPECT_THROW(plan.manager.loadBudgetErrors(loaded.months, loaded.engine.ignoredBudgetErrors,
                                             loaded.engine.budgetErrors),
               SQLite3Exception);
  // The lists filled before the failure must keep their content, so a failed load does not discard
  // the accounts and months.
  EXPECT_EQ(loaded.accounts.size(), 3u);
  EXPECT_EQ(loaded.months.size(), 3u);
}

// A row that fails to read after others were read: the error comes through, and the finders are
// not left pointing at transactions that were never placed.
TEST(CManagerLoadTest, ALoadThatFailsHalfWayLeavesNoIndex) {
  WrittenPlan plan;
  PlanModel loaded(&plan.rates);
  loadUpToTransactions(plan, loaded);
  // The last row's approval flag overflows when it is read (a column computed on reading).
  plan.manager.database.executeStatement(
      "create table failing as select id, name, amount, description, type, parentId, accountId, targetAccountId, "
      "categoryId, vendorId, repeatRuleId, startDate, startTime, propertyId from transactions order by id = " +
      std::to_string(plan.lateBird) +
      ";"
      "alter table failing add column isChecked as (case when id = " +
      std::to_string(plan.lateBird) +
      " then abs(-9223372036854775807 - 1) else '0' end);"
      "drop table transactions; alter table failing rename to transactions;");
  // The new table is sorted by a comparison that is 0 for other rows and 1 for lateBird, which
  // puts that row last. Its computed flag takes abs() of the smallest 64-bit integer, whose
  // positive value does not fit, and SQLite reports an overflow when the column is read. The rows
  // before it can be read normally, so the load fails after it has already collected transactions.
  EXPECT_THROW(plan.manager.loadTransactions(loaded.months, loaded.accounts, loaded.categories), SQLite3Exception);
  // A date of 0 means that the index does not know the id. An index entry without a placed
  // transaction would send a later search to a day that does not contain it.
  EXPECT_EQ(plan.manager.transactionDayIndex().dateOf(plan.salary), 0);
}

}  // namespace
