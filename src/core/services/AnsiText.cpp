/*
 * Converts text both ways, asking for the active ANSI code page at each call.
 */
#include "core/services/AnsiText.h"

#include "core/platform/AnsiCodePage.h"

std::string toAnsiText(std::u16string_view text) {
  return fintrel::encodeAnsi(text, fintrel::activeAnsiCodePage());
}

std::u16string fromAnsiText(std::string_view text) {
  return fintrel::decodeAnsi(text, fintrel::activeAnsiCodePage());
}
