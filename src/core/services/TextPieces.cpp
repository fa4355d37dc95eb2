#include "core/services/TextPieces.h"

namespace fintrel {

std::vector<std::u16string> splitAtRuns(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string> pieces;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t start = text.find_first_not_of(separator, position);
    if (start == std::u16string_view::npos) break;
    std::size_t end = text.find(separator, start);
    if (end == std::u16string_view::npos) end = text.size();
    pieces.emplace_back(text.substr(start, end - start));
    position = end;
  }
  return pieces;
}

void replaceEvery(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  if (from.empty()) return;
  std::size_t found = text.find(from);
  if (found == std::u16string::npos) return;
  // One pass into a new text: replacing in place would move the rest once per occurrence, and
  // a report replaces tags in texts of millions of units.
  std::u16string out;
  out.reserve(text.size());
  std::size_t done = 0;
  while (found != std::u16string::npos) {
    out.append(text, done, found - done);
    out.append(to);
    done = found + from.size();
    found = text.find(from, done);
  }
  out.append(text, done, std::u16string::npos);
  text.swap(out);
}

}  // namespace fintrel
