#pragma once
// Small builders shared by the plan-model tests: a rate table answering from a map, a pinned
// time zone, local times for a fixed clock and sub-categories.

#include <map>
#include <string>
#include <tuple>

#include "PinnedTimeZone.h"
#include "TestEnvironment.h"
#include "core/model/CCategory.h"
#include "core/services/CTime.h"
#include "core/services/Clock.h"
#include "core/planfile/CRateManager.h"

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

// TZ for the life of the object.
using ScopedTimeZone = PinnedTimeZone;

// Seconds of a local date and time in the zone in force (a clock's setting, not a value under test).
inline int64_t localSeconds(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
  return CTime(year, month, day, hour, minute, second).getTime();
}

// A sub-category appended to parent and adopted by it.
inline CCategory& addChild(CCategory& parent, int id, const std::u16string& name) {
  CCategory& child = parent.children.emplace_back();
  child.id = id;
  child.name = name;
  parent.adoptChild(child);
  return child;
}

}  // namespace fintrel::test
