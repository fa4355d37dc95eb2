/*
 * Runs the program's dialogs for the core code. The usual path is to build a controller, fill it
 * from the open document's members, show its window modally over the main frame and copy the
 * outcome into a plain answer. Ports given to some controllers lead back into this host, so a
 * button in one dialog can open another on top of it. Controllers, ports and windows are locals,
 * and their declaration order matters: the window comes after what it refers to and so is
 * destroyed before it. The calculator is different: it is not modal and is kept in a member
 * between calls.
 */
#include "gui/app/WxDialogHost.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/translation.h>

#include "core/app/CFintrelDocSupport.h"
#include "core/app/CommandIds.h"
#include "core/app/DialogSetup.h"
#include "core/app/MainMenu.h"
#include "core/services/CLanguage.h"
#include "core/services/IUiServices.h"
#include "core/dialogs/CCategoriesDialog.h"
#include "core/dialogs/CCategoriesStateDlg.h"
#include "core/dialogs/CAccountDlg.h"
#include "core/dialogs/CAccountsStateDlg.h"
#include "core/dialogs/CDetailTransactionDlg.h"
#include "core/dialogs/CDialogSearch.h"
#include "core/dialogs/CPageCNTGeneral.h"
#include "core/dialogs/CPageCNTRepeat.h"
#include "core/dialogs/DayTransactionsPort.h"
#include "core/dialogs/VerifySheet.h"
#include "core/dialogs/DayDialogPort.h"
#include "core/dialogs/CDlgExport.h"
#include "core/dialogs/CDlgImport.h"
#include "core/dialogs/CDlgNewProject.h"
#include "core/dialogs/CDlgRenameProject.h"
#include "core/dialogs/CDlgRestoreBackup.h"
#include "core/dialogs/CDlgSetPasswd.h"
#include "core/model/CDay.h"
#include "core/model/CUtilFuncs.h"
#include "gui/app/WxText.h"
#include "gui/dialogs/CCategoriesDialogWindow.h"
#include "gui/dialogs/CCategoriesStateDlgWindow.h"
#include "gui/dialogs/CAccountDlgWindow.h"
#include "gui/dialogs/CAccountsStateDlgWindow.h"
#include "gui/controls/CKyCalculatorCtrl.h"
#include "gui/dialogs/CDetailTransactionDlgWindow.h"
#include "gui/dialogs/CDialogSearchWindow.h"
#include "gui/dialogs/VerifySheetWindow.h"
#include "gui/dialogs/CDlgExportWindow.h"
#include "gui/dialogs/CDlgImportWindow.h"
#include "gui/dialogs/CDlgNewProjectWindow.h"
#include "gui/dialogs/CDlgOptionsWindow.h"
#include "gui/dialogs/CDlgRenameProjectWindow.h"
#include "gui/dialogs/CDlgRestoreBackupWindow.h"
#include "gui/dialogs/CDlgSetPasswdWindow.h"
#include "gui/dialogs/CSummaryIndoDlg.h"
#include "gui/dialogs/NewTransactionSheet.h"
#include "core/dialogs/CDlgExchangeRates.h"
#include "core/dialogs/HttpRateFetcher.h"
#include "gui/dialogs/CDlgExchangeRatesWindow.h"
#include "gui/dialogs/WxWaitDialogRunner.h"
#include "core/dialogs/CDlgCalendarPeriod.h"
#include "core/dialogs/CDlgNotes.h"
#include "core/dialogs/CDlgReminds.h"
#include "core/dialogs/CDlgShopingList.h"
#include "core/dialogs/CDlgReportsEx.h"
#include "gui/dialogs/CDlgReportsExWindow.h"
#include "gui/reports/WxReportChartRenderer.h"
#include "core/dialogs/CPageProperties.h"
#include "gui/controls/CKSPropertySheet.h"
#include "gui/dialogs/CDlgCalendarPeriodWindow.h"
#include "gui/dialogs/CDlgNotesWindow.h"
#include "gui/dialogs/CDlgRemindsWindow.h"
#include "gui/dialogs/CDlgShopingListWindow.h"
#include "gui/dialogs/CPageCapitalWindow.h"
#include "gui/dialogs/CPageLiabilitiesWindow.h"
#include "gui/dialogs/CPagePropertiesWindow.h"

