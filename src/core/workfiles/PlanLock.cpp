/*
 * Guards a plan with flock on small lock files, one named by a hash of the plan's resolved path
 * and one named after the plan beside it. Both ways of acquiring go through acquireFile, which
 * opens, locks and then checks that the path still names the locked file. The destructor unlinks
 * before it closes, and sweep removes files whose lock it can take itself; that check is what
 * makes these removals compatible with a run that opens the same file at that moment.
 */
#include "core/workfiles/PlanLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/platform/FileIdentity.h"
#include "core/platform/TextConversion.h"
#include "core/services/CKyMd5.h"

namespace fintrel {
namespace {

constexpr std::string_view kPrefix = "plan-";
constexpr std::string_view kSuffix = ".lock";
constexpr std::string_view kPlanExtension = ".fintrel";
// Each retry follows a holder that removed its file between our open and our lock.
constexpr int kAttempts = 16;

void setError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

}  // namespace

std::filesystem::path PlanLock::resolvedPath(const std::filesystem::path& planPath) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(planPath, ec), ec);
  // Without a canonical form the path is only tidied as text: ".." is dropped but links are not
  // followed.
  if (ec) full = std::filesystem::absolute(planPath, ec).lexically_normal();
  return full;
}

std::string PlanLock::keyOf(const std::filesystem::path& planPath) {
  return utf16ToUtf8(md5Hex(resolvedPath(planPath).native()));
}

bool PlanLock::isLockFileName(const std::string& name) {
  // The 32 is the length of an MD5 in hex, so a name has 5 + 32 + 5 = 42 characters. The middle
  // ones are not checked.
  return name.size() == kPrefix.size() + 32 + kSuffix.size() && name.compare(0, kPrefix.size(), kPrefix) == 0 &&
         name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

std::filesystem::path PlanLock::besidePlanFile(const std::filesystem::path& planPath) {
  const std::filesystem::path plan = resolvedPath(planPath);
  std::string name = plan.filename().string();
  if (name.size() >= kPlanExtension.size() &&
      name.compare(name.size() - kPlanExtension.size(), kPlanExtension.size(), kPlanExtension) == 0) {
    name.erase(name.size() - kPlanExtension.size());
  }
  // "/data/home.fintrel" gives "/data/.home.lock"; a name without the extension is kept whole.
  return plan.parent_path() / ("." + name + std::string(kSuffix));
}

PlanLock::Status PlanLock::acquire(const std::filesystem::path& lockFolder, const std::filesystem::path& planPath,
                                   std::unique_ptr<PlanLock>& lock, std::string* error) {
  std::string key = keyOf(planPath);
  const std::filesystem::path file = lockFolder / (std::string(kPrefix) + key + std::string(kSuffix));
  return acquireFile(file, std::move(key), lock, error);
}

PlanLock::Status PlanLock::acquireBesidePlan(const std::filesystem::path& planPath, std::unique_ptr<PlanLock>& lock,
                                             std::string* error) {
  // The key is still the path's hash, though this file's name does not contain it, so key()
  // compares equal for both locks of a plan.
  return acquireFile(besidePlanFile(planPath), keyOf(planPath), lock, error);
}

// Fills lock only on Acquired and error only on Unavailable; HeldElsewhere leaves both as they
// were.
PlanLock::Status PlanLock::acquireFile(const std::filesystem::path& file, std::string key,
                                       std::unique_ptr<PlanLock>& lock, std::string* error) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Readable by all: another user's run that can open the plan must see the lock too, even
    // when it cannot write the file.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    const int openError = errno;
    // flock needs no write access, so a read-only descriptor locks just as well. The message below
    // reports the first open's error, kept in openError.
    if (fd < 0 && openError == EACCES) fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      setError(error, "cannot create " + file.string() + ": " + std::strerror(openError));
      return Status::Unavailable;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other run
    // to close the plan.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int code = errno;
      ::close(fd);
      if (code == EWOULDBLOCK) return Status::HeldElsewhere;
      setError(error, "cannot lock " + file.string() + ": " + std::strerror(code));
      return Status::Unavailable;
    }
    // A lock on an unlinked file would exclude nobody, because the next run creates a new file at
    // the path and locks that one.
    if (descriptorNamesFile(fd, file)) {
      lock.reset(new PlanLock(file, std::move(key), fd));
      return Status::Acquired;
    }
    ::close(fd);  // its holder removed it as we came: the next one is the live file
  }
  setError(error, "cannot lock " + file.string());
  return Status::Unavailable;
}

PlanLock::PlanLock(std::filesystem::path file, std::string key, int fd)
    : file_(std::move(file)), key_(std::move(key)), fd_(fd) {}

PlanLock::~PlanLock() {
  // Removed while still held, so a run waiting on this file sees that it is gone and takes anew.
  ::unlink(file_.c_str());
  ::close(fd_);
}

void PlanLock::sweep(const std::filesystem::path& lockFolder) {
  std::error_code ec;
  // A folder that cannot be read sets ec and ends the loop quietly.
  for (std::filesystem::directory_iterator it(lockFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!isLockFileName(it->path().filename().string())) continue;
    const std::filesystem::path file = it->path();
    // Opened without O_CREAT, so a file that its holder removes meanwhile is not made again.
    const int fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    // A live holder makes flock fail and keeps its file. The unlink comes before the close, while
    // the lock is still held, as in the destructor.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && descriptorNamesFile(fd, file)) ::unlink(file.c_str());
    ::close(fd);
  }
}

}  // namespace fintrel
