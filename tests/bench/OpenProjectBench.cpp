// Opening a saved plan of 10 years, 25 accounts in three currencies and 100,000 transactions,
// protected by a password, through the document, as the Open command does: the header and the
// password check, unpacking the zip into the working folder, loading every table, the full
// balance pass and the budget check. The counter median_ms is the median of the opens; peak_MB
// is the peak memory from the first open on, with the plan open.
//
// A smoke run (a minimum time below 0.01 s) shrinks the plan to a hundredth unless
// FINTREL_BENCH_SCALE gives another factor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "PeakMemory.h"
#include "StoredPlanFile.h"

namespace {

using fintrel::bench::PlanSize;
using fintrel::bench::StoredPlanFile;

double defaultScale = 1.0;
// Plans with a password are the slower kind to open and save: their members are encrypted.
const std::u16string kPassword = u"Benchmark password";

StoredPlanFile& sharedPlan() {
  static const std::unique_ptr<StoredPlanFile> stored = [] {
    auto built = std::make_unique<StoredPlanFile>(PlanSize{}.scaledFromEnvironment(defaultScale), kPassword);
    fintrel::bench::describeInHeader(*built);
    return built;
  }();
  return *stored;
}

void OpenPlan(benchmark::State& state) {
  StoredPlanFile& stored = sharedPlan();
  std::vector<double> seconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool opened = stored.document->OnOpenDocument(stored.planPath);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds.push_back(elapsed);
    if (!opened || stored.openedTransactionCount() != stored.transactionCount) {
      state.SkipWithError("the plan did not open whole");
      break;
    }
  }
  state.counters["median_ms"] = fintrel::bench::median(seconds) * 1000.0;
  state.counters["transactions"] = stored.transactionCount;
  fintrel::bench::addPeakMemory(state);
}

}  // namespace

int main(int argc, char** argv) {
  return fintrel::bench::runStoredPlanBenchmark(argc, argv, "OpenPlan", OpenPlan, 11, defaultScale,
                                                [] { sharedPlan(); });
}