wxString WxDialogHost::notAvailableText(int command) {
  // The label is looked up untranslated and serves as the key for the translation. A command
  // without a label gets the general wording instead.
  const wxString name = wxString::FromUTF8(fintrel::commandLabel(command));
  const wxString label = name.empty() ? _("This command") : wxGetTranslation(name);
  // Filled by replacement: a translation with a wrong placeholder must not break the message.
  wxString text = _("%s is not available in this version yet.");
  // Replaces just the first "%s"; a translation that has none is shown as it stands.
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
  // A hidden top window, or one that is not a wxFrame, gives null, and the dialog then opens
  // without a parent.
  return top != nullptr && top->IsShown() && dynamic_cast<wxFrame*>(top) != nullptr ? top : nullptr;
}

}  // namespace

std::optional<std::u16string> WxDialogHost::askRenameProject(const std::u16string& currentName,
                                                             const std::u16string& projectPath) {
  CDlgRenameProject controller(&languageObject(), &utilFuncsObject(), ui_);
  controller.currentName = currentName;
  controller.projectPath = projectPath;
  CDlgRenameProjectWindow window(dialogParent(), controller);
  // No value means the dialog was not confirmed, so a caller can tell that apart from any name,
  // even an empty one.
  if (window.ShowModal() != wxID_OK) return std::nullopt;
  return controller.name;
}

fintrel::NewPasswordAnswer WxDialogHost::askNewPassword(const std::u16string& currentDigest,
                                                        const std::u16string& hint) {
  CDlgSetPasswd controller(&languageObject(), &utilFuncsObject(), ui_);
  // The digest of the present password goes in for the dialog to work with. The new password and
  // hint are handed out after OK alone; any other ending returns the empty answer.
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
  // OK with no backup chosen counts as a cancel, so a returned path is never empty.
  if (window.ShowModal() != wxID_OK || controller.chosenPath.empty()) return std::nullopt;
  return controller.chosenPath;
}

fintrel::NewProjectAnswer WxDialogHost::askNewProject(const std::u16string& defaultName) {
  CDlgNewProject controller(&languageObject(), &utilFuncsObject(), ui_);
  controller.defaultName = defaultName;
  // Asked for on each call, so the dialog works with the plans folder as it is at that moment.
  controller.plansFolder = fintrel::plansFolderPath();
  CDlgNewProjectWindow window(dialogParent(), controller);
  if (window.ShowModal() != wxID_OK) return {};
  return {true, controller.name, controller.start, controller.finish};
}

namespace {

// A document may come without its own language object; the program-wide one then stands in.
// utilFuncsOf does the same for the helper functions, so the dialogs below need no null checks for
// either.
CLanguage& languageOf(const fintrel::DocumentMembers& members) {
  return members.language != nullptr ? *members.language : languageObject();
}

CUtilFuncs& utilFuncsOf(const fintrel::DocumentMembers& members) {
  return members.utilFuncs != nullptr ? *members.utilFuncs : utilFuncsObject();
}

}  // namespace

fintrel::DialogEdits WxDialogHost::showAccountBalances(const fintrel::DocumentMembers& members,
                                                       const std::u16string& caption) {
  CAccountsStateDlg controller(&languageOf(members), &utilFuncsOf(members));
  controller.title = caption;
  controller.settings = members.settings;
  controller.accounts = members.accounts;
  controller.year = members.shownYear;
  controller.month = members.shownMonth;
  controller.day = members.shownDay;
  CAccountsStateDlgWindow window(dialogParent(), controller);
  fintrel::DialogEdits result;
  result.ok = window.ShowModal() == wxID_OK;
  // The account manager is not opened from here. The request goes back to the caller, and it is
  // read whichever way the dialog ended, independent of ok.
  result.openAccountManager = controller.managerRequested;
  return result;
}

