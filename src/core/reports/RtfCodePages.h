#pragma once
// The 8-bit code pages that RTF text names through \ansicpg and a font's \fcharset.

#include <cstdint>

namespace fintrel {

// Windows code pages 1252 (Western), 1251 (Cyrillic) and 1255 (Hebrew); any other number reads
// as 1252.
char16_t decodeRtfByte(unsigned char byte, int codePage);

// The code page of a font's character set: 0 gives 1252, 204 gives 1251, 177 gives 1255; any
// other set gives the document's own page.
int codePageOfCharset(int charset, int documentPage);

}  // namespace fintrel
