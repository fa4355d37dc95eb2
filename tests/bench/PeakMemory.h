#pragma once
// The process's peak resident memory, as a benchmark counter. resetPeakMemory() starts the
// count afresh, so that a benchmark can leave out what building its plan took (the generator's
// copy of the plan); without a reset it is the high-water mark of the whole program.
// OperationPeak counts from the start of the timed operation itself.

#include <malloc.h>
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <algorithm>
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

// A line of /proc/self/status in megabytes (2^20 bytes; the file gives kilobytes), or -1.
inline double statusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
  }
  return -1.0;
}

// Megabytes resident now.
inline double residentMegabytes() { return std::max(0.0, statusMegabytes("VmRSS:")); }

// Megabytes: VmHWM of /proc/self/status, else ru_maxrss.
inline double peakMemoryMegabytes() {
  if (const double peak = statusMegabytes("VmHWM:"); peak >= 0.0) return peak;
  struct rusage usage {};
  if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

inline void addPeakMemory(benchmark::State& state) { state.counters["peak_MB"] = peakMemoryMegabytes(); }

// The peak of a timed operation over its runs: start() just before each run (outside the timing:
// it trims the heap), end() after it. peak_MB is the process's peak during the runs; added_MB is
// how far that peak rose above what was resident when the run started (the benchmark's own
// fixtures, such as the generator's copy of the plan, are left out); held_MB is what the run
// left resident (the opened plan, for an open).
class OperationPeak {
 public:
  void start() {
    resetPeakMemory();
    atStart_ = residentMegabytes();
  }
  void end() {
    const double peak = peakMemoryMegabytes();
    peak_ = std::max(peak_, peak);
    added_ = std::max(added_, peak - atStart_);
    held_ = std::max(held_, residentMegabytes() - atStart_);
  }
  void addCounters(benchmark::State& state) const {
    state.counters["peak_MB"] = peak_;
    state.counters["added_MB"] = added_;
    state.counters["held_MB"] = held_;
  }

 private:
  double atStart_ = 0.0;
  double peak_ = 0.0;
  double added_ = 0.0;
  double held_ = 0.0;
};

}  // namespace fintrel::bench
