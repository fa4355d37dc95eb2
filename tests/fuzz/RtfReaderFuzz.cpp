// Outside RTF (saved reports, edited templates) through the reader, and what it read through the
// writer and the reader again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/reports/RichTextDocument.h"
#include "core/reports/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fintrel::RichTextDocument document;
  try {
    document.setRtfBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const fintrel::RtfFormatError&) {
    return 0;
  }
  const int length = document.getTextLength();
  if (length > 0 && document.findText(std::u16string_view(u"\u0007")) >= length) std::abort();
  // What the document writes it reads back as the same text with the same pictures.
  fintrel::RichTextDocument back;
  back.setRtfBytes(document.rtfBytes());
  if (back.plainText() != document.plainText()) std::abort();
  if (back.content().picturePositions != document.content().picturePositions) std::abort();
  // A picture where the selection was, and the text around it kept.
  document.setSelection(length / 2, length / 2);
  fintrel::RichTextPicture picture;
  if (!document.content().pictures.empty()) picture = document.content().pictures.front();
  if (document.replaceSelectionWithPicture(picture) && document.getTextLength() != length + 1) std::abort();
  return 0;
}
