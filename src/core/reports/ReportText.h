#pragma once
// Texts of the project (names, descriptions) on their way into a report's RTF.

#include <string>
#include <string_view>

namespace fintrel {

// Stands for a "<" of the project's own text inside a report, so that no later tag replacement
// or picture search takes it for the start of a tag. The document writes it back as "<".
inline constexpr char16_t kLiteralLessThan = u'\uF03C';

// The text with "\", "{" and "}" escaped for RTF and every "<" made literal; a text without
// them comes back unchanged.
std::u16string projectText(std::u16string_view text);

}  // namespace fintrel
