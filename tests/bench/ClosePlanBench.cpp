// Closing a plan of 10 years, 25 accounts in three currencies and 100,000 transactions, protected
// by a password, as quitting the program does: the document waits for running saves, saves the
// plan (database copy, encrypted zip, new file written, flushed and renamed into place), makes a
// backup when one is due, frees the model and removes its working files. Every close is of a plan
// freshly opened by a new document; the counter median_ms is the median of the closes.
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
const std::u16string kPassword = u"Benchmark password";

StoredPlanFile& sharedPlan() {
  static const std::unique_ptr<StoredPlanFile> stored = [] {
    auto built = std::make_unique<StoredPlanFile>(PlanSize{}.scaledFromEnvironment(defaultScale), kPassword);
    fintrel::bench::describeInHeader(*built);
    // The plan is opened and closed by documents of its own; this one would hold its lock.
    built->document.reset();
    return built;
  }();
  return *stored;
}

void ClosePlan(benchmark::State& state) {
  StoredPlanFile& stored = sharedPlan();
  std::vector<double> seconds;
  for (auto _ : state) {
    std::unique_ptr<CFintrelDoc> document = stored.newDocument();
    if (!document->OnOpenDocument(stored.planPath)) {
      state.SkipWithError("the plan did not open");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    document.reset();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds.push_back(elapsed);
    stored.ui.runPosted();
    if (stored.ui.messages != 0) {
      state.SkipWithError("the close did not save cleanly");
      break;
    }
  }
  state.counters["median_ms"] = fintrel::bench::median(seconds) * 1000.0;
  state.counters["transactions"] = stored.transactionCount;
  fintrel::bench::addPeakMemory(state);
}

}  // namespace

int main(int argc, char** argv) {
  return fintrel::bench::runStoredPlanBenchmark(argc, argv, "ClosePlan", ClosePlan, 5, defaultScale,
                                                [] { sharedPlan(); });
}
