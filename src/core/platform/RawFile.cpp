/*
 * Reads and writes through a plain descriptor or, for a file created and truncated with Write
 * access, through an AtomicFileWriter. open() picks one of the two, and write() and close() check
 * the writer first. close() commits a replacement, while the destructor and a repeated open() go
 * through abandon(), which discards it, so a replacement takes effect only after an explicit
 * close().
 */
#include "core/platform/RawFile.h"

#include "core/platform/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace fintrel {

RawFile::~RawFile() { abandon(); }

bool RawFile::open(const std::filesystem::path& path, Access access, bool create, bool truncate) {
  abandon();
  path_ = path;
  if (access == Access::Write && create && truncate) return replacement_.begin(path);
  int flags = access == Access::Read ? O_RDONLY : access == Access::Write ? O_WRONLY : O_RDWR;
  if (create) flags |= O_CREAT;
  if (truncate && access != Access::Read) flags |= O_TRUNC;
  // A folder, a FIFO or a device is no file to read or write whole.
  fd_ = openRegularFile(path, flags);
  return fd_ >= 0;
}

std::size_t RawFile::read(void* buffer, std::size_t count) {
  if (fd_ < 0) throw FileError("the file " + path_.string() + " is not open for reading");
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, count);
    if (got >= 0) return static_cast<std::size_t>(got);
    // EINTR means a signal arrived before any byte was read, so the loop simply tries again.
    if (errno != EINTR) throw FileError("cannot read " + path_.string() + ": " + std::strerror(errno));
  }
}

void RawFile::write(std::string_view bytes) {
  if (replacement_.isOpen()) {
    if (!replacement_.write(bytes)) throw FileError(replacement_.lastError());
    return;
  }
  if (fd_ < 0) throw FileError("the file " + path_.string() + " is not open for writing");
  if (!writeAllBytes(fd_, bytes.data(), bytes.size()))
    throw FileError("cannot write " + path_.string() + ": " + std::strerror(errno));
}

void RawFile::close() {
  if (replacement_.isOpen()) {
    if (!replacement_.commit()) throw FileError(replacement_.lastError());
    return;
  }
  // std::exchange clears fd_ before the result is checked, so the destructor does not close the
  // same descriptor number again after a failure.
  if (fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) {
    throw FileError("cannot write " + path_.string() + ": " + std::strerror(errno));
  }
}

void RawFile::abandon() noexcept {
  replacement_.discard();
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  std::string bytes;
  try {
    RawFile file;
    if (!file.open(path, RawFile::Access::Read, false, false)) return std::nullopt;
    char buffer[65536];
    while (const std::size_t got = file.read(buffer, sizeof buffer)) bytes.append(buffer, got);
  } catch (const FileError&) {
    // Bytes read before the error are dropped, so the caller does not mistake a part for the whole
    // file.
    return std::nullopt;
  }
  return bytes;
}

}  // namespace fintrel
