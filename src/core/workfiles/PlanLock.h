#pragma once
// A plan open in one run of the program is refused by every other run. The run that opened it
// holds an exclusive flock on two lock files for as long as the plan is open:
// - a hidden one beside the plan, ".<plan name>.lock" in the plan's folder, which every run that
//   can open the plan finds, whatever its environment;
// - one of its own in the private folder, keyed by the plan's full path, a second guard for plans
//   in folders where no file can be made.
// (A lock on the plan file itself would not survive the save, which renames a new file over it.)
// The holder removes its files when it lets go; whoever takes a lock checks afterwards that the
// file it locked is still the one at the path.

#include <filesystem>
#include <memory>
#include <string>

namespace fintrel {

class PlanLock {
 public:
  enum class Status {
    Acquired,
    HeldElsewhere,  // another run has the plan open
    Unavailable,    // no lock file could be made; the reason is in *error
  };

  // Takes the lock of the plan at planPath, its file in lockFolder. Acquired fills *lock.
  static Status acquire(const std::filesystem::path& lockFolder, const std::filesystem::path& planPath,
                        std::unique_ptr<PlanLock>& lock, std::string* error = nullptr);
  // Takes the lock file beside the plan (besidePlanFile). Acquired fills *lock.
  static Status acquireBesidePlan(const std::filesystem::path& planPath, std::unique_ptr<PlanLock>& lock,
                                  std::string* error = nullptr);
  // ".<plan name>.lock" in the folder of the plan's file (symbolic links resolved), the plan name
  // being the file name without its ".fintrel".
  static std::filesystem::path besidePlanFile(const std::filesystem::path& planPath);
  // Removes the lock file and gives up the lock.
  ~PlanLock();
  PlanLock(const PlanLock&) = delete;
  PlanLock& operator=(const PlanLock&) = delete;

  // The same plan, whichever way its path is written (symbolic links and ".." resolved).
  static std::string keyOf(const std::filesystem::path& planPath);
  // The plan's full path with symbolic links and ".." resolved, as far as it exists.
  static std::filesystem::path resolvedPath(const std::filesystem::path& planPath);
  const std::string& key() const { return key_; }

  // The lock files in lockFolder: "plan-" + key + ".lock".
  static bool isLockFileName(const std::string& name);
  // Removes the lock files in lockFolder that nobody holds (left by runs that ended abruptly).
  static void sweep(const std::filesystem::path& lockFolder);

 private:
  PlanLock(std::filesystem::path file, std::string key, int fd);
  static Status acquireFile(const std::filesystem::path& file, std::string key, std::unique_ptr<PlanLock>& lock,
                            std::string* error);

  std::filesystem::path file_;
  std::string key_;
  int fd_;
};

}  // namespace fintrel
