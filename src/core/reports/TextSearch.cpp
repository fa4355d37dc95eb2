#include "core/reports/TextSearch.h"

#include <algorithm>
#include <array>
#include <functional>

namespace fintrel {

namespace {

std::array<char16_t, 0x500> buildFoldTable() {
  std::array<char16_t, 0x500> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<char16_t>(i);
  for (char16_t c = u'A'; c <= u'Z'; ++c) table[c] = static_cast<char16_t>(c + 0x20);
  for (char16_t c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) table[c] = static_cast<char16_t>(c + 0x20);
  // Latin Extended-A pairs capitals and small letters next to each other.
  for (char16_t c = 0x100; c < 0x138; c += 2) table[c] = static_cast<char16_t>(c + 1);
  for (char16_t c = 0x139; c < 0x148; c += 2) table[c] = static_cast<char16_t>(c + 1);
  for (char16_t c = 0x14A; c < 0x178; c += 2) table[c] = static_cast<char16_t>(c + 1);
  table[0x178] = 0xFF;
  for (char16_t c = 0x179; c < 0x17F; c += 2) table[c] = static_cast<char16_t>(c + 1);
  for (char16_t c = 0x391; c <= 0x3AB; ++c)
    if (c != 0x3A2) table[c] = static_cast<char16_t>(c + 0x20);
  for (char16_t c = 0x400; c <= 0x40F; ++c) table[c] = static_cast<char16_t>(c + 0x50);
  for (char16_t c = 0x410; c <= 0x42F; ++c) table[c] = static_cast<char16_t>(c + 0x20);
  for (char16_t c = 0x460; c < 0x482; c += 2) table[c] = static_cast<char16_t>(c + 1);
  for (char16_t c = 0x48A; c < 0x4C0; c += 2) table[c] = static_cast<char16_t>(c + 1);
  return table;
}

const std::array<char16_t, 0x500>& foldTable() {
  static const std::array<char16_t, 0x500> table = buildFoldTable();
  return table;
}

}  // namespace

char16_t foldCase(char16_t unit) {
  return unit < foldTable().size() ? foldTable()[unit] : unit;
}

long long findFolded(std::u16string_view text, std::u16string_view needle, std::size_t from) {
  if (needle.empty() || from > text.size() || needle.size() > text.size() - from) return -1;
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
