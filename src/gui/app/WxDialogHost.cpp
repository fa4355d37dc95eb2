#include "gui/app/WxDialogHost.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/translation.h>

#include "core/app/CFintrelDocSupport.h"
#include "core/app/CommandIds.h"
#include "core/app/MainMenu.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"
#include "core/dialogs/CCategoriesStateDlg.h"
#include "core/dialogs/CDlgNewProject.h"
#include "core/dialogs/CDlgRenameProject.h"
#include "core/dialogs/CDlgRestoreBackup.h"
#include "core/dialogs/CDlgSetPasswd.h"
#include "core/model/CUtilFuncs.h"
#include "gui/app/WxText.h"
#include "gui/dialogs/CCategoriesStateDlgWindow.h"
#include "gui/dialogs/CDlgNewProjectWindow.h"
#include "gui/dialogs/CDlgOptionsWindow.h"
#include "gui/dialogs/CDlgRenameProjectWindow.h"
#include "gui/dialogs/CDlgRestoreBackupWindow.h"
#include "gui/dialogs/CDlgSetPasswdWindow.h"
#include "gui/dialogs/CSummaryIndoDlg.h"

wxString WxDialogHost::notAvailableText(int command) {
  const wxString name = wxString::FromUTF8(fintrel::commandLabel(command));
  const wxString label = name.empty() ? _("This command") : wxGetTranslation(name);
  // Filled by replacement: a translation with a wrong placeholder must not break the message.
  wxString text = _("%s is not available in this version yet.");
  text.Replace("%s", label, false);
  return text;
}

void WxDialogHost::reportNotAvailable(int command) {
  ui_.showMessage(fintrel::gui::fromWx(notAvailableText(command)), languageObject().currentTexts(177),
                  fintrel::MessageIcon::Exclamation, fintrel::MessageButtons::Ok);
}

namespace {

// The shown main window as the dialogs' parent; none while only the splash is up.
wxWindow* dialogParent() {
  if (wxTheApp == nullptr) return nullptr;
  wxWindow* top = wxTheApp->GetTopWindow();
  return top != nullptr && top->IsShown() && dynamic_cast<wxFrame*>(top) != nullptr ? top : nullptr;
}

}  // namespace

std::optional<std::u16string> WxDialogHost::askRenameProject(const std::u16string& currentName,
                                                             const std::u16string& projectPath) {
  CDlgRenameProject controller(&languageObject(), &utilFuncsObject(), ui_);
  controller.currentName = currentName;
  controller.projectPath = projectPath;
  CDlgRenameProjectWindow window(dialogParent(), controller);
  if (window.ShowModal() != wxID_OK) return std::nullopt;
  return controller.name;
}

fintrel::NewPasswordAnswer WxDialogHost::askNewPassword(const std::u16string& currentDigest,
                                                        const std::u16string& hint) {
  CDlgSetPasswd controller(&languageObject(), &utilFuncsObject(), ui_);
  controller.storedVerifier = currentDigest;
  controller.hint = hint;
  CDlgSetPasswdWindow window(dialogParent(), controller);
  if (window.ShowModal() != wxID_OK) return {};
  return {true, controller.newPassword, controller.hint};
}

std::optional<std::u16string> WxDialogHost::chooseBackup(const std::list<CBackupEntry>& entries,
                                                         const std::u16string& backupFolder) {
  CDlgRestoreBackup controller(&entries, &languageObject(), &utilFuncsObject());
  controller.backupFolder = backupFolder;
  CDlgRestoreBackupWindow window(dialogParent(), controller);
  if (window.ShowModal() != wxID_OK || controller.chosenPath.empty()) return std::nullopt;
  return controller.chosenPath;
}

fintrel::NewProjectAnswer WxDialogHost::askNewProject(const std::u16string& defaultName) {
  CDlgNewProject controller(&languageObject(), &utilFuncsObject(), ui_);
  controller.defaultName = defaultName;
  controller.plansFolder = fintrel::plansFolderPath();
  CDlgNewProjectWindow window(dialogParent(), controller);
  if (window.ShowModal() != wxID_OK) return {};
  return {true, controller.name, controller.start, controller.finish};
}

