#pragma once
// The process's peak resident memory, as a benchmark counter. resetPeakMemory() starts the
// count afresh, so that a benchmark can leave out what building its plan took (the generator's
// copy of the plan); without a reset it is the high-water mark of the whole program.

#include <malloc.h>
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace fintrel::bench {

// Hands freed memory back to the system, then resets the kernel's high-water mark of the
// process (a no-op where /proc/self/clear_refs cannot be written).
inline void resetPeakMemory() {
  ::malloc_trim(0);
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

// Megabytes (2^20 bytes): VmHWM of /proc/self/status, else ru_maxrss; both are in kilobytes.
inline double peakMemoryMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  struct rusage usage {};
  if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

inline void addPeakMemory(benchmark::State& state) { state.counters["peak_MB"] = peakMemoryMegabytes(); }

}  // namespace fintrel::bench
