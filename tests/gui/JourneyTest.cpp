// A user's way through the program, driven through its menus, keys and the controls of its
// windows: a new plan of two years, its password, a second account, a weekly expense with undo
// and redo. Every step leaves a picture JourneyTest.<nn>-<step>.png in the screenshots folder.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/model/CDay.h"
#include "core/model/CProject.h"
#include "core/services/CTime.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/KeyCommands.h"
#include "gui/app/RecentFileList.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/controls/NameHistoryField.h"
#include "gui/dialogs/CAccountDlgWindow.h"
#include "gui/dialogs/CDlgNewProjectWindow.h"
#include "gui/dialogs/CDlgSetPasswdWindow.h"
#include "gui/dialogs/CGetPasswdWindow.h"
#include "gui/dialogs/CPageCNTGeneralWindow.h"
#include "gui/dialogs/CPageCNTRepeatWindow.h"
#include "gui/dialogs/CScheduledTransactionsWindow.h"
#include "gui/dialogs/MonthYearPicker.h"

namespace {

using fintrel::test::choose;
using fintrel::test::click;
using fintrel::test::control;
using fintrel::test::pick;
using fintrel::test::shownDialog;
using General = CPageCNTGeneralWindow;
using Repeat = CPageCNTRepeatWindow;

namespace cmd = fintrel::command;

CMainFrame& frame() { return *wxGetApp().mainFrame(); }
CFintrelDoc& doc() { return *wxGetApp().document(); }

// What a click on the command's menu item sends; the item must be there and enabled.
void menu(int command) {
  const int id = fintrel::gui::windowIdOf(command);
  const wxMenuItem* item = frame().GetMenuBar()->FindItem(id);
  ASSERT_NE(item, nullptr) << command;
  frame().GetMenuBar()->UpdateMenus();
  ASSERT_TRUE(item->IsEnabled()) << item->GetItemLabelText();
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(&frame());
  frame().GetEventHandler()->ProcessEvent(event);
  doc().waitForSaves();
}

// The keys as the main window's key hook sees them first.
void keys(const fintrel::KeyStroke& stroke) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = fintrel::gui::wxKeyCodeOf(stroke);
  event.m_controlDown = stroke.ctrl;
  event.m_shiftDown = stroke.shift;
  event.SetEventObject(&frame());
  frame().GetEventHandler()->ProcessEvent(event);
  doc().waitForSaves();
}

void ctrl(char letter) { keys({true, false, false, fintrel::AcceleratorKey::Letter, letter}); }

// Answers the modal window of that class once it is up: a failure when it never comes.
template <typename Window, typename Answer>
void whenShown(Answer answer) {
  wxTheApp->CallAfter([answer] {
    auto* window = shownDialog<Window>();
    if (window == nullptr) {
      ADD_FAILURE() << "the expected window did not come up";
      return;
    }
    answer(*window);
  });
}

// Clicks the window's button with that id; a failure when it has none.
void press(wxWindow& window, int id) {
  wxWindow* button = window.FindWindow(id);
  if (button == nullptr) {
    ADD_FAILURE() << "no button " << id << " in " << window.GetLabel();
    // A modal window left open would hold the test until its time runs out.
    if (auto* dialog = dynamic_cast<wxDialog*>(&window); dialog != nullptr && dialog->IsModal())
      dialog->EndModal(wxID_CANCEL);
    return;
  }
  click(button);
}

void step(wxWindow* window, const std::string& name) { fintrel::test::namedScreenshot(window, "JourneyTest." + name); }

// How many transactions of that name the plan holds, only the approved ones when asked.
int copiesNamed(const std::u16string& name, bool onlyApproved = false) {
  int found = 0;
  for (CMonth& month : *doc().months) {
    for (CDay& day : month.days) {
      for (const CTransaction& transaction : day.transactions) {
        fintrel::CompactText::Buffer widened;
        if (transaction.name.view(widened) == name && (!onlyApproved || transaction.isChecked)) ++found;
      }
    }
  }
  return found;
}

// A new plan of 24 months from the given one, through File > New.
void newPlan(const wxString& name, int year, int month, const std::string& picture) {
  whenShown<CDlgNewProjectWindow>([=](CDlgNewProjectWindow& dialog) {
    control<wxTextCtrl>(&dialog, CDlgNewProjectWindow::ID_NAME)->SetValue(name);
    dialog.startPicker()->setMonth(year, month);
    dialog.finishPicker()->setMonth(month == 1 ? year + 1 : year + 2, month == 1 ? 12 : month - 1);
    if (!picture.empty()) step(&dialog, picture);
    press(dialog, wxID_OK);
  });
  menu(cmd::NewProject);
  fintrel::test::settle(&frame());
}

// The command of the recent-plans menu that opens the plan of that file name, or 0.
int recentPlanCommand(const std::u16string& fileName) {
  for (int command = cmd::RecentFileFirst; command <= cmd::RecentFileLast; ++command) {
    const std::u16string path = wxGetApp().recentFiles().pathOf(command);
    if (path.size() >= fileName.size() && path.compare(path.size() - fileName.size(), fileName.size(), fileName) == 0)
      return command;
  }
  return 0;
}

int monthsOf(const CProject& project) {
  return (project.finishDate.getYear() - project.startDate.getYear()) * 12 + project.finishDate.getMonth() -
         project.startDate.getMonth() + 1;
}

