#pragma once
// Where one run of the program keeps its working files, and the clean-up after runs that ended
// abruptly.
//
// The run folder lies in the private folder of the runtime directory. That is often a small
// memory file system: when it lacks room for a plan and its save copies, a second run folder in
// the private folder of the temporary directory serves instead (made when first needed). Both
// go with the object.
//
// At start-up, before this run makes its folder, sweepLeftovers removes what runs that are gone
// left behind: their run folders with everything in them (decrypted plans among them), lock files
// of plans nobody holds, and the partial plan files their saves left beside plans. A save names
// its partial file after its run, so that a living run's save in progress is never touched.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fintrel {

class RunFolder;

class WorkingArea {
 public:
  // Makes the run folder in the first private folder that can be used. Null with the reason in
  // *error when neither private folder can hold one.
  static std::unique_ptr<WorkingArea> start(std::string* error = nullptr);
  ~WorkingArea();
  WorkingArea(const WorkingArea&) = delete;
  WorkingArea& operator=(const WorkingArea&) = delete;

  // A run folder with at least bytes free: the first one when it has the room, else the one in
  // the second private folder. Nothing, with the reason in *error, when neither has room.
  std::optional<std::filesystem::path> folderWithRoom(std::uint64_t bytes, std::string* error = nullptr);
  // The run's name (its first folder's), which tags the temporary files it writes beside plans.
  const std::string& runName() const;
  // The private folder that holds the lock files of open plans (the same for every run).
  const std::filesystem::path& lockFolder() const { return lockFolder_; }

  // The room a plan file of that size needs while it is open: its unpacked database and table,
  // the save's copies of both and the new zip, with a margin for the database's compression.
  static std::uint64_t roomForPlan(std::uint64_t planFileBytes);

  // The private folders run folders may lie in: the first, and the second when it differs.
  static std::vector<std::filesystem::path> privateFolders();
  // Removes what runs that are gone left behind, in both private folders and beside the plans
  // in planFolders.
  static void sweepLeftovers(const std::vector<std::filesystem::path>& planFolders);
  // Removes the partial plan files in folder whose writing run is gone.
  static void sweepPlanTemporaries(const std::filesystem::path& folder);

  // For tests: the free bytes of the file system a folder lies on (nothing: unknown).
  using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(const std::filesystem::path&)>;
  static void setFreeSpaceProbe(FreeSpaceProbe probe);

 private:
  WorkingArea(std::unique_ptr<RunFolder> first, std::filesystem::path lockFolder);

  std::unique_ptr<RunFolder> first_;
  std::unique_ptr<RunFolder> second_;
  std::filesystem::path lockFolder_;
};

}  // namespace fintrel
