/*
 * Gives a run its working folders, picks one with enough free space and clears away what ended
 * runs left. start() keeps the first private folder in which a run folder can be made;
 * folderWithRoom() answers with that one or makes a second on demand. The sweeps go over the same
 * private folders and over the plan folders, and judge a partial plan file by its run's lock or,
 * without a run tag, by its age. The free-space probe is shared by the whole process and guarded
 * by a mutex.
 */
#include "core/workfiles/WorkingArea.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <chrono>
#include <mutex>
#include <string_view>
#include <system_error>

#include "core/platform/UserFolders.h"
#include "core/workfiles/PlanLock.h"
#include "core/workfiles/RunFolder.h"

namespace fintrel {
namespace {

// A zipped database unpacks to several times its size; the save copies it once more and zips it.
constexpr std::uint64_t kRoomPerPlanByte = 16;
// 8 MiB on top of the multiple, so that even a tiny plan asks for working room.
constexpr std::uint64_t kRoomBase = 8u << 20;
// Partial plan files of saves that did not name their run: no save runs this long.
constexpr auto kUntaggedTemporaryAge = std::chrono::hours(1);

std::mutex probeMutex;
WorkingArea::FreeSpaceProbe freeSpaceProbe;

std::optional<std::uint64_t> freeBytes(const std::filesystem::path& folder) {
  {
    // The lock is held while the probe runs, so a probe must not call setFreeSpaceProbe(): the
    // mutex is not recursive.
    std::lock_guard lock(probeMutex);
    if (freeSpaceProbe) return freeSpaceProbe(folder);
  }
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) != 0) return std::nullopt;
  // f_bavail counts the blocks open to unprivileged users, in units of f_frsize. Both are widened
  // first, so the product is formed in 64 bits.
  return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
}

bool hasRoom(const std::filesystem::path& folder, std::uint64_t bytes) {
  const std::optional<std::uint64_t> free = freeBytes(folder);
  return !free || *free >= bytes;  // an unknown amount does not stop the work
}

// Lower-case digits only. An empty text passes, so callers check the length themselves.
bool isHex(std::string_view text) {
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// lstat judges a link itself, not its target. A file that cannot be examined, or whose time lies
// in the future, counts as not old and stays.
bool olderThan(const std::filesystem::path& file, std::chrono::seconds age) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) return false;
  return std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(info.st_mtime) > age;
}

// A run's name does not tell which private folder its first run folder lies in, so each is asked.
bool isRunAliveAnywhere(std::string_view run) {
  for (const std::filesystem::path& folder : WorkingArea::privateFolders()) {
    if (isRunAlive(folder, run)) return true;
  }
  return false;
}

// Working files that earlier versions kept loose in the private folder, outside any run folder:
// named by a 32-digit hash, or temporaries of such names.
bool isLooseWorkingFile(std::string_view name) {
  // Lock files of runs and plans are swept by their own rules.
  if (name.size() >= kRunLockSuffix.size() && name.substr(name.size() - kRunLockSuffix.size()) == kRunLockSuffix) {
    return false;
  }
  if (!name.empty() && name.front() == '.') name.remove_prefix(1);
  if (name.rfind("legacy-table-", 0) == 0) return true;
  // Only the first 32 characters are tested: a hash followed by any further ending matches too.
  return name.size() >= 32 && isHex(name.substr(0, 32));
}

void removeLooseWorkingFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    // is_regular_file follows links, hence the separate link test. Run folders also have 32-digit
    // names; as directories they are passed over here.
    if (it->is_symlink(kind) || !it->is_regular_file(kind)) continue;
    if (!isLooseWorkingFile(it->path().filename().string())) continue;
    std::error_code ignored;
    std::filesystem::remove(it->path(), ignored);
  }
}

}  // namespace

// Each folder that fails adds its reason, joined by "; ". They reach *error only when no folder
// worked.
std::unique_ptr<WorkingArea> WorkingArea::start(std::string* error) {
  std::string reasons;
  for (const std::filesystem::path& folder : privateFolders()) {
    std::string why;
    if (ensurePrivateFolderAt(folder, &why)) {
      if (std::unique_ptr<RunFolder> run = RunFolder::create(folder, &why)) {
        return std::unique_ptr<WorkingArea>(new WorkingArea(std::move(run), folder));
      }
    }
    if (!reasons.empty()) reasons += "; ";
    reasons += why;
  }
  if (error != nullptr) *error = reasons;
  return nullptr;
}

