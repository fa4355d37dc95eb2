#pragma once
// Room for the texts of the panes: how high a row of text is for its font, how far a text may
// reach when another text shares its line, and a text cut to its room with an ellipsis.

#include <functional>
#include <string>
#include <string_view>

namespace fintrel {

// Pixels kept between a text and the text beside it.
inline constexpr double kTextGap = 3;

// A row keeps its own height unless the character height of its font (plus 2) needs more.
int rowHeightForFont(int rowHeight, int fontHeight);

// The width a text starting at left may take: its own box's width, cut so that it ends gap
// pixels before the text beside it starts at neighbourLeft; never below 0.
double widthBefore(double left, double boxWidth, double neighbourLeft, double gap = kTextGap);

// The width of one character (one code point, a surrogate pair being one) in some font.
using CharacterWidth = std::function<double(std::u16string_view character)>;
// The text as it fits in room: whole when it fits, else its longest start that fits with "…"
// after it (just "…" when nothing does). fittedWidth, when given, receives the width of the result.
std::u16string fitWithEllipsis(const std::u16string& text, double room, const CharacterWidth& width,
                               double* fittedWidth = nullptr);

}  // namespace fintrel
