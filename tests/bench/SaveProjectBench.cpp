// Saving a plan of 10 years, 25 accounts in three currencies and 100,000 transactions, protected
// by a password, in the background, as every edit does: the counter median_ms is the median time from the request to
// the finished project file (table export, consistent database copy, encrypted zip, new file
// written, flushed and renamed into place); request_us is the median time the caller spends in
// the request, which must not wait for the save.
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
    // The plan as the user has it: opened from its file.
    if (!built->document->OnOpenDocument(built->planPath)) throw std::runtime_error("the plan did not open");
    fintrel::bench::describeInHeader(*built);
    return built;
  }();
  return *stored;
}

void SavePlanInBackground(benchmark::State& state) {
  StoredPlanFile& stored = sharedPlan();
  std::vector<double> saves;
  std::vector<double> requests;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    stored.document->saveProject(u"");
    const auto asked = std::chrono::steady_clock::now();
    stored.document->waitForSaves();
    const auto done = std::chrono::steady_clock::now();
    stored.ui.runPosted();
    const double elapsed = std::chrono::duration<double>(done - start).count();
    state.SetIterationTime(elapsed);
    saves.push_back(elapsed);
    requests.push_back(std::chrono::duration<double>(asked - start).count());
    if (stored.ui.messages != 0) {
      state.SkipWithError("the save failed");
      break;
    }
  }
  state.counters["median_ms"] = fintrel::bench::median(saves) * 1000.0;
  state.counters["request_us"] = fintrel::bench::median(requests) * 1e6;
  state.counters["transactions"] = stored.transactionCount;
  fintrel::bench::addPeakMemory(state);
}

}  // namespace

int main(int argc, char** argv) {
  return fintrel::bench::runStoredPlanBenchmark(argc, argv, "SavePlanInBackground", SavePlanInBackground, 11,
                                                defaultScale, [] { sharedPlan(); });
}
