#pragma once
// The 8-bit "ANSI" code pages that files and zip passwords of the program use.
// Our own tables, because iconv's CP1252 does not decode the five unassigned bytes as Windows does.

#include <string>
#include <string_view>

namespace fintrel {

enum class AnsiCodePage { Windows1252 = 1252, Windows1251 = 1251 };

// Every byte decodes to one UTF-16 unit.
std::u16string decodeAnsi(std::string_view bytes, AnsiCodePage page);

// One byte per UTF-16 unit; a unit the page lacks (a surrogate half included) becomes '?'.
std::string encodeAnsi(std::u16string_view text, AnsiCodePage page);

// The page in force: FINTREL_ANSI_CODEPAGE (1251 or 1252) when set, else 1251 for a user
// locale language of ru, uk, be, bg, sr or mk, else 1252.
AnsiCodePage activeAnsiCodePage();

// The page for a locale name such as "ru_RU.UTF-8"; an empty or unknown name gives 1252.
AnsiCodePage ansiCodePageForLocale(std::string_view localeName);

}  // namespace fintrel
