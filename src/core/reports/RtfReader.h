#pragma once
// Reads the RTF subset the reports use into a rich-text content: the header with its font and
// colour tables, paragraphs and their formats, tables with bordered cells, escaped characters
// (\'hh by the font's character set, \uN with its fallback), PNG pictures, and groups to skip.
// Unknown control words are ignored. Text that does not start as RTF reads as plain text.

#include <stdexcept>
#include <string_view>

#include "core/reports/RichTextContent.h"

namespace fintrel {

// A document the reader refuses: nested too deep, a picture too large, data past the end, or
// a group that is never closed.
class RtfFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kRtfMaxGroupDepth = 256;
inline constexpr std::size_t kRtfMaxPictureBytes = 16u * 1024u * 1024u;

// Text as wide units: units above 0x7F are characters as they are.
RichTextContent readRtf(std::u16string_view rtf);
// A file's bytes: bytes above 0x7F are decoded by the code page of the font in use.
RichTextContent readRtfBytes(std::string_view rtf);

}  // namespace fintrel