// The dialogs below come with their windows later; until then each tells the user so and
// answers as a user who cancels.

fintrel::NewTransactionInput WxDialogHost::askNewTransaction(const fintrel::DocumentMembers&, const std::u16string&,
                                                             std::int64_t, std::int64_t) {
  reportNotAvailable(fintrel::command::NewTransaction);
  return {};
}

fintrel::DialogEdits WxDialogHost::showAccountBalances(const fintrel::DocumentMembers&, const std::u16string&) {
  reportNotAvailable(fintrel::command::AccountBalances);
  return {};
}

fintrel::DialogEdits WxDialogHost::editAccounts(const fintrel::DocumentMembers&, const std::u16string&) {
  reportNotAvailable(fintrel::command::Accounts);
  return {};
}

fintrel::DialogEdits WxDialogHost::editCategories(const fintrel::DocumentMembers&) {
  reportNotAvailable(fintrel::command::Categories);
  return {};
}

fintrel::DialogEdits WxDialogHost::editDayTransactions(const fintrel::DocumentMembers&, CDay&, double) {
  reportNotAvailable(fintrel::command::ShowTransactions);
  return {};
}

void WxDialogHost::showProjectStatistics(const fintrel::DocumentMembers& members) {
  if (members.project == nullptr || members.months == nullptr || members.utilFuncs == nullptr) return;
  CSummaryIndoDlg dialog(dialogParent(), *members.project, *members.months, *members.utilFuncs);
  dialog.ShowModal();
}

fintrel::CalendarPeriodAnswer WxDialogHost::askCalendarPeriod(const fintrel::DocumentMembers&) {
  reportNotAvailable(fintrel::command::CalendarPeriod);
  return {};
}

void WxDialogHost::showCapitalSheet(const fintrel::DocumentMembers&) {
  reportNotAvailable(fintrel::command::CapitalSheet);
}

fintrel::DialogEdits WxDialogHost::showVerifySheet(const fintrel::DocumentMembers&, int, std::int64_t, std::int64_t,
                                                   std::list<CDueTransaction>&) {
  reportNotAvailable(fintrel::command::VerifyTransactions);
  return {};
}

fintrel::DialogEdits WxDialogHost::search(const fintrel::DocumentMembers&) {
  reportNotAvailable(fintrel::command::Search);
  return {};
}

fintrel::DialogEdits WxDialogHost::editExchangeRates(const fintrel::DocumentMembers&, bool) {
  reportNotAvailable(fintrel::command::CurrencyList);
  return {};
}

void WxDialogHost::showCategoryChart(const fintrel::DocumentMembers& members, const std::u16string& title,
                                     const std::u16string& dayText, int initialMode) {
  CCategoriesStateDlg controller(members.language != nullptr ? *members.language : languageObject(),
                                 members.utilFuncs != nullptr ? *members.utilFuncs : utilFuncsObject());
  controller.settings = members.settings;
  controller.categories = members.categories;
  controller.project = members.project;
  controller.calculator = members.calculator;
  controller.shownYear = members.shownYear;
  controller.shownMonth = members.shownMonth;
  controller.shownDay = members.shownDay;
  controller.titleText = title;
  controller.dayText = dayText;
  controller.initialMode = initialMode;
  CCategoriesStateDlgWindow window(dialogParent(), controller);
  window.ShowModal();
}

bool WxDialogHost::editOptions(CSettings& copy) { return CDlgOptionsWindow::showModal(dialogParent(), copy, ui_); }

void WxDialogHost::showReminders(std::list<CReminderTime>&) { reportNotAvailable(fintrel::command::Reminders); }

fintrel::DialogEdits WxDialogHost::showReports(const fintrel::DocumentMembers&) {
  reportNotAvailable(fintrel::command::Reports);
  return {};
}

fintrel::DialogEdits WxDialogHost::editShoppingList(const fintrel::DocumentMembers&) {
  reportNotAvailable(fintrel::command::ShoppingList);
  return {};
}
