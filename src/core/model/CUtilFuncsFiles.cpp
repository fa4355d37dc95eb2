/*
 * Passes registry, file and folder requests on to the services and platform code and returns any
 * text as UTF-16. Each registry call goes through its own local CRegEdit, so no state is kept here
 * between calls.
 */
#include <algorithm>
#include <optional>

#include "core/model/CUtilFuncs.h"
#include "core/platform/RawFile.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/CRegEdit.h"
#include "core/services/FolderPaths.h"

std::u16string CUtilFuncs::readString(bool currentUser, std::u16string_view keyPath, std::u16string_view valueName) {
  CRegEdit registry;
  return registry.readString(currentUser, keyPath, valueName);
}

void CUtilFuncs::writeString(bool currentUser, std::u16string_view keyPath, std::u16string_view valueName,
                             std::u16string_view text) {
  CRegEdit registry;
  registry.writeString(currentUser, keyPath, valueName, text);
}

// A file that cannot be read gives empty text instead of an error.
std::u16string CUtilFuncs::readWideTextFile(std::u16string_view path, bool withoutByteOrderMark) {
  const std::optional<std::string> bytes = fintrel::readWholeFile(fintrel::pathFromText(path));
  if (!bytes) return {};
  // Without the flag the first two bytes are taken as the byte-order mark, whatever they hold.
  const std::size_t start = withoutByteOrderMark ? 0 : std::min<std::size_t>(2, bytes->size());
  // Capping start at the size keeps substr in range: a 1-byte file gives start 1 and an empty
  // rest.
  return fintrel::utf16FromLittleEndian(std::string_view(*bytes).substr(start));
}

std::u16string CUtilFuncs::specialFolderPath(int kind) { return fintrel::specialFolder(kind); }
