#pragma once
// A point in time: signed 64-bit seconds since 1970-01-01 00:00:00 UTC, always broken down in
// local time. Built from fields it checks year >= 1970, month 1..12, day 1..31, hour 0..23,
// minute and second 0..59 and a result no later than the year 3000; a failure throws CTimeError.
// Days built from a date alone should be taken at 12:00 so that a daylight-saving change
// (such as a day that starts at 01:00) never moves them to another day.

#include <compare>
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>

// The error of the time class: a date or time out of range, or an unreadable date or time text.
class CTimeError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class CTime {
 public:
  static constexpr int minYear = 1970;
  static constexpr int maxYear = 3000;

  CTime() noexcept = default;
  // Takes the seconds as they are, without any check (callers use values such as -10 as markers).
  explicit CTime(int64_t seconds) noexcept : time_(seconds) {}
  // Local time of the given fields (tm_isdst = -1: the platform decides about daylight saving;
  // a time inside a skipped hour moves forward). Throws CTimeError when a field is out of range.
  CTime(int year, int month, int day, int hour, int minute, int second);

  // Now, from the core's clock.
  static CTime getCurrentTime();

  int64_t getTime() const noexcept { return time_; }

  // Local breakdown; false when the platform cannot convert the value.
  bool getLocalTm(std::tm& out) const noexcept;
  // Local fields; each is 0 when the value cannot be converted.
  int getYear() const noexcept;
  int getMonth() const noexcept;      // 1..12
  int getDay() const noexcept;        // 1..31
  int getHour() const noexcept;
  int getMinute() const noexcept;
  int getSecond() const noexcept;
  int getDayOfWeek() const noexcept;  // 1 Sunday .. 7 Saturday

  friend bool operator==(CTime a, CTime b) noexcept { return a.time_ == b.time_; }
  friend std::strong_ordering operator<=>(CTime a, CTime b) noexcept { return a.time_ <=> b.time_; }

 private:
  int64_t time_ = 0;
};
