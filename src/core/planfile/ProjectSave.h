#pragma once
// Writing the project file. A save never replaces a good file with a bad one: every step is
// checked, the database is copied with SQLite's backup interface (a consistent copy even while
// the user goes on editing), the new file is written, flushed and renamed into place in the
// plan's own folder, and on any failure the previous file stays as it was.
//
// The document keeps one ProjectSaveQueue. Every save request hands it a snapshot of what the
// save needs, taken on the user-interface thread; one worker thread writes the saves one after
// another. Operations that move or replace plan files (open, create, rename, restore, password
// changes) hold the queue with holdSaves() so that no save runs while they work. A save asked for
// during a hold would copy what the operation is about to replace, so it is only noted as wanted;
// the owner asks again, with a fresh snapshot, once the hold has ended (takeWantedSave).

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class CRateManager;

namespace fintrel {

// What one save needs, copied from the document when the save is asked for.
struct ProjectSaveSnapshot {
  std::filesystem::path projectPath;    // the plan's file
  std::filesystem::path databasePath;   // the working database
  std::filesystem::path workingFolder;  // the run's folder: where the save's temporary files go
  std::string runName;                  // names the partial file beside the plan after the run
  CRateManager* table = nullptr;        // the open exchange-rate table (exported under its lock)
  std::u16string passwordDigest;        // empty: no password
  std::u16string passwordHint;
};

// The steps of a save, in order; a failed save names the step it failed at.
enum class SaveStep {
  None,
  TableExport,    // the table image written to a temporary file
  DatabaseCopy,   // the consistent copy of the working database
  ZipBuild,       // the zip of both, encrypted under the digest
  ZipRead,        // the zip opened for copying into the project file
  NewFileCreate,  // the new project file created beside the plan's file
  NewFileWrite,   // header and zip written and flushed
  Swap,           // the new file renamed onto the plan's file
};

struct ProjectSaveResult {
  SaveStep failedStep = SaveStep::None;
  std::string reason;  // for the user or a log of the caller; never holds the digest

  bool ok() const { return failedStep == SaveStep::None; }
  // The plan's file could not be written where it is: the document offers the save dialog and
  // saves again to the chosen path. Other failures are reported as they are.
  bool needsNewPath() const { return failedStep == SaveStep::NewFileCreate || failedStep == SaveStep::Swap; }
};

// For tests: called before each step; returning true makes that step fail as if the system had
// refused it.
using SaveFaultHook = std::function<bool(SaveStep)>;

// Writes the project file from the snapshot, on the calling thread. The caller makes sure no
// other save runs at the same time (ProjectSaveQueue does).
ProjectSaveResult writeProjectFile(const ProjectSaveSnapshot& snapshot, const SaveFaultHook& fault = {});

// Copies an SQLite database file consistently (SQLite's backup interface over a read-only
// connection of its own), replacing target. False with the reason.
bool copyDatabaseConsistently(const std::filesystem::path& source, const std::filesystem::path& target,
                              std::string* error = nullptr);

class ProjectSaveQueue {
 public:
  // Called on the worker thread when a save has ended (post to the user-interface thread for
  // anything that touches the document or asks the user).
  using Completion = std::function<void(const ProjectSaveSnapshot&, const ProjectSaveResult&)>;

  ProjectSaveQueue();
  // Finishes the saves asked for, then ends the worker.
  ~ProjectSaveQueue();
  ProjectSaveQueue(const ProjectSaveQueue&) = delete;
  ProjectSaveQueue& operator=(const ProjectSaveQueue&) = delete;

  // Asks for a save; returns at once. A save asked for while another one runs is written after
  // it, never interleaved. While one is still waiting, a newer request takes its place (the
  // newer snapshot and completion win), since the data is copied when the save starts. During a
  // hold the request is dropped and only marked as wanted.
  void requestSave(ProjectSaveSnapshot snapshot, Completion done = {});
  // True, once, when a save was asked for during holds that have all ended since.
  bool takeWantedSave();

  // Saves waiting or running (the document's runningSaves).
  int runningSaves() const;
  // Returns when no save waits or runs.
  void waitUntilIdle();
  // Waits for the saves asked for, then saves on the calling thread (the close path).
  ProjectSaveResult saveNow(const ProjectSaveSnapshot& snapshot);

  // While a hold lives, no save starts; taking it waits for waiting and running saves to end.
  // Saves requested during the hold are only marked as wanted. The holder shows nothing to the
  // user while holding (a dialog's event loop may ask for saves and wait for them), and does not
  // call saveNow.
  class Hold {
   public:
    Hold(Hold&& other) noexcept : queue_(other.queue_) { other.queue_ = nullptr; }
    Hold& operator=(Hold&&) = delete;
    Hold(const Hold&) = delete;
    ~Hold();

   private:
    friend class ProjectSaveQueue;
    explicit Hold(ProjectSaveQueue* queue) : queue_(queue) {}
    ProjectSaveQueue* queue_;
  };
  [[nodiscard]] Hold holdSaves();

  // For tests: the fault hook of every later save.
  void setFaultHook(SaveFaultHook hook);

 private:
  void workerLoop();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<ProjectSaveSnapshot> pending_;
  Completion pendingDone_;
  bool running_ = false;
  int holds_ = 0;
  bool saveWanted_ = false;
  bool stopping_ = false;
  SaveFaultHook fault_;
  std::thread worker_;
};

}  // namespace fintrel
