#pragma once
// The longest texts the program's writers put into a plan's cells, in UTF-16 units. A cell that
// holds more came from elsewhere; the loaders cut it to its limit, so that a huge cell in a plan
// from someone else neither floods the windows nor is written back at full length.

#include <cstddef>

namespace fintrel {

// Names and the other one-line fields: the longest entry field takes 256 characters.
inline constexpr std::size_t kLongestNameCell = 256;
// Descriptions, notes and comments: what a multi-line field took at most.
inline constexpr std::size_t kLongestTextCell = 32767;
// No unit of a stored text takes more raw characters than this, even escaped twice (a character
// of three UTF-8 bytes becomes 15), so a raw cell cut to limit x this still decodes to every unit
// up to the limit.
inline constexpr std::size_t kLongestEscapedUnit = 16;

}  // namespace fintrel
