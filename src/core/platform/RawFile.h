#pragma once
// An unbuffered file of raw bytes: no line-end translation, errors after a successful open are
// thrown as FileError. A file opened to be created and written from scratch replaces the old
// file only when it is closed (see AtomicFile.h), so a failed write leaves the old one.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/platform/AtomicFile.h"

namespace fintrel {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RawFile {
 public:
  enum class Access { Read, Write, ReadWrite };

  RawFile() = default;
  ~RawFile();
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  // create: make the file when missing; truncate: start from empty (with create and Write
  // access this becomes a whole-file replacement). False when the file cannot be opened or is
  // no regular file (a folder, a FIFO, a device: never waited on).
  bool open(const std::filesystem::path& path, Access access, bool create, bool truncate);
  bool isOpen() const { return fd_ >= 0 || replacement_.isOpen(); }

  // Up to count bytes; 0 at the end of the file.
  std::size_t read(void* buffer, std::size_t count);
  void write(std::string_view bytes);
  // Closes; a replacement is put in place here, and a failure to do so is thrown.
  void close();
  // Closes without putting a replacement in place.
  void abandon() noexcept;

 private:
  int fd_ = -1;
  AtomicFileWriter replacement_;
  std::filesystem::path path_;
};

// Every byte of the file; nullopt when it cannot be opened (no regular file included) or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace fintrel
