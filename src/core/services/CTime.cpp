/*
 * Turns local calendar fields into seconds through mktime and stored seconds back into fields
 * through localtime_r. The constructor checks its arguments before converting and throws through
 * fail, while the getters share getLocalTm and answer 0 when it fails. Each getter converts
 * afresh, so nothing is cached between calls.
 */
#include "core/services/CTime.h"

#include "core/services/Clock.h"

#include <string>

namespace {

[[noreturn]] void fail(const char* what) { throw CTimeError(what); }

}  // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
  // These checks must come before mktime, which silently carries excess fields over: month 13
  // would become January of the next year.
  if (year < minYear || year > maxYear) fail("year out of range");
  if (month < 1 || month > 12) fail("month out of range");
  if (day < 1 || day > 31) fail("day out of range");
  if (hour < 0 || hour > 23) fail("hour out of range");
  if (minute < 0 || minute > 59) fail("minute out of range");
  if (second < 0 || second > 59) fail("second out of range");

  std::tm fields{};
  // tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  fields.tm_isdst = -1;
  // mktime fills tm_wday only on success; -1 is also a valid result, so it cannot tell.
  fields.tm_wday = -1;
  const std::time_t result = std::mktime(&fields);
  if (fields.tm_wday < 0) fail("time cannot be represented");
  // A day past the month's end rolls into the next month; only the year 3000 bounds the range.
  if (fields.tm_year + 1900 > maxYear) fail("time beyond the year 3000");
  time_ = static_cast<int64_t>(result);
}

CTime CTime::getCurrentTime() { return CTime(fintrel::nowSeconds()); }

bool CTime::getLocalTm(std::tm& out) const noexcept {
  const std::time_t value = static_cast<std::time_t>(time_);
  // Where time_t is narrower than 64 bits the cast loses high bits; comparing back catches that
  // before a wrong date is produced.
  if (static_cast<int64_t>(value) != time_) return false;
  return localtime_r(&value, &out) != nullptr;
}

int CTime::getYear() const noexcept {
  std::tm t{};
  return getLocalTm(t) ? t.tm_year + 1900 : 0;
}

int CTime::getMonth() const noexcept {
  std::tm t{};
  return getLocalTm(t) ? t.tm_mon + 1 : 0;
}

int CTime::getDay() const noexcept {
  std::tm t{};
  return getLocalTm(t) ? t.tm_mday : 0;
}

int CTime::getHour() const noexcept {
  std::tm t{};
  return getLocalTm(t) ? t.tm_hour : 0;
}

int CTime::getMinute() const noexcept {
  std::tm t{};
  return getLocalTm(t) ? t.tm_min : 0;
}

int CTime::getSecond() const noexcept {
  std::tm t{};
  return getLocalTm(t) ? t.tm_sec : 0;
}

int CTime::getDayOfWeek() const noexcept {
  std::tm t{};
  // tm_wday runs from 0 for Sunday, so adding 1 leaves 0 free to mean failure; Saturday's 6
  // becomes 7.
  return getLocalTm(t) ? t.tm_wday + 1 : 0;
}
