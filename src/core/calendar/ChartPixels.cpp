#include "core/calendar/ChartPixels.h"

#include <algorithm>
#include <cmath>

namespace fintrel {

double drawableAmount(double amount) { return std::isfinite(amount) ? amount : 0.0; }

int pixelsWithin(double pixels, int lowest, int highest) {
  if (std::isnan(pixels)) return std::clamp(0, lowest, highest);
  // Clamped while still a double: only then is the conversion defined.
  return static_cast<int>(std::trunc(std::clamp(pixels, static_cast<double>(lowest), static_cast<double>(highest))));
}

}  // namespace fintrel
