// The balance engine and the budget check over a generated plan of 10 years, 25 accounts in three
// currencies and 100,000 transactions. The peak memory counts from each benchmark's start, after
// the generator built the plan. A smoke run (a minimum time below 0.01 s) shrinks the plan
// to a hundredth unless FINTREL_BENCH_SCALE gives another factor.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "PeakMemory.h"
#include "PlanGenerator.h"
#include "SharedPlan.h"

namespace {

using fintrel::bench::GeneratedPlan;

double defaultScale = 1.0;

GeneratedPlan& sharedPlan() { return fintrel::bench::sharedPlan(defaultScale); }

void addCounters(benchmark::State& state, const GeneratedPlan& plan) {
  state.counters["transactions"] = plan.transactionCount;
  state.counters["days"] = static_cast<double>(plan.dayCount());
}

CTime firstOfMonth(const CMonth& month) { return CTime(month.year, month.month, 1, 0, 0, 0); }
CTime lastOfMonth(const CMonth& month) { return CTime(month.year, month.month, month.dayCount, 0, 0, 0); }

// What the document runs after an edit: histories rebuilt, the full filtered pass, the shown
// month's day totals read back from the histories.
void FullRecalculation(benchmark::State& state) {
  GeneratedPlan& plan = sharedPlan();
  CProjectCalculator engine;
  plan.attach(engine);
  const CMonth& shown = plan.months.back();
  fintrel::bench::OperationPeak peak;
  peak.start();
  for (auto _ : state) {
    resetBalanceHistories(plan.project, plan.accounts);
    engine.storeBalanceHistory();
    engine.recalculate(true);
    engine.dayTotalsFromHistory(firstOfMonth(shown), lastOfMonth(shown), plan.months, plan.filter);
    benchmark::DoNotOptimize(plan.project.projectTotal);
  }
  addCounters(state, plan);
  peak.end();
  peak.addCounters(state);
}
BENCHMARK(FullRecalculation)->Unit(benchmark::kMillisecond);

void Recalculate(benchmark::State& state) {
  GeneratedPlan& plan = sharedPlan();
  CProjectCalculator engine;
  plan.attach(engine);
  const bool onlyFiltered = state.range(0) != 0;
  fintrel::bench::OperationPeak peak;
  peak.start();
  for (auto _ : state) {
    engine.recalculate(onlyFiltered);
    benchmark::DoNotOptimize(plan.project.projectTotal);
  }
  addCounters(state, plan);
  peak.end();
  peak.addCounters(state);
}
BENCHMARK(Recalculate)->ArgName("onlyFiltered")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void StoreBalanceHistory(benchmark::State& state) {
  GeneratedPlan& plan = sharedPlan();
  CProjectCalculator engine;
  plan.attach(engine);
  fintrel::bench::OperationPeak peak;
  peak.start();
  for (auto _ : state) {
    resetBalanceHistories(plan.project, plan.accounts);
    engine.storeBalanceHistory();
    benchmark::DoNotOptimize(plan.accounts.front().balanceHistory->cells.data());
  }
  addCounters(state, plan);
  peak.end();
  peak.addCounters(state);
}
BENCHMARK(StoreBalanceHistory)->Unit(benchmark::kMillisecond);

void RecalculateMonth(benchmark::State& state) {
  GeneratedPlan& plan = sharedPlan();
  CProjectCalculator engine;
  plan.attach(engine);
  engine.recalculate(true);
  const CMonth& shown = plan.months.back();
  fintrel::bench::OperationPeak peak;
  peak.start();
  for (auto _ : state) {
    engine.recalculateMonth(shown.year, shown.month);
    benchmark::DoNotOptimize(plan.project.projectTotal);
  }
  peak.end();
  peak.addCounters(state);
}
BENCHMARK(RecalculateMonth)->Unit(benchmark::kMicrosecond);

void RecalculateRange(benchmark::State& state) {
  GeneratedPlan& plan = sharedPlan();
  CProjectCalculator engine;
  plan.attach(engine);
  const CMonth& first = plan.months.front();
  const CMonth& last = plan.months.back();
  fintrel::bench::OperationPeak peak;
  peak.start();
  for (auto _ : state) {
    engine.recalculateRange(first.year, 1, 1, last.year, 12, 31);
    benchmark::DoNotOptimize(plan.project.projectTotal);
  }
  addCounters(state, plan);
  peak.end();
  peak.addCounters(state);
}
BENCHMARK(RecalculateRange)->Unit(benchmark::kMillisecond);

void DayTotalsFromHistory(benchmark::State& state) {
  GeneratedPlan& plan = sharedPlan();
  CProjectCalculator engine;
  plan.attach(engine);
  resetBalanceHistories(plan.project, plan.accounts);
  engine.storeBalanceHistory();
  const CMonth& shown = plan.months.back();
  fintrel::bench::OperationPeak peak;
  peak.start();
  for (auto _ : state) {
    engine.dayTotalsFromHistory(firstOfMonth(shown), lastOfMonth(shown), plan.months, plan.filter);
    benchmark::DoNotOptimize(shown.days.back().closingTotal);
  }
  peak.end();
  peak.addCounters(state);
}
BENCHMARK(DayTotalsFromHistory)->Unit(benchmark::kMicrosecond);

// The check after every edit; every tenth overrun of a first check is one the user ignored.
void BudgetCheck(benchmark::State& state) {
  GeneratedPlan& plan = sharedPlan();
  CProjectCalculator engine;
  plan.attach(engine);
  engine.runBudgetCheck({}, &plan.months);
  size_t index = 0;
  for (const CBudgetError& record : engine.budgetErrors) {
    if (index++ % 10 != 0) continue;
    engine.ignoredBudgetErrors.push_back(record);
    engine.ignoredBudgetErrors.back().ignored = 1;
  }
  int notified = 0;
  fintrel::bench::OperationPeak peak;
  peak.start();
  for (auto _ : state) {
    engine.runBudgetCheck([&notified] { ++notified; }, &plan.months);
    benchmark::DoNotOptimize(engine.budgetErrors.size());
  }
  addCounters(state, plan);
  state.counters["overruns"] = static_cast<double>(engine.budgetErrors.size());
  state.counters["ignored"] = static_cast<double>(engine.ignoredBudgetErrors.size());
  peak.end();
  peak.addCounters(state);
}
BENCHMARK(BudgetCheck)->Unit(benchmark::kMillisecond);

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
