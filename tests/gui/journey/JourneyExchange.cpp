#include <wx/textctrl.h>

#include "JourneyFingerprint.h"
#include "JourneySteps.h"
#include "JourneySupport.h"
#include "core/model/CProject.h"
#include "gui/app/CMainFrame.h"
#include "gui/dialogs/CGetPasswdWindow.h"

namespace fintrel::journey {

using fintrel::test::control;

void exchangeAndReopen(Journey& journey) {
  const std::string before = planFingerprint();
  const int months = monthsOf(*doc().project);

  // Another plan, then the first one again from the recent plans: it asks for the password and
  // shows every edit.
  newPlan("Second", journey.year, journey.month, {});
  EXPECT_TRUE(frame().GetTitle().StartsWith("Second - ")) << frame().GetTitle();
  EXPECT_EQ(copiesNamed(kWeekly), 0);
  const int reopen = recentPlanCommand(std::u16string(kPlanName) + u".fintrel");
  ASSERT_NE(reopen, 0);
  whenShown<CGetPasswdWindow>([](CGetPasswdWindow& dialog) {
    control<wxTextCtrl>(&dialog, CGetPasswdWindow::ID_PASSWORD)->SetValue(kPassword);
    step(&dialog, "70-password-prompt");
    press(dialog, wxID_OK);
  });
  menu(reopen);
  fintrel::test::settle(&frame());
  EXPECT_TRUE(frame().GetTitle().StartsWith(fintrel::gui::toWx(kPlanName) + " - ")) << frame().GetTitle();
  EXPECT_EQ(doc().project->passwordHint, kPasswordHint);
  EXPECT_EQ(monthsOf(*doc().project), months);
  EXPECT_EQ(planFingerprint(), before);
  step(&frame(), "71-reopened-plan");
}

}  // namespace fintrel::journey
