#pragma once
// The built-in literals behind CLanguage's tables, one array per language (LanguageTexts*.cpp).
// Constant-initialised, so they are ready before any dynamic initialisation runs.

#include <array>
#include <string_view>

namespace fintrel::languagetexts {

inline constexpr int filledCount = 334;
using Literals = std::array<std::u16string_view, filledCount>;

extern const Literals english;
extern const Literals german;
extern const Literals portugueseBrazil;
extern const Literals spanish;
extern const Literals russian;

}  // namespace fintrel::languagetexts
