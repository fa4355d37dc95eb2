#pragma once
// The project password as it is kept: never the password itself, only its digest
// MD5hex(salt prefix + password + salt suffix); the project file carries the verifier
// MD5hex(salt prefix + digest + salt suffix), and the zip inside it is protected with the digest.
//
// The two salts are configuration values: every project file ever written can only be opened
// with the same pair, so they must never change. They are never logged or shown.

#include <string>
#include <string_view>

namespace fintrel {

// Salt prefix (24 printable ASCII characters) and salt suffix (23).
inline constexpr std::u16string_view kPasswordSaltPrefix = u"q8R!vT2#Fintrel~Plan$k4Z";
inline constexpr std::u16string_view kPasswordSaltSuffix = u"Lw9@pX0%Quill^mere&j3Nc";
static_assert(kPasswordSaltPrefix.size() == 24 && kPasswordSaltSuffix.size() == 23);

// Salts of the verifiers that legacy archive projects carry: prefix (14 characters) and suffix
// (12: a space, ten digits, a space). Files already written open only with the same pair.
inline constexpr std::u16string_view kLegacySaltPrefix = u"Kff3~Quillmere";
inline constexpr std::u16string_view kLegacySaltSuffix = u" 4817290365 ";
static_assert(kLegacySaltPrefix.size() == 14 && kLegacySaltSuffix.size() == 12);

// MD5hex(prefix + password + suffix): the digest a plan keeps of its password.
std::u16string projectPasswordDigest(std::u16string_view password);
// MD5hex(prefix + digest + suffix): what the project file carries; an empty digest (no
// password) gives noPasswordVerifier().
std::u16string projectPasswordVerifier(std::u16string_view digest);
std::u16string noPasswordVerifier();

}  // namespace fintrel
