#pragma once
// The one source of "now" for the core. Production code reads the system clock through it;
// tests install a fixed clock so that anything depending on today is reproducible.

#include <cstdint>

namespace fintrel {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 1970-01-01 00:00:00 UTC.
  virtual int64_t now() const = 0;
};

class SystemClock final : public Clock {
 public:
  int64_t now() const override;
};

// A clock that stands still until it is set again.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(int64_t seconds) : seconds_(seconds) {}
  int64_t now() const override { return seconds_; }
  void set(int64_t seconds) { seconds_ = seconds; }

 private:
  int64_t seconds_;
};

// The clock in use: the system clock unless one was installed.
const Clock& currentClock();
// Seconds of now according to the clock in use.
int64_t nowSeconds();

// Installs a clock for the life of the object and puts the previous one back afterwards.
// The installed clock must outlive the guard.
class ScopedClock {
 public:
  explicit ScopedClock(const Clock& clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  const Clock* previous_;
};

}  // namespace fintrel
