/*
 * Finds text by a Horspool search whose hash and comparison both fold case.
 */
#include "core/reports/TextSearch.h"

#include "core/services/CaseInsensitiveOrder.h"

#include <algorithm>
#include <functional>

namespace fintrel {

long long findFolded(std::u16string_view text, std::u16string_view needle, std::size_t from) {
  // Subtracting after the range test keeps the length check from wrapping around for a huge from.
  if (needle.empty() || from > text.size() || needle.size() > text.size() - from) return -1;
  // Must fold as Equal does, or the skip table could jump past a match in other case.
  struct Hash {
    std::size_t operator()(char16_t unit) const { return std::hash<char16_t>()(foldCase(unit)); }
  };
  struct Equal {
    bool operator()(char16_t a, char16_t b) const { return foldCase(a) == foldCase(b); }
  };
  const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end(), Hash(), Equal());
  const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), searcher);
  return found == text.end() ? -1 : static_cast<long long>(found - text.begin());
}

}  // namespace fintrel
