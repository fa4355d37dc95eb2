// Text cells of a project database through the SQL text unescape. The escape's result must be
// safe between single quotes, and a text that escapes without ambiguity comes back unchanged
// through the escape, once or twice, and the ANSI page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/platform/TextConversion.h"
#include "core/services/AnsiText.h"
#include "core/database/CManager.h"

namespace {

// "__r\n" and "\rn__" both escape to "__r__n__": a text holding "_" may come back as another.
bool escapesAmbiguously(std::u16string_view text) { return text.find(u'_') != std::u16string_view::npos; }

void checkEscape(const std::u16string& typed) {
  const std::u16string once = CManager::escapeSqlText(typed);
  for (char16_t c : once) {
    if (c == 0 || c >= 0x80 || c == u'\'' || c == u'"') std::abort();
  }
  // A text ends at its first zero unit.
  const std::u16string text = typed.substr(0, typed.find(u'\0'));
  if (escapesAmbiguously(text)) return;
  if (CManager::unescapeSqlText(once) != text) std::abort();
  // Stored as the statement stores it and read back as a cell is read.
  if (CManager::unescapeSqlText(fromAnsiText(toAnsiText(once))) != text) std::abort();
  // Transaction names and descriptions are escaped twice.
  if (CManager::unescapeSqlText(CManager::unescapeSqlText(CManager::escapeSqlText(once))) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // A cell as the database layer hands it over: 8-bit text widened in the ANSI page.
  (void)CManager::unescapeSqlText(fromAnsiText(bytes));
  const std::u16string text = fintrel::utf8ToUtf16(bytes);
  (void)CManager::unescapeSqlText(text);
  checkEscape(text);
  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  checkEscape(units);
  return 0;
}
