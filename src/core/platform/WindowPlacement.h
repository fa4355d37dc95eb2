#pragma once
// The window placement record the main frame reports when it closes, with the field names of
// the platform structure it stands in for (only the fields this program reads).

#include <cstdint>

#include "core/platform/Rectangles.h"

struct WINDOWPLACEMENT {
  uint32_t flags = 0;
  uint32_t showCmd = 0;
  RECT rcNormalPosition;  // the restored (not maximized) window rectangle
};
