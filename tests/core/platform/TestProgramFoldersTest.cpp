// Every test program runs with the user's folders in one fresh temporary folder, so no test reads
// or writes the real user's files, whether or not it makes folders of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestEnvironment.h"
#include "core/platform/UserFolders.h"

namespace fintrel::test {
namespace {

std::filesystem::path variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

TEST(TestProgramFoldersTest, TheUserFoldersLieInOneFreshTemporaryFolder) {
  const std::filesystem::path root = variable("HOME").parent_path();
  EXPECT_EQ(root.filename().string().rfind("fintrel-test-", 0), 0u) << root;
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
    EXPECT_EQ(variable(name).parent_path(), root) << name;
    EXPECT_TRUE(std::filesystem::is_directory(variable(name))) << name;
  }
  for (const std::filesystem::path& folder : {homeFolder(), configFolder(), dataFolder(), documentsFolder(),
                                              temporaryFolder(), userDataFolder()}) {
    EXPECT_EQ(folder.string().rfind(root.string() + "/", 0), 0u) << folder;
  }
}

TEST(TestProgramFoldersTest, ATestsOwnFoldersLieInsideAndGiveThemBack) {
  const std::filesystem::path before = variable("HOME");
  {
    TemporaryUserFolders own;
    EXPECT_EQ(homeFolder(), own.home());
    EXPECT_EQ(own.root().parent_path(), before.parent_path() / "tmp");
  }
  EXPECT_EQ(variable("HOME"), before);
}

}  // namespace
}  // namespace fintrel::test
