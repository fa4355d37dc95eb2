#include "core/platform/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "TestEnvironment.h"
#include "UnansweredFifo.h"
#include "core/platform/RawFile.h"

namespace fintrel {
namespace {

namespace fs = std::filesystem;
using test::readFileBytes;
using test::TemporaryUserFolders;
using test::UnansweredFifo;
using test::writeFileBytes;

// Only the named files may be in the folder: no temporary file is left behind.
void expectOnlyFiles(const fs::path& folder, std::initializer_list<const char*> names) {
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) found.insert(entry.path().filename().string());
  EXPECT_EQ(found, std::set<std::string>(names.begin(), names.end()));
}

// Each test runs with unnamed temporary files and with the named ones of file systems that
// refuse them.
class AtomicFileTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { allowUnnamedTemporaryFiles(GetParam()); }
  void TearDown() override { allowUnnamedTemporaryFiles(true); }
};

INSTANTIATE_TEST_SUITE_P(TemporaryFiles, AtomicFileTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Unnamed" : "Named"; });

// Every file written whole is the user's alone; one replaced keeps its own mode where stricter.
TEST_P(AtomicFileTest, WritesNewFilesAndReplacesOldOnesForTheirOwnerAlone) {
  TemporaryUserFolders folders;
  const auto path = folders.root() / "a.json";
  EXPECT_TRUE(writeFileAtomically(path, std::string("new\0content", 11)));
  EXPECT_EQ(readFileBytes(path), std::string("new\0content", 11));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  const struct {
    fs::perms before;
    fs::perms after;
  } cases[] = {
      {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
       fs::perms::owner_read | fs::perms::owner_write},
      {fs::perms::all, fs::perms::owner_read | fs::perms::owner_write},
      {fs::perms::owner_read | fs::perms::owner_write, fs::perms::owner_read | fs::perms::owner_write},
      {fs::perms::owner_read, fs::perms::owner_read},
      {fs::perms::owner_read | fs::perms::group_read, fs::perms::owner_read},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    fs::permissions(path, c.before);
    EXPECT_TRUE(writeFileAtomically(path, "x"));
    EXPECT_EQ(readFileBytes(path), "x");
    EXPECT_EQ(fs::status(path).permissions(), c.after);
  }
  expectOnlyFiles(folders.root(), {"a.json", "home", "config", "data", "runtime", "tmp"});
}

TEST_P(AtomicFileTest, FailureLeavesTheOldFileAndNoTemporaryFile) {
  TemporaryUserFolders folders;
  std::string error;
  EXPECT_FALSE(writeFileAtomically(folders.root() / "missing" / "a.json", "x", &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
  EXPECT_FALSE(writeFileAtomically(folders.home(), "x", &error));  // a folder is never replaced
  EXPECT_TRUE(fs::is_directory(folders.home()));

  const auto path = folders.tempDir() / "settings";
  writeFileBytes(path, "old");
  {
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.begin(path));
    ASSERT_TRUE(writer.write("half"));
    // Destroyed before commit, as when the writer's caller fails half-way.
  }
  EXPECT_EQ(readFileBytes(path), "old");
  expectOnlyFiles(folders.tempDir(), {"settings"});

  AtomicFileWriter writer;
  EXPECT_FALSE(writer.commit());
  EXPECT_FALSE(writer.write("x"));
}

TEST_P(AtomicFileTest, WritesThroughASymbolicLink) {
  TemporaryUserFolders folders;
  const auto target = folders.root() / "real.settings";
  const auto link = folders.configHome() / "link.settings";
  writeFileBytes(target, "old");
  fs::create_symlink(target, link);
  EXPECT_TRUE(writeFileAtomically(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFileBytes(target), "new");
}

// A writer killed half-way (a report save, a plan save) leaves nothing beside the file: while
// it writes, the folder holds the old file alone.
TEST(AtomicFileKillTest, AWriterKilledHalfWayLeavesNothingBehind) {
  TemporaryUserFolders folders;
  const auto path = folders.root() / "report.rtf";
  // Where the file system has no unnamed files the writer falls back to a named one, which a
  // kill leaves behind until the next start sweeps it away.
  const int probe = ::open(folders.root().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (probe < 0) GTEST_SKIP() << "the test folder's file system takes no unnamed files";
  ::close(probe);
  writeFileBytes(path, "old");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    AtomicFileWriter writer;
    const std::string block(1 << 20, 'r');
    bool written = writer.begin(path, "0123456789abcdef0123456789abcdef");
    for (int i = 0; written && i < 8; ++i) written = writer.write(block);
    const char state = written ? 'w' : 'f';
    (void)!::write(ready[1], &state, 1);
    ::pause();  // killed here, before its commit
    ::_exit(0);
  }
  ::close(ready[1]);
  char state = 0;
  ASSERT_EQ(::read(ready[0], &state, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(state, 'w');
  expectOnlyFiles(folders.root(), {"report.rtf", "home", "config", "data", "runtime", "tmp"});
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(readFileBytes(path), "old");
  expectOnlyFiles(folders.root(), {"report.rtf", "home", "config", "data", "runtime", "tmp"});
}

TEST(RawFileTest, ReplacementTakesPlaceOnlyWhenClosed) {
  TemporaryUserFolders folders;
  const auto path = folders.root() / "export.csv";
  writeFileBytes(path, "old");
  RawFile file;
  ASSERT_TRUE(file.open(path, RawFile::Access::Write, true, true));
  file.write("a\r\n");
  file.write("b");
  EXPECT_EQ(readFileBytes(path), "old");
  file.close();
  EXPECT_EQ(readFileBytes(path), "a\r\nb");

  ASSERT_TRUE(file.open(path, RawFile::Access::Write, true, true));
  file.write("lost");
  file.abandon();
  EXPECT_EQ(readFileBytes(path), "a\r\nb");

  // Appending in place, and the errors of a file opened the wrong way.
  ASSERT_TRUE(file.open(path, RawFile::Access::ReadWrite, true, false));
  char buffer[8];
  EXPECT_EQ(file.read(buffer, sizeof buffer), 4u);
  file.write("c");
  file.close();
  EXPECT_EQ(readFileBytes(path), "a\r\nbc");
  ASSERT_TRUE(file.open(path, RawFile::Access::Read, false, false));
  EXPECT_THROW(file.write("x"), FileError);
  EXPECT_FALSE(file.open(folders.root() / "none", RawFile::Access::Read, false, false));
  EXPECT_FALSE(file.open(folders.root(), RawFile::Access::Read, false, false));
  // Old archives and imported files are read through it: a FIFO is refused, never waited on.
  UnansweredFifo pipe(folders.root() / "pipe");
  EXPECT_FALSE(file.open(pipe.path(), RawFile::Access::Read, false, false));
  EXPECT_FALSE(readWholeFile(pipe.path()));
  EXPECT_FALSE(pipe.readerWasReleased());
}

}  // namespace
}  // namespace fintrel
