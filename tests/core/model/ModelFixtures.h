#pragma once
// Small builders shared by the plan-model tests: a rate table answering from a map, a pinned
// time zone and a fixed clock.

#include <ctime>
#include <map>
#include <optional>
#include <tuple>

#include "TestEnvironment.h"
#include "model/Clock.h"
#include "storage/CRateManager.h"

namespace fintrel::test {

// Rates against the pivot by (currency, year, month, day); a currency without a rate for the day
// falls back to its rate for day 0 of the month 0 of year 0, then to 1.
class FakeRateTable : public CRateManager {
 public:
  void set(int currency, float rate) { rates_[{currency, 0, 0, 0}] = rate; }
  void set(int currency, int year, int month, int day, float rate) { rates_[{currency, year, month, day}] = rate; }

  float readRate(int32_t year, int32_t month, int32_t day, int32_t currency) const override {
    ++reads;
    if (auto it = rates_.find({currency, year, month, day}); it != rates_.end()) return it->second;
    if (auto it = rates_.find({currency, 0, 0, 0}); it != rates_.end()) return it->second;
    return 1.0f;
  }

  mutable int reads = 0;

 private:
  std::map<std::tuple<int, int, int, int>, float> rates_;
};

// TZ for the life of the object, with the C library told about each change.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) : variable_(std::in_place, "TZ", std::string(zone)) { tzset(); }
  ~ScopedTimeZone() {
    variable_.reset();
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<ScopedEnvironmentVariable> variable_;
};

// Seconds of a local date and time in the zone in force.
inline int64_t localSeconds(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  fields.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&fields));
}

}  // namespace fintrel::test
