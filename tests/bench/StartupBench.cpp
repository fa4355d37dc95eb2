// From starting the program to the end of its start as the user sees it, with the plan of 10
// years, 25 accounts and 100,000 transactions, protected by a password, as the last plan: the
// splash, the settings, the user and working folders, the document, the password prompt (answered
// as soon as it is up), opening the plan (password check, unpacking, loading, balances, budget
// check), the first paint, and the start-up checks of due transactions and budgets as the default
// settings have them. Each run starts the program as its own process, which says "shown" on the
// first idle event with its window up and "ready" on the first idle event after the checks (or
// with the sheet the checks opened up), then closes (the close is not counted). The counters:
// median_ms, the median time to "ready"; shown_ms, the median time to "shown". Needs a display
// (the test runs it under xvfb-run).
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

const std::u16string kPassword = u"Benchmark password";

StoredPlanFile& sharedPlan() {
  static const std::unique_ptr<StoredPlanFile> stored = [] {
    auto built = std::make_unique<StoredPlanFile>(PlanSize{}.scaledFromEnvironment(defaultScale), kPassword);
    fintrel::bench::describeInHeader(*built);
    // The program finds it as the last plan; the document lets go of it so the program can open it.
    built->document->waitForSaves();
    const std::u16string path = built->planPath;
    built->document.reset();
    built->windowState.setLastProject(path);
    return built;
  }();
  return *stored;
}

struct Start {
  double shown = -1.0;  // seconds until the window was up
  double ready = -1.0;  // seconds until the start was over
};

// One start of the program; negative times for what it never said, or when it did not end cleanly.
Start startOnce() {
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 FINTREL_QUIT_AFTER_START=1 FINTREL_START_CHECKS=1 "
                              "FINTREL_TYPED_PASSWORD='" + fintrel::utf16ToUtf8(kPassword) + "' '" FINTREL_EXECUTABLE "'";
  const auto start = std::chrono::steady_clock::now();
  Start times;
  FILE* program = ::popen(command.c_str(), "r");
  if (program == nullptr) return times;
  const auto seconds = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  char line[256];
  while (std::fgets(line, sizeof line, program) != nullptr) {
    const std::string text(line);
    if (times.shown < 0 && text.rfind("shown", 0) == 0) times.shown = seconds();
    if (times.ready < 0 && text.rfind("ready", 0) == 0) times.ready = seconds();
  }
  if (::pclose(program) != 0) return Start{};
  return times;
}

void StartProgram(benchmark::State& state) {
  sharedPlan();
  std::vector<double> ready;
  std::vector<double> shown;
  for (auto _ : state) {
    const Start times = startOnce();
    if (times.ready < 0 || times.shown < 0) {
      state.SkipWithError("the program did not start and end cleanly");
      break;
    }
    state.SetIterationTime(times.ready);
    ready.push_back(times.ready);
    shown.push_back(times.shown);
  }
  if (!ready.empty()) {
    state.counters["median_ms"] = fintrel::bench::median(ready) * 1000.0;
    state.counters["shown_ms"] = fintrel::bench::median(shown) * 1000.0;
  }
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
  // Built before the run, so that its size and folders stand in the header.
  sharedPlan();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
