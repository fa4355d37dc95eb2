#include "core/workfiles/RunFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>
#include <set>
#include <system_error>

#include "core/platform/FileIdentity.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/CKyMd5.h"
#include "core/services/CTime.h"

namespace fintrel {
namespace {

constexpr int kNameAttempts = 100;

void setError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

std::string stampName(int random) {
  std::tm now{};
  const bool known = CTime::getCurrentTime().getLocalTm(now);
  const long long parts[] = {known ? now.tm_year + 1900 : 0, known ? now.tm_mon + 1 : 0, known ? now.tm_mday : 0,
                             known ? now.tm_hour : -1,      known ? now.tm_min : -1,     known ? now.tm_sec : -1,
                             random};
  std::string digits;
  for (long long part : parts) digits += integerText(part);
  return utf16ToUtf8(md5Hex(digits));
}

// Drawn from the system each time: a process forked from another must not repeat its draws.
int randomBelow10000() {
  std::random_device device;
  return std::uniform_int_distribution<int>(0, 9999)(device);
}

}  // namespace

bool isRunFolderName(std::string_view name) {
  if (name.size() != 32) return false;
  for (char c : name) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::unique_ptr<RunFolder> RunFolder::create(const std::filesystem::path& parent, std::string* error) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = stampName(randomBelow10000());
    const std::filesystem::path lockPath = parent / (name + std::string(kRunLockSuffix));
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      setError(error, "cannot create " + lockPath.string() + ": " + std::strerror(errno));
      return nullptr;
    }
    // A sweep that came between the two steps holds the lock and removes the file: a new name.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !descriptorNamesFile(fd, lockPath)) {
      ::close(fd);
      continue;
    }
    const std::filesystem::path folder = parent / name;
    if (::mkdir(folder.c_str(), 0700) != 0) {
      const int code = errno;
      ::unlink(lockPath.c_str());
      ::close(fd);
      if (code == EEXIST) continue;
      setError(error, "cannot create " + folder.string() + ": " + std::strerror(code));
      return nullptr;
    }
    return std::unique_ptr<RunFolder>(new RunFolder(folder, name, fd));
  }
  setError(error, "cannot find a free name for a folder in " + parent.string());
  return nullptr;
}

RunFolder::RunFolder(std::filesystem::path path, std::string name, int lockFd)
    : path_(std::move(path)), name_(std::move(name)), lockFd_(lockFd) {}

RunFolder::~RunFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  // The lock goes last: until then no sweep takes the folder for a leftover.
  ::unlink((path_.string() + std::string(kRunLockSuffix)).c_str());
  ::close(lockFd_);
}

bool isRunAlive(const std::filesystem::path& parent, std::string_view name) {
  if (!isRunFolderName(name)) return false;
  const std::filesystem::path lockPath = parent / (std::string(name) + std::string(kRunLockSuffix));
  const int fd = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool alive = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return alive;
}

int sweepRunFolders(const std::filesystem::path& parent) {
  // Run names from the folders and from the lock files: a run killed before it made its folder
  // leaves a lock file alone.
  std::set<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code kind;
    if (it->is_symlink(kind)) continue;
    if (it->is_directory(kind) && isRunFolderName(name)) {
      names.insert(std::move(name));
    } else if (name.size() == 32 + kRunLockSuffix.size() && name.compare(32, std::string::npos, kRunLockSuffix) == 0 &&
               isRunFolderName(std::string_view(name).substr(0, 32))) {
      names.insert(name.substr(0, 32));
    }
  }
  int removed = 0;
  for (const std::string& name : names) {
    const std::filesystem::path folder = parent / name;
    const std::filesystem::path lockPath = parent / (name + std::string(kRunLockSuffix));
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) continue;
    if (fd >= 0 && (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !descriptorNamesFile(fd, lockPath))) {
      ::close(fd);  // a living run, or one that just made its lock anew
      continue;
    }
    // Held while the folder goes, so no run takes the name meanwhile.
    std::error_code ignored;
    std::error_code kind;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(folder, kind))) {
      std::filesystem::remove_all(folder, ignored);
      ++removed;
    }
    if (fd >= 0) {
      ::unlink(lockPath.c_str());
      ::close(fd);
    }
  }
  return removed;
}

}  // namespace fintrel
