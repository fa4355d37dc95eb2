/*
 * Writes and reads JSON text for stored files. Reading starts with a parse into a value tree; the
 * typed lookups then take one member at a time, and all of them go through one helper that
 * tolerates a parent that is no object. Failures come back as nullopt or a null section, so
 * callers can fall back without catching exceptions.
 */
#include "core/services/JsonFileText.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

#include "core/platform/StoredTextLimit.h"
#include "core/platform/TextConversion.h"
#include "core/services/HexEscapes.h"

namespace fintrel {

std::string styledJsonText(const Json::Value& root) {
  // StyledWriter is the layout the stored files have always had; its replacement writes another.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  Json::StyledWriter writer;
  return writer.write(root);
#pragma GCC diagnostic pop
}

std::string withCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // Expects bare "\n" input: an existing "\r\n" would become "\r\r\n", so apply this only once.
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

std::optional<Json::Value> parseJsonText(std::string_view text) {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  builder["collectComments"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  try {
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;  // nesting beyond the reader's limit
  }
  return root;
}

namespace {
const Json::Value* member(const Json::Value& object, const char* key) {
  // jsoncpp's find raises an error on values such as numbers or arrays, hence the check first.
  if (!object.isObject()) return nullptr;
  return object.find(key, key + std::char_traits<char>::length(key));
}
}  // namespace

std::optional<int32_t> jsonInt(const Json::Value& object, const char* key) {
  const Json::Value* value = member(object, key);
  // isInt goes by value, so 3.0 reads as 3, while 3.5 and 3000000000 give nullopt.
  if (!value || !value->isInt() || value->isBool()) return std::nullopt;
  return value->asInt();
}

std::optional<bool> jsonBool(const Json::Value& object, const char* key) {
  const Json::Value* value = member(object, key);
  if (!value) return std::nullopt;
  if (value->isBool()) return value->asBool();
  if (value->isInt64()) return value->asInt64() != 0;
  // Reached by integers above the signed 64-bit maximum, which also count as true.
  if (value->isUInt64()) return value->asUInt64() != 0;
  return std::nullopt;
}

std::optional<std::u16string> jsonEscapedText(const Json::Value& object, const char* key, std::size_t limit) {
  const Json::Value* value = member(object, key);
  if (!value || !value->isString()) return std::nullopt;
  const char* begin = nullptr;
  const char* end = nullptr;
  value->getString(&begin, &end);
  // No unit of a text takes more than three "=XX" escapes: a longer value is not decoded at all.
  const auto bytes = static_cast<size_t>(end - begin);
  // Three escapes of three characters make nine bytes per unit: a limit of 100 admits 900 bytes.
  // Plain text of 900 letters passes here and is refused by the size check after decoding.
  if (bytes > 9 * limit) return std::nullopt;
  std::u16string text = decodeHexEscapes(utf8ToUtf16(std::string_view(begin, bytes)));
  if (text.size() > limit) return std::nullopt;
  return text;
}

const Json::Value& jsonSection(const Json::Value& object, const char* key) {
  // Static because a reference to it is returned; lookups in it find nothing, so a missing section
  // reads like an empty one.
  static const Json::Value kNone;
  const Json::Value* value = member(object, key);
  return (value && value->isObject()) ? *value : kNone;
}

}  // namespace fintrel
