/*
 * Converts the settings paths from text and replaces a file whole, making its folder first.
 */
#include "core/services/SettingsFiles.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/UserFolders.h"
#include "core/services/FolderPaths.h"

namespace fintrel {

std::filesystem::path settingsFilePath() { return pathFromText(getSettingsFilePath()); }
std::filesystem::path defaultsFilePath() { return pathFromText(getDefaultsFilePath()); }

bool writeSettingsFileText(const std::filesystem::path& path, std::string_view bytes) {
  // A bare file name has no parent path, so no folder is made for it.
  if (path.has_parent_path()) createOwnerOnlyFolders(path.parent_path());
  return writeFileAtomically(path, bytes);
}

}  // namespace fintrel
