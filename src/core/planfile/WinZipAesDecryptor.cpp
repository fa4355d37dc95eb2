/*
 * Decrypts WinZip AES data in place and checks its authentication code, using libcrypto. A start
 * derives the keys and prepares a cipher and an HMAC context; the ciphertext then goes through in
 * order, in pieces of any size, each added to the HMAC before it is XORed with keystream. Asking
 * for the verdict ends the run, and another start is needed after it. Until that verdict is true
 * the decrypted bytes are provisional, since the short verifier checked at the start lets some
 * wrong passwords through.
 */
#include "core/planfile/WinZipAesDecryptor.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <algorithm>
#include <array>

namespace fintrel {
namespace {

// Part of the format: another count would derive other keys from the same password.
constexpr int kIterations = 1000;
constexpr std::size_t kBlockBytes = 16;
// Counter blocks are encrypted in batches: one call per batch keeps AES-NI busy, and a batch
// stays in the cache while it is XORed.
constexpr std::size_t kBatchBlocks = 4096;

// Plain ECB, because counter mode is built here by hand: OpenSSL's own CTR mode counts big-endian,
// while this format counts little-endian. Null marks an unsupported key length, which saltBytes
// and start rely on.
const EVP_CIPHER* ecbCipher(int keyBits) {
  switch (keyBits) {
    case 128:
      return EVP_aes_128_ecb();
    case 192:
      return EVP_aes_192_ecb();
    case 256:
      return EVP_aes_256_ecb();
    default:
      return nullptr;
  }
}

// Wipes the key material on every way out.
template <std::size_t N>
struct WipedBytes {
  std::array<unsigned char, N> bytes{};
  // OPENSSL_cleanse is used because a plain memset just before destruction may be optimised away.
  ~WipedBytes() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

}  // namespace

void WinZipAesDecryptor::CipherFree::operator()(evp_cipher_ctx_st* context) const { EVP_CIPHER_CTX_free(context); }

void WinZipAesDecryptor::MacFree::operator()(evp_mac_ctx_st* context) const { EVP_MAC_CTX_free(context); }

std::size_t WinZipAesDecryptor::saltBytes(int keyBits) {
  // Half the key's length: 8 bytes for 128 bits, 12 for 192, 16 for 256.
  return ecbCipher(keyBits) != nullptr ? static_cast<std::size_t>(keyBits) / 16 : 0;
}

WinZipAesDecryptor::WinZipAesDecryptor() = default;

WinZipAesDecryptor::~WinZipAesDecryptor() {
  if (!keystream_.empty()) OPENSSL_cleanse(keystream_.data(), keystream_.size());
}

WinZipAesDecryptor::Start WinZipAesDecryptor::start(int keyBits, std::string_view password,
                                                    std::span<const unsigned char> salt,
                                                    std::span<const unsigned char, kVerifierBytes> verifier) {
  // Dropping the old contexts first means a failed start leaves none behind, and decrypt and
  // authentic then return false.
  cipher_.reset();
  mac_.reset();
  const EVP_CIPHER* cipher = ecbCipher(keyBits);
  const std::size_t keyBytes = static_cast<std::size_t>(keyBits) / 8;
  if (cipher == nullptr || salt.size() != saltBytes(keyBits)) return Start::Failed;

  // The AES key, the HMAC key and the verifier, one after the other.
  WipedBytes<2 * 32 + kVerifierBytes> material;
  // For 256 bits this is 32 + 32 + 2 = 66 bytes, the whole array; for 128 bits it is 16 + 16 + 2 =
  // 34.
  const std::size_t materialBytes = 2 * keyBytes + kVerifierBytes;
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        kIterations, EVP_sha1(), static_cast<int>(materialBytes), material.bytes.data()) != 1) {
    return Start::Failed;
  }
  if (CRYPTO_memcmp(material.bytes.data() + 2 * keyBytes, verifier.data(), kVerifierBytes) != 0) {
    return Start::WrongPassword;
  }

