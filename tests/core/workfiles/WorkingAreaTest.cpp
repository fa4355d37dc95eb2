// The run's working folders: the run folder and its lock, the locks of open plans, the choice of
// a folder with room, and the sweep at start-up of what runs that are gone left behind.
#include "core/workfiles/WorkingArea.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "PinnedTimeZone.h"
#include "TestEnvironment.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/CKyMd5.h"
#include "core/services/CTime.h"
#include "core/services/Clock.h"
#include "core/workfiles/PlanLock.h"
#include "core/workfiles/RunFolder.h"

namespace fintrel {
namespace {

namespace fs = std::filesystem;
using test::writeFileBytes;

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) names.insert(entry.path().filename().string());
  return names;
}

// A process that makes a run folder, tells its name through a pipe and then either lives until
// the test lets it go or is killed at once, as a run that crashed.
class OtherRun {
 public:
  OtherRun(const fs::path& parent, bool killed) {
    int toParent[2];
    int toChild[2];
    if (::pipe(toParent) != 0 || ::pipe(toChild) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(toParent[0]);
      ::close(toChild[1]);
      int status = 1;
      {
        std::unique_ptr<RunFolder> run = RunFolder::create(parent);
        if (run) {
          // Working files of the run: a plan database with a journal, save and unpack temporaries.
          for (const char* name : {"0123456789abcdef0123456789abcdef.rtsd", "0123456789abcdef0123456789abcdefd-journal",
                                   ".save-0123456789ab.zip", ".0123456789abcdef0123456789abcdefd.~part-0123456789ab"}) {
            writeFileBytes(run->path() / name, "decrypted");
          }
          const std::string& name = run->name();
          if (::write(toParent[1], name.data(), name.size()) == static_cast<ssize_t>(name.size())) status = 0;
          char ignored = 0;
          if (::read(toChild[0], &ignored, 1) < 0) status = 1;
        }
      }
      ::_exit(status);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    char buffer[64] = {};
    const ssize_t got = ::read(toParent[0], buffer, sizeof buffer);
    ::close(toParent[0]);
    name_.assign(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
    release_ = toChild[1];
    if (killed) {
      ::kill(pid_, SIGKILL);
      finish();
    }
  }
  ~OtherRun() { finish(); }

  // Lets a living run end normally.
  int finish() {
    if (release_ >= 0) ::close(release_);
    release_ = -1;
    if (pid_ > 0) ::waitpid(pid_, &status_, 0);
    pid_ = -1;
    return status_;
  }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  int status_ = 0;
  std::string name_;
};

class WorkingAreaTest : public ::testing::Test {
 protected:
  WorkingAreaTest() {
    fs::create_directories(plans);
    first = *ensurePrivateTempFolder();
    second = *ensurePrivateFolderAt(secondPrivateTempFolderPath());
  }
  ~WorkingAreaTest() override { WorkingArea::setFreeSpaceProbe({}); }

  test::PinnedTimeZone zone{"Europe/Berlin"};
  test::TemporaryUserFolders folders;
  fs::path plans = folders.root() / "plans";
  fs::path first;
  fs::path second;
};

TEST_F(WorkingAreaTest, ARunFolderIsNamedByTheStartStampPrivateLockedAndGoesWithEverythingInIt) {
  const FixedClock clock(CTime(2024, 7, 5, 9, 3, 12).getTime());
  const ScopedClock useClock(clock);
  std::unique_ptr<RunFolder> run = RunFolder::create(first);
  ASSERT_TRUE(run);
  std::set<std::string> stampNames;
  for (int random = 0; random < 10000; ++random) {
    stampNames.insert(utf16ToUtf8(CKyMd5::getHash(u"2024759312" + utf8ToUtf16(std::to_string(random)))));
  }
  EXPECT_EQ(stampNames.count(run->name()), 1u) << run->name();
  EXPECT_EQ(run->path(), first / run->name());
  struct stat info {};
  ASSERT_EQ(::stat(run->path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_TRUE(isRunAlive(first, run->name()));

  // The same moment gives another name, never the folder of the first run.
  std::unique_ptr<RunFolder> other = RunFolder::create(first);
  ASSERT_TRUE(other);
  EXPECT_NE(other->name(), run->name());
  EXPECT_EQ(stampNames.count(other->name()), 1u);
  EXPECT_EQ(sweepRunFolders(first), 0) << "living runs are never swept";

  fs::create_directories(run->path() / "inner");
  writeFileBytes(run->path() / "inner" / "plan.rtsd", "decrypted");
  writeFileBytes(run->path() / "plan.rtsd-journal", "decrypted");
  const std::string name = run->name();
  run.reset();
  EXPECT_FALSE(isRunAlive(first, name));
  EXPECT_EQ(namesIn(first), (std::set<std::string>{other->name(), other->name() + ".lock"}));
}

// What crashed runs leave is swept at the next start: their folders with everything in them,
// their partial plan files, lock files nobody holds and loose working files of earlier versions.
// A living run's folder and partial plan file stay, and so does everything that is not ours.
TEST_F(WorkingAreaTest, TheStartUpSweepRemovesWhatRunsThatAreGoneLeftAndNothingOfALivingRun) {
  OtherRun living(first, false);
  OtherRun crashed(first, true);
  OtherRun crashedInSecond(second, true);
  ASSERT_TRUE(isRunFolderName(living.name()) && isRunFolderName(crashed.name()) &&
              isRunFolderName(crashedInSecond.name()));
  ASSERT_EQ((std::set<std::string>{living.name(), crashed.name(), crashedInSecond.name()}).size(), 3u);
  ASSERT_TRUE(fs::exists(first / crashed.name() / "0123456789abcdef0123456789abcdef.rtsd"));

  const std::string dead = "fedcba9876543210fedcba9876543210";
  writeFileBytes(first / (dead + ".lock"), "");              // killed before it made its folder
  fs::create_directories(second / dead);                      // a folder whose lock went
  writeFileBytes(second / dead / "plan.rtsd", "decrypted");
  writeFileBytes(first / "00112233445566778899aabbccddeeff.rtsd", "decrypted");  // loose, earlier versions
  writeFileBytes(first / "00112233445566778899aabbccddeeff.rtsd-journal", "decrypted");
  writeFileBytes(first / ("plan-" + dead + ".lock"), "");     // a plan lock nobody holds
  fs::create_directories(first / "notes");                    // not ours: stays

  const std::string partialOfLiving = ".Home.fintrel.tmp-" + living.name() + "-0123456789ab";
  const std::string partialOfCrashed = ".Home.fintrel.tmp-" + crashed.name() + "-0123456789ab";
  const std::string partialOfSecond = ".Other.fintrel.tmp-" + crashedInSecond.name() + "-ba9876543210";
  const std::string partialUntagged = ".Home.fintrel.tmp-0123456789ab";  // young: may be written now
  for (const std::string& name : {std::string("Home.fintrel"), std::string("readme.txt"), partialOfLiving,
                                  partialOfCrashed, partialOfSecond, partialUntagged}) {
    writeFileBytes(plans / name, "plan bytes");
  }

  WorkingArea::sweepLeftovers({plans});

  EXPECT_EQ(namesIn(first), (std::set<std::string>{living.name(), living.name() + ".lock", "notes"}));
  EXPECT_TRUE(namesIn(second).empty());
  EXPECT_EQ(namesIn(first / living.name()).size(), 4u) << "a living run's files are untouched";
  EXPECT_EQ(namesIn(plans), (std::set<std::string>{"Home.fintrel", "readme.txt", partialOfLiving, partialUntagged}));

  // Once that run has ended, its partial file goes too.
  EXPECT_EQ(living.finish(), 0);
  WorkingArea::sweepLeftovers({plans});
  EXPECT_EQ(namesIn(first), std::set<std::string>{"notes"});
  EXPECT_EQ(namesIn(plans), (std::set<std::string>{"Home.fintrel", "readme.txt", partialUntagged}));
}

TEST_F(WorkingAreaTest, APlanIsLockedOnceWhicheverWayItsPathIsWritten) {
  fs::create_directories(plans / "sub");
  fs::create_symlink(plans, folders.root() / "link");
  std::unique_ptr<PlanLock> held;
  ASSERT_EQ(PlanLock::acquire(first, plans / "Home.fintrel", held), PlanLock::Status::Acquired);
  EXPECT_TRUE(PlanLock::isLockFileName("plan-" + held->key() + ".lock"));
  for (const fs::path& other : {plans / "sub" / ".." / "Home.fintrel", folders.root() / "link" / "Home.fintrel"}) {
    std::unique_ptr<PlanLock> refused;
    EXPECT_EQ(PlanLock::acquire(first, other, refused), PlanLock::Status::HeldElsewhere) << other;
    EXPECT_FALSE(refused);
  }
  std::unique_ptr<PlanLock> another;
  EXPECT_EQ(PlanLock::acquire(first, plans / "Other.fintrel", another), PlanLock::Status::Acquired);
  PlanLock::sweep(first);
  EXPECT_EQ(namesIn(first).size(), 2u) << "held locks are never swept";

  held.reset();
  std::unique_ptr<PlanLock> again;
  EXPECT_EQ(PlanLock::acquire(first, plans / "sub" / ".." / "Home.fintrel", again), PlanLock::Status::Acquired);
  again.reset();
  another.reset();
  EXPECT_TRUE(namesIn(first).empty());
}

TEST_F(WorkingAreaTest, APlanWorksInTheTemporaryFolderWhenTheRuntimeFolderLacksRoom) {
  std::unique_ptr<WorkingArea> area = WorkingArea::start();
  ASSERT_TRUE(area);
  EXPECT_EQ(area->lockFolder(), first);
  const std::uint64_t need = WorkingArea::roomForPlan(1 << 20);
  EXPECT_GT(need, 16u << 20);
  std::uint64_t roomInFirst = need;
  std::uint64_t roomInSecond = need;
  WorkingArea::setFreeSpaceProbe([&](const fs::path& folder) -> std::optional<std::uint64_t> {
    return folder.parent_path() == first ? roomInFirst : roomInSecond;
  });

  std::string error;
  EXPECT_EQ(area->folderWithRoom(need, &error)->parent_path(), first);
  EXPECT_EQ(namesIn(second), std::set<std::string>{}) << "the second folder is made only when needed";

  roomInFirst = need - 1;
  const std::optional<fs::path> fallback = area->folderWithRoom(need, &error);
  ASSERT_TRUE(fallback) << error;
  EXPECT_EQ(fallback->parent_path(), second);
  EXPECT_TRUE(isRunAlive(second, fallback->filename().string()));

  roomInSecond = need - 1;
  EXPECT_FALSE(area->folderWithRoom(need, &error));
  EXPECT_NE(error.find(first.string()), std::string::npos) << error;
  EXPECT_NE(error.find(second.string()), std::string::npos) << error;

  const fs::path firstRun = first / area->runName();
  area.reset();
  EXPECT_FALSE(fs::exists(firstRun));
  EXPECT_FALSE(fs::exists(*fallback));
}

}  // namespace
}  // namespace fintrel
