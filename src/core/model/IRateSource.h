#pragma once
// Where the project reads its exchange rates: the rate table in storage implements it, tests may
// give a table of their own.

#include <cstdint>

class IRateSource {
 public:
  virtual ~IRateSource() = default;
  // The rate of the currency against the table's pivot on that day; 0 when none is stored.
  virtual float readRate(int32_t year, int32_t month, int32_t day, int32_t currency) const = 0;
};
