// The journey's second run: the program started again in the user folders the first run left,
// as the journey's test entry runs it. Pictures 90-99.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../WhileStarting.h"
#include "JourneyFacts.h"
#include "JourneyFingerprint.h"
#include "JourneyRestart.h"
#include "JourneySupport.h"
#include "TestEnvironment.h"
#include "gui/app/CMainFrame.h"
#include "gui/calendar/CPanelTopView.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/dialogs/CGetPasswdWindow.h"

namespace {

using namespace fintrel::journey;

std::filesystem::path record() {
  const char* home = std::getenv("HOME");
  return restartRecordIn(std::filesystem::path(home != nullptr ? home : "") / "journey");
}

// The window's state and the plan as an earlier run left them; empty when there is no record or
// this process wrote it.
struct Left {
  std::string windowState;
  std::string plan;
};
Left leftByAnEarlierRun() {
  const std::string text = fintrel::test::readFileBytes(record());
  const std::string own = "process " + std::to_string(::getpid()) + '\n';
  const std::size_t plan = text.find(kPlanFollows);
  if (text.rfind("process ", 0) != 0 || text.rfind(own, 0) == 0 || plan == std::string::npos) return {};
  const std::size_t state = text.find('\n') + 1;
  return {text.substr(state, plan - state), text.substr(plan + std::string(kPlanFollows).size())};
}

bool passwordAskedAtStart = false;

// The start reopens the last plan and asks for its password: the user types it.
[[maybe_unused]] const bool answersThePassword = fintrel::test::answerWhileStarting([](wxDialog& dialog) {
  auto* prompt = dynamic_cast<CGetPasswdWindow*>(&dialog);
  if (prompt == nullptr || leftByAnEarlierRun().plan.empty()) return false;
  passwordAskedAtStart = true;
  auto* field = fintrel::test::control<wxTextCtrl>(prompt, CGetPasswdWindow::ID_PASSWORD);
  if (field != nullptr) field->SetValue(kPassword);
  step(prompt, "90-password-at-start");
  press(*prompt, wxID_OK);
  return true;
});

bool checkSheetAtStart = false;

// With the plan open the start shows the check sheet (the budget overrun is still there): the user
// reads it and closes it without approving anything.
[[maybe_unused]] const bool closesTheCheckSheet = fintrel::test::answerWhileStarting([](wxDialog& dialog) {
  auto* sheet = dynamic_cast<CKSPropertySheet*>(&dialog);
  if (sheet == nullptr || leftByAnEarlierRun().plan.empty()) return false;
  checkSheetAtStart = true;
  step(sheet, "92-check-sheet-at-start");
  press(*sheet, wxID_CANCEL);
  return true;
});

TEST(JourneyTest, AfterARestart) {
  const Left expected = leftByAnEarlierRun();
  if (expected.plan.empty()) GTEST_SKIP() << "no earlier run of the journey left " << record();
  ASSERT_TRUE(fintrel::test::waitUntilShown(&frame()));
  step(&frame(), "91-after-restart");

  EXPECT_TRUE(passwordAskedAtStart);
  EXPECT_TRUE(checkSheetAtStart);
  EXPECT_TRUE(frame().GetTitle().StartsWith(fintrel::gui::toWx(kPlanName) + " - ")) << frame().GetTitle();
  // The recent plans offer it too.
  EXPECT_NE(recentPlanCommand(std::u16string(kPlanName) + u".fintrel"), 0);
  // English, as the user left it.
  EXPECT_EQ(frame().GetMenuBar()->GetMenuLabel(0), "&File");
  auto* strip = dynamic_cast<CPanelTopView*>(frame().panes()[0]);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(fintrel::gui::toWx(strip->titleText).utf8_string().rfind(shownEnglishMonthName(), 0), 0U);
  // The window where and as the user left it, and the plan with everything the user entered.
  EXPECT_EQ(windowStateText(), expected.windowState);
  EXPECT_EQ(planFingerprint(), expected.plan);
}

}  // namespace
