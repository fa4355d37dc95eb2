#pragma once
// Field escaping of the journal record language: a record is "cc payload;" with fields
// separated by "::", so a field may hold none of ":", ";", CR, LF or quotes, and never be empty.

#include <string>
#include <string_view>

// Replaces, in this order over the whole text: ":" "__colon__", CR "__end_line__",
// LF "__new_line__", ";" "__semi_colon__", '"' "__quotex2__", '\'' "__quotex1__".
std::u16string escapeJournalField(std::u16string_view text);

namespace fintrel {

// The marker an empty field is written as.
inline constexpr std::u16string_view journalEmptyField = u"__empty__";

// The empty-field pass of the whole-object serialisers: replaces every "::::" by
// "::__empty__::" left to right without overlap, four times in a row. An empty last
// field (directly before ";") stays unmarked.
std::u16string markEmptyJournalFields(std::u16string recordText);

// Reverses the escape of one parsed token: "__colon__", "__end_line__", "__new_line__",
// "__semi_colon__", "__empty__", "__quotex2__", "__quotex1__", read in one pass from left to
// right; a result that is exactly one blank becomes the empty text.
std::u16string unescapeJournalField(std::u16string_view token);

}  // namespace fintrel
