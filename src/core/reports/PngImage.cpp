/*
 * Writes and measures PNG images in memory. encodePng lays the pixels out as filtered rows, packs
 * them with zlib and wraps the result in the three chunks IHDR, IDAT and IEND after the signature.
 * pngSize goes the other way, but reads only the signature and the first chunk, so it neither
 * unpacks pixels nor tests checksums.
 */
#include "core/reports/PngImage.h"

#include <zlib.h>

#include <stdexcept>

namespace fintrel {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Highest byte first, as PNG stores its integers: 300 becomes 00 00 01 2C.
void appendBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

// The caller must make sure that four bytes exist from at. The cast to unsigned char keeps bytes
// from 0x80 up from being sign-extended into the higher bits.
uint32_t readBigEndian(std::string_view bytes, std::size_t at) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void appendChunk(std::string& out, const char* type, std::string_view data) {
  appendBigEndian(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so the start of the type is
  // remembered.
  const std::size_t typeAt = out.size();
  out.append(type, 4);
  out.append(data);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + typeAt), static_cast<uInt>(4 + data.size()));
  appendBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::string encodePng(int width, int height, const std::vector<uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw std::invalid_argument("PNG image: the pixels do not match the size");
  // Each row starts with filter type 0 (none).
  std::string raw;
  // One filter byte plus four bytes per pixel in each row: a 2 by 3 image takes 3 * 9 = 27 bytes.
  raw.reserve(static_cast<std::size_t>(height) * (1 + 4 * static_cast<std::size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back('\0');
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
      // ARGB is reordered to the R, G, B, A byte order of the file, with alpha last.
      raw.push_back(static_cast<char>((pixel >> 16) & 0xFFu));
      raw.push_back(static_cast<char>((pixel >> 8) & 0xFFu));
      raw.push_back(static_cast<char>(pixel & 0xFFu));
      raw.push_back(static_cast<char>((pixel >> 24) & 0xFFu));
    }
  }
  // The buffer starts at zlib's upper bound; compress2 replaces packedSize with the real length,
  // and the resize below cuts off the rest.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("PNG image: compression failed");
  packed.resize(packedSize);

  std::string header;
  appendBigEndian(header, static_cast<uint32_t>(width));
  appendBigEndian(header, static_cast<uint32_t>(height));
  header += std::string{'\x08', '\x06', '\0', '\0', '\0'};  // 8 bits, RGBA, deflate, no filter set, no interlace

  std::string out(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
  appendChunk(out, "IHDR", header);
  appendChunk(out, "IDAT", packed);
  appendChunk(out, "IEND", {});
  return out;
}

std::optional<PngSize> pngSize(std::string_view bytes) {
  // 24 bytes are the 8 of the signature, 4 of length, 4 of type and 4 each for width and height,
  // which puts the sizes at offsets 16 and 20.
  if (bytes.size() < 24 || bytes.substr(0, 8) != std::string_view(reinterpret_cast<const char*>(kSignature), 8) ||
      bytes.substr(12, 4) != "IHDR")
    return std::nullopt;
  const uint32_t width = readBigEndian(bytes, 16);
  const uint32_t height = readBigEndian(bytes, 20);
  // The format allows up to 2^31 - 1 pixels a side; nothing shows a picture of 0.
  if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
  return PngSize{static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

}  // namespace fintrel
