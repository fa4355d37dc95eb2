#pragma once
// The longest text the program keeps in its settings, window-state and registry files: a path,
// and the system takes none longer. A longer value there was not written by the program; it is
// treated as missing, so that a huge value cannot slow every start.

#include <cstddef>

namespace fintrel {

inline constexpr std::size_t kLongestStoredText = 4096;

}  // namespace fintrel
