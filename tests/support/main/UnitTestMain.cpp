#include <gtest/gtest.h>

#include <clocale>
#include <optional>

#include "TestEnvironment.h"

namespace {

// HOME, XDG_* and TMPDIR point at fresh folders for the whole program, so a test that makes no
// folders of its own still never reads or writes the real user's files. Removed at the end.
class UserFoldersEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { folders_.emplace(); }
  void TearDown() override { folders_.reset(); }

 private:
  std::optional<fintrel::test::TemporaryUserFolders> folders_;
};

}  // namespace

int main(int argc, char** argv) {
  // Adopt the environment's locale as the GUI toolkit does in the real program, so that the
  // comma-decimal locale the tests run under would expose any locale-dependent number.
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new UserFoldersEnvironment);
  return RUN_ALL_TESTS();
}
