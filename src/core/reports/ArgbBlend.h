#pragma once
// Colour arithmetic of the pictures the core draws itself.

#include <cstdint>

namespace fintrel {

// Source over destination, both ARGB; the result is opaque when the destination is.
inline uint32_t blendArgb(uint32_t source, uint32_t destination) {
  const uint32_t alpha = source >> 24;
  auto channel = [&](int shift) {
    const uint32_t s = (source >> shift) & 0xFF;
    const uint32_t d = (destination >> shift) & 0xFF;
    return ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
  };
  return (destination & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

}  // namespace fintrel
