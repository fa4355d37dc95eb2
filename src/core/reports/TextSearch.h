#pragma once
// Searching text without regard to letter case, as the report preview's find does.

#include <string_view>

namespace fintrel {

// The first position at or after from where needle occurs in text, letter case ignored; -1 when
// it does not occur or the needle is empty.
long long findFolded(std::u16string_view text, std::u16string_view needle, std::size_t from = 0);

}  // namespace fintrel
