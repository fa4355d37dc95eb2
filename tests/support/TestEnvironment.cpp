/*
 * Gives tests an isolated user environment and some byte-level file helpers. Building the folders
 * creates a root, makes its subfolders and then sets five variables through
 * ScopedEnvironmentVariable objects, each holding the value it replaced. Destruction puts those
 * values back first and then deletes the root, unless the caller supplied it to be kept.
 */
#include "TestEnvironment.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace fintrel::test {

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // The old value is copied before setenv, which may invalidate getenv's pointer. old_ stays empty
  // only when the variable was unset, so one set to "" comes back as "" rather than being removed.
  if (const char* old = std::getenv(name_.c_str())) old_ = old;
  if (value) {
    ::setenv(name_.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
  if (old_) {
    ::setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

TemporaryUserFolders::TemporaryUserFolders() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/fintrel-test-XXXXXX";
  // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated buffer.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary folder from " + pattern);
  root_ = buf.data();
  pointInto();
}

TemporaryUserFolders::TemporaryUserFolders(std::filesystem::path kept)
    : root_(std::filesystem::absolute(kept)), keep_(true) {
  pointInto();
}

void TemporaryUserFolders::pointInto() {
  for (const auto& dir : {home(), configHome(), dataHome(), runtimeDir(), tempDir()}) {
    std::filesystem::create_directories(dir);
  }
  ::chmod(runtimeDir().c_str(), 0700);
  home_.emplace("HOME", home().string());
  config_.emplace("XDG_CONFIG_HOME", configHome().string());
  data_.emplace("XDG_DATA_HOME", dataHome().string());
  runtime_.emplace("XDG_RUNTIME_DIR", runtimeDir().string());
  tmp_.emplace("TMPDIR", tempDir().string());
}

TemporaryUserFolders::~TemporaryUserFolders() {
  // Restore the environment before the folder goes.
  tmp_.reset();
  runtime_.reset();
  data_.reset();
  config_.reset();
  home_.reset();
  if (keep_) return;
  std::error_code ec;
  // Tests may leave read-only entries behind; give write permission back before removing.
  for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // is_directory follows symbolic links, so links are ruled out; otherwise the permissions of a
    // target outside the root could change.
    if (it->is_directory(ec) && !it->is_symlink(ec)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    }
  }
  std::filesystem::remove_all(root_, ec);
}

std::string readFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string crlf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // Carriage returns already present are not recognised: "a\n" gives "a\r\n", but "a\r\n" gives
    // "a\r\r\n", so pass text with bare line feeds.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace fintrel::test
