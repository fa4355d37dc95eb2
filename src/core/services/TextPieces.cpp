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
  std::size_t position = 0;
  while ((position = text.find(from, position)) != std::u16string::npos) {
    text.replace(position, from.size(), to);
    position += to.size();
  }
}

}  // namespace fintrel
