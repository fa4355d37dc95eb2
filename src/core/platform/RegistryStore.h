#pragma once
// The registry stand-in: keys and typed values of the two hives kept in one JSON file,
// registry.json in the program's application-data folder. Layout:
//   { "HKEY_CURRENT_USER": { "Software\\Quillmere\\Fintrel6": { "1044": { "type": "REG_SZ", "data": "20240131" } } },
//     "HKEY_LOCAL_MACHINE": { } }
// Key paths and value names match without regard to ASCII case, as the registry does. An entry
// of the wrong shape reads as missing. Every change rewrites the file whole (AtomicFile.h); an
// unreadable file is never overwritten, so nothing in it is lost.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fintrel {

enum class RegistryHive { CurrentUser, LocalMachine };

// REG_SZ, REG_EXPAND_SZ, REG_DWORD; Other for any type this program does not write.
enum class RegistryValueType { String, ExpandString, Dword, Other };

struct RegistryValue {
  RegistryValueType type = RegistryValueType::String;
  std::u16string text;        // String, ExpandString
  std::uint32_t number = 0;   // Dword
};

// The program's key under the current user; it exists from start-up on.
inline constexpr std::u16string_view kProgramRegistryKey = u"Software\\Quillmere\\Fintrel6";

// <application-data folder>/Fintrel/registry.json
std::filesystem::path registryStorePath();

bool registryKeyExists(RegistryHive hive, std::u16string_view key);
std::optional<RegistryValue> readRegistryValue(RegistryHive hive, std::u16string_view key, std::u16string_view name);

// Creates the key when it is missing (and the store's folder with it); true when it exists.
bool createRegistryKey(RegistryHive hive, std::u16string_view key, std::string* error = nullptr);
// Sets a value of an existing key; false (and nothing written) when the key is missing, the
// store cannot be read or the file cannot be written.
bool setRegistryValue(RegistryHive hive, std::u16string_view key, std::u16string_view name, const RegistryValue& value,
                      std::string* error = nullptr);

// Sets several values of an existing key with one write of the store; all or nothing, as above.
bool setRegistryValues(RegistryHive hive, std::u16string_view key,
                       const std::vector<std::pair<std::u16string, RegistryValue>>& values, std::string* error = nullptr);

// Called once by whoever starts the program.
bool createProgramRegistryKey(std::string* error = nullptr);

}  // namespace fintrel
