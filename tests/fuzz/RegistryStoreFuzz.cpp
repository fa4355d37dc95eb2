// Outside bytes as the registry store "registry.json": every key and value named in the file is
// read; a write either succeeds and reads back, or fails and leaves the file as it was.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzUserFolders.h"
#include "core/platform/RegistryStore.h"
#include "core/platform/TextConversion.h"
#include "core/services/CRegEdit.h"

namespace {

using fintrel::RegistryHive;
using fintrel::RegistryValue;
using fintrel::RegistryValueType;

struct Name {
  RegistryHive hive;
  std::u16string key;
  std::u16string value;
};

// Hive, key and value names as the file spells them (any case), read leniently so that even a
// store the registry refuses yields names to ask for.
std::vector<Name> namesInFile(std::string_view bytes) {
  std::vector<Name> names;
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  try {
    if (!reader->parse(bytes.data(), bytes.data() + bytes.size(), &root, &errors) || !root.isObject()) return names;
    for (const std::string& hive : root.getMemberNames()) {
      const RegistryHive which = hive.size() > 13 && (hive[13] == 'L' || hive[13] == 'l') ? RegistryHive::LocalMachine
                                                                                          : RegistryHive::CurrentUser;
      const Json::Value& keys = root[hive];
      if (!keys.isObject()) continue;
      for (const std::string& key : keys.getMemberNames()) {
        names.push_back({which, fintrel::utf8ToUtf16(key), u"-"});
        const Json::Value& values = keys[key];
        if (!values.isObject()) continue;
        for (const std::string& value : values.getMemberNames()) {
          names.push_back({which, fintrel::utf8ToUtf16(key), fintrel::utf8ToUtf16(value)});
          if (names.size() > 64) return names;
        }
      }
    }
  } catch (const std::exception&) {
    // A document nested too deep for the reader names nothing.
  }
  return names;
}

void readEverything(const std::vector<Name>& names) {
  CRegEdit registry;
  for (const Name& name : names) {
    (void)fintrel::registryKeyExists(name.hive, name.key);
    const auto value = fintrel::readRegistryValue(name.hive, name.key, name.value);
    const bool currentUser = name.hive == RegistryHive::CurrentUser;
    const std::u16string text = registry.readString(currentUser, name.key, name.value);
    const int32_t number = registry.readDword(currentUser, name.key, name.value);
    // The wrapper reports what the store holds, within its buffer and up to a zero.
    if (!value || value->type == RegistryValueType::Dword || value->type == RegistryValueType::Other) {
      if (!text.empty()) std::abort();
    } else if (value->text.size() <= 1023 && text != value->text.substr(0, value->text.find(u'\0'))) {
      std::abort();
    }
    if (value && value->type == RegistryValueType::Dword && number != static_cast<int32_t>(value->number)) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fintrel::fuzz::fuzzUserFolders();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fintrel::fuzz::inputBytes(data, size);
  const auto path = fintrel::registryStorePath();
  fintrel::fuzz::writeFuzzFile(path, bytes);

  std::vector<Name> names = namesInFile(bytes);
  names.push_back({RegistryHive::CurrentUser, std::u16string(fintrel::kProgramRegistryKey), u"1044"});
  names.push_back({RegistryHive::CurrentUser, u"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                   u"ProxyEnable"});
  readEverything(names);

  // A text value into the first key the file names (or the program's key), then a new key.
  const Name& target = names.front();
  RegistryValue value;
  value.type = RegistryValueType::String;
  value.text = fintrel::utf8ToUtf16(bytes.substr(0, 40));
  if (fintrel::setRegistryValue(target.hive, target.key, u"FuzzValue", value)) {
    const auto back = fintrel::readRegistryValue(target.hive, target.key, u"FuzzValue");
    if (!back || back->type != RegistryValueType::String || back->text != value.text) std::abort();
  } else if (fintrel::fuzz::readFuzzFile(path) != bytes) {
    std::abort();
  }
  const std::string before = fintrel::fuzz::readFuzzFile(path);
  if (fintrel::createRegistryKey(RegistryHive::LocalMachine, u"Software\\Fuzz")) {
    if (!fintrel::registryKeyExists(RegistryHive::LocalMachine, u"software\\FUZZ")) std::abort();
  } else if (fintrel::fuzz::readFuzzFile(path) != before) {
    std::abort();
  }
  return 0;
}
