/*
 * Turns a command number into a call on the document and tells the caller whether the number was
 * one of its own. A switch first picks a member function without running it, so numbers that
 * belong elsewhere are turned down before any plan data is looked at. The picked function then
 * runs inside one try block, and only if the plan has a shown day and month. A failure that gets
 * this far ends as a message to the user, not as an exception in the caller.
 */
#include <exception>

#include "core/app/CFintrelDoc.h"
#include "core/app/CommandIds.h"
#include "core/app/IDialogHost.h"
#include "core/services/ProgramMessages.h"

namespace {

namespace cmd = fintrel::command;

}  // namespace

bool CFintrelDoc::onCommand(int command) {
  using Handler = void (CFintrelDoc::*)();
  // Stays null for the commands that need an argument, which this pointer type cannot carry; the
  // code after the switch tells them apart by number.
  Handler handler = nullptr;
  // Choosing comes before the check for a shown day. The other way round, a frame command such as
  // exit would get true while no day is shown and would look handled.
  switch (command) {
    case cmd::NewProject: handler = &CFintrelDoc::showNewProjectDialog; break;
    case cmd::OpenProject: handler = &CFintrelDoc::openProjectDialog; break;
    case cmd::SaveProject: handler = &CFintrelDoc::saveNow; break;
    case cmd::RenameProject: handler = &CFintrelDoc::renameProject; break;
    case cmd::RestoreBackup: handler = &CFintrelDoc::restoreBackup; break;
    case cmd::SetPassword: handler = &CFintrelDoc::setProjectPassword; break;
    case cmd::NoPassword: handler = &CFintrelDoc::clearProjectPassword; break;
    case cmd::Print: handler = &CFintrelDoc::requestPrint; break;
    case cmd::PrintPreview: handler = &CFintrelDoc::requestPrintPreview; break;
    case cmd::Undo: handler = &CFintrelDoc::undo; break;
    case cmd::Redo: handler = &CFintrelDoc::redo; break;
    case cmd::DeleteTransactions: handler = &CFintrelDoc::deleteDayTransactions; break;
    case cmd::DayNote: handler = &CFintrelDoc::editDayNote; break;
    case cmd::Copy: handler = &CFintrelDoc::copyDay; break;
    case cmd::Cut: handler = &CFintrelDoc::cutDay; break;
    case cmd::Paste: handler = &CFintrelDoc::pasteDay; break;
    case cmd::Help: handler = &CFintrelDoc::showHelp; break;
    case cmd::Import: handler = &CFintrelDoc::showImportDialog; break;
    case cmd::Export: handler = &CFintrelDoc::showExportDialog; break;
    case cmd::Support: handler = &CFintrelDoc::openSupportPage; break;
    case cmd::WebSite: handler = &CFintrelDoc::openWebSite; break;
    case cmd::NextMonth: handler = &CFintrelDoc::goToNextMonth; break;
    case cmd::PreviousMonth: handler = &CFintrelDoc::goToPreviousMonth; break;
    case cmd::FirstDay: handler = &CFintrelDoc::selectFirstDay; break;
    case cmd::LastDay: handler = &CFintrelDoc::selectLastDay; break;
    case cmd::FirstMonth: handler = &CFintrelDoc::goToFirstMonth; break;
    case cmd::LastMonth: handler = &CFintrelDoc::goToLastMonth; break;
    case cmd::MoveUp: handler = &CFintrelDoc::moveSelectionUp; break;
    case cmd::MoveDown: handler = &CFintrelDoc::moveSelectionDown; break;
    case cmd::MoveLeft: handler = &CFintrelDoc::moveSelectionLeft; break;
    case cmd::MoveRight: handler = &CFintrelDoc::moveSelectionRight; break;
    // The three numbers share one handler, which gets no command number and so cannot tell which
    // of them started it.
    case cmd::NewTransaction:
    case cmd::NewTransactionFromDayMenu:
    case cmd::NewTransactionOther: handler = &CFintrelDoc::newTransaction; break;
    case cmd::ShowTransactions:
    case cmd::ShowTransactionsFromDayMenu: handler = &CFintrelDoc::showDayTransactions; break;
    case cmd::CategoryChart: handler = &CFintrelDoc::showCategoryChart; break;
    case cmd::CategoryChartForDay: handler = &CFintrelDoc::showCategoryChartForDay; break;
    case cmd::AccountBalances: handler = &CFintrelDoc::showAccountsState; break;
    case cmd::Accounts: handler = &CFintrelDoc::openAccountManager; break;
    case cmd::Categories: handler = &CFintrelDoc::showCategoriesDialog; break;
    case cmd::CalendarPeriod: handler = &CFintrelDoc::setCalendarPeriod; break;
    case cmd::ProjectStatistics: handler = &CFintrelDoc::showProjectStatistics; break;
    case cmd::Calculator: handler = &CFintrelDoc::showCalculator; break;
    // This handler and the one for ExchangeRates both end in showExchangeRateList and hand it
    // their own number, because only the currency list sets the modal mark.
    case cmd::CurrencyList: handler = &CFintrelDoc::showCurrencyList; break;
    case cmd::ExchangeRates: handler = &CFintrelDoc::showExchangeRates; break;
    case cmd::Reports: handler = &CFintrelDoc::showReports; break;
    case cmd::Search: handler = &CFintrelDoc::showSearch; break;
    case cmd::ShoppingList: handler = &CFintrelDoc::showShoppingList; break;
    case cmd::VerifyTransactions: handler = &CFintrelDoc::verifyTransactionsCommand; break;
    case cmd::Options: handler = &CFintrelDoc::showOptions; break;
    case cmd::Reminders: handler = &CFintrelDoc::showReminders; break;
    case cmd::CapitalSheet: handler = &CFintrelDoc::showCapitalSheet; break;
    // Leaving by break instead of returning false keeps these two under the same day check and the
    // same catch as the other commands.
    case cmd::TwitterPage:
    case cmd::FacebookPage:
      break;
    default:
      // The frame's and the application's commands (exit, bars, panes, print setup, about, recent
      // files, software update) and unknown numbers.
      return false;
  }

  try {
    // Every command works on the shown day; without one there is nothing to act on.
    if (currentDay() == nullptr || currentMonth() == nullptr) return true;
    if (handler != nullptr) {
      (this->*handler)();
    } else if (command == cmd::TwitterPage || command == cmd::FacebookPage) {
      openSocialPage(command == cmd::TwitterPage ? SocialPage::Twitter : SocialPage::Facebook);
    } else {
      dialogs().reportNotAvailable(command);
    }
  } catch (...) {
    // No failure leaves a command; the user is told as for any failed action.
    try {
      // failureMessage rethrows the exception to find its type: a full disk gives a text with the
      // plan's name, anything else the general failure text. Building or showing that text can
      // throw too, and the inner catch drops this second failure.
      showError(failureMessage(std::current_exception()));
    } catch (...) {
    }
  }
  // Also reached after a failure: true means that the number was the document's, not that the
  // command succeeded.
  return true;
}
