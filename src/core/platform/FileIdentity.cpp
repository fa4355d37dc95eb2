/*
 * Compares the device and inode numbers from fstat and lstat, so a symbolic link at path does not
 * match its target.
 */
#include "core/platform/FileIdentity.h"

#include <sys/stat.h>

namespace fintrel {

bool descriptorNamesFile(int fd, const std::filesystem::path& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace fintrel
