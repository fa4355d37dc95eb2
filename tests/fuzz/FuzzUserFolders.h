#pragma once
// A private folder for one fuzzing process: HOME, the XDG folders and TMPDIR point into it, so a
// target never reads or writes the real user's files. Made on first use (call it from
// LLVMFuzzerInitialize), removed when the process ends normally. It lies in /dev/shm when that
// exists: the readers' writes are flushed with fsync, which would make every run wait for a disk.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace fintrel::fuzz {

inline std::filesystem::path& fuzzRootSlot() {
  static std::filesystem::path root;
  return root;
}

inline void removeFuzzUserFolders() {
  std::error_code ignored;
  if (!fuzzRootSlot().empty()) std::filesystem::remove_all(fuzzRootSlot(), ignored);
}

inline const std::filesystem::path& fuzzUserFolders() {
  static const bool made = [] {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0) {
      base = std::filesystem::temp_directory_path(ec);
      if (ec) base = "/tmp";
    }
    std::string pattern = (base / "fintrel-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    const std::filesystem::path root = pattern;
    fuzzRootSlot() = root;
    const struct {
      const char* variable;
      const char* folder;
    } folders[] = {{"HOME", "home"},           {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"},
                   {"XDG_RUNTIME_DIR", "runtime"}, {"TMPDIR", "tmp"},           {"XDG_CACHE_HOME", "cache"}};
    for (const auto& f : folders) {
      const std::filesystem::path path = root / f.folder;
      std::filesystem::create_directories(path, ec);
      if (ec) std::abort();
      ::chmod(path.c_str(), 0700);
      ::setenv(f.variable, path.c_str(), 1);
    }
    ::unsetenv("http_proxy");
    ::unsetenv("HTTP_PROXY");
    std::atexit(removeFuzzUserFolders);
    return true;
  }();
  (void)made;
  return fuzzRootSlot();
}

// Replaces a file with the bytes, creating its folder; aborts when that fails, since every later
// check of the run would then test nothing.
inline void writeFuzzFile(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::abort();
}

inline std::string readFuzzFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string_view inputBytes(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fintrel::fuzz
