#pragma once
// A small PNG encoder over zlib for the pictures the core draws (colour swatches), and the size
// of an encoded image.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fintrel {

struct PngSize {
  int32_t width = 0;
  int32_t height = 0;
};

// Width times height pixels as ARGB (alpha in the top byte), row by row from the top: a PNG
// image of 8-bit RGBA. Throws std::invalid_argument when the pixel count does not match.
std::string encodePng(int width, int height, const std::vector<uint32_t>& argb);

// The size from the image header; nullopt when the bytes do not start as a PNG image does.
std::optional<PngSize> pngSize(std::string_view bytes);

}  // namespace fintrel
