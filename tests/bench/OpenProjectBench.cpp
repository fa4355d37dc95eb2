// Opening a saved plan of 10 years, 25 accounts in three currencies and 100,000 transactions,
// protected by a password, through the document, as the Open command does: the header and the
// password check, unpacking the zip into the working folder, loading every table, the full
// balance pass and the budget check. Every run opens into a fresh document, as a start of the
// program does; closing it again (the save on close, freeing the model, removing the working
// files) is timed apart. The counters: median_ms, the median of the opens; close_ms, the median
// of the closes; peak_MB and added_MB, the peak memory of the opens, counted from each open's
// start.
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
    // Each open has a document of its own; this one would hold the plan's lock.
    built->document.reset();
    return built;
  }();
  return *stored;
}

void OpenPlan(benchmark::State& state) {
  StoredPlanFile& stored = sharedPlan();
  std::vector<double> seconds;
  std::vector<double> closeSeconds;
  fintrel::bench::OperationPeak peak;
  for (auto _ : state) {
    std::unique_ptr<CFintrelDoc> document = stored.newDocument();
    peak.start();
    const auto start = std::chrono::steady_clock::now();
    const bool opened = document->OnOpenDocument(stored.planPath);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds.push_back(elapsed);
    peak.end();
    stored.document = std::move(document);
    const bool whole = opened && stored.openedTransactionCount() == stored.transactionCount;
    const auto closing = std::chrono::steady_clock::now();
    stored.document.reset();
    closeSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - closing).count());
    stored.ui.runPosted();
    if (!whole || stored.ui.messages != 0) {
      state.SkipWithError("the plan did not open whole or close cleanly");
      break;
    }
  }
  state.counters["median_ms"] = fintrel::bench::median(seconds) * 1000.0;
  state.counters["close_ms"] = fintrel::bench::median(closeSeconds) * 1000.0;
  state.counters["transactions"] = stored.transactionCount;
  peak.addCounters(state);
}

}  // namespace

int main(int argc, char** argv) {
  return fintrel::bench::runStoredPlanBenchmark(argc, argv, "OpenPlan", OpenPlan, 11, defaultScale,
                                                [] { sharedPlan(); });
}
