#pragma once
// One transaction the search found: its id and the date of the day that held it. No pointer is
// kept: a delete, move, undo or reload may free the transaction, so it is looked up by id.

#include <cstdint>

struct CFoundEntry {
  int32_t transactionId = 0;
  int32_t year = 0;
  int16_t month = 0;  // 1..12
  int16_t day = 0;    // day of month
};
