// From starting the program to its first idle main window, with the plan of 10 years, 25
// accounts and 100,000 transactions as the last plan: the splash, the settings, the user and
// working folders, the document, opening the plan (password check, unpacking, loading, balances,
// budget check) and the first paint. Each run starts the program as its own process, which says
// "ready" on its first idle event and then closes (the close is not counted). The counter
// median_ms is the median of the starts. Needs a display (the test runs it under xvfb-run).
//
// A smoke run (a minimum time below 0.01 s) shrinks the plan to a hundredth unless
// FINTREL_BENCH_SCALE gives another factor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "StoredPlanFile.h"

namespace {

using fintrel::bench::PlanSize;
using fintrel::bench::StoredPlanFile;

double defaultScale = 1.0;

StoredPlanFile& sharedPlan() {
  static const std::unique_ptr<StoredPlanFile> stored = [] {
    auto built = std::make_unique<StoredPlanFile>(PlanSize{}.scaledFromEnvironment(defaultScale));
    benchmark::AddCustomContext("plan", built->description);
    // The program finds it as the last plan; the document lets go of it so the program can open it.
    built->document->waitForSaves();
    const std::u16string path = built->planPath;
    built->document.reset();
    built->windowState.setLastProject(path);
    return built;
  }();
  return *stored;
}

// Seconds until the program said it is ready; negative when it never did.
double startOnce() {
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 FINTREL_QUIT_AFTER_START=1 '" FINTREL_EXECUTABLE "'";
  const auto start = std::chrono::steady_clock::now();
  FILE* program = ::popen(command.c_str(), "r");
  if (program == nullptr) return -1.0;
  double ready = -1.0;
  char line[256];
  while (std::fgets(line, sizeof line, program) != nullptr) {
    if (ready < 0 && std::string(line).rfind("ready", 0) == 0)
      ready = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const int status = ::pclose(program);
  return status == 0 ? ready : -1.0;
}

void StartProgram(benchmark::State& state) {
  sharedPlan();
  std::vector<double> seconds;
  for (auto _ : state) {
    const double elapsed = startOnce();
    if (elapsed < 0) {
      state.SkipWithError("the program did not start and end cleanly");
      break;
    }
    state.SetIterationTime(elapsed);
    seconds.push_back(elapsed);
  }
  if (!seconds.empty()) state.counters["median_ms"] = fintrel::bench::median(seconds) * 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool smoke = fintrel::bench::isSmokeRun(argc, argv);
  if (smoke) defaultScale = 0.01;
  benchmark::RegisterBenchmark("StartProgram", StartProgram)
      ->Iterations(smoke ? 1 : 7)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
