/*
 * Builds new content in a temporary file beside the target and renames it into place. A writer
 * goes through begin, any number of writes and commit; two fields carry its state: fd_ is the open
 * descriptor or -1, and temp_ is the name on disk that must be removed if the work is dropped.
 * Failures while the descriptor is open go through fail, which records the reason and discards the
 * file, so a later write or commit finds nothing open and cannot publish partial content.
 */
#include "core/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace fintrel {
namespace {

// Takes the error number as an argument because cleaning up can change errno before the message is
// built.
std::string reason(const std::string& what, const std::filesystem::path& path, int error) {
  return what + " " + path.string() + ": " + std::strerror(error);
}

// What the program writes whole holds the user's finances, or names the files that do.
constexpr mode_t kOwnerOnly = 0600;

// Shared by the whole process and read only in begin, so a change does not affect a writer that is
// already open.
std::atomic<bool> unnamedFilesAllowed{true};

// Attempts at a free random name before giving up.
constexpr int kNameAttempts = 16;

}  // namespace

void allowUnnamedTemporaryFiles(bool allowed) { unnamedFilesAllowed = allowed; }

// A write may take fewer bytes than asked, so the loop advances by what was written: 10 bytes with
// a chunk of 4 go as 4, 4 and 2 if none is cut short. A size of zero succeeds without a write;
// chunk must be above zero.
bool writeAllBytes(int fd, const void* data, std::size_t size, std::size_t chunk) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, std::min(size, chunk));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;  // no progress and no reason given
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string randomFileTag() {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937_64 engine{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  // The 12 digits use the low 48 bits. Shifted by 20, the low 28 bits of the process id still fall
  // within them, and the counter varies the lowest bits from call to call.
  std::uint64_t value = engine() ^ (static_cast<std::uint64_t>(::getpid()) << 20) ^ counter.fetch_add(1);
  std::string out;
  for (int i = 0; i < 12; ++i) {
    out.push_back(kDigits[value & 0xF]);
    value >>= 4;
  }
  return out;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  AtomicFileWriter writer;
  // The chain stops at the first step that fails, so lastError holds that step's reason.
  const bool ok = writer.begin(path) && writer.write(bytes) && writer.commit();
  if (!ok && error != nullptr) *error = writer.lastError();
  return ok;
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      unnamed_(std::exchange(other.unnamed_, false)),
      target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      owner_(std::move(other.owner_)),
      error_(std::move(other.error_)) {}

AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&& other) noexcept {
  if (this != &other) {
    // An unfinished file of this writer is closed and removed first; otherwise its descriptor
    // would leak.
    discard();
    fd_ = std::exchange(other.fd_, -1);
    unnamed_ = std::exchange(other.unnamed_, false);
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    owner_ = std::move(other.owner_);
    error_ = std::move(other.error_);
  }
  return *this;
}

std::filesystem::path AtomicFileWriter::folder() const {
  // A bare file name has no parent, so the current folder is used. The temporary file must share
  // the target's folder because a rename cannot cross file systems.
  return target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
}

std::filesystem::path AtomicFileWriter::temporaryName() const {
  // For "a.txt" and owner "run1" this gives ".a.txt.tmp-run1-" and the random digits.
  std::string name = "." + target_.filename().string() + ".tmp-";
  if (!owner_.empty()) name.append(owner_).push_back('-');
  return folder() / (name + randomFileTag());
}

bool AtomicFileWriter::linkUnnamed() {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temp_ = temporaryName();
    // Following the /proc link reaches the open file itself. linkat does not replace an existing
    // name but fails with EEXIST, and then another name is tried.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp_.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    const int error = errno;
    // The name was not created here; if it stayed in temp_, discard would delete someone else's
    // file.
    temp_.clear();
    if (error != EEXIST) {
      errno = error;
      return false;
    }
  }
  errno = EEXIST;
  return false;
}

bool AtomicFileWriter::fail(const std::string& what) {
  error_ = what;
  discard();
  return false;
}

// Any earlier unfinished file is dropped first. The mode of a replaced file is masked with 0600,
// so 0644 becomes 0600 and 0444 becomes 0400; the descriptor already open can still write.
bool AtomicFileWriter::begin(const std::filesystem::path& path, std::string_view owner) {
  discard();
  error_.clear();
  target_ = path;
  std::error_code ec;
  // A rename onto the link would replace the link itself, so the target becomes the file behind
  // it.
  if (std::filesystem::is_symlink(path, ec)) {
    auto resolved = std::filesystem::canonical(path, ec);
    if (!ec) target_ = resolved;
  }
  struct stat old {};
  const bool replacing = ::stat(target_.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) {
    error_ = target_.string() + " is a folder";
    return false;
  }
  owner_ = std::string(owner);
  const std::filesystem::path where = folder();
  // Linking it in later goes through /proc; without it the file needs its name from the start.
  if (unnamedFilesAllowed && ::access("/proc/self/fd", X_OK) == 0) {
    fd_ = ::open(where.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kOwnerOnly);
    unnamed_ = fd_ >= 0;
  }
  // Skipped when the unnamed file was opened. O_EXCL refuses a name already present, and only that
  // failure is worth another attempt.
  for (int attempt = 0; fd_ < 0 && attempt < kNameAttempts; ++attempt) {
    temp_ = temporaryName();
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kOwnerOnly);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = reason("cannot create a file in", where, errno);
    temp_.clear();
    return false;
  }
  // A replaced file's mode stays where it is stricter (a read-only plan stays read-only).
  if (replacing && ::fchmod(fd_, old.st_mode & kOwnerOnly) != 0)
    return fail(reason("cannot set the permissions of", unnamed_ ? where : temp_, errno));
  return true;
}

bool AtomicFileWriter::write(std::string_view bytes) {
  if (fd_ < 0) {
    // An earlier reason is kept, so calls after a failure still report its cause.
    if (error_.empty()) error_ = "no file is open for writing";
    return false;
  }
  if (!writeAllBytes(fd_, bytes.data(), bytes.size())) return fail(reason("cannot write", target_, errno));
  return true;
}

bool AtomicFileWriter::commit() {
  if (fd_ < 0) {
    if (error_.empty()) error_ = "no file is open for writing";
    return false;
  }
  // The content must be on disk before the rename; otherwise a crash could leave the target's name
  // on incomplete data.
  if (::fsync(fd_) != 0) return fail(reason("cannot flush", target_, errno));
  // Complete: only now does the file get a name.
  if (unnamed_ && !linkUnnamed()) return fail(reason("cannot create a file in", folder(), errno));
  // The writer gives up the descriptor before closing it, so discard cannot close it a second time
  // even if close fails.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) {
    // Saved because unlink may overwrite errno.
    const int closeError = errno;
    ::unlink(temp_.c_str());
    temp_.clear();
    error_ = reason("cannot write", target_, closeError);
    return false;
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int renameError = errno;
    ::unlink(temp_.c_str());
    temp_.clear();
    error_ = reason("cannot replace", target_, renameError);
    return false;
  }
  // The temporary name no longer exists after the rename, so there is nothing left for discard to
  // remove.
  temp_.clear();
  // Make the rename itself durable; the new content is already in place, so this is best effort.
  const int dir = ::open(folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// May be called repeatedly. It leaves error_ alone, so the reason can still be read after fail.
void AtomicFileWriter::discard() {
  // An unnamed file goes with its last descriptor.
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  unnamed_ = false;
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

}  // namespace fintrel
