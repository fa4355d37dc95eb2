#include "core/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fintrel {

int openRegularFile(const std::filesystem::path& path, int flags, bool* notRegular, unsigned mode) {
  if (notRegular != nullptr) *notRegular = false;
  const auto refuse = [notRegular] {
    if (notRegular != nullptr) *notRegular = true;
    errno = EINVAL;
    return -1;
  };
  struct stat info {};
  // Looked at first, so that a device is never opened at all.
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return refuse();
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, static_cast<mode_t>(mode));
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  // Something else may stand at the path by now: what was opened counts.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return refuse();
  }
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

}  // namespace fintrel
