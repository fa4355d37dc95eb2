#pragma once
// Searching text without regard to letter case, as the report preview's find does.

#include <string_view>

namespace fintrel {

// The unit with its letter case folded: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic
// capitals become small letters; every other unit stays.
char16_t foldCase(char16_t unit);

// The first position at or after from where needle occurs in text, letter case ignored; -1 when
// it does not occur or the needle is empty.
long long findFolded(std::u16string_view text, std::u16string_view needle, std::size_t from = 0);

}  // namespace fintrel
