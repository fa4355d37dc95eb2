#pragma once
// The process's peak resident memory so far, as a benchmark counter. It is the high-water mark
// of the whole program, so it includes the generated plan the benchmark works on.

#include <sys/resource.h>

#include <benchmark/benchmark.h>

namespace fintrel::bench {

// Megabytes (2^20 bytes); ru_maxrss is in kilobytes on Linux.
inline double peakMemoryMegabytes() {
  struct rusage usage {};
  if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

inline void addPeakMemory(benchmark::State& state) { state.counters["peak_MB"] = peakMemoryMegabytes(); }

}  // namespace fintrel::bench
