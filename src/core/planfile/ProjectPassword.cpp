/*
 * Hashes a text between the two fixed salts, once for the digest and again for the verifier.
 */
#include "core/planfile/ProjectPassword.h"

#include "core/services/CKyMd5.h"

namespace fintrel {
namespace {

std::u16string salted(std::u16string_view text) {
  std::u16string whole;
  whole.reserve(kPasswordSaltPrefix.size() + text.size() + kPasswordSaltSuffix.size());
  whole.append(kPasswordSaltPrefix).append(text).append(kPasswordSaltSuffix);
  return CKyMd5::getHash(whole);
}

}  // namespace

std::u16string projectPasswordDigest(std::u16string_view password) { return salted(password); }

std::u16string projectPasswordVerifier(std::u16string_view digest) { return salted(digest); }

// This is the verifier of an empty digest; an empty password is hashed twice and gives another.
std::u16string noPasswordVerifier() { return salted(u""); }

}  // namespace fintrel
