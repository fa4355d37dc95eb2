#include "core/services/SettingsFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/platform/AtomicFile.h"
#include "core/platform/UserFolders.h"
#include "core/services/FolderPaths.h"

namespace fintrel {

std::filesystem::path settingsFilePath() { return pathFromText(getSettingsFilePath()); }
std::filesystem::path defaultsFilePath() { return pathFromText(getDefaultsFilePath()); }

namespace {

// The atomic writer gives a replaced file's permissions to its successor, so the mode is set on
// the file in place (or on an empty file made for it) before the new content is written.
bool prepareMode(const std::filesystem::path& path, mode_t mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd >= 0) {
    ::fchmod(fd, mode);  // the umask may have taken bits the caller asked for
    ::close(fd);
    return true;
  }
  if (errno != EEXIST) return false;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return (info.st_mode & 07777) == mode || ::chmod(path.c_str(), mode) == 0;
}

}  // namespace

bool writeSettingsFileText(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  if (mode != 0 && !prepareMode(path, mode)) return false;
  return writeFileAtomically(path, bytes);
}

}  // namespace fintrel
