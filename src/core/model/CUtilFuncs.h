#pragma once
// The utility object: name tables, lookups over the plan model, locale formatting and parsing,
// the "=XX" text escape, and small file and registry helpers. Its members are implemented in
// several source files, one per area (CUtilFuncs*.cpp).

#include <string>
#include <string_view>

class CUtilFuncs {
 public:
  // --- construction, name tables and platform queries (CUtilFuncs.cpp) ---

  // --- locale formatting and parsing (CUtilFuncsFormat.cpp) ---

  // --- "=XX" text escape (CUtilFuncsText.cpp) ---
  static std::u16string encodeHexEscapes(std::u16string_view text);
  static std::u16string decodeHexEscapes(std::u16string_view text);
  static unsigned char hexPairValue(char16_t high, char16_t low);

  // --- files, folders and registry (CUtilFuncsFiles.cpp) ---

  // --- lookups over the plan model (CUtilFuncsLookups.cpp) ---
};
