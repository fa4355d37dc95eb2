// The categories dialog's window: a budget edited through its controls, shown modeless for its
// screenshot.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "GuiTestUtils.h"
#include "core/app/CFintrelDoc.h"
#include "core/dialogs/CCategoriesDialog.h"
#include "core/model/CCategory.h"
#include "gui/app/CFintrelApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/controls/CKyListCtrl.h"
#include "gui/dialogs/CCategoriesDialogWindow.h"

namespace {

// Opens the categories dialog's window on the application's own document, sets a budget through
// the controls and takes it back with the dialog's undo. The controller is filled by hand from the
// document's members, so the edits reach the document's real categories. The helper at the top
// handles events for ten rounds of at least 10 milliseconds, which lets the window react and
// repaint before it is checked or captured.
void settle() {
  for (int i = 0; i < 10; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

TEST(CategoriesDialogWindowTest, TheDialogEditsABudget) {
  CFintrelDoc* document = wxGetApp().document();
  ASSERT_NE(document, nullptr);
  ASSERT_FALSE(document->categories.empty());
  const fintrel::DocumentMembers members = document->dialogMembers();
  CCategoriesDialog controller(*members.language, *members.utilFuncs);
  controller.project = members.project;
  controller.settings = members.settings;
  controller.months = members.months;
  controller.categories = members.categories;
  controller.accounts = members.accounts;
  controller.manager = members.manager;
  controller.shoppingItems = members.shoppingItems;
  controller.ui = &document->ui();
  // Naming the first category here is what makes row 0 the selected row once the window is open.
  controller.selectionText = document->categories.front().name;

  auto* window = new CCategoriesDialogWindow(wxGetApp().mainFrame(), controller);
  window->Show();
  ASSERT_TRUE(fintrel::test::waitUntilShown(window));
  EXPECT_EQ(window->list()->getItemCount(), static_cast<int>(controller.rows.size()));
  EXPECT_EQ(window->list()->getSelectedItem(), 0);

  // Average Amount 250 for the first category, through the controls.
  auto* average = dynamic_cast<wxRadioButton*>(window->FindWindow(CCategoriesDialogWindow::ID_AVERAGE));
  auto* amount = dynamic_cast<wxTextCtrl*>(window->FindWindow(CCategoriesDialogWindow::ID_AVERAGE_AMOUNT));
  ASSERT_NE(average, nullptr);
  ASSERT_NE(amount, nullptr);
  average->SetValue(true);
  // SetValue on a radio button sends no event, so the event is built and processed by hand; the
  // amount field is checked as enabled only after that.
  wxCommandEvent chosen(wxEVT_RADIOBUTTON, CCategoriesDialogWindow::ID_AVERAGE);
  chosen.SetEventObject(average);
  average->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_TRUE(amount->IsEnabled());
  amount->SetValue("250");
  window->pressChange();
  settle();
  const CCategory& first = document->categories.front();
  EXPECT_EQ(first.budgetKind, 1);
  // The size is asserted first, because reading budgetValues[0] from an empty list would be
  // undefined.
  ASSERT_EQ(first.budgetValues.size(), 1u);
  EXPECT_DOUBLE_EQ(first.budgetValues[0], 250.0);
  EXPECT_NE(window->list()->getItemText(0, 3), "-");
  EXPECT_FALSE(fintrel::test::saveTestScreenshot(window).empty());

  // Its own undo takes the budget back.
  window->undo();
  EXPECT_EQ(document->categories.front().budgetKind, 0);
  window->close();
  // Destroy defers the deletion of a top-level window, and the settling afterwards gives it time
  // to happen while the local controller, which the window was built on, still exists.
  window->Destroy();
  settle();
}

}  // namespace
