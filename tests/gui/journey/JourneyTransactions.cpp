#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "JourneySteps.h"
#include "JourneySupport.h"
#include "gui/app/CMainFrame.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/controls/NameHistoryField.h"
#include "gui/dialogs/CPageCNTGeneralWindow.h"
#include "gui/dialogs/CPageCNTRepeatWindow.h"

namespace fintrel::journey {

using fintrel::test::choose;
using fintrel::test::control;
using fintrel::test::pick;
using General = CPageCNTGeneralWindow;
using Repeat = CPageCNTRepeatWindow;

void enterTransactions(Journey& journey) {
  // The weekly expense every Tuesday and Friday, eight copies from the plan's first day.
  doc().setShownMonth(journey.month, journey.year);
  doc().selectDay(1);
  frame().panes()[1]->SetFocus();
  whenShown<CKSPropertySheet>([](CKSPropertySheet& sheet) {
    wxWindow* general = sheet.bookCtrl()->GetPage(0);
    wxWindow* repeat = sheet.bookCtrl()->GetPage(1);
    control<NameHistoryField>(general, General::ID_NAME)->SetValue(fintrel::gui::toWx(kWeekly));
    choose(control<wxChoice>(general, General::ID_CATEGORY), 1);
    control<wxTextCtrl>(general, General::ID_AMOUNT)->SetValue(kWeeklyAmount);
    sheet.bookCtrl()->SetSelection(1);
    pick(control<wxRadioButton>(repeat, Repeat::ID_EVERY_N_WEEKS));
    choose(control<wxChoice>(repeat, Repeat::ID_WEEKS), 0);
    for (int day = 0; day < 7; ++day)
      control<wxCheckBox>(repeat, Repeat::ID_SUNDAY + day)->SetValue(day == 2 || day == 5);
    pick(control<wxRadioButton>(repeat, Repeat::ID_END_AFTER));
    control<wxTextCtrl>(repeat, Repeat::ID_COUNT)->SetValue(std::to_string(kWeeklyCopies));
    step(&sheet, "20-weekly-expense");
    press(sheet, wxID_OK);
  });
  keys({false, false, false, AcceleratorKey::Insert});
  EXPECT_EQ(copiesNamed(kWeekly), kWeeklyCopies);
  step(&frame(), "21-calendar-with-expenses");

  // Undo takes the series back whole, Redo brings it again.
  frame().panes()[1]->SetFocus();
  ctrl('Z');
  EXPECT_EQ(copiesNamed(kWeekly), 0);
  ctrl('Y');
  EXPECT_EQ(copiesNamed(kWeekly), kWeeklyCopies);
  step(&frame(), "22-undo-and-redo");
}

}  // namespace fintrel::journey
