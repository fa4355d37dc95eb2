// Opening a stored plan of 10 years, 25 accounts and 100,000 transactions: every loader in the
// open order, balance histories included, into a fresh model. Two references read the same
// database whole: one prepared statement per table stepping every row and reading every column
// in this process (ReadEveryRowInProcess: the least any loader has to do), and the sqlite3
// command-line program writing every row as text to /dev/null (ReadEveryRow: a loose bound;
// package sqlite3, which scripts/install-deps.sh installs). The end of the run prints the medians
// and the ratios. peak_MB and added_MB count from the start of each timed run; the generator's
// model is freed before the runs.
//
// The working database lies where the program keeps it (BenchFolders.h). A smoke run (a minimum time below 0.01 s) shrinks the plan to a
// hundredth unless FINTREL_BENCH_SCALE gives another factor.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "BenchContext.h"
#include "BenchFolders.h"
#include "PeakMemory.h"
#include "PlanGenerator.h"
#include "core/model/CBudgetError.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CProperty.h"
#include "core/model/CReportInfo.h"
#include "core/model/CShoppingItem.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlText.h"
#include "core/sqlite/SqlTransaction.h"
#include "core/database/TransactionWriteSupport.h"

// Three benchmarks share one plan database that is written once, on the first use of the shared
// plan, and kept until the program exits. Storing runs through the data-access object, after which
// the generated months, accounts and categories are dropped and just the rate table is lent to the
// models that each open fills. Every benchmark times its own section by hand and appends the
// seconds to a file-level list. After the runs, main takes the medians of those lists and sets the
// open against the two plain reads.
extern char** environ;

