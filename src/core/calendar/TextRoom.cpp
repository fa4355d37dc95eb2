/*
 * Works out row heights and text widths for lines shared by two texts, and shortens a text to a
 * given width. Measuring is left to the caller's width function, which is called once per code
 * point, so the sums hold no kerning.
 */
#include "core/calendar/TextRoom.h"

#include <algorithm>
#include <cstdlib>

namespace fintrel {

namespace {

constexpr char16_t kEllipsis[] = u"\u2026";

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// The length of the code point at i, in UTF-16 units.
size_t characterLength(std::u16string_view text, size_t i) {
  // A high surrogate at the very end counts as one unit, which keeps the length inside the text.
  return isHighSurrogate(text[i]) && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

int rowHeightForFont(int rowHeight, int fontHeight) { return std::max(rowHeight, std::abs(fontHeight) + 2); }

double widthBefore(double left, double boxWidth, double neighbourLeft, double gap) {
  return std::max(0.0, std::min(boxWidth, neighbourLeft - gap - left));
}

std::u16string fitWithEllipsis(const std::u16string& text, double room, const CharacterWidth& width,
                               double* fittedWidth) {
  const std::u16string_view view(text);
  double whole = 0;
  for (size_t i = 0; i < view.size();) {
    const size_t length = characterLength(view, i);
    whole += width(view.substr(i, length));
    i += length;
  }
  if (whole <= room) {
    if (fittedWidth != nullptr) *fittedWidth = whole;
    return text;
  }
  const double ellipsis = width(kEllipsis);
  double used = 0;
  size_t end = 0;
  while (end < view.size()) {
    const size_t length = characterLength(view, end);
    const double next = width(view.substr(end, length));
    // The ellipsis is reserved at every step: with characters 6 wide, an ellipsis of 5 and a room
    // of 20, two characters stay (17) and a third would need 23.
    if (used + next + ellipsis > room) break;
    used += next;
    end += length;
  }
  if (fittedWidth != nullptr) *fittedWidth = used + ellipsis;
  return text.substr(0, end) + kEllipsis;
}

}  // namespace fintrel
