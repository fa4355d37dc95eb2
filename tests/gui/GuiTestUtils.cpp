#include "GuiTestUtils.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace fintrel::test {

bool waitUntilShown(wxWindow* window, int maxMilliseconds) {
  for (int waited = 0; waited < maxMilliseconds; waited += 20) {
    wxTheApp->Yield(true);
    if (window->IsShownOnScreen() && waited >= 200) return true;
    wxMilliSleep(20);
  }
  return window->IsShownOnScreen();
}

bool saveScreenshot(wxWindow* window, const std::string& path) {
  window->Update();
  wxTheApp->Yield(true);
  const wxRect rect = window->GetScreenRect();
  if (rect.width <= 0 || rect.height <= 0) return false;
  wxBitmap bitmap(rect.width, rect.height);
  wxScreenDC screen;
  wxMemoryDC memory(bitmap);
  memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  memory.SelectObject(wxNullBitmap);
  return bitmap.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

std::string saveTestScreenshot(wxWindow* window) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return {};
  const std::filesystem::path folder = std::filesystem::path(FINTREL_TEST_OUTPUT_DIR) / "screenshots";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::filesystem::path shot = folder / (std::string(test->test_suite_name()) + "." + test->name() + ".png");
  std::filesystem::remove(shot, ignored);
  return saveScreenshot(window, shot.string()) ? shot.string() : std::string();
}

}  // namespace fintrel::test
