/*
 * Moves whole texts between UTF-16 and files of one byte per character. Writing expands line feeds
 * and reading drops line ends, so a text of several lines comes back joined into one.
 */
#include "core/services/CFileManager.h"

#include <optional>

#include "core/platform/AtomicFile.h"
#include "core/platform/RawFile.h"
#include "core/platform/UserFolders.h"

bool CFileManager::writeToFile(std::u16string_view path, std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (char16_t c : text) {
    if (c == u'\n') bytes.push_back('\r');
    bytes.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
  }
  return fintrel::writeFileAtomically(fintrel::pathFromText(path), bytes);
}

std::u16string CFileManager::readFromFile(std::u16string_view path) {
  const std::optional<std::string> file = fintrel::readWholeFile(fintrel::pathFromText(path));
  if (!file) return {};
  const std::string& bytes = *file;
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\n') continue;
    // Only a CR directly before an LF is dropped; a lone CR stays in the text.
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    // Without the unsigned step a byte such as 0xE9 could be sign-extended to 0xFFE9.
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  }
  return text;
}
