#pragma once
// Pins the process time zone (TZ) for the life of the object and puts the old one back after.
// tzset() runs both times, since localtime_r does not re-read TZ by itself.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace fintrel::test {

class PinnedTimeZone {
 public:
  explicit PinnedTimeZone(const std::string& zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone.c_str(), 1);
    ::tzset();
  }
  ~PinnedTimeZone() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  PinnedTimeZone(const PinnedTimeZone&) = delete;
  PinnedTimeZone& operator=(const PinnedTimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace fintrel::test
