#pragma once
// Rectangle records with the field names of the platform structures they stand in for: edges
// (RECT) and origin with size (Gdiplus::Rect, Gdiplus::RectF).

#include <cstdint>

struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

namespace Gdiplus {

struct Rect {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

struct RectF {
  float X = 0.0f;
  float Y = 0.0f;
  float Width = 0.0f;
  float Height = 0.0f;
};

}  // namespace Gdiplus