fintrel::DialogEdits WxDialogHost::editAccounts(const fintrel::DocumentMembers& members,
                                                const std::u16string& preselectName) {
  CAccountDlg controller(&languageOf(members), &utilFuncsOf(members), ui_);
  fintrel::setUpDialog(controller, members);
  controller.preselectName = preselectName;
  CAccountDlgWindow window(dialogParent(), controller);
  // The modal result is not used: what counts is controller.changed and the undo steps, which are
  // reported even when the window was closed without OK.
  window.ShowModal();
  fintrel::DialogEdits result;
  result.changed = controller.changed;
  result.undoSteps = controller.undoList;
  return result;
}

namespace {

// "..." and the calculator of the day's transactions dialog and of the shopping list.
class WxDayDialogPort : public fintrel::DayDialogPort {
 public:
  // Keeps references to the host and the members, so both must outlive the port. That holds here
  // because a port is a local of the call that received them.
  WxDayDialogPort(WxDialogHost& host, const fintrel::DocumentMembers& members) : host_(host), members_(members) {}

  fintrel::CategoryPick pickCategory(const std::u16string& preselection) override {
    // Opens the categories dialog in pick mode over the dialog that asked. If window were still
    // null, runCategories would fall back to the main window.
    return host_.runCategories(window, members_, true, preselection);
  }
  double calculate(double value) override {
    CKyCalculatorCtrl::editAmount(window, value);
    return value;
  }

  // Filled in after construction: the window's constructor needs the controller, which already
  // points to this port, so the port has to exist first.
  wxWindow* window = nullptr;

 private:
  WxDialogHost& host_;
  const fintrel::DocumentMembers& members_;
};

// Shows the controller's window modally over parent, its "..." and Calculate reaching the host
// through a port that lives as long as the window.
template <typename Window, typename Controller, typename Port>
void showWithPort(WxDialogHost& host, const fintrel::DocumentMembers& members, wxWindow* parent,
                  Controller& controller, Port* Controller::*portMember) {
  // Declared before the window, so it is destroyed after it. On return the controller is left with
  // a pointer to a port that is gone, so callers may read results from the controller but must not
  // run it again.
  WxDayDialogPort port(host, members);
  // The field is passed as a pointer to member because the controllers name it differently, such
  // as port in one and calculatorPort in another.
  controller.*portMember = &port;
  Window window(parent, controller);
  port.window = &window;
  window.ShowModal();
}

}  // namespace

fintrel::DialogEdits WxDialogHost::editDayTransactions(const fintrel::DocumentMembers& members, CDay& day,
                                                       double openingTotal) {
  return runDayTransactions(dialogParent(), members, day, openingTotal);
}

// Takes the parent as an argument so that the dialog can open over the main window or, from the
// verify sheet, over that sheet.
fintrel::DialogEdits WxDialogHost::runDayTransactions(wxWindow* parent, const fintrel::DocumentMembers& members,
                                                      CDay& day, double openingTotal) {
  CDetailTransactionDlg controller(&languageOf(members), &utilFuncsOf(members), ui_);
  fintrel::setUpDialog(controller, members, day, openingTotal);
  showWithPort<CDetailTransactionDlgWindow>(*this, members, parent, controller, &CDetailTransactionDlg::port);
  fintrel::DialogEdits result;
  result.changed = controller.changed;
  // Reported apart from changed, since the dialog's "..." leads to the categories dialog, where
  // categories themselves can be edited.
  result.categoriesChanged = controller.categoriesChanged;
  result.undoSteps = controller.undoList;
  return result;
}

fintrel::DialogEdits WxDialogHost::search(const fintrel::DocumentMembers& members) {
  CDialogSearch controller(&languageOf(members), &utilFuncsOf(members));
  fintrel::setUpDialog(controller, members);
  // Only the window type is named; the controller and port types follow from the arguments.
  showWithPort<CDialogSearchWindow>(*this, members, dialogParent(), controller, &CDialogSearch::calculatorPort);
  fintrel::DialogEdits result;
  result.changed = controller.changed;
  result.undoSteps = controller.undoPairs;
  return result;
}

namespace {

// The budget page's Edit: the day's transactions dialog over the verify sheet.
class WxVerifyDayPort : public fintrel::DayTransactionsPort {
 public:
  WxVerifyDayPort(WxDialogHost& host, const fintrel::DocumentMembers& members) : host_(host), members_(members) {}

