/*
 * Forwards hex escaping, unescaping and the reading of hex pairs to the fintrel functions, adding
 * no rules of its own.
 */
#include "core/model/CUtilFuncs.h"
#include "core/services/HexEscapes.h"

std::u16string CUtilFuncs::encodeHexEscapes(std::u16string_view text) { return fintrel::encodeHexEscapes(text); }

std::u16string CUtilFuncs::decodeHexEscapes(std::u16string_view text) { return fintrel::decodeHexEscapes(text); }

unsigned char CUtilFuncs::hexPairValue(char16_t high, char16_t low) { return fintrel::hexPairValue(high, low); }
