#include "core/app/DialogSetup.h"

#include "core/dialogs/CAccountDlg.h"
#include "core/dialogs/CDetailTransactionDlg.h"
#include "core/dialogs/CDialogSearch.h"
#include "core/dialogs/CPageCNTGeneral.h"
#include "core/model/CProject.h"

namespace fintrel {

void setUpDialog(CAccountDlg& dialog, const DocumentMembers& members) {
  dialog.manager = members.manager;
  dialog.project = members.project;
  dialog.calculator = members.calculator;
  dialog.months = members.months;
  dialog.accounts = members.accounts;
  dialog.settings = members.settings;
  // Its replays need no category tree.
  dialog.history.targets = {members.manager,      members.months,   members.accounts,
                            nullptr,              members.project,  members.settings,
                            members.documentPort, members.calculator, members.shoppingItems};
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
  dialog.setDay(day);
  dialog.history.targets = {members.manager,      members.months,     members.accounts,
                            members.categories,   members.project,    members.settings,
                            members.documentPort, members.calculator, members.shoppingItems};
}

void setUpDialog(CPageCNTGeneral& page, const DocumentMembers& members) {
  page.categoryTree = members.categories;
  page.accounts = members.accounts;
  page.months = members.months;
  page.settings = members.settings;
  page.manager = members.manager;
  page.shoppingList = members.shoppingItems;
  page.properties = members.properties;
  page.project = members.project;
  page.showCurrencies = members.project != nullptr && members.project->hasSeveralCurrencies();
}

void setUpDialog(CDialogSearch& dialog, const DocumentMembers& members) {
  dialog.months = members.months;
  dialog.accounts = members.accounts;
  dialog.categoryTree = members.categories;
  dialog.project = members.project;
  dialog.settings = members.settings;
  dialog.manager = members.manager;
  dialog.calculator = members.calculator;
  dialog.history.targets = {members.manager,      members.months,     members.accounts,
                            members.categories,   members.project,    members.settings,
                            members.documentPort, members.calculator, members.shoppingItems};
}

}  // namespace fintrel