namespace {

using fintrel::bench::GeneratedPlan;
using fintrel::bench::PlanSize;

// Read once, when the shared plan is built, so main has to lower it before the first call of
// sharedPlan; a later change has no effect.
double defaultScale = 1.0;

// The tables the loaders read, in the open order.
constexpr const char* kLoadedTables[] = {"currency",   "projectSettings", "accounts",     "property",
                                         "prices",     "categories",      "transactions", "reports",
                                         "errors",     "notes",           "shoping"};

// Joins one select per table into a single string, because the sqlite3 program gets all its SQL as
// one argument. The names are constants from the list above, so they need no quoting.
std::string readEveryRowQuery() {
  std::string query;
  for (const char* table : kLoadedTables) query += std::string("select * from ") + table + "; ";
  return query;
}

// Walks PATH from left to right and returns the first executable match, as posix_spawn later needs
// a full path. With "/usr/bin:/bin" the first colon is at 8, so 9 characters are dropped and
// "/bin" remains. Empty entries are skipped, and an unset PATH gives no result.
std::optional<std::string> findProgram(std::string_view name) {
  const char* path = std::getenv("PATH");
  if (!path) return std::nullopt;
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) {
      const std::string candidate = std::string(folder) + "/" + std::string(name);
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    // The last folder has no colon after it. Without this exit, npos + 1 would wrap to 0, nothing
    // would be removed and the loop would never end.
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

// The generated plan stored through the data-access object's statements.
struct StoredPlan {
  StoredPlan() : plan(PlanSize{}.scaledFromEnvironment(defaultScale)) {
    folder = fintrel::bench::makeFolder(folders.workingFolder(), "load-bench");
    path = folder / "work.rtsd";
    manager.createProjectDatabase(path.u16string());
    plan.attach(engine);
    manager.calculator = &engine;
    store();
    fintrel::bench::describeRun(plan.description(), folders.workingPlace(), false);
    // Only the rate table is needed from here on: the opens bring their own model.
    manager.calculator = nullptr;
    // The months go first because their transactions hold pointers to categories. The transaction
    // count is a member of its own, so LoadProject can still compare against it after the lists
    // are empty.
    plan.months.clear();
    plan.accounts.clear();
    plan.categories.clear();
    fintrel::bench::resetPeakMemory();
  }
  // Runs at program exit, through the static owner in sharedPlan. The database is closed before
  // its folder is removed, and the error_code overload keeps a failed removal from throwing out of
  // a destructor.
  ~StoredPlan() {
    manager.database.closeDatabase();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // A copy would be a second owner that removes the same folder, and its pointers would still lead
  // into the first object.
  StoredPlan(const StoredPlan&) = delete;
  StoredPlan& operator=(const StoredPlan&) = delete;

  // Writes the tables in an order where later rows can refer to earlier ones: categories exist
  // before the shopping items that are given the category list. All but the reports go into one
  // SQL transaction, so the many thousand inserts share a single commit. The local lists serve
  // only as the in-memory side that the manager's methods ask for, and they vanish at the end.
  void store() {
    std::u16string undo;
    std::u16string redo;
    // The undo and redo texts are of no use here; clearing them after each batch keeps them from
    // being carried along through the whole fill.
    const auto drop = [&] {
      undo.clear();
      redo.clear();
    };
    fintrel::SqlTransaction transaction(manager.database);
    std::list<CCurrencyInfo> currencies;
    // Taken by value, so the made-up name, such as "EUR currency" for the code EUR, does not reach
    // the generated project.
    for (CCurrencyInfo currency : plan.project.currencies) {
      currency.name = currency.codeStr + u" currency";
      manager.insertCurrency(currency, currencies, true);
    }
    manager.saveProjectSettings(plan.project);

    std::list<CAccount> accounts;
    for (const CAccount& account : plan.accounts) manager.addAccount(account, accounts, plan.project, undo, redo, true);
    drop();
    std::list<CCategory> categories;
    for (const CCategory& top : plan.categories) {
      // The parent is stored from a copy without children, and each child is then added by a call
      // of its own into the list of the category just appended. The loop goes one level down.
      CCategory alone = top;
      alone.children.clear();
      manager.addCategory(alone, categories, undo, redo, true);
      for (const CCategory& child : top.children) manager.addCategory(child, categories.back().children, undo, redo, true);
      drop();
    }

    std::list<CProperty> properties;
    int priceId = 0;
    for (int id = 1; id <= 3; ++id) {
      CProperty property;
      property.id = id;
      property.name = u"Property " + fintrel::integerText16(id);
      manager.addProperty(property, properties, undo, redo, true);
      // One price per year on January 1: for 2020 the date number is 2020 * 10000 + 101 = 20200101
      // and the price 102020. The price ids run on across the three properties, so ten years give
      // ids 1 to 30.
      for (int year = plan.size.firstYear; year < plan.size.firstYear + plan.size.years; ++year) {
        CPropertyPrice price;
        price.id = ++priceId;
        price.price = 100000.0 + year;
        price.dateDate = year * 10000 + 101;
        manager.addPrice(properties.back(), price, undo, redo, true);
      }
      drop();
    }

    // Counts only transactions with a category, since the null test comes first in the condition
    // below. The 200th, 400th and so on get an error row under the transaction's own id.
    int counted = 0;
    for (CMonth& month : plan.months) {
      for (CDay& day : month.days) {
        const int dayDate = fintrel::dayDateNumber(day);
        for (const CTransaction& t : day.transactions) {
          fintrel::executeSql(manager.database, fintrel::transactionInsertStatement(t, dayDate));
          // Now and then an overrun the user chose to ignore.
          if (t.category != nullptr && ++counted % 200 == 0)
            fintrel::executeSql(manager.database, u"insert into errors (id, categoryLimit, categoryAmount) values ('" +
                                                      fintrel::integerText16(t.id) + u"', '500.000000', '612.500000')");
        }
        // Days without a note get no row. The text is escaped because a quote inside it would end
        // the SQL literal early.
        if (!day.note.empty())
          fintrel::executeSql(manager.database, u"insert into notes (dayId, content) values ('" +
                                                    fintrel::integerText16(dayDate) + u"', '" +
                                                    CManager::escapeSqlText(day.note) + u"');");
      }
    }

    std::list<CShoppingItem> shopping;
    // Odd items name a category and even ones leave it empty, so the loader meets both cases.
    for (int i = 0; i < 40; ++i) {
      manager.addShoppingItem(shopping, categories, u"Item " + fintrel::integerText16(i),
                              i % 2 ? u"Category 200" : u"", i % 5, u"9,99", u"Market", u"", undo, redo, true);
      drop();
    }
    transaction.commit();

    // Inserted after the commit above, so these six rows, one for each type from 0 to 5, are not
    // part of the big transaction.
    std::list<CReportInfo> reports;
    for (int type = 0; type <= 5; ++type) {
      manager.insertReport(undo, redo, reports, u"Report " + fintrel::integerText16(type), type, 0,
                           plan.project.startDate, plan.project.finishDate, nullptr, nullptr, 0, true, true, false,
                           true);
      drop();
    }
  }

  // Members are destroyed in reverse order: the manager and the engine go before the plan the
  // engine was attached to, and the folders go last.
  fintrel::bench::BenchFolders folders;
  GeneratedPlan plan;
  CProjectCalculator engine;
  CManager manager;
  std::filesystem::path folder;
  std::filesystem::path path;
};

// The static is built on the first call, which main makes before the benchmarks run, so no timed
// section pays for generating and storing the plan.
StoredPlan& sharedPlan() {
  static const std::unique_ptr<StoredPlan> stored = std::make_unique<StoredPlan>();
  return *stored;
}

// What the document holds of an opened plan.
struct OpenedPlan {
  // The rate table is borrowed, not owned: it belongs to the stored plan, which outlives every
  // opened one.
  explicit OpenedPlan(CRateManager* rates) { project.rateTable = rates; }
  std::list<CCurrencyInfo> currencies;
  CProject project;
  std::list<CMonth> months;
  std::list<CAccount> accounts;
  std::list<CCategory> categories;
  std::list<CProperty> properties;
  std::list<CReportInfo> reports;
  std::list<CShoppingItem> shopping;
  fintrel::AccountFilterList filter;
  // Declared last and so destroyed first, while the lists it was given pointers to still exist.
  CProjectCalculator engine;
};

// The order matters. The settings are loaded with the currencies at hand and supply the dates from
// which the month list is built; transactions are given the months, accounts, categories and
// properties already loaded; budget errors and notes then go into the filled months.
void openPlan(CManager& manager, OpenedPlan& opened) {
  // Set anew on every open, because the engine of the previous run is destroyed together with its
  // model.
  manager.calculator = &opened.engine;
  opened.engine.init(&opened.months, &opened.accounts, &opened.categories, &opened.project, &opened.filter);
  manager.upgradeProjectDatabase();
  manager.loadCurrencies(opened.currencies);
  manager.loadProjectSettings(opened.project, opened.currencies);
  manager.buildMonthList(opened.project.startDate, opened.project.finishDate, opened.months);
  manager.loadAccounts(opened.accounts, opened.project, &opened.currencies);
  manager.loadProperties(opened.properties);
  manager.loadAllPrices(opened.properties);
  manager.loadCategories(opened.categories);
  manager.loadTransactions(opened.months, opened.accounts, opened.categories, &opened.properties);
  manager.loadReports(opened.reports);
  manager.loadBudgetErrors(opened.months, opened.engine.ignoredBudgetErrors, opened.engine.budgetErrors);
  manager.loadNotes(opened.months);
  manager.loadShoppingItems(opened.shopping, opened.categories);
}

// Takes the list by value, since nth_element reorders it and callers keep adding to theirs. For an
// even count it gives the upper of the two middle values: 4, 1, 3, 2 yields 3. An empty list gives
// 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// These lists live outside the benchmark functions because the library may call a function several
// times while it settles the iteration count. The medians therefore cover the runs of all those
// calls, and main can still read them afterwards.
std::vector<double> loadSeconds;
std::vector<double> readAllSeconds;
std::vector<double> readInProcessSeconds;
std::string readAllMethod;

void LoadProject(benchmark::State& state) {
  StoredPlan& stored = sharedPlan();
  std::size_t loaded = 0;
  fintrel::bench::OperationPeak peak;
  for (auto _ : state) {
    // Started before the model is created and ended while it is still alive, so the peak includes
    // the whole opened plan. The clock covers less: only openPlan itself.
    peak.start();
    auto opened = std::make_unique<OpenedPlan>(&stored.plan.rates);
    const auto start = std::chrono::steady_clock::now();
    openPlan(stored.manager, *opened);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peak.end();
    state.SetIterationTime(elapsed);
    loadSeconds.push_back(elapsed);
    loaded = 0;
    for (const CMonth& month : opened->months)
      for (const CDay& day : month.days) loaded += day.transactions.size();
    // Freeing the model is the next open's business, not this one's.
    state.PauseTiming();
    opened.reset();
    state.ResumeTiming();
  }
  // Checks the last run's count, taken outside the timing, so a loader that skips rows cannot pass
  // as a fast one.
  if (loaded != static_cast<std::size_t>(stored.plan.transactionCount))
    state.SkipWithError("not every transaction was loaded");
  state.counters["median_ms"] = median(loadSeconds) * 1000.0;
  state.counters["transactions"] = static_cast<double>(loaded);
  peak.addCounters(state);
}
BENCHMARK(LoadProject)->UseManualTime()->Unit(benchmark::kMillisecond);

// The sqlite3 program reading every row, its output going to /dev/null.
double readAllWithProgram(const std::string& program, const std::filesystem::path& database) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string databaseText = database.string();
  std::string query = readEveryRowQuery();
  // The list must end with a null pointer, and the strings behind it must live until the spawn.
  // The casts are there because posix_spawn wants non-const pointers.
  char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>("-batch"),
                             const_cast<char*>("-readonly"), const_cast<char*>(databaseText.c_str()),
                             query.data(), nullptr};
  // The clock runs from before the spawn until the child has ended, so starting the process counts
  // as part of this reference.
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
  // Released before the result is checked, so the failure path frees it too. posix_spawn returns
  // its error number directly.
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
  int status = 0;
  waitpid(child, &status, 0);
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A child killed by a signal has no exit code, so WIFEXITED is tested first.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(program + " failed");
  return elapsed;
}

void ReadEveryRow(benchmark::State& state) {
  StoredPlan& stored = sharedPlan();
  // The same reference on every machine: the program, never a reader of our own.
  const std::optional<std::string> program = findProgram("sqlite3");
  if (!program) {
    state.SkipWithError("the sqlite3 program is missing (scripts/install-deps.sh installs it)");
    return;
  }
  // Set only when the program was found. Otherwise no seconds are recorded either, and main prints
  // no line for this reference.
  readAllMethod = "the sqlite3 program (" + *program + ")";
  state.SetLabel("sqlite3 program");
  for (auto _ : state) {
    const double elapsed = readAllWithProgram(*program, stored.path);
    state.SetIterationTime(elapsed);
    readAllSeconds.push_back(elapsed);
  }
  state.counters["median_ms"] = median(readAllSeconds) * 1000.0;
}
BENCHMARK(ReadEveryRow)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every row of the loaded tables stepped through one prepared statement per table, every column
// read as what it holds, on a read-only connection of its own opened before the timing.
void ReadEveryRowInProcess(benchmark::State& state) {
  StoredPlan& stored = sharedPlan();
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(stored.path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // Owns the handle before the result is checked, because SQLite usually hands one out even when
  // opening fails, and it still has to be closed.
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection(raw, sqlite3_close);
  if (opened != SQLITE_OK) {
    state.SkipWithError("cannot open the stored plan");
    return;
  }
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // Reset in each run, so the counter shows the rows of one pass and not the total of all.
    rows = 0;
    double sum = 0.0;
    for (const char* table : kLoadedTables) {
      sqlite3_stmt* statement = nullptr;
      const std::string query = std::string("select * from ") + table;
      if (sqlite3_prepare_v2(connection.get(), query.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot read the stored plan");
        return;
      }
      const int columns = sqlite3_column_count(statement);
      while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (int column = 0; column < columns; ++column) {
          // Asks for each value in its stored type, so SQLite makes no number or text conversions
          // that would add to the time. Null columns add nothing. The sum and the DoNotOptimize
          // calls keep the compiler from dropping the reads.
          switch (sqlite3_column_type(statement, column)) {
            case SQLITE_INTEGER: sum += static_cast<double>(sqlite3_column_int64(statement, column)); break;
            case SQLITE_FLOAT: sum += sqlite3_column_double(statement, column); break;
            case SQLITE_TEXT:
              benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
              sum += sqlite3_column_bytes(statement, column);
              break;
            case SQLITE_BLOB:
              benchmark::DoNotOptimize(sqlite3_column_blob(statement, column));
              sum += sqlite3_column_bytes(statement, column);
              break;
            default: break;
          }
        }
      }
      // Statements are prepared and finalized within each run, so their cost is in the time. One
      // left open would also make sqlite3_close refuse to close the connection.
      sqlite3_finalize(statement);
    }
    benchmark::DoNotOptimize(sum);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    readInProcessSeconds.push_back(elapsed);
  }
  state.counters["median_ms"] = median(readInProcessSeconds) * 1000.0;
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(ReadEveryRowInProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Looks at the arguments before Initialize, which takes the flags it knows out of argv.
  if (fintrel::bench::isSmokeRun(argc, argv)) defaultScale = 0.01;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Built before the run, so that its size and folders stand in the header.
  sharedPlan();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A filter may leave out LoadProject; without its median there is nothing to compare, so no
  // summary is printed.
  if (!loadSeconds.empty()) {
    const double load = median(loadSeconds) * 1000.0;
    std::printf("Opening the plan: median %.1f ms over %zu runs\n", load, loadSeconds.size());
    // Prints one reference against the open: a load of 300 ms and a read of 100 ms give 3.00. A
    // reference that did not run is skipped, and a zero median prints 0.00 instead of dividing by
    // zero.
    const auto reference = [load](const std::string& how, const std::vector<double>& seconds) {
      if (seconds.empty()) return;
      const double read = median(seconds) * 1000.0;
      std::printf("Reading every row %s: median %.1f ms over %zu runs; the open takes %.2f times as long\n",
                  how.c_str(), read, seconds.size(), read > 0.0 ? load / read : 0.0);
    };
    reference("in this process (one prepared statement per table)", readInProcessSeconds);
    reference("with " + readAllMethod, readAllSeconds);
  }
  return 0;
}
