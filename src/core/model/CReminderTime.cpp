/*
 * Stamps a new reminder with the current local date and time.
 */
#include "core/model/CReminderTime.h"

#include <ctime>

#include "core/services/CTime.h"

CReminderTime::CReminderTime() {
  std::tm now{};
  if (CTime::getCurrentTime().getLocalTm(now)) {
    // tm counts years from 1900 and months from 0.
    year = now.tm_year + 1900;
    month = now.tm_mon + 1;
    day = now.tm_mday;
  }
  if (CTime::getCurrentTime().getLocalTm(now)) {
    hour = now.tm_hour;
    minute = now.tm_min;
    second = now.tm_sec;
  }
}
