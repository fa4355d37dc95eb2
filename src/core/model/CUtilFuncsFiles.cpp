#include <algorithm>

#include "model/CRegEdit.h"
#include "model/CUtilFuncs.h"
#include "model/FolderPaths.h"
#include "platform/RawFile.h"
#include "platform/UserFolders.h"

std::u16string CUtilFuncs::readString(bool currentUser, std::u16string_view keyPath, std::u16string_view valueName) {
  CRegEdit registry;
  return registry.readString(currentUser, keyPath, valueName);
}

void CUtilFuncs::writeString(bool currentUser, std::u16string_view keyPath, std::u16string_view valueName,
                             std::u16string_view text) {
  CRegEdit registry;
  registry.writeString(currentUser, keyPath, valueName, text);
}

std::u16string CUtilFuncs::readWideTextFile(std::u16string_view path, bool withoutByteOrderMark) {
  std::string bytes;
  try {
    fintrel::RawFile file;
    if (!file.open(fintrel::pathFromText(path), fintrel::RawFile::Access::Read, false, false)) return {};
    char buffer[65536];
    while (const std::size_t got = file.read(buffer, sizeof buffer)) bytes.append(buffer, got);
  } catch (const fintrel::FileError&) {
    return {};
  }
  // Without the flag the first two bytes are taken as the byte-order mark, whatever they hold.
  const std::size_t start = withoutByteOrderMark ? 0 : std::min<std::size_t>(2, bytes.size());
  std::u16string text;
  text.reserve(bytes.size() / 2 + 1);
  for (std::size_t i = start; i < bytes.size(); i += 2) {
    unsigned unit = static_cast<unsigned char>(bytes[i]);
    if (i + 1 < bytes.size()) unit |= static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    text.push_back(static_cast<char16_t>(unit));
  }
  return text;
}

std::u16string CUtilFuncs::specialFolderPath(int kind) { return fintrel::specialFolder(kind); }