WorkingArea::WorkingArea(std::unique_ptr<RunFolder> first, std::filesystem::path lockFolder)
    : first_(std::move(first)), lockFolder_(std::move(lockFolder)) {}

// Defined here because the header only declares RunFolder, and unique_ptr needs the complete type
// to delete it.
WorkingArea::~WorkingArea() = default;

const std::string& WorkingArea::runName() const { return first_->name(); }

std::uint64_t WorkingArea::roomForPlan(std::uint64_t planFileBytes) {
  // A plan file of 1 MiB asks for 16 + 8 = 24 MiB.
  return planFileBytes * kRoomPerPlanByte + kRoomBase;
}

// The room is measured at the time of the call and not reserved, so a later call can give another
// folder.
std::optional<std::filesystem::path> WorkingArea::folderWithRoom(std::uint64_t bytes, std::string* error) {
  if (hasRoom(first_->path(), bytes)) return first_->path();
  const std::filesystem::path secondParent = secondPrivateTempFolderPath();
  std::string why = first_->path().parent_path().string() + " has not enough room";
  if (secondParent != first_->path().parent_path()) {
    // Made once and kept until this object goes. After a failure second_ stays null, so the next
    // call tries again, and why holds the reason.
    if (!second_ && ensurePrivateFolderAt(secondParent, &why)) second_ = RunFolder::create(secondParent, &why);
    if (second_ && hasRoom(second_->path(), bytes)) return second_->path();
    if (second_) why = first_->path().parent_path().string() + " and " + secondParent.string() + " have not enough room";
  }
  if (error != nullptr) *error = why;
  return std::nullopt;
}

std::vector<std::filesystem::path> WorkingArea::privateFolders() {
  std::vector<std::filesystem::path> folders = {privateTempFolderPath()};
  const std::filesystem::path second = secondPrivateTempFolderPath();
  if (second != folders.front()) folders.push_back(second);
  return folders;
}

void WorkingArea::sweepLeftovers(const std::vector<std::filesystem::path>& planFolders) {
  for (const std::filesystem::path& folder : privateFolders()) {
    std::error_code ec;
    // Only a folder that passes the private checks is ours to clean.
    if (!std::filesystem::is_directory(folder, ec) || !ensurePrivateFolderAt(folder)) continue;
    sweepRunFolders(folder);
    PlanLock::sweep(folder);
    removeLooseWorkingFiles(folder);
  }
  // Plan folders hold the user's own files, so only names in the pattern of a partial save are
  // considered there.
  for (const std::filesystem::path& folder : planFolders) sweepPlanTemporaries(folder);
}

void WorkingArea::sweepPlanTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The last ".tmp-" counts, so a plan whose own name contains that text is still split
    // correctly.
    const std::size_t tmp = name.rfind(".tmp-");
    std::error_code kind;
    if (name.empty() || name.front() != '.' || tmp == std::string::npos || it->is_symlink(kind) ||
        !it->is_regular_file(kind)) {
      continue;
    }
    const std::string_view tail = std::string_view(name).substr(tmp + 5);
    bool gone = false;
    // Tagged form: 32 digits of the run's name, a dash and 12 more digits, 45 characters in all.
    // The run's lock decides, however old the file is.
    if (tail.size() == 32 + 1 + 12 && tail[32] == '-' && isHex(tail.substr(0, 32)) && isHex(tail.substr(33))) {
      gone = !isRunAliveAnywhere(tail.substr(0, 32));
    } else if (tail.size() == 12 && isHex(tail) && name.find(".fintrel.tmp-") != std::string::npos) {
      // With no run to ask, age decides: a file changed within the last hour may belong to a save
      // in progress.
      gone = olderThan(it->path(), kUntaggedTemporaryAge);
    }
    if (gone) {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

// An empty function brings back the real measurement by statvfs.
void WorkingArea::setFreeSpaceProbe(FreeSpaceProbe probe) {
  std::lock_guard lock(probeMutex);
  freeSpaceProbe = std::move(probe);
}

}  // namespace fintrel
