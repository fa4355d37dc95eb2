/*
 * Works out folder paths from environment variables with fallbacks, and creates or checks folders
 * meant for the user alone. The configuration, data and temporary lookups share
 * absoluteFromEnvironment, and other paths are built on their results, so one variable can move
 * several folders. temporaryFolder and privateTempFolderName test the same runtime variable and
 * must stay in step, because the name carries the user id just when the folder is a shared one.
 * The path functions only name a folder; ensurePrivateFolderAt and createOwnerOnlyFolders make it.
 */
#include "core/platform/UserFolders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "core/platform/TextConversion.h"

namespace fintrel {
namespace {

// Unset, empty and relative values all give nullopt, so a caller can go straight on to its next
// choice.
std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;  // the XDG rules ignore relative values
  return path;
}

// One line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents" or an absolute path.
std::optional<std::filesystem::path> documentsFromUserDirs(const std::filesystem::path& file,
                                                           const std::filesystem::path& home) {
  // A file that cannot be opened leaves the stream failed: the loop never runs and nullopt sends
  // the caller to its default.
  std::ifstream in(file);
  std::string line;
  const std::string prefix = "XDG_DOCUMENTS_DIR=";
  // Kept across the whole loop rather than returned at once, so the last usable line wins.
  std::optional<std::filesystem::path> found;
  while (std::getline(in, line)) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, prefix.size(), prefix) != 0) continue;
    std::string value = line.substr(start + prefix.size());
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
    // The length test matters for a lone quote, which would pass as both the opening and the
    // closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
      // A backslash is dropped and the character after it taken literally, so a\"b becomes a"b; a
      // backslash at the very end stays.
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      unescaped.push_back(value[i]);
    }
    if (unescaped.rfind("$HOME", 0) == 0) {
      std::string rest = unescaped.substr(5);
      // Only "$HOME" itself or "$HOME/..." counts; "$HOMES/x" names some other variable and the
      // line is skipped.
      if (!rest.empty() && rest.front() != '/') continue;
      while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
      // The leading slashes had to go first: joining an absolute path to home would discard home.
      found = rest.empty() ? home : home / rest;
    } else if (!unescaped.empty() && unescaped.front() == '/') {
      found = std::filesystem::path(unescaped);
    }
  }
  return found;
}

}  // namespace

std::u16string pathText(const std::filesystem::path& path) { return utf8ToUtf16(path.native()); }

std::filesystem::path pathFromText(std::u16string_view text) { return std::filesystem::path(utf16ToUtf8(text)); }

std::u16string folderOfPath(std::u16string_view path) {
  // "/tmp/a" gives "/tmp", but "/a" gives an empty text, the same as a path without a slash.
  const std::size_t slash = path.find_last_of(u'/');
  return slash == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(0, slash));
}

std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  // sysconf may answer -1 for "no fixed limit"; the buffer then gets 16384 bytes.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* result = nullptr;
  // A user without an entry is reported as success with a null result, so both are tested. pw_dir
  // points into buffer and is copied into the returned path before buffer is freed.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
      result->pw_dir != nullptr) {
    return result->pw_dir;
  }
  return "/";
}

std::filesystem::path configFolder() {
  if (auto path = absoluteFromEnvironment("XDG_CONFIG_HOME")) return *path;
  return homeFolder() / ".config";
}

std::filesystem::path dataFolder() {
  if (auto path = absoluteFromEnvironment("XDG_DATA_HOME")) return *path;
  return homeFolder() / ".local" / "share";
}

std::filesystem::path documentsFolder() {
  const auto home = homeFolder();
  if (auto path = documentsFromUserDirs(configFolder() / "user-dirs.dirs", home)) return *path;
  return home / "Documents";
}

std::filesystem::path temporaryFolder() {
  if (auto path = absoluteFromEnvironment("XDG_RUNTIME_DIR")) return *path;
  if (auto path = absoluteFromEnvironment("TMPDIR")) return *path;
  return "/tmp";
}

std::string privateTempFolderName() {
  std::string name = utf16ToUtf8(kPrivateTempFolderName);
  if (!absoluteFromEnvironment("XDG_RUNTIME_DIR")) name += "-" + std::to_string(::geteuid());
  return name;
}

std::filesystem::path privateTempFolderPath() { return temporaryFolder() / privateTempFolderName(); }

std::filesystem::path secondPrivateTempFolderPath() {
  const std::filesystem::path shared = absoluteFromEnvironment("TMPDIR").value_or("/tmp");
  return shared / (utf16ToUtf8(kPrivateTempFolderName) + "-" + std::to_string(::geteuid()));
}

std::optional<std::filesystem::path> ensurePrivateTempFolder(std::string* error) {
  return ensurePrivateFolderAt(privateTempFolderPath(), error);
}

std::optional<std::filesystem::path> ensurePrivateFolderAt(const std::filesystem::path& path, std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<std::filesystem::path> {
    if (error != nullptr) *error = reason;
    return std::nullopt;
  };
  // A folder that exists already is no failure here; the checks below decide whether it will do.
  // The umask may have taken bits from 0700, which fchmod puts back.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    return fail("cannot create " + path.string() + ": " + std::strerror(errno));
  }
  // Check what is there through a descriptor that refuses symbolic links, so the checked folder
  // is the one whose permissions are set.
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    return fail(path.string() + " is not a folder of its own (" + std::string(std::strerror(errno)) + ")");
  }
  struct stat info {};
  // Each branch sets result instead of returning, so the descriptor is closed on every way out.
  // Ownership is tested before the mode is touched, and the mask 07777 makes a sticky or set-id
  // bit count as a difference too.
  std::optional<std::filesystem::path> result;
  if (::fstat(fd, &info) != 0) {
    result = fail("cannot examine " + path.string());
  } else if (!S_ISDIR(info.st_mode)) {
    result = fail(path.string() + " is not a folder");
  } else if (info.st_uid != ::geteuid()) {
    result = fail(path.string() + " belongs to another user");
  } else if ((info.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
    result = fail("cannot make " + path.string() + " private");
  } else {
    result = path;
  }
  ::close(fd);
  return result;
}

bool createOwnerOnlyFolders(const std::filesystem::path& path) {
  std::filesystem::path made;
  // made grows by one part at a time, so for /home/u/x the folders are tried as /home, /home/u and
  // /home/u/x, parents first.
  for (const std::filesystem::path& part : path.lexically_normal()) {
    made /= part;
    if (part.empty() || part == "/" || part == "." || part == "..") continue;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  std::error_code ec;
  // mkdir reports EEXIST for a plain file as well, so only this test shows that a folder stands at
  // the end of the path.
  return std::filesystem::is_directory(path, ec);
}

std::filesystem::path userDataFolder() { return dataFolder() / "Fintrel"; }

// Without a Resources folder beside it, /usr/bin/fintrel leads to /usr/share/fintrel.
std::filesystem::path programFolderFor(const std::filesystem::path& executable) {
  const auto folder = executable.parent_path();
  std::error_code ec;
  if (std::filesystem::is_directory(folder / "Resources", ec)) return folder;
  return folder.parent_path() / "share" / "fintrel";
}

std::filesystem::path programFolder() {
  std::error_code ec;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the current folder stands in; the error-code forms keep both
  // calls from throwing.
  if (ec) return std::filesystem::current_path(ec);
  return programFolderFor(executable);
}

}  // namespace fintrel
