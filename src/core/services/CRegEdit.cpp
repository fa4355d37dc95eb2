/*
 * Reads and writes single registry values through the program's registry store, with a flag
 * choosing the hive. Reads check the stored type before using the data, so a value of another type
 * gives the same answer as a missing one.
 */
#include "core/services/CRegEdit.h"

#include "core/platform/RegistryStore.h"

namespace {

fintrel::RegistryHive hiveOf(bool currentUser) {
  return currentUser ? fintrel::RegistryHive::CurrentUser : fintrel::RegistryHive::LocalMachine;
}

// Counts the terminating zero: 1023 characters need (1023 + 1) * 2 = 2048 bytes and pass, 1024
// need 2050 and read as empty.
constexpr std::size_t kReadBufferBytes = 2048;

}  // namespace

std::u16string CRegEdit::readString(bool currentUser, std::u16string_view keyPath, std::u16string_view valueName) {
  const auto value = fintrel::readRegistryValue(hiveOf(currentUser), keyPath, valueName);
  if (!value || (value->type != fintrel::RegistryValueType::String &&
                 value->type != fintrel::RegistryValueType::ExpandString)) {
    return {};
  }
  // The stored form carries its terminating zero.
  if ((value->text.size() + 1) * sizeof(char16_t) > kReadBufferBytes) return {};
  // Without an embedded zero, find gives npos and the whole text is kept.
  return value->text.substr(0, value->text.find(u'\0'));
}

void CRegEdit::writeString(bool currentUser, std::u16string_view keyPath, std::u16string_view valueName,
                           std::u16string_view text) {
  fintrel::RegistryValue value;
  value.type = fintrel::RegistryValueType::String;
  value.text = std::u16string(text);
  fintrel::setRegistryValue(hiveOf(currentUser), keyPath, valueName, value);
}

int32_t CRegEdit::readDword(bool currentUser, std::u16string_view keyPath, std::u16string_view valueName) {
  const auto value = fintrel::readRegistryValue(hiveOf(currentUser), keyPath, valueName);
  if (!value || value->type != fintrel::RegistryValueType::Dword) return -1;
  // A stored 0xFFFFFFFF also comes out as -1, the same as a missing value.
  return static_cast<int32_t>(value->number);
}
