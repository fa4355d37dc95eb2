#pragma once
// Writes a rich-text content as RTF: ASCII as it is, every other character as \uN with an escaped
// "?" as its fallback (negative N above 32767, as RTF readers expect), pictures as
// \pict\pngblip groups of hexadecimal digits.

#include <string>

#include "core/reports/RichTextContent.h"

namespace fintrel {

std::string writeRtf(const RichTextContent& content);

}  // namespace fintrel
