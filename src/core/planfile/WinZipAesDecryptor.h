#pragma once
// Decryption of zip members encrypted the WinZip AES way: keys derived from the password and the
// member's salt with PBKDF2-HMAC-SHA1 (1000 rounds), AES in counter mode with a little-endian
// counter that starts at 1, and an HMAC-SHA1 over the ciphertext whose first 10 bytes the member
// keeps after its data. Keys are wiped when they are no longer needed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

struct evp_cipher_ctx_st;
struct evp_mac_ctx_st;

namespace fintrel {

class WinZipAesDecryptor {
 public:
  static constexpr std::size_t kVerifierBytes = 2;
  static constexpr std::size_t kCodeBytes = 10;
  // The salt's length for a key of keyBits (128, 192 or 256); 0 for any other length.
  static std::size_t saltBytes(int keyBits);

  enum class Start { Ready, WrongPassword, Failed };

  WinZipAesDecryptor();
  ~WinZipAesDecryptor();
  WinZipAesDecryptor(const WinZipAesDecryptor&) = delete;
  WinZipAesDecryptor& operator=(const WinZipAesDecryptor&) = delete;

  // Derives the keys. WrongPassword when the member's verifier does not match them (about one
  // wrong password in 65536 matches anyway: only the code decides); Failed when libcrypto fails.
  Start start(int keyBits, std::string_view password, std::span<const unsigned char> salt,
              std::span<const unsigned char, kVerifierBytes> verifier);
  // Adds the next ciphertext bytes to the code and decrypts them in place. False when libcrypto
  // fails.
  bool decrypt(std::span<unsigned char> data);
  // Whether the member's code matches the one computed over all ciphertext given to decrypt.
  // Ends the decryption.
  bool authentic(std::span<const unsigned char, kCodeBytes> storedCode);

 private:
  bool refillKeystream();

  struct CipherFree {
    void operator()(evp_cipher_ctx_st* context) const;
  };
  struct MacFree {
    void operator()(evp_mac_ctx_st* context) const;
  };
  std::unique_ptr<evp_cipher_ctx_st, CipherFree> cipher_;
  std::unique_ptr<evp_mac_ctx_st, MacFree> mac_;
  std::uint64_t nextCounter_ = 1;
  std::vector<unsigned char> counters_;
  std::vector<unsigned char> keystream_;
  std::size_t keystreamUsed_ = 0;
};

}  // namespace fintrel
