// The name history of the new-transaction sheet over a generated plan of 10 years, 25 accounts
// and 100,000 transactions of different names: collecting every name, sorting it into the pick
// lists' order and dropping duplicates (target: a median under 60 ms). A smoke run (a minimum
// time below 0.01 s) shrinks the plan to a hundredth unless FINTREL_BENCH_SCALE gives another
// factor.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "PeakMemory.h"
#include "PlanGenerator.h"
#include "SharedPlan.h"
#include "core/dialogs/CPageCNTGeneral.h"
#include "core/model/CShoppingItem.h"

namespace {

using fintrel::bench::GeneratedPlan;

double defaultScale = 1.0;

GeneratedPlan& sharedPlan() { return fintrel::bench::sharedPlan(defaultScale); }

void NameHistory(benchmark::State& state) {
  GeneratedPlan& plan = sharedPlan();
  const std::list<CShoppingItem> shopping;
  size_t names = 0;
  for (auto _ : state) {
    const std::vector<std::u16string> history = CPageCNTGeneral::nameHistoryOf(&plan.months, &shopping);
    names = history.size();
    benchmark::DoNotOptimize(history.data());
  }
  state.counters["transactions"] = plan.transactionCount;
  state.counters["names"] = static_cast<double>(names);
  fintrel::bench::addPeakMemory(state);
}
BENCHMARK(NameHistory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (fintrel::bench::isSmokeRun(argc, argv)) defaultScale = 0.01;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Built before the run, so that its size stands in the header.
  sharedPlan();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
