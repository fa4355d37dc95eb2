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
  // Registry values as CRegEdit reads and writes them (true: the current user's hive).
  virtual std::u16string readString(bool currentUser, std::u16string_view keyPath, std::u16string_view valueName);
  virtual void writeString(bool currentUser, std::u16string_view keyPath, std::u16string_view valueName,
                           std::u16string_view text);
  // Every 16-bit unit (little-endian) of the file, after a two-byte mark unless the flag says
  // there is none; empty when the file cannot be read.
  virtual std::u16string readWideTextFile(std::u16string_view path, bool withoutByteOrderMark);
  // 1 documents, 2 application data, 3 temporary folder; empty for any other kind.
  virtual std::u16string specialFolderPath(int kind);

  // --- lookups over the plan model (CUtilFuncsLookups.cpp) ---
};
