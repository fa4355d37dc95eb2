#pragma once
// A reminder of one occurrence of a transaction; kept in memory only. It names the transaction
// by id, looked up when the reminder is used: a transaction can be deleted, moved or read anew
// while the reminder lives.

#include <cstdint>

class CReminderTime {
 public:
  // Date and time of day from the current local time; a part that cannot be converted is 0 for
  // the date and -1 for the time of day.
  CReminderTime();

  int32_t transactionId = -1;
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = -1;
  int32_t minute = -1;
  int32_t second = -1;
};
