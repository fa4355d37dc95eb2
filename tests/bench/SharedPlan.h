#pragma once
// One generated plan per benchmark program, built on first use at the size the environment asks
// for, and described in the benchmark's header.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchContext.h"
#include "PlanGenerator.h"

namespace fintrel::bench {

// The plan is built once: the scale of the first call holds for the whole program.
inline GeneratedPlan& sharedPlan(double defaultScale) {
  static const std::unique_ptr<GeneratedPlan> plan = [defaultScale] {
    auto built = std::make_unique<GeneratedPlan>(PlanSize{}.scaledFromEnvironment(defaultScale));
    describeRun(built->description(), kNoWorkingFiles, false);
    return built;
  }();
  return *plan;
}

}  // namespace fintrel::bench