  std::unique_ptr<evp_cipher_ctx_st, CipherFree> cipherContext(EVP_CIPHER_CTX_new());
  if (!cipherContext || EVP_EncryptInit_ex(cipherContext.get(), cipher, nullptr, material.bytes.data(), nullptr) != 1 ||
      EVP_CIPHER_CTX_set_padding(cipherContext.get(), 0) != 1) {
    return Start::Failed;
  }
  EVP_MAC* hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  if (hmac == nullptr) return Start::Failed;
  std::unique_ptr<evp_mac_ctx_st, MacFree> macContext(EVP_MAC_CTX_new(hmac));
  EVP_MAC_free(hmac);  // the context keeps its own reference
  // The parameter takes a non-const pointer, hence a local array, which must live until
  // EVP_MAC_init has read it.
  char digest[] = "SHA1";
  const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                   OSSL_PARAM_construct_end()};
  if (!macContext || EVP_MAC_init(macContext.get(), material.bytes.data() + keyBytes, keyBytes, parameters) != 1) {
    return Start::Failed;
  }
  // Stored only when both are ready, so the members are either both set or both null.
  cipher_ = std::move(cipherContext);
  mac_ = std::move(macContext);
  nextCounter_ = 1;
  counters_.assign(kBatchBlocks * kBlockBytes, 0);
  keystream_.assign(kBatchBlocks * kBlockBytes, 0);
  // Marks the keystream as used up, so the first decrypt fills it. Starting at 0 would XOR with
  // the zeros just assigned and leave the ciphertext unchanged.
  keystreamUsed_ = keystream_.size();
  return Start::Ready;
}

bool WinZipAesDecryptor::refillKeystream() {
  // The counter is little-endian in the block's first 8 bytes; the other 8 stay zero.
  for (std::size_t block = 0; block < kBatchBlocks; ++block) {
    // The first batch uses counters 1 to 4096, the next starts at 4097. Counter 258 is stored as
    // bytes 2, 1, 0, 0 and so on.
    std::uint64_t counter = nextCounter_++;
    for (std::size_t i = 0; i < 8; ++i) {
      counters_[block * kBlockBytes + i] = static_cast<unsigned char>(counter & 0xFF);
      counter >>= 8;
    }
  }
  int produced = 0;
  if (EVP_EncryptUpdate(cipher_.get(), keystream_.data(), &produced, counters_.data(),
                        static_cast<int>(counters_.size())) != 1 ||
      static_cast<std::size_t>(produced) != keystream_.size()) {
    return false;
  }
  keystreamUsed_ = 0;
  return true;
}

bool WinZipAesDecryptor::decrypt(std::span<unsigned char> data) {
  if (!cipher_ || !mac_) return false;
  // Must come before the XOR: the code covers the ciphertext, which the loop below overwrites.
  if (EVP_MAC_update(mac_.get(), data.data(), data.size()) != 1) return false;
  while (!data.empty()) {
    // Unused keystream carries over between calls. Of two 100000-byte pieces, the first takes
    // 65536 bytes and then 34464 of a second batch; the next piece begins with the 31072 left
    // there.
    if (keystreamUsed_ == keystream_.size() && !refillKeystream()) return false;
    const std::size_t count = std::min(data.size(), keystream_.size() - keystreamUsed_);
    const unsigned char* key = keystream_.data() + keystreamUsed_;
    for (std::size_t i = 0; i < count; ++i) data[i] ^= key[i];
    keystreamUsed_ += count;
    data = data.subspan(count);
  }
  return true;
}

bool WinZipAesDecryptor::authentic(std::span<const unsigned char, kCodeBytes> storedCode) {
  if (!mac_) return false;
  // HMAC-SHA1 gives 20 bytes, of which only the first 10 are compared.
  std::array<unsigned char, EVP_MAX_MD_SIZE> code{};
  std::size_t codeBytes = 0;
  const bool computed = EVP_MAC_final(mac_.get(), code.data(), &codeBytes, code.size()) == 1 && codeBytes >= kCodeBytes;
  // Both contexts go whatever the outcome, so a second call returns false instead of finalising
  // again.
  cipher_.reset();
  mac_.reset();
  return computed && CRYPTO_memcmp(code.data(), storedCode.data(), kCodeBytes) == 0;
}

}  // namespace fintrel
