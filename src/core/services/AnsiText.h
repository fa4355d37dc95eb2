#pragma once
// Wide text to and from 8-bit text in the ANSI code page in force (see platform/AnsiCodePage.h).

#include <string>
#include <string_view>

// A character the page lacks becomes '?'.
std::string toAnsiText(std::u16string_view text);
// Every byte becomes one character.
std::u16string fromAnsiText(std::string_view text);
