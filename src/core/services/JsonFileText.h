#pragma once
// The JSON text of the settings and window-state files: jsoncpp's styled layout, reading with
// comments allowed, and typed lookups in which a value of the wrong type counts as missing.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/StoredTextLimit.h"

namespace fintrel {

// jsoncpp's StyledWriter output: members in key order, three blanks per level, "\n" line ends.
std::string styledJsonText(const Json::Value& root);
// The same text with every "\n" written as CR LF, as a text-mode file holds it.
std::string withCrLf(std::string_view text);

// Parses the whole text, line breaks and comments allowed; nullopt when it is no JSON.
std::optional<Json::Value> parseJsonText(std::string_view text);

// The member's value when it is present and of the kind asked for, else nullopt.
// An integer must be integral and fit 32 bits; a boolean may also be given as an integer
// (non-zero is true); a text must be a string (returned decoded from its "=XX" escape) of at most
// limit units (kLongestStoredText for the settings files).
std::optional<int32_t> jsonInt(const Json::Value& object, const char* key);
std::optional<bool> jsonBool(const Json::Value& object, const char* key);
std::optional<std::u16string> jsonEscapedText(const Json::Value& object, const char* key,
                                              std::size_t limit = kLongestStoredText);
// The member when it is an object; a null value (no members) otherwise.
const Json::Value& jsonSection(const Json::Value& object, const char* key);

}  // namespace fintrel
