// Outside bytes through the UTF-8 decoder, the code pages and the number readers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/platform/AnsiCodePage.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string text = fintrel::utf8ToUtf16(bytes);
  // Valid UTF-16 from the decoder must survive the way back unchanged.
  if (fintrel::utf8ToUtf16(fintrel::utf16ToUtf8(text)) != text) std::abort();
  for (auto page : {fintrel::AnsiCodePage::Windows1252, fintrel::AnsiCodePage::Windows1251}) {
    if (fintrel::encodeAnsi(fintrel::decodeAnsi(bytes, page), page) != bytes) std::abort();
  }
  (void)fintrel::parseDouble(bytes);
  (void)fintrel::parseInteger(bytes);
  (void)fintrel::leadingDouble(bytes);
  (void)fintrel::leadingInteger(text);
  return 0;
}
