/*
 * Checks where the program looks for the user's folders and how it prepares its private temporary
 * folder. The folder functions read the environment at the time of the call, so each test sets
 * variables through scoped objects and then asks again. The later tests put links, files and
 * foreign folders in the way and look at permissions on disk.
 */
#include "core/platform/UserFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TestEnvironment.h"

namespace fintrel {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnvironmentVariable;
using test::TemporaryUserFolders;

// lstat looks at the entry itself and does not follow a link. The mask drops the file type and
// keeps the permission and special bits.
unsigned modeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

TEST(UserFoldersTest, FollowsTheXdgVariablesAndTheirDefaults) {
  TemporaryUserFolders folders;
  EXPECT_EQ(configFolder(), folders.configHome());
  EXPECT_EQ(dataFolder(), folders.dataHome());
  EXPECT_EQ(userDataFolder(), folders.dataHome() / "Fintrel");
  EXPECT_EQ(homeFolder(), folders.home());
  {
    ScopedEnvironmentVariable config("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnvironmentVariable data("XDG_DATA_HOME", "relative/data");  // relative values are ignored
    EXPECT_EQ(configFolder(), folders.home() / ".config");
    EXPECT_EQ(dataFolder(), folders.home() / ".local/share");
  }
}

TEST(UserFoldersTest, DocumentsFolderComesFromUserDirs) {
  TemporaryUserFolders folders;
  const auto userDirs = folders.configHome() / "user-dirs.dirs";
  struct Case {
    const char* file;  // nullptr: no user-dirs.dirs
    fs::path expected;
  };
  // The third file ends its line with CR LF, which must not become part of the path. "$HOME/"
  // gives the home folder without a trailing slash. The last file has an unquoted value and a
  // relative one; neither counts, so the default Documents applies.
  const Case cases[] = {
      {nullptr, folders.home() / "Documents"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", folders.home() / "Dokumente"},
      {"XDG_DOCUMENTS_DIR=\"/srv/docs\"\r\n", "/srv/docs"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", folders.home()},
      {"XDG_DOCUMENTS_DIR=\"$HOME/My\\\"Docs\"\n", folders.home() / "My\"Docs"},
      {"XDG_DOCUMENTS_DIR=relative\nXDG_DOCUMENTS_DIR=\"docs\"\n", folders.home() / "Documents"},
  };
  for (const auto& c : cases) {
    // Clears the previous case's file, so that a null entry really means no file. Removing a file
    // that does not exist is no error.
    fs::remove(userDirs);
    if (c.file != nullptr) test::writeFileBytes(userDirs, c.file);
    EXPECT_EQ(documentsFolder(), c.expected) << (c.file ? c.file : "none");
  }
}

TEST(UserFoldersTest, PrivateTempFolderLiesInTheRuntimeFolderElseInTmpdirWithTheUserId) {
  TemporaryUserFolders folders;
  EXPECT_EQ(temporaryFolder(), folders.runtimeDir());
  EXPECT_EQ(privateTempFolderPath(), folders.runtimeDir() / "Quillmere");
  // Without a runtime folder the path moves to the temporary folder, where the effective user id
  // in the name keeps different users apart.
  ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", std::nullopt);
  EXPECT_EQ(temporaryFolder(), folders.tempDir());
  EXPECT_EQ(privateTempFolderPath(), folders.tempDir() / ("Quillmere-" + std::to_string(::geteuid())));
  // The runtime variable is still unset here, so /tmp is the last resort once both are gone.
  ScopedEnvironmentVariable tmp("TMPDIR", std::nullopt);
  EXPECT_EQ(temporaryFolder(), fs::path("/tmp"));
}

TEST(UserFoldersTest, EnsurePrivateTempFolderCreatesAndRepairsItsOwnFolder) {
  TemporaryUserFolders folders;
  ::umask(022);
  // Under the umask of 022 an ordinary folder would get 0755, so the 0700 below has to be asked
  // for by the function itself.
  const auto made = ensurePrivateTempFolder();
  ASSERT_TRUE(made);
  EXPECT_EQ(*made, privateTempFolderPath());
  EXPECT_EQ(modeOf(*made), 0700u);
  // This makes the mode 0741. The second call finds the folder already there and must take the
  // extra bits away again.
  fs::permissions(*made, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec);
  ASSERT_TRUE(ensurePrivateTempFolder());
  EXPECT_EQ(modeOf(*made), 0700u);
}

TEST(UserFoldersTest, EnsurePrivateTempFolderRefusesWhatIsNotItsOwn) {
  TemporaryUserFolders folders;
  const auto path = privateTempFolderPath();
  const auto elsewhere = folders.root() / "elsewhere";
  fs::create_directory(elsewhere);
  // The target is opened to 0777 so that a permission change made through the link would show.
  fs::permissions(elsewhere, fs::perms::all);

  fs::create_directory_symlink(elsewhere, path);
  std::string error;
  EXPECT_FALSE(ensurePrivateTempFolder(&error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(modeOf(elsewhere), 0777u);  // the link's target is left alone
  // Removes the link, not its target, which frees the path for the next obstacle.
  fs::remove(path);

  test::writeFileBytes(path, "x");
  EXPECT_FALSE(ensurePrivateTempFolder());
  fs::remove(path);

  fs::create_directory(path);
  // Giving a folder away needs privileges, so under an ordinary account the test is skipped here,
  // after the link and file checks have run.
  if (::chown(path.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "cannot give a folder to another user here";
  EXPECT_FALSE(ensurePrivateTempFolder(&error));
  // error still held the link's message before this call, so looking for the wording proves that
  // this refusal wrote its own.
  EXPECT_NE(error.find("another user"), std::string::npos);
}

TEST(UserFoldersTest, ProgramFolderIsTheExecutablesFolderWhenItHoldsResources) {
  TemporaryUserFolders folders;
  const auto bin = folders.root() / "prefix" / "bin";
  fs::create_directories(bin);
  // Without a Resources folder beside the executable, the answer is share/fintrel next to bin.
  // Neither the executable nor the share folder exists here, so the path is only worked out.
  EXPECT_EQ(programFolderFor(bin / "fintrel"), folders.root() / "prefix" / "share" / "fintrel");
  fs::create_directory(bin / "Resources");
  EXPECT_EQ(programFolderFor(bin / "fintrel"), bin);
  EXPECT_FALSE(programFolder().empty());
}

TEST(UserFoldersTest, PathTextRoundTrips) {
  const std::u16string text = u"/home/ä/Plan €.fintrel";
  EXPECT_EQ(pathFromText(text), fs::path("/home/ä/Plan €.fintrel"));
  EXPECT_EQ(pathText(pathFromText(text)), text);
}

}  // namespace
}  // namespace fintrel
