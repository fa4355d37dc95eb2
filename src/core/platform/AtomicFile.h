#pragma once
// Whole-file writes that never leave a half-written file: the new content goes to a temporary
// file in the same folder, is flushed to the disk (fsync) and then renamed over the old file.
// When anything fails the old file stays as it was and the temporary file is removed.
// The temporary file has no name while it is written (O_TMPFILE): a process killed half-way
// leaves nothing behind. It gets one only when complete, for the rename. Where the file system
// refuses unnamed files, a hidden named one serves.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fintrel {

// Writes every byte to the open descriptor, going on after interruptions, in pieces of at most
// chunk bytes; false with errno set when a write fails.
bool writeAllBytes(int fd, const void* data, std::size_t size, std::size_t chunk = SIZE_MAX);

// 12 random hexadecimal digits for a temporary file's name, mixed with the process id so that a
// forked process does not repeat its parent's.
std::string randomFileTag();

// For tests: false makes every writer use a named temporary file, as where the file system
// refuses unnamed ones.
void allowUnnamedTemporaryFiles(bool allowed);

// Replaces (or creates) the file with these bytes; false with the reason in *error on failure.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// The same for content produced in pieces: begin, write as often as needed, then commit.
// A writer destroyed or discarded before its commit leaves the old file untouched.
// A symbolic link at the path is kept: the file it points to is replaced.
// The file is readable and writable by its owner alone (0600; a replaced file keeps its own mode
// where that is stricter): set on the temporary file, before any content is in it.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file; its name, when it has one, is "." + the file's name + ".tmp-" +
  // a random part. False when the folder is missing or not writable, or when the path names a
  // folder. An owner (the writing run's name) goes in front of the random part, so that a
  // clean-up can tell whose file it is.
  bool begin(const std::filesystem::path& path, std::string_view owner = {});
  bool write(std::string_view bytes);
  // Flushes, closes and renames into place. After a failure the writer is closed.
  bool commit();
  void discard();

  bool isOpen() const { return fd_ >= 0; }
  const std::filesystem::path& target() const { return target_; }
  // Why the last step failed.
  const std::string& lastError() const { return error_; }

 private:
  bool fail(const std::string& what);
  std::filesystem::path folder() const;
  std::filesystem::path temporaryName() const;
  // Gives the complete unnamed file a name in the folder (temp_); false with errno set.
  bool linkUnnamed();

  int fd_ = -1;
  bool unnamed_ = false;
  std::filesystem::path target_;
  std::filesystem::path temp_;  // the named temporary file; empty while it has no name
  std::string owner_;
  std::string error_;
};

}  // namespace fintrel