  fintrel::DayEdits editDay(CDay& day) override {
    // Uses the opening total stored in the day itself, where editDayTransactions gets it from its
    // caller. The result is not const so that its undo steps can be moved out in the next line.
    fintrel::DialogEdits edits = host_.runDayTransactions(window, members_, day, day.openingTotal);
    return {edits.changed, std::move(edits.undoSteps)};
  }

  wxWindow* window = nullptr;

 private:
  WxDialogHost& host_;
  const fintrel::DocumentMembers& members_;
};

}  // namespace

fintrel::DialogEdits WxDialogHost::showVerifySheet(const fintrel::DocumentMembers& members, int activePage,
                                                   std::int64_t start, std::int64_t finish,
                                                   std::list<CDueTransaction>& due) {
  fintrel::VerifySheet sheet(&languageOf(members), &utilFuncsOf(members));
  fintrel::setUpDialog(sheet, members, due, start, finish);
  WxVerifyDayPort port(*this, members);
  // Set before the sheet's window is built, while port.window follows after it, because the day's
  // dialog needs the finished sheet as its parent.
  sheet.budget.port = &port;
  VerifySheetWindow window(dialogParent(), fintrel::gui::toWx(languageOf(members).currentTexts(298)), sheet,
                           activePage);
  port.window = &window;
  fintrel::DialogEdits result;
  result.ok = window.ShowModal() == wxID_OK;
  // Read whether or not the sheet was confirmed: days edited from the budget page are reported
  // with their undo steps even after a cancel, and ok tells just how the sheet was closed.
  result.changed = sheet.changed();
  result.undoSteps = sheet.history.undoList;
  return result;
}

fintrel::NewTransactionInput WxDialogHost::askNewTransaction(const fintrel::DocumentMembers& members,
                                                             const std::u16string& title, std::int64_t start,
                                                             std::int64_t end) {
  CLanguage& language = languageOf(members);
  CPageCNTGeneral general(language, utilFuncsOf(members));
  fintrel::setUpDialog(general, members);
  // Lives in this function, like both page controllers, because the sheet built below refers to
  // them until it is destroyed at the end.
  WxDayDialogPort port(*this, members);
  general.port = &port;
  CPageCNTRepeat repeat(language, utilFuncsOf(members));
  fintrel::setUpDialog(repeat, members, start, end);

  NewTransactionSheet sheet(dialogParent(), fintrel::gui::toWx(language.currentTexts(98)), fintrel::gui::toWx(title),
                            general, repeat);
  port.window = &sheet;
  const bool ok = sheet.ShowModal() == wxID_OK;
  // ShowModal hides the sheet without destroying it, so its pages can still be read here. This has
  // to come before the answer is put together from general and repeat. It also runs after a
  // cancel; ok carries that difference to the caller.
  sheet.readPages();
  return fintrel::newTransactionInputOf(general, repeat, ok);
}

fintrel::DialogEdits WxDialogHost::editCategories(const fintrel::DocumentMembers& members) {
  // The same dialog as the "..." picker, but with pick mode off and nothing preselected. The
  // picked text and type are therefore of no interest here, and just the changes and undo steps
  // are passed on.
  fintrel::CategoryPick result = runCategories(dialogParent(), members, false, {});
  fintrel::DialogEdits edits;
  edits.changed = result.changed;
  edits.undoSteps = std::move(result.undoSteps);
  return edits;
}

fintrel::CategoryPick WxDialogHost::runCategories(wxWindow* parent, const fintrel::DocumentMembers& members,
                                                  bool pickMode, const std::u16string& selection) {
  CCategoriesDialog controller(languageOf(members), utilFuncsOf(members));
  controller.project = members.project;
  controller.settings = members.settings;
  controller.months = members.months;
  controller.categories = members.categories;
  controller.accounts = members.accounts;
  controller.manager = members.manager;
  controller.shoppingItems = members.shoppingItems;
  controller.ui = &ui_;
  controller.document = members.documentPort;
  controller.pickMode = pickMode;
  controller.selectionText = selection;
  // A null parent means the main window, which in turn may be null while no frame is shown.
  CCategoriesDialogWindow window(parent != nullptr ? parent : dialogParent(), controller);
  window.ShowModal();
  fintrel::CategoryPick result;
  // Filled in however the dialog was closed: categories edited during a pick must reach the
  // caller's undo list even when no category was picked.
  result.changed = controller.changed;
  result.undoSteps = controller.history.undoList;
  result.resultText = controller.resultText;
  result.typeChoice = controller.typeChoice;
  return result;
}


