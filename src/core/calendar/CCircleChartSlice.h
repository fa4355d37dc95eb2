#pragma once
// One slice of a pie of the pie chart: a category's amount and the angle it takes.

#include <cstdint>
#include <string>

#include "core/platform/FontAndColor.h"

struct CCircleChartSlice {
  double amount = 0;  // never 0
  double sweep = 0;   // degrees: amount x 360 / the sum of its pie
  std::u16string label;
  COLORREF colour = 0;
  int32_t id = -1;    // the caller's key
};
