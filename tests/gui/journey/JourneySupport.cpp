/*
 * Carries out the journey's menu clicks, key strokes and button presses on the running
 * application, and reads the results back from its open document. Menu commands and keys both wait
 * for pending saves before returning, so a check that follows does not race a save. Helpers that
 * open a modal window queue the answer first and send the command second.
 */
#include "JourneySupport.h"

#include <wx/menu.h>
#include <wx/textctrl.h>

#include "core/app/CommandIds.h"
#include "core/model/CDay.h"
#include "core/model/CProject.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/RecentFileList.h"
#include "gui/dialogs/CDlgNewProjectWindow.h"
#include "gui/dialogs/MonthYearPicker.h"

namespace fintrel::journey {

namespace cmd = fintrel::command;

CMainFrame& frame() { return *wxGetApp().mainFrame(); }
CFintrelDoc& doc() { return *wxGetApp().document(); }

// A failed assertion leaves only this function, not the caller, and an answer already queued by
// whenShown still runs later.
void menu(int command) {
  const int id = fintrel::gui::windowIdOf(command);
  const wxMenuItem* item = frame().GetMenuBar()->FindItem(id);
  ASSERT_NE(item, nullptr) << command;
  // Refreshes the enabled states first; otherwise the check below could read a stale one.
  frame().GetMenuBar()->UpdateMenus();
  ASSERT_TRUE(item->IsEnabled()) << item->GetItemLabelText();
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(&frame());
  frame().GetEventHandler()->ProcessEvent(event);
  doc().waitForSaves();
}

void keys(const KeyStroke& stroke) {
  fintrel::test::sendToKeyHook(frame(), stroke);
  doc().waitForSaves();
}

void ctrl(char letter) { keys({true, false, false, AcceleratorKey::Letter, letter}); }

void press(wxWindow& window, int id) {
  wxWindow* button = window.FindWindow(id);
  if (button == nullptr) {
    ADD_FAILURE() << "no button " << id << " in " << window.GetLabel();
    // A modal window left open would hold the test until its time runs out.
    if (auto* dialog = dynamic_cast<wxDialog*>(&window); dialog != nullptr && dialog->IsModal())
      dialog->EndModal(wxID_CANCEL);
    return;
  }
  fintrel::test::click(button);
}

void step(wxWindow* window, const std::string& name) { fintrel::test::namedScreenshot(window, "JourneyTest." + name); }

int copiesNamed(const std::u16string& name, bool onlyApproved) {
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

void newPlan(const wxString& name, int year, int month, const std::string& picture) {
  // Captures by value because the queued answer can outlive this call when the menu command fails
  // early.
  whenShown<CDlgNewProjectWindow>([=](CDlgNewProjectWindow& dialog) {
    fintrel::test::control<wxTextCtrl>(&dialog, CDlgNewProjectWindow::ID_NAME)->SetValue(name);
    dialog.startPicker()->setMonth(year, month);
    // The last month is inclusive: March 2024 ends in February 2026, while January 2024 ends in
    // December 2025, one year on rather than two.
    dialog.finishPicker()->setMonth(month == 1 ? year + 1 : year + 2, month == 1 ? 12 : month - 1);
    if (!picture.empty()) step(&dialog, picture);
    press(dialog, wxID_OK);
  });
  menu(cmd::NewProject);
  fintrel::test::settle(&frame());
}

int recentPlanCommand(const std::u16string& fileName) {
  for (int command = cmd::RecentFileFirst; command <= cmd::RecentFileLast; ++command) {
    const std::u16string path = wxGetApp().recentFiles().pathOf(command);
    // Matches the end of the path, whatever its folder. The size test comes first because the
    // unsigned subtraction would wrap on a shorter path.
    if (path.size() >= fileName.size() && path.compare(path.size() - fileName.size(), fileName.size(), fileName) == 0)
      return command;
  }
  return 0;
}

int monthsOf(const CProject& project) {
  // Counts both end months: March 2024 to February 2026 gives 24 + 2 - 3 + 1 = 24.
  return (project.finishDate.getYear() - project.startDate.getYear()) * 12 + project.finishDate.getMonth() -
         project.startDate.getMonth() + 1;
}

}  // namespace fintrel::journey
