// The search dialog over a generated plan of 10 years, 25 accounts and 100,000 stored
// transactions of different names, its working database where the program keeps it
// (BenchFolders.h) and the window state attached, as in the program:
// - SearchEverything: a search with every filter off (all found) and the texts of a window's
//   worth of result rows (target: a median under 80 ms);
// - SearchNameList: the name list of the name box (target: under 60 ms);
// - DeleteResults/N: N selected results deleted as one step, then that step undone in the dialog
//   (targets for 10,000: each under 1 s);
// - BatchEditResults/N: the batch sheet gives N selected results another category and moves them
//   a day on, then that step is undone (targets for 10,000: each under 1.5 s).
// N is 10,000 and 100,000 (all): the larger takes less than ten times as long. The counters
// change_ms and undo_ms are the medians of the two halves.
//
// A smoke run (a minimum time below 0.01 s) shrinks the plan to a hundredth unless
// FINTREL_BENCH_SCALE gives another factor; N shrinks with it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "BenchFolders.h"
#include "PeakMemory.h"
#include "PlanGenerator.h"
#include "StoredPlanFile.h"
#include "core/dialogs/CDialogSearch.h"
#include "core/dialogs/CGEditGeneralDialog.h"
#include "core/dialogs/CGEditMoveDialog.h"
#include "core/dialogs/SearchDialogPort.h"
#include "core/model/CCategory.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlText.h"
#include "core/sqlite/SqlTransaction.h"
#include "core/database/TransactionWriteSupport.h"

