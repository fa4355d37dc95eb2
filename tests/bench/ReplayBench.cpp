// Undoing and redoing one step of 100 inserted transactions in a generated plan of 10 years, 25
// accounts in 3 currencies, 150 categories and 100,000 stored transactions: each script is
// parsed and replayed record by record inside one SQL transaction, as the document does. The
// undo then the redo leaves the plan as it was, so every iteration replays the same step. The
// counter median_ms is the median of the undo+redo pairs.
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
#include "core/model/CJournalEntry.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/JournalScript.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlText.h"
#include "core/sqlite/SqlTransaction.h"
#include "core/database/TransactionWriteSupport.h"

namespace {

using fintrel::bench::GeneratedPlan;
using fintrel::bench::PlanSize;

constexpr int kStepSize = 100;
double defaultScale = 1.0;

PlanSize replayPlanSize() {
  PlanSize size;
  size.topCategories = 30;  // 30 tops with 4 children each: 150 categories
  size.subCategoriesPerTop = 4;
  return size.scaledFromEnvironment(defaultScale);
}

// The generated plan stored in a working database, then one step of kStepSize inserts.
struct StoredStep {
  StoredStep() : plan(replayPlanSize()) {
    folder = fintrel::bench::makeFolder(folders.workingFolder(), "replay-bench");
    manager.createProjectDatabase((folder / "work.rtsd").u16string());
    plan.attach(engine);
    manager.calculator = &engine;
    {
      fintrel::SqlTransaction transaction(manager.database);
      for (CMonth& month : plan.months)
        for (CDay& day : month.days)
          for (const CTransaction& t : day.transactions)
            fintrel::executeSql(manager.database, fintrel::transactionInsertStatement(t, fintrel::dayDateNumber(day)));
      transaction.commit();
    }
    resetBalanceHistories(plan.project, plan.accounts);
    engine.storeBalanceHistory();
    insertStep();
    fintrel::bench::describeRun(plan.description() + ", " + std::to_string(categoryCount()) + " categories",
                                folders.workingPlace(), false);
  }
  ~StoredStep() {
    manager.database.closeDatabase();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  StoredStep(const StoredStep&) = delete;
  StoredStep& operator=(const StoredStep&) = delete;

  // Incomes, expenses and transfers on days spread over the period, one user step.
  void insertStep() {
    std::vector<CDay*> days;
    for (CMonth& month : plan.months)
      for (CDay& day : month.days) days.push_back(&day);
    std::vector<CAccount*> accounts;
    for (CAccount& account : plan.accounts) accounts.push_back(&account);
    std::vector<CCategory*> categories;
    for (CCategory& top : plan.categories) {
      categories.push_back(&top);
      for (CCategory& child : top.children) categories.push_back(&child);
    }
    fintrel::SqlTransaction transaction(manager.database);
    for (std::size_t n = 1; n <= kStepSize; ++n) {
      CDay* day = days[(n * 7919) % days.size()];
      CAccount* account = accounts[n % accounts.size()];
      const int type = static_cast<int>(n % 3);
      CAccount* target = type == 2 ? accounts[(n + 1) % accounts.size()] : nullptr;
      CCategory* category = type == 2 ? nullptr : categories[n % categories.size()];
      const int id = manager.insertTransaction(day, CTime(2009, 1, 1, 12, 30, 0), u"Bench purchase", type, account,
                                               category, target, 12.34, nullptr, false, u"Inserted by the benchmark",
                                               &plan.months, 0, undoScript, redoScript, true);
      if (id < 1) throw std::runtime_error("the benchmark's insert failed");
      insertedIds.push_back(id);
    }
    transaction.commit();
  }

  std::size_t categoryCount() const {
    std::size_t count = 0;
    for (const CCategory& top : plan.categories) count += 1 + top.children.size();
    return count;
  }

  // One script in one SQL transaction, as the document's undo and redo run it.
  void replay(const std::u16string& script) {
    CJournalEntry entry;
    fintrel::SqlTransaction transaction(manager.database);
    for (const std::u16string& record : fintrel::splitJournalScript(script)) {
      entry.parseJournalRecord(record);
      manager.applyJournalRecord(entry, &plan.months, &plan.accounts, &plan.categories, &plan.project, nullptr,
                                 &selectedYear, &selectedMonth, &selectedDay, &engine, nullptr, nullptr, nullptr,
                                 nullptr);
    }
    transaction.commit();
  }

  bool stepPresent() {
    return std::all_of(insertedIds.begin(), insertedIds.end(),
                       [this](int id) { return manager.findTransactionDay(plan.months, id) != nullptr; });
  }

  fintrel::bench::BenchFolders folders;
  GeneratedPlan plan;
  CProjectCalculator engine;
  CManager manager;
  std::filesystem::path folder;
  std::u16string undoScript;
  std::u16string redoScript;
  std::vector<int> insertedIds;
  int selectedYear = 0;
  int selectedMonth = 0;
  int selectedDay = 0;
};

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

StoredStep& sharedPlan() {
  static const std::unique_ptr<StoredStep> shared = std::make_unique<StoredStep>();
  return *shared;
}

void UndoRedoInsertedStep(benchmark::State& state) {
  StoredStep& stored = sharedPlan();
  std::vector<double> seconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    stored.replay(stored.undoScript);
    stored.replay(stored.redoScript);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds.push_back(elapsed);
  }
  // A redo that failed to bring the step back would make later iterations replay nothing.
  if (!stored.stepPresent()) state.SkipWithError("the redo did not bring the inserted transactions back");
  state.counters["median_ms"] = median(seconds) * 1000.0;
  state.counters["records"] = static_cast<double>(fintrel::splitJournalScript(stored.undoScript).size() +
                                                  fintrel::splitJournalScript(stored.redoScript).size());
  fintrel::bench::addPeakMemory(state);
}
BENCHMARK(UndoRedoInsertedStep)->UseManualTime()->Unit(benchmark::kMillisecond);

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