TEST(JourneyTest, AUsersWayThroughTheProgram) {
  ASSERT_TRUE(fintrel::test::waitUntilShown(&frame()));
  const CTime today = CTime::getCurrentTime();
  const int year = today.getYear();
  const int month = today.getMonth();

  // A new plan of 24 months from this one.
  newPlan("Household", year, month, "01-new-plan");
  ASSERT_EQ(monthsOf(*doc().project), 24);
  EXPECT_TRUE(frame().GetTitle().StartsWith("Household - ")) << frame().GetTitle();
  step(&frame(), "02-new-plan-calendar");

  // A password with a hint.
  whenShown<CDlgSetPasswdWindow>([](CDlgSetPasswdWindow& dialog) {
    control<wxTextCtrl>(&dialog, CDlgSetPasswdWindow::ID_NEW)->SetValue("open sesame");
    control<wxTextCtrl>(&dialog, CDlgSetPasswdWindow::ID_CONFIRM)->SetValue("open sesame");
    control<wxTextCtrl>(&dialog, CDlgSetPasswdWindow::ID_HINT)->SetValue("the cave");
    step(&dialog, "03-password");
    press(dialog, wxID_OK);
  });
  menu(cmd::SetPassword);
  EXPECT_EQ(doc().project->passwordHint, u"the cave");
  EXPECT_FALSE(doc().project->passwordDigest.empty());

  // A savings account beside the plan's first one.
  const size_t accountsBefore = doc().accounts.size();
  whenShown<CAccountDlgWindow>([](CAccountDlgWindow& dialog) {
    control<wxTextCtrl>(&dialog, CAccountDlgWindow::ID_NAME)->SetValue("Savings");
    press(dialog, CAccountDlgWindow::ID_NEW);
    step(&dialog, "04-accounts");
    press(dialog, wxID_CANCEL);  // the dialog's Close: its edits are made already
  });
  menu(cmd::Accounts);
  ASSERT_EQ(doc().accounts.size(), accountsBefore + 1);
  EXPECT_EQ(doc().accounts.back().name, u"Savings");

  // Groceries every Tuesday and Friday, eight copies from the plan's first day.
  doc().setShownMonth(month, year);
  doc().selectDay(1);
  frame().panes()[1]->SetFocus();
  whenShown<CKSPropertySheet>([](CKSPropertySheet& sheet) {
    wxWindow* general = sheet.bookCtrl()->GetPage(0);
    wxWindow* repeat = sheet.bookCtrl()->GetPage(1);
    control<NameHistoryField>(general, General::ID_NAME)->SetValue("Groceries");
    choose(control<wxChoice>(general, General::ID_CATEGORY), 1);
    control<wxTextCtrl>(general, General::ID_AMOUNT)->SetValue("42.50");
    sheet.bookCtrl()->SetSelection(1);
    pick(control<wxRadioButton>(repeat, Repeat::ID_EVERY_N_WEEKS));
    choose(control<wxChoice>(repeat, Repeat::ID_WEEKS), 0);
    for (int day = 0; day < 7; ++day)
      control<wxCheckBox>(repeat, Repeat::ID_SUNDAY + day)->SetValue(day == 2 || day == 5);
    pick(control<wxRadioButton>(repeat, Repeat::ID_END_AFTER));
    control<wxTextCtrl>(repeat, Repeat::ID_COUNT)->SetValue("8");
    step(&sheet, "05-weekly-expense");
    press(sheet, wxID_OK);
  });
  keys({false, false, false, fintrel::AcceleratorKey::Insert});
  EXPECT_EQ(copiesNamed(u"Groceries"), 8);
  step(&frame(), "06-calendar-with-expenses");

  // Undo takes the series back whole, Redo brings it again.
  frame().panes()[1]->SetFocus();
  ctrl('Z');
  EXPECT_EQ(copiesNamed(u"Groceries"), 0);
  ctrl('Y');
  EXPECT_EQ(copiesNamed(u"Groceries"), 8);
  step(&frame(), "07-undo-and-redo");

  // Another plan, then the first one again from the recent plans: it asks for the password and
  // shows every edit.
  newPlan("Second", year, month, {});
  EXPECT_TRUE(frame().GetTitle().StartsWith("Second - ")) << frame().GetTitle();
  EXPECT_EQ(copiesNamed(u"Groceries"), 0);
  const int reopen = recentPlanCommand(u"Household.fintrel");
  ASSERT_NE(reopen, 0);
  whenShown<CGetPasswdWindow>([](CGetPasswdWindow& dialog) {
    control<wxTextCtrl>(&dialog, CGetPasswdWindow::ID_PASSWORD)->SetValue("open sesame");
    step(&dialog, "08-password-prompt");
    press(dialog, wxID_OK);
  });
  menu(reopen);
  fintrel::test::settle(&frame());
  EXPECT_TRUE(frame().GetTitle().StartsWith("Household - ")) << frame().GetTitle();
  EXPECT_EQ(doc().project->passwordHint, u"the cave");
  EXPECT_EQ(monthsOf(*doc().project), 24);
  EXPECT_EQ(doc().accounts.back().name, u"Savings");
  EXPECT_EQ(copiesNamed(u"Groceries"), 8);
  step(&frame(), "09-reopened-plan");

  // The check sheet lists the copies due by today and approves them all.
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
    step(&sheet, "10-check-sheet");
    press(*scheduled, CScheduledTransactionsWindow::ID_APPLY);
    EXPECT_EQ(list->getItemCount(), 0);
    press(sheet, wxID_OK);
  });
  menu(cmd::VerifyTransactions);
  // Tuesdays and Fridays from the first of this month up to today.
  int dueDays = 0;
  for (int day = 1; day < today.getDay(); ++day) {
    const int weekday = CTime(year, month, day, 12, 0, 0).getDayOfWeek();
    if (weekday == 3 || weekday == 6) ++dueDays;
  }
  EXPECT_GE(due, std::min(dueDays, 8));
  EXPECT_EQ(copiesNamed(u"Groceries", true), due);
  step(&frame(), "11-approved");
}

}  // namespace
