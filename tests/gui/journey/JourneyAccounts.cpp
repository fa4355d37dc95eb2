#include <wx/textctrl.h>

#include "JourneySteps.h"
#include "JourneySupport.h"
#include "core/app/CommandIds.h"
#include "gui/dialogs/CAccountDlgWindow.h"

namespace fintrel::journey {

using fintrel::test::control;
namespace cmd = fintrel::command;

void setUpCurrencies(Journey& /*journey*/) {}

void setUpAccountsAndCategories(Journey& /*journey*/) {
  const size_t accountsBefore = doc().accounts.size();
  whenShown<CAccountDlgWindow>([](CAccountDlgWindow& dialog) {
    control<wxTextCtrl>(&dialog, CAccountDlgWindow::ID_NAME)->SetValue(fintrel::gui::toWx(kSavings));
    press(dialog, CAccountDlgWindow::ID_NEW);
    step(&dialog, "15-accounts");
    press(dialog, wxID_CANCEL);  // the dialog's Close: its edits are made already
  });
  menu(cmd::Accounts);
  ASSERT_EQ(doc().accounts.size(), accountsBefore + 1);
  EXPECT_EQ(doc().accounts.back().name, kSavings);
}

}  // namespace fintrel::journey
