#pragma once
// Registry values of the current user's (true) or the machine's (false) hive, over the
// program's registry store (platform/RegistryStore.h).

#include <cstdint>
#include <string>
#include <string_view>

class CRegEdit {
 public:
  CRegEdit() = default;
  virtual ~CRegEdit() = default;

  // A text (or expandable text, not expanded) value; empty when the key or value is missing,
  // of another type, or longer than 1023 characters (the reader's 2048-byte buffer).
  virtual std::u16string readString(bool currentUser, std::u16string_view keyPath, std::u16string_view valueName);
  // Sets a text value of an existing key; a missing key is not created and nothing is written.
  virtual void writeString(bool currentUser, std::u16string_view keyPath, std::u16string_view valueName,
                           std::u16string_view text);
  // A 32-bit number value; -1 when missing or of another type.
  virtual int32_t readDword(bool currentUser, std::u16string_view keyPath, std::u16string_view valueName);
};
