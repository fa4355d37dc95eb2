#pragma once
// What every benchmark states in its header, so that figures are compared like with like: the
// plan's size, where its working files lie (memory or disk) and whether it has a password.

#include <benchmark/benchmark.h>

#include <string>

namespace fintrel::bench {

inline void describeRun(const std::string& plan, const std::string& workingFiles, bool password) {
  benchmark::AddCustomContext("plan", plan);
  benchmark::AddCustomContext("working files", workingFiles);
  benchmark::AddCustomContext("password", password ? "yes" : "no");
}

// For benchmarks of the model alone, which keep nothing on disk.
inline constexpr const char* kNoWorkingFiles = "none (the model in memory only)";

}  // namespace fintrel::bench
