/*
 * Connects the dialog controllers to the open plan before they are shown. Each setUpDialog
 * overload passes on the document members its dialog works with, so that edits reach the plan
 * itself and not a separate one. Dialogs with an undo history also get replay targets taken from
 * the same members, which keeps a replay on the lists the dialog edited. For the new-transaction
 * sheet data also flows back: once it has closed, newTransactionInputOf collects both pages into
 * one input for the document.
 */
#include "core/app/DialogSetup.h"

#include "core/dialogs/CAccountDlg.h"
#include "core/dialogs/CDetailTransactionDlg.h"
#include "core/dialogs/CDialogSearch.h"
#include "core/dialogs/DialogUndoHistory.h"
#include "core/dialogs/CDlgExchangeRates.h"
#include "core/dialogs/CDlgReportsEx.h"
#include "core/dialogs/CDlgShopingList.h"
#include "core/dialogs/CPageProperties.h"
#include "core/dialogs/CDlgExport.h"
#include "core/dialogs/CDlgImport.h"
#include "core/dialogs/CPageCNTGeneral.h"
#include "core/dialogs/CPageCNTRepeat.h"
#include "core/dialogs/VerifySheet.h"
#include "core/model/CProject.h"
#include "core/services/CSettings.h"

namespace fintrel {

namespace {

// The document's lists a dialog's undo and redo replay against; a dialog that edits no
// categories or transactions goes without the category tree.
DialogUndoHistory::Targets replayTargets(const DocumentMembers& members, bool withCategories = true) {
  // The values are matched to the fields of Targets by position, so their order must follow that
  // struct. Two neighbours of the same type could be swapped without the compiler noticing.
  return {members.manager,  members.months,       members.accounts,   withCategories ? members.categories : nullptr,
          members.project,  members.settings,     members.documentPort, members.calculator,
          members.shoppingItems, members.reports};
}

}  // namespace

// The history gets the same months, accounts and project as the dialog, so taking a step back
// changes the lists the dialog is showing.
void setUpDialog(CAccountDlg& dialog, const DocumentMembers& members) {
  dialog.manager = members.manager;
  dialog.project = members.project;
  dialog.calculator = members.calculator;
  dialog.months = members.months;
  dialog.accounts = members.accounts;
  dialog.settings = members.settings;
  // Its replays need no category tree.
  dialog.history.targets = replayTargets(members, false);
}

void setUpDialog(CDetailTransactionDlg& dialog, const DocumentMembers& members, CDay& day, double openingTotal) {
  dialog.accountFilter = members.accountFilter;
  dialog.shoppingItems = members.shoppingItems;
  dialog.settings = members.settings;
  dialog.categories = members.categories;
  dialog.months = members.months;
  dialog.accounts = members.accounts;
  dialog.project = members.project;
  dialog.calculator = members.calculator;
  dialog.manager = members.manager;
  dialog.openingTotal = openingTotal;
  dialog.clipboard = members.clipboard;
  // Called after the lists, the engine, the opening total and the clipboard are in place, so that
  // anything setDay reads from the dialog is already there. Keep new member assignments above it.
  dialog.setDay(day);
  dialog.history.targets = replayTargets(members);
}

// This page has no replay targets; the steps of its category edits gather in undoPairs, which
// newTransactionInputOf hands on.
void setUpDialog(CPageCNTGeneral& page, const DocumentMembers& members) {
  page.categoryTree = members.categories;
  page.accounts = members.accounts;
  page.months = members.months;
  page.settings = members.settings;
  page.manager = members.manager;
  page.shoppingList = members.shoppingItems;
  // Without a project the currencies stay hidden; the null test must come first because the second
  // half calls into the project.
  page.showCurrencies = members.project != nullptr && members.project->hasSeveralCurrencies();
}

// Only the project and the range are set. The rule's other values, such as the kind and the
// periods, keep what the page itself starts with.
void setUpDialog(CPageCNTRepeat& page, const DocumentMembers& members, std::int64_t start, std::int64_t end) {
  page.project = members.project;
  page.startDate = start;
  page.endDate = end;
}

NewTransactionInput newTransactionInputOf(CPageCNTGeneral& general, const CPageCNTRepeat& repeat, bool ok) {
  NewTransactionInput input;
  // Taken before the test for OK. After Cancel the input still carries the category steps and the
  // changed mark, while ok and the transaction's own values keep their defaults; the document must
  // look at ok before it uses them.
  input.categorySteps = general.undoPairs;
  input.categoriesChanged = general.categoriesEdited;
  if (!ok) return input;
  // Has to run before the fields below are read, since it settles the page's selections; read
  // earlier, they could still hold the state from before. It is also why the general page is not
  // passed as const.
  general.resolveSelections();
  input.ok = true;
  input.amountText = general.amountText;
  input.name = general.nameText;
  input.notes = general.notesText;
  input.type = general.typeIndex;
  input.originAccountText = general.originAccountText;
  input.targetAccountText = general.targetAccountText;
  input.categoryId = general.categoryId;
  input.hour = general.startHour;
  input.minute = general.startMinute;
  input.second = general.startSecond;
  input.approved = general.approved;
  input.remind = general.remindMe;
  // Brings the periods and the ordinal into range, so even a repeat page that was never opened
  // yields a usable rule.
  input.repeat = CRepeatRule::fromPage(repeat);
  return input;
}

void setUpDialog(VerifySheet& sheet, const DocumentMembers& members, std::list<CDueTransaction>& due,
                 std::int64_t start, std::int64_t finish) {
  // One history serves both pages, so undo follows the order of the steps across them and not page
  // by page.
  sheet.history.targets = replayTargets(members);
  CScheduledTransactions& scheduled = sheet.scheduled;
  // The sheet keeps the address of the caller's list, so the list must live until the sheet has
  // closed. Its entries in turn point to days and transactions of the plan.
  scheduled.dueEntries = &due;
  scheduled.months = members.months;
  scheduled.project = members.project;
  scheduled.settings = members.settings;
  scheduled.manager = members.manager;
  scheduled.calculator = members.calculator;
  CDlgVerifyBudget& budget = sheet.budget;
  budget.calculator = members.calculator;
  budget.settings = members.settings;
  // Only the budget page gets the range; the scheduled page works from the due list, which was
  // already limited to it.
  budget.periodStart = start;
  budget.periodEnd = finish;
  budget.months = members.months;
  budget.project = members.project;
  budget.manager = members.manager;
}

void setUpDialog(CDlgExchangeRates& dialog, const DocumentMembers& members, bool automatic) {
  dialog.project = members.project;
  dialog.settings = members.settings;
  dialog.rateTable = members.rateManager;
  dialog.accounts = members.accounts;
  dialog.months = members.months;
  dialog.calculator = members.calculator;
  dialog.manager = members.manager;
  // Passed on unchanged; this function starts no download itself.
  dialog.autoUpdate = automatic;
  // Its replays touch no category.
  dialog.history.targets = replayTargets(members, false);
}

void setUpDialog(CDlgShopingList& dialog, const DocumentMembers& members) {
  dialog.manager = members.manager;
  dialog.months = members.months;
  dialog.shoppingList = members.shoppingItems;
  dialog.settings = members.settings;
  dialog.project = members.project;
  dialog.categoryTree = members.categories;
  // The steps of the categories dialog opened from the list replay with the whole plan.
  dialog.history.targets = replayTargets(members);
}

// Only the manager and the document are set as replay targets. The other targets keep their
// defaults, so a step that needs accounts, months or categories cannot be replayed from this page.
void setUpDialog(CPageProperties& page, const DocumentMembers& members) {
  page.properties = members.properties;
  page.manager = members.manager;
  page.project = members.project;
  page.history.targets.manager = members.manager;
  page.history.targets.document = members.documentPort;
}

// Export gets neither the manager nor replay targets, unlike the dialogs that record steps.
void setUpDialog(CDlgExport& dialog, const DocumentMembers& members) {
  dialog.accounts = members.accounts;
  dialog.categories = members.categories;
  dialog.months = members.months;
  dialog.project = members.project;
  dialog.settings = members.settings;
  dialog.appDefaults = members.appDefaults;
}

void setUpDialog(CDlgImport& dialog, const DocumentMembers& members) {
  dialog.manager = members.manager;
  dialog.settings = members.settings;
  dialog.project = members.project;
  dialog.accounts = members.accounts;
  dialog.categories = members.categories;
  dialog.months = members.months;
  dialog.appDefaults = members.appDefaults;
  // Import gets the document's port besides the lists, but no history of its own here.
  dialog.document = members.documentPort;
}

void setUpDialog(CDlgReportsEx& dialog, const DocumentMembers& members) {
  dialog.settings = members.settings;
  dialog.manager = members.manager;
  dialog.appDefaults = members.appDefaults;
  dialog.reportList = members.reports;
  // This is the document's own account filter, the one the day's transaction dialog also receives.
  dialog.documentAccountFilter = members.accountFilter;
  dialog.months = members.months;
  dialog.categories = members.categories;
  dialog.accounts = members.accounts;
  dialog.project = members.project;
  dialog.document = members.documentPort;
  // The one value that does not come from the members; it is looked up each time the dialog is set
  // up.
  dialog.appFolder = getAppFolder();
}

void setUpDialog(CDialogSearch& dialog, const DocumentMembers& members) {
  dialog.months = members.months;
  dialog.accounts = members.accounts;
  dialog.categoryTree = members.categories;
  dialog.project = members.project;
  dialog.settings = members.settings;
  dialog.manager = members.manager;
  dialog.calculator = members.calculator;
  // The full set, categories included, so steps made from the search results replay against the
  // whole plan.
  dialog.history.targets = replayTargets(members);
}

}  // namespace fintrel
