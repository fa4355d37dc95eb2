#pragma once
// MD5 (RFC 1321) of a text's UTF-8 bytes, written as 32 lower-case hex digits.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fintrel {

// The digest of raw bytes as 32 lower-case hex digits.
std::u16string md5Hex(std::string_view bytes);

}  // namespace fintrel

class CKyMd5 {
 public:
  // A null text counts as empty. The whole text is hashed, however long; the string overload
  // hashes up to its first zero unit, as the zero-terminated form does.
  static std::u16string getHash(const char16_t* text);
  static std::u16string getHash(const std::u16string& text);

 private:
  friend std::u16string fintrel::md5Hex(std::string_view bytes);

  void compute(std::string_view bytes);
  std::u16string hexText() const;

  std::array<std::uint8_t, 16> digest{};
};
