#pragma once
// Test isolation: temporary user folders and scoped environment variables.

#include <filesystem>
#include <optional>
#include <string>

namespace fintrel::test {

// Sets an environment variable for the life of the object, then restores the old value.
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value);
  ~ScopedEnvironmentVariable();
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// A fresh temporary folder that HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR and TMPDIR
// point into, so a test never touches the real user's files. Removed with everything in it.
class TemporaryUserFolders {
 public:
  TemporaryUserFolders();
  // The given folder in place of a fresh one, made when missing and kept afterwards: a second
  // run of the program finds what the first one left there.
  explicit TemporaryUserFolders(std::filesystem::path kept);
  ~TemporaryUserFolders();
  TemporaryUserFolders(const TemporaryUserFolders&) = delete;
  TemporaryUserFolders& operator=(const TemporaryUserFolders&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path home() const { return root_ / "home"; }
  std::filesystem::path configHome() const { return root_ / "config"; }
  std::filesystem::path dataHome() const { return root_ / "data"; }
  std::filesystem::path runtimeDir() const { return root_ / "runtime"; }
  std::filesystem::path tempDir() const { return root_ / "tmp"; }

 private:
  void pointInto();

  std::filesystem::path root_;
  bool keep_ = false;
  std::optional<ScopedEnvironmentVariable> home_, config_, data_, runtime_, tmp_;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string readFileBytes(const std::filesystem::path& path);
// Writes bytes to a file, replacing it; throws on failure.
void writeFileBytes(const std::filesystem::path& path, const std::string& bytes);
// The text with every line feed written as CR LF, as the program's text-mode files hold it.
std::string crlf(const std::string& text);

}  // namespace fintrel::test
