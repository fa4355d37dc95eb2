#pragma once
// Passwords are overwritten once used, so no copy stays behind in freed memory.

#include <string>

namespace fintrel {

// Overwrites every unit of the text, then empties it.
inline void wipeSecret(std::u16string& text) {
  volatile char16_t* unit = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) unit[i] = u'\0';
  text.clear();
}

}  // namespace fintrel
