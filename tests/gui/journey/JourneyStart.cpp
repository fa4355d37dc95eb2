#include <wx/bookctrl.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "JourneySteps.h"
#include "JourneySupport.h"
#include "core/app/CommandIds.h"
#include "core/model/CProject.h"
#include "gui/app/CMainFrame.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/dialogs/CDlgSetPasswdWindow.h"
#include "gui/dialogs/CScheduledTransactionsWindow.h"

namespace fintrel::journey {

using fintrel::test::control;
namespace cmd = fintrel::command;

void startAPlan(Journey& journey) {
  newPlan(fintrel::gui::toWx(kPlanName), journey.year, journey.month, "01-new-plan");
  ASSERT_EQ(monthsOf(*doc().project), kPlanMonths);
  EXPECT_TRUE(frame().GetTitle().StartsWith(fintrel::gui::toWx(kPlanName) + " - ")) << frame().GetTitle();
  step(&frame(), "02-new-plan-calendar");

  whenShown<CDlgSetPasswdWindow>([](CDlgSetPasswdWindow& dialog) {
    control<wxTextCtrl>(&dialog, CDlgSetPasswdWindow::ID_NEW)->SetValue(kPassword);
    control<wxTextCtrl>(&dialog, CDlgSetPasswdWindow::ID_CONFIRM)->SetValue(kPassword);
    control<wxTextCtrl>(&dialog, CDlgSetPasswdWindow::ID_HINT)->SetValue(fintrel::gui::toWx(kPasswordHint));
    step(&dialog, "03-password");
    press(dialog, wxID_OK);
  });
  menu(cmd::SetPassword);
  EXPECT_EQ(doc().project->passwordHint, kPasswordHint);
  EXPECT_FALSE(doc().project->passwordDigest.empty());
}

void approveDueTransactions(Journey& journey) {
  const int approvedBefore = copiesNamed(kWeekly, true);
  int due = -1;
  whenShown<CKSPropertySheet>([&due](CKSPropertySheet& sheet) {
    auto* scheduled = dynamic_cast<CScheduledTransactionsWindow*>(sheet.bookCtrl()->GetPage(0));
    auto* list = scheduled != nullptr ? control<CKyListCtrl>(scheduled, CScheduledTransactionsWindow::ID_LIST) : nullptr;
    if (list == nullptr) {
      ADD_FAILURE() << "no list of due transactions";
      sheet.EndModal(wxID_CANCEL);
      return;
    }
    due = list->getItemCount();
    step(&sheet, "30-check-sheet");
    press(*scheduled, CScheduledTransactionsWindow::ID_APPLY);
    EXPECT_EQ(list->getItemCount(), 0);
    press(sheet, wxID_OK);
  });
  menu(cmd::VerifyTransactions);
  // At least the weekly expense's Tuesdays and Fridays from the plan's first day up to today.
  int dueDays = 0;
  for (int day = 1; day < journey.today.getDay(); ++day) {
    const int weekday = CTime(journey.year, journey.month, day, 12, 0, 0).getDayOfWeek();
    if (weekday == 3 || weekday == 6) ++dueDays;
  }
  EXPECT_GE(due, std::min(dueDays, kWeeklyCopies));
  EXPECT_GE(copiesNamed(kWeekly, true), approvedBefore + std::min(dueDays, kWeeklyCopies));
  step(&frame(), "31-approved");
}

}  // namespace fintrel::journey
