// Writing and reading the six-decimal amounts that every SQL statement and journal record holds.
#include <benchmark/benchmark.h>

#include "BenchContext.h"
#include "PeakMemory.h"
#include "core/platform/NumberText.h"

static void BM_FixedText(benchmark::State& state) {
  double v = 1234.567891;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fintrel::fixedText(v, 6));
    // The step changes the number on every pass, 1234.567891 then 1234.577891, so the timing does
    // not rest on one repeated input.
    v += 0.01;
  }
  fintrel::bench::addPeakMemory(state);
}
BENCHMARK(BM_FixedText);

static void BM_ParseDouble(benchmark::State& state) {
  const std::string text = "-98765.432100";
  // DoNotOptimize keeps the otherwise unused result alive; without it the compiler could drop the
  // parsing.
  for (auto _ : state) benchmark::DoNotOptimize(fintrel::parseDouble(text));
  fintrel::bench::addPeakMemory(state);
}
BENCHMARK(BM_ParseDouble);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already taken out the flags it knows, so a leftover argument ends the run with
  // 1 before anything is timed.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  fintrel::bench::describeRun("none (one amount at a time)", fintrel::bench::kNoWorkingFiles, false);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