namespace {

using fintrel::bench::GeneratedPlan;
using fintrel::bench::PlanSize;

constexpr std::size_t kVisibleRows = 40;
double defaultScale = 1.0;

// The sheet as a user fills it for the batch: an expense sub-category, one day forward.
class BatchSheet : public fintrel::SearchDialogPort {
 public:
  bool runBatchSheet(CGEditGeneralDialog& general, CGEditMoveDialog& move) override {
    general.OnInitDialog();
    move.OnInitDialog();
    // The first expense category's first sub-category.
    for (const CCategory& top : *general.categoryTree) {
      if (!top.isExpense() || top.children.empty()) continue;
      const std::u16string entry = u"   " + top.name + u" : " + top.children.front().name;
      const auto found = std::find(general.categoryEntries.begin(), general.categoryEntries.end(), entry);
      general.categoryIndex = static_cast<int>(found - general.categoryEntries.begin());
      break;
    }
    move.moveChoice = CGEditMoveDialog::BySteps;
    move.dayCountText = u"1";
    general.OnOK();
    move.OnOK();
    return true;
  }
};

// The generated plan stored in a working database and read back through the data-access
// object, so that it knows where each transaction lies, as after opening a plan.
struct StoredPlan {
  StoredPlan() : plan(PlanSize{}.scaledFromEnvironment(defaultScale)) {
    fintrel::SettingsSources sources;
    sources.locale = std::make_shared<fintrel::FixedLocaleProvider>("en-US");
    sources.systemProxy = [] { return fintrel::SystemProxyValues{}; };
    settings = std::make_unique<CSettings>(std::move(sources));
    utilFuncs.settings = settings.get();
    folder = fintrel::bench::makeFolder(folders.workingFolder(), "search-bench");
    manager.createProjectDatabase((folder / "work.rtsd").u16string());
    manager.utilFuncs = &utilFuncs;
    manager.appDefaults = &appDefaults;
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
    for (CMonth& month : plan.months)
      for (CDay& day : month.days) day.transactions.clear();
    resetBalanceHistories(plan.project, plan.accounts);
    manager.loadTransactions(plan.months, plan.accounts, plan.categories);
    engine.storeBalanceHistory();
    benchmark::AddCustomContext("working files", folders.workingPlace());
  }
  ~StoredPlan() {
    manager.database.closeDatabase();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  StoredPlan(const StoredPlan&) = delete;
  StoredPlan& operator=(const StoredPlan&) = delete;

  std::unique_ptr<CDialogSearch> open() {
    auto dialog = std::make_unique<CDialogSearch>(&language, &utilFuncs);
    dialog->months = &plan.months;
    dialog->accounts = &plan.accounts;
    dialog->categoryTree = &plan.categories;
    dialog->project = &plan.project;
    dialog->settings = settings.get();
    dialog->manager = &manager;
    dialog->calculator = &engine;
    dialog->port = &sheet;
    dialog->history.targets = {&manager,       &plan.months, &plan.accounts, &plan.categories, &plan.project,
                               settings.get(), nullptr,      &engine,        nullptr};
    dialog->OnInitDialog();
    return dialog;
  }

  fintrel::bench::BenchFolders folders;
  CAppDefaults appDefaults;
  GeneratedPlan plan;
  CLanguage language;
  CUtilFuncs utilFuncs{&language};
  std::unique_ptr<CSettings> settings;
  CProjectCalculator engine;
  CManager manager;
  BatchSheet sheet;
  std::filesystem::path folder;
};

StoredPlan& sharedPlan() {
  static const std::unique_ptr<StoredPlan> shared = std::make_unique<StoredPlan>();
  return *shared;
}

double secondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SearchEverything(benchmark::State& state) {
  StoredPlan& stored = sharedPlan();
  auto dialog = stored.open();
  std::size_t textLength = 0;
  for (auto _ : state) {
    dialog->onSearch();
    for (std::size_t row = 0; row < kVisibleRows && row < dialog->foundEntries.size(); ++row)
      textLength += dialog->resultRow(row).name.size();
  }
  benchmark::DoNotOptimize(textLength);
  if (dialog->foundEntries.size() != static_cast<std::size_t>(stored.plan.transactionCount))
    state.SkipWithError("the search did not find every transaction");
  state.counters["found"] = static_cast<double>(dialog->foundEntries.size());
  fintrel::bench::addPeakMemory(state);
}
BENCHMARK(SearchEverything)->Unit(benchmark::kMillisecond);

void SearchNameList(benchmark::State& state) {
  StoredPlan& stored = sharedPlan();
  auto dialog = stored.open();
  for (auto _ : state) {
    dialog->fillNameCombo();
    benchmark::DoNotOptimize(dialog->nameList.data());
  }
  state.counters["names"] = static_cast<double>(dialog->nameList.size());
}
BENCHMARK(SearchNameList)->Unit(benchmark::kMillisecond);

// Selects n results spread evenly over the list.
void selectSpread(CDialogSearch& dialog, std::size_t n) {
  const std::size_t count = dialog.foundEntries.size();
  n = std::min(n, count);
  dialog.selectedRows.clear();
  for (std::size_t i = 0; i < n; ++i) dialog.selectedRows.push_back(static_cast<int>(i * count / n));
  dialog.selectionMark = dialog.selectedRows.empty() ? -1 : dialog.selectedRows.front();
}

// Runs change on n selected results, then undoes it, timing both halves.
void changeAndUndo(benchmark::State& state, const std::function<void(CDialogSearch&)>& change) {
  StoredPlan& stored = sharedPlan();
  auto dialog = stored.open();
  const auto n = static_cast<std::size_t>(
      std::max(1.0, static_cast<double>(state.range(0)) * stored.plan.transactionCount / 100000.0));
  std::vector<double> changes;
  std::vector<double> undos;
  for (auto _ : state) {
    dialog->onSearch();
    selectSpread(*dialog, n);
    const double changed = secondsOf([&] { change(*dialog); });
    if (dialog->undoPairs.size() != 1) {
      state.SkipWithError("the change made no single step");
      break;
    }
    const double undone = secondsOf([&] { dialog->onUndo(); });
    dialog->redoPairs.clear();
    if (dialog->foundEntries.size() != static_cast<std::size_t>(stored.plan.transactionCount)) {
      state.SkipWithError("the undo did not bring every result back");
      break;
    }
    changes.push_back(changed);
    undos.push_back(undone);
    state.SetIterationTime(changed + undone);
  }
  state.counters["selected"] = static_cast<double>(n);
  state.counters["change_ms"] = fintrel::bench::median(changes) * 1000.0;
  state.counters["undo_ms"] = fintrel::bench::median(undos) * 1000.0;
  fintrel::bench::addPeakMemory(state);
}

void DeleteResults(benchmark::State& state) {
  changeAndUndo(state, [](CDialogSearch& dialog) { dialog.deleteSelectedResults(); });
}
BENCHMARK(DeleteResults)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BatchEditResults(benchmark::State& state) {
  changeAndUndo(state, [](CDialogSearch& dialog) { dialog.editSelectedResults(); });
}
BENCHMARK(BatchEditResults)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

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
