#pragma once
// HOME and the XDG folders inside fresh folders for the life of the object, so that a benchmark
// never touches the user's own. Working files go where the program puts them, by its own rules
// (UserFolders.h): into XDG_RUNTIME_DIR when it is set (a fresh folder inside it stands in for
// it), else into TMPDIR (a fresh folder inside the system's temporary folder). scripts/bench.sh
// runs the benchmarks with working files both ways; workingPlace() says which one a run measures.

#include <stdlib.h>
#include <sys/vfs.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/FolderPaths.h"

namespace fintrel::bench {

inline std::filesystem::path makeFolder(const std::filesystem::path& parent, const std::string& stem) {
  std::string pattern = (parent / (stem + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
  return pattern;
}

class BenchFolders {
 public:
  BenchFolders() {
    root_ = makeFolder(std::filesystem::temp_directory_path(), "fintrel-bench-home");
    std::error_code error;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && std::filesystem::path(runtime).is_absolute() &&
        std::filesystem::is_directory(runtime, error)) {
      runtime_ = makeFolder(runtime, "fintrel-bench");
      set("XDG_RUNTIME_DIR", runtime_);
    } else {
      unset("XDG_RUNTIME_DIR");
    }
    set("HOME", root_ / "home");
    set("XDG_CONFIG_HOME", root_ / "config");
    set("XDG_DATA_HOME", root_ / "data");
    set("TMPDIR", root_ / "tmp");
    std::filesystem::create_directories(pathFromText(getPlansFolder()));
    std::filesystem::create_directories(pathFromText(getBackupFolder()));
  }
  ~BenchFolders() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else ::unsetenv(it->first.c_str());
    }
    std::error_code ignored;
    if (!runtime_.empty()) std::filesystem::remove_all(runtime_, ignored);
    std::filesystem::remove_all(root_, ignored);
  }
  BenchFolders(const BenchFolders&) = delete;
  BenchFolders& operator=(const BenchFolders&) = delete;

  // The program's private folder for working files (created when missing).
  std::filesystem::path workingFolder() const {
    std::string error;
    const std::optional<std::filesystem::path> folder = ensurePrivateTempFolder(&error);
    if (!folder) throw std::runtime_error(error);
    return *folder;
  }

  // Where the working files lie and on what kind of file system, for the benchmark's context.
  std::string workingPlace() const {
    const std::filesystem::path folder = workingFolder();
    struct statfs info {};
    constexpr long kTmpfsMagic = 0x01021994;
    const std::string kind = ::statfs(folder.c_str(), &info) != 0 ? "unknown file system"
                             : info.f_type == kTmpfsMagic          ? "memory file system"
                                                                   : "disk";
    return std::string(runtime_.empty() ? "XDG_RUNTIME_DIR unset: " : "XDG_RUNTIME_DIR set: ") + folder.string() +
           " (" + kind + ")";
  }

 private:
  void remember(const std::string& name) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }
  void set(const std::string& name, const std::filesystem::path& value) {
    remember(name);
    std::filesystem::create_directories(value);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void unset(const std::string& name) {
    remember(name);
    ::unsetenv(name.c_str());
  }

  std::filesystem::path root_;
  std::filesystem::path runtime_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace fintrel::bench
