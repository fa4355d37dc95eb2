#pragma once
// One price of a property at a date; the owning property supplies its id when it is written.

#include <cstdint>

struct CPropertyPrice {
  int32_t id = -1;
  double price = 0.0;
  int32_t dateDate = 0;     // YYYYMMDD
  int32_t priceType = 1000;
};