WxDialogHost::~WxDialogHost() {
  // The calculator has no parent window that would take it along when it closes, so the host has
  // to destroy it.
  if (calculator_) calculator_->Destroy();
}

void WxDialogHost::showCalculator() {
  // A free tool without a parent: it stays where the user put it, over any window.
  if (!calculator_) calculator_ = new CKyCalculatorCtrl(nullptr);
  // Set on each call, not just at creation, so that a calculator made earlier takes its title from
  // the current language.
  calculator_->SetTitle(fintrel::gui::toWx(languageObject().currentTexts(226)));
  calculator_->Show();
  // Show does nothing for a calculator that is already open; Raise then brings it out from behind
  // other windows.
  calculator_->Raise();
}

void WxDialogHost::showProjectStatistics(const fintrel::DocumentMembers& members) {
  // Both are dereferenced below, so without an open plan the call returns and shows nothing.
  if (members.project == nullptr || members.months == nullptr) return;
  CSummaryIndoDlg dialog(dialogParent(), *members.project, *members.months, utilFuncsOf(members));
  dialog.ShowModal();
}


fintrel::DialogEdits WxDialogHost::editExchangeRates(const fintrel::DocumentMembers& members, bool automatic) {
  CDlgExchangeRates controller(&languageOf(members), &utilFuncsOf(members), ui_);
  fintrel::setUpDialog(controller, members, automatic);
  // Must outlive the window, as the controller uses it while the dialog runs.
  fintrel::HttpRateFetcher fetcher;
  controller.fetcher = &fetcher;
  CDlgExchangeRatesWindow window(dialogParent(), controller);
  // Needs the window as its parent, so it can be made and handed to the controller only once the
  // window exists. Being declared last, it is also the first to be destroyed.
  WxWaitDialogRunner waitDialog(&window);
  controller.waitDialog = &waitDialog;
  fintrel::DialogEdits result;
  result.ok = window.ShowModal() == wxID_OK;
  result.changed = controller.changed;
  result.undoSteps = controller.undoPairs;
  return result;
}

