#include "core/services/Clock.h"

#include <atomic>
#include <chrono>

namespace fintrel {

namespace {

const Clock& systemClock() {
  static const SystemClock clock;
  return clock;
}

// Null means the system clock; read from the save worker too, hence atomic.
std::atomic<const Clock*> installedClock{nullptr};

}  // namespace

int64_t SystemClock::now() const {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

const Clock& currentClock() {
  const Clock* clock = installedClock.load();
  return clock != nullptr ? *clock : systemClock();
}

int64_t nowSeconds() { return currentClock().now(); }

ScopedClock::ScopedClock(const Clock& clock) : previous_(installedClock.exchange(&clock)) {}

ScopedClock::~ScopedClock() { installedClock.store(previous_); }

}  // namespace fintrel
