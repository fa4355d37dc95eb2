#pragma once
// The order of names in lists the user picks from: letter case does not count, so "apples",
// "Groceries" and "groceries" stand together; names that differ only in case are ordered by
// their UTF-16 code units, so the order is total and equal names are neighbours.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fintrel {

// Small letter for a capital of ASCII, Latin-1, Latin Extended-A, Greek or Cyrillic; every other
// unit stays.
char16_t foldCase(char16_t c);

// <0, 0 or >0 as a comes before, with or after b.
int compareCaseInsensitive(std::u16string_view a, std::u16string_view b);

// True when text begins with prefix, letter case not counting (an empty prefix begins every text).
bool startsWithCaseInsensitive(std::u16string_view text, std::u16string_view prefix);

inline bool caseInsensitiveLess(std::u16string_view a, std::u16string_view b) {
  return compareCaseInsensitive(a, b) < 0;
}

// The positions of the texts in caseInsensitiveLess order, each text folded once: fast enough
// for a hundred thousand names.
std::vector<uint32_t> caseInsensitiveOrder(const std::vector<std::u16string_view>& texts);
void sortCaseInsensitive(std::vector<std::u16string>& texts);

// The first position of texts sorted in caseInsensitiveLess order whose text does not come
// before prefix, letter case aside: where the texts starting with prefix begin.
std::size_t lowerBoundCaseInsensitive(const std::vector<std::u16string>& sorted, std::u16string_view prefix);

}  // namespace fintrel