void WxDialogHost::showCategoryChart(const fintrel::DocumentMembers& members, const std::u16string& title,
                                     const std::u16string& dayText, int initialMode) {
  // The chart is for viewing: nothing is read back from the controller afterwards. The title and
  // day text come from the caller, while the date itself comes from the document's shown day.
  CCategoriesStateDlg controller(languageOf(members), utilFuncsOf(members));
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

// Taken by reference, so whatever the dialog writes to the settings is visible to the caller, and
// the result tells how to treat it.
bool WxDialogHost::editOptions(CSettings& copy) { return CDlgOptionsWindow::showModal(dialogParent(), copy, ui_); }


fintrel::DialogEdits WxDialogHost::showReports(const fintrel::DocumentMembers& members) {
  CDlgReportsEx controller(&languageOf(members), &utilFuncsOf(members), &ui_);
  fintrel::setUpDialog(controller, members);
  // Declared ahead of the window for the same reason as the other helpers: the controller holds a
  // pointer to it for as long as the window can draw.
  fintrel::gui::WxReportChartRenderer charts;
  controller.chartRenderer = &charts;
  CDlgReportsExWindow window(dialogParent(), controller, ui_);
  window.ShowModal();
  // Its steps end with it.
  fintrel::DialogEdits result;
  result.changed = controller.changed;
  return result;
}

// --- the shopping list, the period, the note, the reminders and the capital sheet ---

fintrel::DialogEdits WxDialogHost::editShoppingList(const fintrel::DocumentMembers& members) {
  CDlgShopingList controller(&languageOf(members), &utilFuncsOf(members));
  fintrel::setUpDialog(controller, members);
  showWithPort<CDlgShopingListWindow>(*this, members, dialogParent(), controller, &CDlgShopingList::port);
  // Its steps end with it.
  fintrel::DialogEdits result;
  result.changed = controller.changed;
  // The "..." of the list opens the categories dialog through the port, so category edits are
  // reported separately from edits to the list.
  result.categoriesChanged = controller.categoriesEdited;
  return result;
}

fintrel::CalendarPeriodAnswer WxDialogHost::askCalendarPeriod(const fintrel::DocumentMembers& members) {
  CDlgCalendarPeriod controller(&languageOf(members), &utilFuncsOf(members), ui_);
  controller.settings = members.settings;
  controller.project = members.project;
  CDlgCalendarPeriodWindow window(dialogParent(), controller);
  // The period leaves the controller after OK alone. After any other ending the caller gets the
  // empty answer and should not use its dates.
  if (window.ShowModal() != wxID_OK) return {};
  return {true, controller.periodStart, controller.periodFinish};
}

std::u16string WxDialogHost::askDayNote(const std::u16string& note) {
  CDlgNotes controller;
  controller.noteText = note;
  CDlgNotesWindow window(dialogParent(), controller);
  window.ShowModal();
  // The modal result is not checked. noteText starts as the note passed in, so a window that
  // leaves it alone gives the caller its own note back.
  return controller.noteText;
}

void WxDialogHost::showReminders(const fintrel::DocumentMembers& members) {
  CDlgReminds controller(&languageOf(members), &utilFuncsOf(members));
  // The controller works directly on the document's reminders and months, not through an answer,
  // so there is nothing to return.
  controller.reminders = members.reminders;
  controller.months = members.months;
  controller.manager = members.manager;
  CDlgRemindsWindow window(dialogParent(), controller);
  window.ShowModal();
}

void WxDialogHost::showCapitalSheet(const fintrel::DocumentMembers& members) {
  // Declared before the sheet because the properties page keeps using it until the sheet is
  // destroyed.
  CPageProperties properties(&languageOf(members), &utilFuncsOf(members));
  fintrel::setUpDialog(properties, members);
  CKSPropertySheet sheet(wxString(), dialogParent());
  // Pages are created as children of the sheet's book, so wx deletes them with it and they need no
  // delete here.
  sheet.addPage(new CPageCapitalWindow(sheet.bookCtrl()), _("Capital"));
  sheet.addPage(new CPagePropertiesWindow(sheet.bookCtrl(), properties), _("Properties"));
  sheet.addPage(new CPageLiabilitiesWindow(sheet.bookCtrl()), _("Liabilities"));
  // Comes after the last addPage, so that the layout takes in all three pages before the sheet is
  // shown.
  sheet.finishLayout();
  sheet.ShowModal();
}

void WxDialogHost::showExport(const fintrel::DocumentMembers& members) {
  CDlgExport controller(&languageOf(members), &utilFuncsOf(members), ui_);
  fintrel::setUpDialog(controller, members);
  CDlgExportWindow window(dialogParent(), controller);
  window.ShowModal();
}

fintrel::ImportAnswer WxDialogHost::showImport(const fintrel::DocumentMembers& members) {
  CDlgImport controller(&languageOf(members), &utilFuncsOf(members), ui_);
  fintrel::setUpDialog(controller, members);
  // The account question's "..." opens the accounts dialog over the same plan.
  CDlgImportWindow window(dialogParent(), controller, [this, &members](std::list<CJournalPair>& steps) {
    fintrel::DialogEdits edits = editAccounts(members, std::u16string());
    // Puts the new steps in front, keeping the newest visit first: steps [a1] and a second visit
    // with [b2, b1] give [b2, b1, a1]. The nodes are moved, not copied, so edits.undoSteps is
    // empty afterwards.
    steps.splice(steps.begin(), edits.undoSteps);
    return edits.changed;
  });
  fintrel::ImportAnswer answer;
  // The summary belongs to a confirmed import. The account steps below are handed over in any
  // case, because accounts edited through "..." stay changed even when the import is then
  // cancelled.
  if (window.ShowModal() == wxID_OK) answer.summary = controller.summaryText;
  answer.imported = controller.imported;
  answer.accountSteps = std::move(controller.accountSteps);
  return answer;
}
