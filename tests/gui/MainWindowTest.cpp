#include <gtest/gtest.h>
#include <wx/app.h>

#include <filesystem>

#include "GuiTestUtils.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"

namespace {

TEST(MainWindowTest, StartShowsTheTitledFrame) {
  auto* app = dynamic_cast<CFintrelApp*>(wxTheApp);
  ASSERT_NE(app, nullptr);
  CMainFrame* frame = app->mainFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(app->GetTopWindow(), frame);
  EXPECT_EQ(frame->GetTitle(), "Fintrel");
  ASSERT_TRUE(fintrel::test::waitUntilShown(frame));

  const std::string shot = std::string(FINTREL_TEST_OUTPUT_DIR) + "/main-window.png";
  std::filesystem::remove(shot);
  ASSERT_TRUE(fintrel::test::saveScreenshot(frame, shot));
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
}

}  // namespace
