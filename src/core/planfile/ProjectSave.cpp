/*
 * Writes a plan to its project file and schedules such saves. One save exports the rate table,
 * copies the database, packs both into a zip and puts that behind a fresh header in a new file,
 * which replaces the old one only in the last step. The queue runs requested saves on a worker
 * thread and direct ones on the caller's, never two at once. Its state is guarded by one mutex,
 * and one condition variable announces every change that a waiting thread may depend on.
 */
#include "core/planfile/ProjectSave.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <list>
#include <system_error>
#include <vector>

#include "core/platform/AtomicFile.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/AnsiText.h"
#include "core/services/CKyMd5.h"
#include "core/planfile/CRateManager.h"
#include "core/planfile/ProjectFile.h"
#include "core/planfile/ProjectPassword.h"
#include "core/planfile/ProjectZip.h"
#include "core/sqlite/SafeConnection.h"

namespace fintrel {
namespace {

void setError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

// Removes the save's temporary files however the save ends.
class TemporaryFiles {
 public:
  ~TemporaryFiles() {
    for (const auto& path : paths_) remove(path);
  }
  const std::filesystem::path& add(std::filesystem::path path) { return paths_.emplace_back(std::move(path)); }
  static void remove(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }

 private:
  std::list<std::filesystem::path> paths_;  // callers keep references to the paths
};

// SQLite usually hands out a handle even when opening fails, and that handle has to be closed as
// well; hence the pointer takes it before the result is checked.
struct SqliteClose {
  void operator()(sqlite3* handle) const { sqlite3_close(handle); }
};
using SqlitePtr = std::unique_ptr<sqlite3, SqliteClose>;

// The handle's own message is the more exact one. Without a handle only the general text for the
// code is left.
std::string sqliteReason(sqlite3* handle, int code) {
  return handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(code);
}

// Carries out a single save. It keeps references, so the snapshot and the hook must outlive it,
// and step_ records how far the save has come, for the report of a failure.
class SaveRun {
 public:
  SaveRun(const ProjectSaveSnapshot& snapshot, const SaveFaultHook& fault) : snapshot_(snapshot), fault_(fault) {}

  // Turns exceptions into a failed result that names the step, so the worker thread and saveNow
  // can clear their running mark as after any other save.
  ProjectSaveResult run() {
    try {
      return steps();
    } catch (const std::exception& error) {
      return failed(error.what());
    } catch (...) {
      return failed("unexpected failure");
    }
  }

 private:
  ProjectSaveResult failed(std::string reason) {
    ProjectSaveResult result;
    result.failedStep = step_;
    result.reason = std::move(reason);
    return result;
  }

  // Enters the step; true when the test hook makes it fail.
  bool enter(SaveStep step) {
    step_ = step;
    return fault_ && fault_(step);
  }

