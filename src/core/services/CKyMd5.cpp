/*
 * Computes MD5 digests and writes them as hex text. The getHash overloads turn text into UTF-8 and
 * hand it to md5Hex, which runs compute and then hexText on a fresh object. compute feeds whole
 * 64-byte blocks to processBlock, then one or two padded blocks, and stores the final state as the
 * digest.
 */
#include "core/services/CKyMd5.h"

#include <cstring>

#include "core/platform/TextConversion.h"

namespace {

constexpr std::uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                      5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                      6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Valid for counts 1 to 31 only, since a shift by 32 is undefined; the counts in kShift run from 4
// to 23.
std::uint32_t rotateLeft(std::uint32_t x, std::uint32_t c) { return (x << c) | (x >> (32 - c)); }

void processBlock(std::uint32_t state[4], const std::uint8_t* block) {
  std::uint32_t m[16];
  for (int j = 0; j < 16; ++j) {
    // Builds each word from single bytes, lowest first, so the result does not depend on the
    // machine's byte order: 01 02 03 04 becomes 0x04030201. The casts come before the shifts so
    // that a high top byte does not overflow a signed int.
    m[j] = static_cast<std::uint32_t>(block[j * 4]) | (static_cast<std::uint32_t>(block[j * 4 + 1]) << 8) |
           (static_cast<std::uint32_t>(block[j * 4 + 2]) << 16) | (static_cast<std::uint32_t>(block[j * 4 + 3]) << 24);
  }
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (std::uint32_t j = 0; j < 64; ++j) {
    std::uint32_t f;
    std::uint32_t g;
    if (j < 16) {
      f = (b & c) | (~b & d);
      g = j;
    } else if (j < 32) {
      f = (d & b) | (~d & c);
      // Picks the message word for the step: 16 gives 81 % 16 = 1, and 17 gives 86 % 16 = 6.
      g = (5 * j + 1) % 16;
    } else if (j < 48) {
      f = b ^ c ^ d;
      g = (3 * j + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * j) % 16;
    }
    // The old d is saved because it becomes the new a, and c has to take b before b is changed.
    const std::uint32_t next = d;
    d = c;
    c = b;
    b = b + rotateLeft(a + f + kSine[j] + m[g], kShift[j]);
    a = next;
  }
  // Adding to the state, not replacing it, chains each block to those before it.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

void CKyMd5::compute(std::string_view bytes) {
  std::uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // For 130 bytes this is 128: two blocks are hashed in place and 2 bytes are left for the tail.
  std::size_t whole = bytes.size() - bytes.size() % 64;
  for (std::size_t at = 0; at < whole; at += 64) processBlock(state, data + at);

  // Padding: 0x80, zeros, then the bit length (little-endian) in the last 8 bytes.
  std::uint8_t tail[128] = {};
  const std::size_t rest = bytes.size() - whole;
  // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
  if (rest > 0) std::memcpy(tail, data + whole, rest);
  tail[rest] = 0x80;
  // The marker and the length need 9 bytes. A rest of 55 just fills one block (55 + 1 + 8 = 64);
  // 56 needs a second.
  const std::size_t tailSize = rest < 56 ? 64 : 128;
  const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
  for (int j = 0; j < 8; ++j) tail[tailSize - 8 + j] = static_cast<std::uint8_t>(bits >> (8 * j));
  for (std::size_t at = 0; at < tailSize; at += 64) processBlock(state, tail + at);

  for (int j = 0; j < 4; ++j) {
    for (int k = 0; k < 4; ++k) digest[j * 4 + k] = static_cast<std::uint8_t>(state[j] >> (8 * k));
  }
}

std::u16string CKyMd5::hexText() const {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string out;
  out.reserve(32);
  for (std::uint8_t byte : digest) {
    // The high half goes first, so 0x0A is written as "0a" and each byte gives two digits.
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0xF]);
  }
  return out;
}

std::u16string CKyMd5::getHash(const char16_t* text) {
  if (text == nullptr) return fintrel::md5Hex({});
  return fintrel::md5Hex(fintrel::utf16ToUtf8(std::u16string_view(text)));
}

std::u16string CKyMd5::getHash(const std::u16string& text) { return getHash(text.c_str()); }

namespace fintrel {

std::u16string md5Hex(std::string_view bytes) {
  CKyMd5 md5;
  md5.compute(bytes);
  return md5.hexText();
}

}  // namespace fintrel
