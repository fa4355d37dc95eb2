#include <gtest/gtest.h>
#include <wx/app.h>

#include <filesystem>

#include "GuiTestUtils.h"
#include "gui/app/CFintrelApp.h"
#include "core/platform/UserFolders.h"
#include "gui/app/CMainFrame.h"

namespace {

TEST(MainWindowTest, StartShowsTheTitledFrame) {
  auto* app = dynamic_cast<CFintrelApp*>(wxTheApp);
  ASSERT_NE(app, nullptr);
  CMainFrame* frame = app->mainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(app->GetTopWindow(), frame);
  EXPECT_EQ(frame->GetTitle(), "Fintrel");
  // Start-up made the run's working folder, in the private folder of the test's own user folders.
  ASSERT_NE(app->workingArea(), nullptr);
  EXPECT_TRUE(std::filesystem::is_directory(fintrel::privateTempFolderPath() / app->workingArea()->runName()));
  ASSERT_TRUE(fintrel::test::waitUntilShown(frame));

  const std::string shot = fintrel::test::saveTestScreenshot(frame);
  ASSERT_FALSE(shot.empty());
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
}

}  // namespace
