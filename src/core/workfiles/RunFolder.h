#pragma once
// The folder of one run of the program inside a private temporary folder. Every working file of
// the run lives in it: decrypted databases, table copies, save and extraction temporaries, so no
// other run can produce or touch one of their names. It is named by the MD5 of the start stamp,
// created exclusively (never reused) and locked for the life of the object, which deletes it with
// everything in it. The lock is an flock on the file "<name>.lock" beside the folder, made and
// locked before the folder and removed after it: a run folder without a held lock belongs to a
// run that has ended without cleaning up, however abruptly, and the next start sweeps it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace fintrel {

class RunFolder {
 public:
  // A new run folder in parent (an existing private folder): MD5hex of the local year, month,
  // day, hour, minute, second and a random number below 10000 written one after another, with a
  // new random number while the name exists. Null with the reason in *error.
  static std::unique_ptr<RunFolder> create(const std::filesystem::path& parent, std::string* error = nullptr);
  // Deletes the folder with everything in it, then gives up the lock.
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder's name: 32 lower-case hexadecimal digits.
  const std::string& name() const { return name_; }

 private:
  RunFolder(std::filesystem::path path, std::string name, int lockFd);

  std::filesystem::path path_;
  std::string name_;
  int lockFd_;
};

// The ending of a run folder's lock file.
inline constexpr std::string_view kRunLockSuffix = ".lock";

// True for the name of a run folder: 32 lower-case hexadecimal digits.
bool isRunFolderName(std::string_view name);
// True while the run folder of that name in parent is locked by a living run (this one included).
bool isRunAlive(const std::filesystem::path& parent, std::string_view name);
// Deletes the run folders in parent whose lock nobody holds, with everything in them, and their
// lock files; returns how many folders went. Folders of living runs stay; so does anything not
// named like a run.
int sweepRunFolders(const std::filesystem::path& parent);

}  // namespace fintrel
