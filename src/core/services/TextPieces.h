#pragma once
// Small text operations shared by the journal records, the settings' positional option texts and
// the date and time pictures.

#include <string>
#include <string_view>
#include <vector>

namespace fintrel {

// The pieces between the separators, a run of separators counting as one; empty pieces (at the
// ends or between runs) are skipped.
std::vector<std::u16string> splitAtRuns(std::u16string_view text, char16_t separator);

// Replaces every occurrence of `from`, left to right without overlap; a replacement is not
// searched again.
void replaceEvery(std::u16string& text, std::u16string_view from, std::u16string_view to);

}  // namespace fintrel
