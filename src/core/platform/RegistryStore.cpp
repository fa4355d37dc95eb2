/*
 * Keeps registry-like keys and values in one JSON file, nested as hive, key and value name, where
 * a value is an object with "type" and "data". Reads and changes hold one process-wide mutex while
 * they load the file afresh; changes are made in the loaded tree, which is then written back
 * whole. A blank file counts as an empty store, whereas an unreadable or damaged one makes writers
 * fail with its error and readers find nothing. A key must be created before values can be set in
 * it.
 */
#include "core/platform/RegistryStore.h"

#include <json/json.h>

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

#include "core/platform/AtomicFile.h"
#include "core/platform/RawFile.h"
#include "core/platform/StoredTextLimit.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"

namespace fintrel {
namespace {

// One process-wide lock, so two threads never interleave a read-modify-write of the file.
std::mutex& storeMutex() {
  static std::mutex mutex;
  return mutex;
}

const char* hiveName(RegistryHive hive) {
  return hive == RegistryHive::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

// Other has no stored name of its own and gives REG_NONE; setRegistryValues refuses it before it
// gets here.
const char* typeName(RegistryValueType type) {
  switch (type) {
    case RegistryValueType::String:
      return "REG_SZ";
    case RegistryValueType::ExpandString:
      return "REG_EXPAND_SZ";
    case RegistryValueType::Dword:
      return "REG_DWORD";
    case RegistryValueType::Other:
      break;
  }
  return "REG_NONE";
}

// Only A to Z are folded. Other bytes, those of multi-byte UTF-8 characters included, must be
// equal.
bool sameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The member of an object whose name matches, as spelt in the store.
std::optional<std::string> findMember(const Json::Value& object, const std::string& name) {
  if (!object.isObject()) return std::nullopt;
  // An exact match wins over members that differ only in case; without one, the first such member
  // is taken.
  if (object.isMember(name)) return name;
  for (const auto& member : object.getMemberNames()) {
    if (sameIgnoringAsciiCase(member, name)) return member;
  }
  return std::nullopt;
}

// When readable is false, root is still an empty object, so lookups find nothing without a check
// of their own. Code that saves must check readable first.
struct LoadedStore {
  Json::Value root{Json::objectValue};
  bool readable = true;
  std::string error;
};

LoadedStore loadStore(const std::filesystem::path& path) {
  LoadedStore store;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return store;  // no file yet: an empty registry
  const std::optional<std::string> file = readWholeFile(path);
  if (!file) {
    store.readable = false;
    store.error = "cannot read " + path.string();
    return store;
  }
  const std::string& bytes = *file;
  if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) return store;  // nothing stored yet
  Json::CharReaderBuilder builder;
  // Strict mode refuses extras such as comments, duplicate member names and text after the root
  // value.
  Json::CharReaderBuilder::strictMode(&builder.settings_);
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string parseErrors;
  Json::Value root;
  bool parsed = false;
  try {
    parsed = reader->parse(bytes.data(), bytes.data() + bytes.size(), &root, &parseErrors);
  } catch (const std::exception&) {
    parsed = false;  // nested deeper than the reader allows
  }
  if (!parsed || !root.isObject()) {
    store.readable = false;
    store.error = path.string() + " is damaged and was left as it is";
    store.root = Json::Value(Json::objectValue);
    return store;
  }
  store.root = std::move(root);
  return store;
}

bool saveStore(const std::filesystem::path& path, const Json::Value& root, std::string* error) {
  createOwnerOnlyFolders(path.parent_path());
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "  ";
  builder["emitUTF8"] = true;
  return writeFileAtomically(path, Json::writeString(builder, root) + "\n", error);
}

// The result points into root and is valid only while that member stays in place. The key is
// looked up as one member name: backslashes are not split, so a key can exist without its parent.
const Json::Value* findKey(const Json::Value& root, RegistryHive hive, std::u16string_view key) {
  const auto hiveMember = findMember(root, hiveName(hive));
  if (!hiveMember) return nullptr;
  const Json::Value& hiveObject = root[*hiveMember];
  const auto keyMember = findMember(hiveObject, utf16ToUtf8(key));
  if (!keyMember) return nullptr;
  const Json::Value& keyObject = hiveObject[*keyMember];
  return keyObject.isObject() ? &keyObject : nullptr;
}

void setError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

}  // namespace

std::filesystem::path registryStorePath() { return configFolder() / "Fintrel" / "registry.json"; }

bool registryKeyExists(RegistryHive hive, std::u16string_view key) {
  std::lock_guard<std::mutex> lock(storeMutex());
  const auto store = loadStore(registryStorePath());
  return findKey(store.root, hive, key) != nullptr;
}

std::optional<RegistryValue> readRegistryValue(RegistryHive hive, std::u16string_view key, std::u16string_view name) {
  std::lock_guard<std::mutex> lock(storeMutex());
  const auto store = loadStore(registryStorePath());
  const Json::Value* keyObject = findKey(store.root, hive, key);
  if (keyObject == nullptr) return std::nullopt;
  const auto valueMember = findMember(*keyObject, utf16ToUtf8(name));
  if (!valueMember) return std::nullopt;
  const Json::Value& entry = (*keyObject)[*valueMember];
  // Reading a missing member of a const value gives null, so an entry without "type" ends here as
  // if the value were absent.
  if (!entry.isObject() || !entry["type"].isString()) return std::nullopt;
  const std::string type = entry["type"].asString();
  const Json::Value& data = entry["data"];
  RegistryValue value;
  if (type == "REG_SZ" || type == "REG_EXPAND_SZ") {
    if (!data.isString()) return std::nullopt;
    const char* begin = nullptr;
    const char* end = nullptr;
    // The pointer pair gives the length before anything is copied and keeps embedded NULs.
    data.getString(&begin, &end);
    // No unit takes more than three UTF-8 bytes: a longer value is not decoded at all.
    const auto bytes = static_cast<std::size_t>(end - begin);
    if (bytes > 3 * kLongestStoredText) return std::nullopt;
    value.type = type == "REG_SZ" ? RegistryValueType::String : RegistryValueType::ExpandString;
    value.text = utf8ToUtf16(std::string_view(begin, bytes));
    // The byte bound is not enough by itself: ASCII takes one byte per unit, so a text of three
    // times the allowed length passes it.
    if (value.text.size() > kLongestStoredText) return std::nullopt;
  } else if (type == "REG_DWORD") {
    // Accepts whole numbers from 0 to 4294967295; a negative number, a fraction or a string reads
    // as no value.
    if (!data.isIntegral() || !data.isUInt()) return std::nullopt;
    value.type = RegistryValueType::Dword;
    value.number = data.asUInt();
  } else {
    // An unknown type is still reported as present, but without its data.
    value.type = RegistryValueType::Other;
  }
  return value;
}

bool createRegistryKey(RegistryHive hive, std::u16string_view key, std::string* error) {
  std::lock_guard<std::mutex> lock(storeMutex());
  const auto path = registryStorePath();
  auto store = loadStore(path);
  // Going on would save the empty root over a file that could not be understood.
  if (!store.readable) {
    setError(error, store.error);
    return false;
  }
  // An existing key keeps its values, and the file is not written.
  if (findKey(store.root, hive, key) != nullptr) return true;
  // The spelling already in the store is reused, so no second hive differing only in case appears
  // beside it.
  const std::string hiveMember = findMember(store.root, hiveName(hive)).value_or(hiveName(hive));
  Json::Value& hiveObject = store.root[hiveMember];
  if (!hiveObject.isObject()) hiveObject = Json::Value(Json::objectValue);
  const std::string keyName = utf16ToUtf8(key);
  // A member of this name can be here only if it is not an object, since findKey would have found
  // it otherwise; an empty key takes its place.
  hiveObject[findMember(hiveObject, keyName).value_or(keyName)] = Json::Value(Json::objectValue);
  return saveStore(path, store.root, error);
}

bool setRegistryValue(RegistryHive hive, std::u16string_view key, std::u16string_view name, const RegistryValue& value,
                      std::string* error) {
  // A batch of one, so single values follow the same checks and the same save.
  return setRegistryValues(hive, key, {{std::u16string(name), value}}, error);
}

bool setRegistryValues(RegistryHive hive, std::u16string_view key,
                       const std::vector<std::pair<std::u16string, RegistryValue>>& values, std::string* error) {
  // The types are checked before anything is loaded or changed, so one unsuitable value refuses
  // the whole batch.
  for (const auto& named : values) {
    if (named.second.type == RegistryValueType::Other) {
      setError(error, "only texts and 32-bit numbers can be stored");
      return false;
    }
  }
  std::lock_guard<std::mutex> lock(storeMutex());
  const auto path = registryStorePath();
  auto store = loadStore(path);
  if (!store.readable) {
    setError(error, store.error);
    return false;
  }
  const auto hiveMember = findMember(store.root, hiveName(hive));
  const Json::Value* existing = findKey(store.root, hive, key);
  if (!hiveMember || existing == nullptr) {
    setError(error, "the registry key does not exist");
    return false;
  }
  Json::Value& hiveObject = store.root[*hiveMember];
  // findMember cannot come back empty here, because findKey has just found the key by the same
  // lookup. The lookup is repeated to get a reference that can be changed.
  Json::Value& keyObject = hiveObject[*findMember(hiveObject, utf16ToUtf8(key))];
  for (const auto& [name, value] : values) {
    const std::string valueName = utf16ToUtf8(name);
    Json::Value entry(Json::objectValue);
    entry["type"] = typeName(value.type);
    if (value.type == RegistryValueType::Dword) {
      entry["data"] = Json::Value(static_cast<Json::UInt>(value.number));
    } else {
      entry["data"] = utf16ToUtf8(value.text);
    }
    // An existing value is replaced under its stored spelling, type included. If a name occurs
    // twice in the batch, the later one stays.
    keyObject[findMember(keyObject, valueName).value_or(valueName)] = entry;
  }
  // One save covers the batch, so the values reach the file together.
  return saveStore(path, store.root, error);
}

bool createProgramRegistryKey(std::string* error) {
  return createRegistryKey(RegistryHive::CurrentUser, kProgramRegistryKey, error);
}

}  // namespace fintrel
