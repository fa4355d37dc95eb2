// Inserting one transaction into a generated plan of 10 years, 25 accounts and 100,000
// transactions, all of them stored in the working database: the id query, the row, the day's
// list, the balance histories and the journal records. InsertTransaction/committed commits each
// insert as the document commits one user action (the commit is timed); InsertTransaction/
// in_open_transaction runs the inserts inside one transaction left open, as the copies of a
// repeating series are made, and times no commit. The counter median_ms is the median of the
// single inserts.
//
// The working database lies where the program keeps it (BenchFolders.h). A smoke run (a minimum
// time below 0.01 s) shrinks the plan to a hundredth unless FINTREL_BENCH_SCALE gives another
// factor.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "BenchContext.h"
#include "BenchFolders.h"
#include "PeakMemory.h"
#include "PlanGenerator.h"
#include "core/model/CProjectCalculator.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlText.h"
#include "core/sqlite/SqlTransaction.h"
#include "core/database/TransactionWriteSupport.h"

namespace {

using fintrel::bench::GeneratedPlan;
using fintrel::bench::PlanSize;

double defaultScale = 1.0;

// The generated plan with every transaction stored and the histories built.
struct StoredPlan {
  StoredPlan() : plan(PlanSize{}.scaledFromEnvironment(defaultScale)) {
    folder = fintrel::bench::makeFolder(folders.workingFolder(), "insert-bench");
    manager.createProjectDatabase((folder / "work.rtsd").u16string());
    plan.attach(engine);
    manager.calculator = &engine;
    fintrel::SqlTransaction transaction(manager.database);
    for (CMonth& month : plan.months)
      for (CDay& day : month.days)
        for (const CTransaction& t : day.transactions)
          fintrel::executeSql(manager.database, fintrel::transactionInsertStatement(t, fintrel::dayDateNumber(day)));
    transaction.commit();
    resetBalanceHistories(plan.project, plan.accounts);
    engine.storeBalanceHistory();
    for (CMonth& month : plan.months)
      for (CDay& day : month.days) days.push_back(&day);
    fintrel::bench::describeRun(plan.description(), folders.workingPlace(), false);
  }
  ~StoredPlan() {
    manager.database.closeDatabase();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  StoredPlan(const StoredPlan&) = delete;
  StoredPlan& operator=(const StoredPlan&) = delete;

  fintrel::bench::BenchFolders folders;
  GeneratedPlan plan;
  CProjectCalculator engine;
  CManager manager;
  std::filesystem::path folder;
  std::vector<CDay*> days;
};

StoredPlan& sharedPlan() {
  static const std::unique_ptr<StoredPlan> stored = std::make_unique<StoredPlan>();
  return *stored;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// commitEach: every insert is its own committed SQL transaction (a one-off transaction entered by
// the user); otherwise all inserts run inside one open transaction (the copies of a repeating
// series), committed after the timing.
void InsertTransaction(benchmark::State& state, bool commitEach) {
  StoredPlan& stored = sharedPlan();
  GeneratedPlan& plan = stored.plan;
  std::vector<CAccount*> accounts;
  for (CAccount& account : plan.accounts) accounts.push_back(&account);
  std::vector<CCategory*> categories;
  for (CCategory& category : plan.categories) categories.push_back(&category);

  std::unique_ptr<fintrel::SqlTransaction> open;
  if (!commitEach) open = std::make_unique<fintrel::SqlTransaction>(stored.manager.database);
  std::vector<double> seconds;
  std::size_t n = 0;
  for (auto _ : state) {
    ++n;
    CDay* day = stored.days[(n * 7919) % stored.days.size()];
    CAccount* account = accounts[n % accounts.size()];
    const int type = static_cast<int>(n % 3);
    CAccount* target = type == 2 ? accounts[(n + 1) % accounts.size()] : nullptr;
    CCategory* category = type == 2 ? nullptr : categories[n % categories.size()];
    std::u16string undo;
    std::u16string redo;
    const auto start = std::chrono::steady_clock::now();
    {
      std::unique_ptr<fintrel::SqlTransaction> action;
      if (commitEach) action = std::make_unique<fintrel::SqlTransaction>(stored.manager.database);
      const int id = stored.manager.insertTransaction(day, CTime(2009, 1, 1, 12, 30, 0), u"Bench purchase", type,
                                                      account, category, target, 12.34, nullptr, false,
                                                      u"Inserted by the benchmark", &plan.months, 0, undo, redo, true);
      if (action) action->commit();
      benchmark::DoNotOptimize(id);
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds.push_back(elapsed);
  }
  if (open) open->commit();
  state.counters["median_ms"] = median(seconds) * 1000.0;
  state.counters["transactions"] = plan.transactionCount + static_cast<double>(n);
  fintrel::bench::addPeakMemory(state);
}
BENCHMARK_CAPTURE(InsertTransaction, committed, true)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(InsertTransaction, in_open_transaction, false)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (fintrel::bench::isSmokeRun(argc, argv)) defaultScale = 0.01;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Built before the run, so that its size and folders stand in the header.
  sharedPlan();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
