#include "core/services/SettingsFiles.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/UserFolders.h"
#include "core/services/FolderPaths.h"

namespace fintrel {

std::filesystem::path settingsFilePath() { return pathFromText(getSettingsFilePath()); }
std::filesystem::path defaultsFilePath() { return pathFromText(getDefaultsFilePath()); }

bool writeSettingsFileText(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  return writeFileAtomically(path, bytes);
}

}  // namespace fintrel
