/*
 * Plays two steps of the journey, creating a plan with a password and approving due transactions,
 * the way a user would: a menu command, a modal window, then checks on the open document. Each
 * answer is queued with whenShown before its menu command, because the command does not return
 * until the window closes. The checks after the command therefore read what the closed window left
 * in the document.
 */
#include <wx/bookctrl.h>
#include <wx/textctrl.h>

#include "JourneySteps.h"
#include "JourneySupport.h"
#include "core/app/CommandIds.h"
#include "core/model/CDay.h"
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

namespace {

// The transactions dated before today that are not approved yet.
int openBeforeToday(const CTime& today) {
  // Packs a date into one number that sorts by calendar order: 5 March 2024 becomes 20240305.
  // Today itself is skipped below, so only earlier days count.
  const int todayKey = today.getYear() * 10000 + today.getMonth() * 100 + today.getDay();
  int open = 0;
  for (const CMonth& month : *doc().months) {
    for (const CDay& day : month.days) {
      if (day.date.year * 10000 + day.date.month * 100 + day.date.day >= todayKey) continue;
      for (const CTransaction& transaction : day.transactions) open += transaction.isChecked ? 0 : 1;
    }
  }
  return open;
}

}  // namespace

void approveDueTransactions(Journey& journey) {
  const int openBefore = openBeforeToday(journey.today);
  // Stays -1 if the sheet never opens, so the comparison with openBefore fails even when nothing
  // was open.
  int due = -1;
  whenShown<CKSPropertySheet>([&due](CKSPropertySheet& sheet) {
    auto* scheduled = dynamic_cast<CScheduledTransactionsWindow*>(sheet.bookCtrl()->GetPage(0));
    auto* list = scheduled != nullptr ? control<CKyListCtrl>(scheduled, CScheduledTransactionsWindow::ID_LIST) : nullptr;
    if (list == nullptr) {
      ADD_FAILURE() << "no list of due transactions";
      // Closing the sheet here lets the menu command return instead of waiting forever.
      sheet.EndModal(wxID_CANCEL);
      return;
    }
    due = list->getItemCount();
    step(&sheet, "30-check-sheet");
    // Applying empties the list while the sheet is still open, so the row count has to be read
    // before this.
    press(*scheduled, CScheduledTransactionsWindow::ID_APPLY);
    EXPECT_EQ(list->getItemCount(), 0);
    press(sheet, wxID_OK);
  });
  menu(cmd::VerifyTransactions);
  // Whatever day the journey runs on, everything before today was due and is approved now.
  EXPECT_GE(due, openBefore);
  EXPECT_EQ(openBeforeToday(journey.today), 0);
  step(&frame(), "31-approved");
}

}  // namespace fintrel::journey