  ProjectSaveResult steps() {
    const std::filesystem::path& folder = snapshot_.workingFolder;
    std::u16string folderText = pathText(folder);
    // With the slash added, "/a/b" and "/a/b/" hash to the same item names.
    if (folderText.empty() || folderText.back() != u'/') folderText.push_back(u'/');
    const std::u16string tableFile =
        snapshot_.table != nullptr ? pathFromText(snapshot_.table->path()).filename().u16string() : u"";
    const std::u16string databaseFile = snapshot_.databasePath.filename().u16string();
    // Names of the zip items; readers take them as they are stored.
    const std::u16string exportName = CKyMd5::getHash(folderText + tableFile + u"r") + u"z";
    const std::u16string copyName = CKyMd5::getHash(folderText + databaseFile) + u"d";
    // The files on disk get names of their own, never an item's name: a copy killed half-way
    // leaves its journal beside a name that no plan will ever be unpacked under.
    TemporaryFiles temporaries;
    const std::string tag = ".save-" + randomFileTag();
    const std::filesystem::path& exportPath = temporaries.add(folder / (tag + ".rts"));
    const std::filesystem::path& copyPath = temporaries.add(folder / (tag + ".db"));
    const std::filesystem::path& zipPath = temporaries.add(folder / (tag + ".zip"));
    std::string reason;

    if (enter(SaveStep::TableExport)) return failed("the exchange-rate table could not be written");
    // A snapshot without a table fails here: the reader insists on two items, so a file without
    // the table could not be opened again.
    if (snapshot_.table == nullptr || !snapshot_.table->exportRateFile(pathText(exportPath))) {
      return failed("the exchange-rate table could not be written to " + exportPath.string());
    }

    if (enter(SaveStep::DatabaseCopy)) return failed("the database could not be copied");
    if (!copyDatabaseConsistently(snapshot_.databasePath, copyPath, &reason)) return failed(reason);

    if (enter(SaveStep::ZipBuild)) return failed("the archive could not be written");
    // The order is part of the format. The reader goes by position and takes item 0 as the
    // database and item 1 as the table.
    const std::vector<ZipItemSource> items = {{utf16ToUtf8(copyName), copyPath}, {utf16ToUtf8(exportName), exportPath}};
    if (!writeZipArchive(zipPath, items, toAnsiText(snapshot_.passwordDigest), &reason)) return failed(reason);
    // The zip holds both by now, so their room is given back before the project file is written.
    // The destructor tries the same paths again and ignores that they are gone.
    TemporaryFiles::remove(copyPath);
    TemporaryFiles::remove(exportPath);

    if (enter(SaveStep::ZipRead)) return failed("the archive could not be read");
    const int zipFd = ::open(zipPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (zipFd < 0 || ::fstat(zipFd, &info) != 0) {
      // Kept aside because close can overwrite errno.
      const int code = errno;
      if (zipFd >= 0) ::close(zipFd);
      return failed("cannot read " + zipPath.string() + ": " + std::strerror(code));
    }
    // Closes the zip on each of the many returns below.
    const std::unique_ptr<int, void (*)(int*)> zipCloser(new int(zipFd), [](int* fd) {
      ::close(*fd);
      delete fd;
    });
    const auto zipSize = static_cast<std::uint64_t>(info.st_size);

    // The new file is made in the plan's own folder, so the final rename never crosses file systems.
    AtomicFileWriter writer;
    if (enter(SaveStep::NewFileCreate)) return failed("cannot create a file beside " + snapshot_.projectPath.string());
    if (!writer.begin(snapshot_.projectPath, snapshot_.runName)) return failed(writer.lastError());

    if (enter(SaveStep::NewFileWrite)) {
      // Under the test hook some bytes are written before the step fails, so the failure meets a
      // new file that is begun but incomplete.
      writer.write(projectFileHeaderBytes(0, u"", u""));
      return failed("cannot write " + snapshot_.projectPath.string());
    }
    const std::u16string verifier = projectPasswordVerifier(snapshot_.passwordDigest);
    // Only the low 32 bits fit the field: a zip of 5,368,709,120 bytes is stored as 1,073,741,824.
    // The reader takes the zip's extent from the file size, so larger zips still open.
    if (!writer.write(projectFileHeaderBytes(static_cast<std::uint32_t>(zipSize & 0xFFFFFFFFu), verifier,
                                             snapshot_.passwordHint))) {
      return failed(writer.lastError());
    }
    std::vector<char> buffer(kProjectFileChunkBytes);
    std::uint64_t copied = 0;
    for (;;) {
      const ssize_t got = ::read(zipFd, buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return failed("cannot read " + zipPath.string() + ": " + std::strerror(errno));
      if (got == 0) break;
      if (!writer.write(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) return failed(writer.lastError());
      copied += static_cast<std::uint64_t>(got);
    }
    // The header in front already states the size measured earlier; a different number of bytes
    // would contradict it.
    if (copied != zipSize) return failed(zipPath.string() + " changed while it was copied");

    if (enter(SaveStep::Swap)) return failed("cannot replace " + snapshot_.projectPath.string());
    // A ".~TMP" left beside the plan by an earlier failed move is out of date once the plan's
    // file exists; it would otherwise be mistaken for a copy of the plan.
    std::error_code ec;
    const std::filesystem::path staleCopy = snapshot_.projectPath.string() + ".~TMP";
    // Without a plan file the ".~TMP" copy is left alone, as it may be the only one there is.
    // Errors in this clean-up are ignored and do not stop the save.
    if (std::filesystem::exists(snapshot_.projectPath, ec) && std::filesystem::exists(staleCopy, ec)) {
      std::filesystem::permissions(staleCopy, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                   ec);
      std::filesystem::remove(staleCopy, ec);
    }
    if (!writer.commit()) return failed(writer.lastError());
    // Reset only after the commit, so that an exception thrown by it is still reported under Swap.
    step_ = SaveStep::None;
    return ProjectSaveResult{};
  }

  const ProjectSaveSnapshot& snapshot_;
  const SaveFaultHook& fault_;
  SaveStep step_ = SaveStep::None;
};

}  // namespace

// Uses SQLite's backup interface instead of copying the file, so the result is one consistent
// state even if another connection writes to the source. Whenever the copying fails, the target is
// removed again.
bool copyDatabaseConsistently(const std::filesystem::path& source, const std::filesystem::path& target,
                              std::string* error) {
  std::error_code ignored;
  std::filesystem::remove(target, ignored);
  // The copy must not meet a journal it did not write.
  for (const char* sidecar : {"-journal", "-wal", "-shm"}) std::filesystem::remove(target.string() + sidecar, ignored);
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(source.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  SqlitePtr from(raw);
  if (code == SQLITE_OK) code = makeConnectionSafe(from.get());
  if (code != SQLITE_OK) {
    setError(error, "cannot open " + source.string() + ": " + sqliteReason(raw, code));
    return false;
  }
  // Waits for a write of the user-interface thread, like every connection of the program.
  sqlite3_busy_timeout(from.get(), 60000);
  raw = nullptr;
  code = sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqlitePtr to(raw);
  if (code == SQLITE_OK) code = makeConnectionSafe(to.get());
  if (code != SQLITE_OK) {
    setError(error, "cannot create " + target.string() + ": " + sqliteReason(raw, code));
    // The connection is closed before its file is deleted, here and on the other failure paths.
    to.reset();
    std::filesystem::remove(target, ignored);
    return false;
  }
  sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
  if (backup == nullptr) {
    setError(error, "cannot copy " + source.string() + ": " + sqlite3_errmsg(to.get()));
    to.reset();
    std::filesystem::remove(target, ignored);
    return false;
  }
  int step = SQLITE_OK;
  for (int attempt = 0; attempt < 600; ++attempt) {
    // A page count of -1 copies everything in a single step, under one read lock. Only a busy or
    // locked database is tried again, with up to 600 pauses of 100 ms, about a minute, on top of
    // the connection's own timeout.
    step = sqlite3_backup_step(backup, -1);
    if (step != SQLITE_BUSY && step != SQLITE_LOCKED) break;
    sqlite3_sleep(100);
  }
  // Has to be called however the steps ended, as it frees the backup and its hold on both
  // connections.
  const int finish = sqlite3_backup_finish(backup);
  std::string failure;
  // The step's code comes first because it names the cause. The close of the target is checked
  // too, so its handle is released from the pointer there, which would otherwise close it a second
  // time.
  if (step != SQLITE_DONE) {
    failure = "cannot copy " + source.string() + ": " + sqlite3_errstr(step);
  } else if (finish != SQLITE_OK) {
    failure = "cannot copy " + source.string() + ": " + sqlite3_errmsg(to.get());
  } else if (sqlite3_close(to.release()) != SQLITE_OK) {
    failure = "cannot write " + target.string();
  }
  if (!failure.empty()) {
    to.reset();
    std::filesystem::remove(target, ignored);
    setError(error, failure);
    return false;
  }
  return true;
}

ProjectSaveResult writeProjectFile(const ProjectSaveSnapshot& snapshot, const SaveFaultHook& fault) {
  return SaveRun(snapshot, fault).run();
}

// The worker may run before the constructor returns, so the members it uses have to be declared
// ahead of worker_.
ProjectSaveQueue::ProjectSaveQueue() : worker_([this] { workerLoop(); }) {}

// A save still waiting is written before the worker ends, so destruction can take as long as that
// save.
ProjectSaveQueue::~ProjectSaveQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

// Only one request waits at a time. If A is waiting when B arrives, B takes its place and A's
// completion is not called. During a hold neither snapshot nor completion is kept, just the wish
// to save.
void ProjectSaveQueue::requestSave(ProjectSaveSnapshot snapshot, Completion done) {
  {
    std::lock_guard lock(mutex_);
    if (holds_ > 0) {
      saveWanted_ = true;
      return;
    }
    pending_ = std::move(snapshot);
    pendingDone_ = std::move(done);
  }
  changed_.notify_all();
}

// Answers true once per wish, after the last hold has ended; the caller then needs a new snapshot.
// While a hold lasts the wish stays recorded.
bool ProjectSaveQueue::takeWantedSave() {
  std::lock_guard lock(mutex_);
  if (holds_ > 0 || !saveWanted_) return false;
  saveWanted_ = false;
  return true;
}

// Ranges from 0 to 2: one save waiting and one being written, a saveNow included.
int ProjectSaveQueue::runningSaves() const {
  std::lock_guard lock(mutex_);
  return (pending_ ? 1 : 0) + (running_ ? 1 : 0);
}

void ProjectSaveQueue::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !running_; });
}

ProjectSaveResult ProjectSaveQueue::saveNow(const ProjectSaveSnapshot& snapshot) {
  SaveFaultHook fault;
  {
    std::unique_lock lock(mutex_);
    // Waits for the queued save as well, since an older snapshot written afterwards would replace
    // this newer one. Holds are not looked at, so a thread that holds saves can still use this
    // call.
    changed_.wait(lock, [this] { return !pending_ && !running_; });
    // Keeps the worker and other callers out while the file is written without the lock.
    running_ = true;
    fault = fault_;
  }
  ProjectSaveResult result = writeProjectFile(snapshot, fault);
  {
    std::lock_guard lock(mutex_);
    running_ = false;
  }
  changed_.notify_all();
  return result;
}

// Returns once no save is waiting or running, and none can be queued until the Hold is gone. Holds
// are counted: with two alive, ending one still leaves saves blocked.
ProjectSaveQueue::Hold ProjectSaveQueue::holdSaves() {
  std::unique_lock lock(mutex_);
  // A hold inside a hold does not wait: no save can start while the first one lives.
  changed_.wait(lock, [this] { return holds_ > 0 || (!pending_ && !running_); });
  ++holds_;
  return Hold(this);
}

// The lock reaches into the queue, so the queue must outlive its holds.
ProjectSaveQueue::Hold::~Hold() {
  if (queue_ == nullptr) return;
  {
    std::lock_guard lock(queue_->mutex_);
    --queue_->holds_;
  }
  queue_->changed_.notify_all();
}

// Each save copies the hook when it starts, so a change affects later saves and not one under way.
void ProjectSaveQueue::setFaultHook(SaveFaultHook hook) {
  std::lock_guard lock(mutex_);
  fault_ = std::move(hook);
}

void ProjectSaveQueue::workerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // The second condition ends the loop only when nothing is waiting, so a stop request does not
    // drop a queued save.
    changed_.wait(lock, [this] { return (pending_ && holds_ == 0 && !running_) || (stopping_ && !pending_); });
    if (!pending_) return;
    // Moved out and cleared under the lock, so a request that arrives during the write becomes the
    // next save and does not disturb this one.
    const ProjectSaveSnapshot snapshot = std::move(*pending_);
    const Completion done = std::move(pendingDone_);
    const SaveFaultHook fault = fault_;
    pending_.reset();
    pendingDone_ = nullptr;
    running_ = true;
    // The write can take long; without the lock, requestSave returns at once meanwhile.
    lock.unlock();
    const ProjectSaveResult result = writeProjectFile(snapshot, fault);
    if (done) {
      try {
        // Runs on the worker thread while running_ is still set, so waitUntilIdle returns only
        // after the completion. A completion that itself calls waitUntilIdle or saveNow would wait
        // forever; requestSave is possible.
        done(snapshot, result);
      } catch (...) {
        // A completion must not end the worker; the save itself is done.
      }
    }
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace fintrel
