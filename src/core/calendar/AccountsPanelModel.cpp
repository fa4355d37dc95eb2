/*
 * Computes what the accounts panel shows and takes its check marks back into the filter. Balances
 * are worked out afresh from the filter and the project for one date, while the checks change the
 * caller's filter in place. Column widths are plain arithmetic on measured text widths.
 */
#include "core/calendar/AccountsPanelModel.h"

#include <algorithm>

#include "core/model/CAccount.h"
#include "core/model/CProject.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CTime.h"

namespace fintrel {

AccountBalances accountBalances(const AccountFilterList& filter, const CProject& project, int year, int month,
                                int day) {
  AccountBalances result;
  const CTime date(year, month, day, 1, 0, 0);
  const int baseId = project.getBaseCurrencyId();
  for (const AccountFilterEntry& entry : filter) {
    if (entry.account == nullptr) continue;
    const CAccount& account = *entry.account;
    AccountBalanceRow row;
    row.name = account.name;
    const double history = account.balanceHistory ? account.balanceHistory->valueAt(date) : 0.0;
    // The row stays in the account's own currency; only the total is converted to the base
    // currency, at the rates of the shown date. Unchecked accounts count in the total too.
    row.balance = history + account.startAmount;
    row.symbol = account.currency != nullptr ? account.currency->symbol : project.getBaseCurrencySymbol();
    row.shown = entry.included;
    result.total += project.convertAmount(row.balance, account.currencyIdOrBase(project), baseId, year, month, day);
    result.allShown = result.allShown && entry.included;
    result.rows.push_back(std::move(row));
  }
  return result;
}

bool applyAccountChecks(bool allShown, bool totalChecked, const std::vector<AccountRowCheck>& rows,
                        AccountFilterList& filter) {
  // A difference means the total's box was switched: it decides for every entry and the rows are
  // ignored. The result is the allShown state after the change.
  if (allShown != totalChecked) {
    for (AccountFilterEntry& entry : filter) entry.included = totalChecked;
    return totalChecked;
  }
  bool everyRowChecked = true;
  for (const AccountRowCheck& row : rows) {
    // The first two characters of a row's text are not part of the name. Accounts with equal names
    // change together.
    const std::u16string name = row.text.size() >= 2 ? row.text.substr(2) : std::u16string();
    for (AccountFilterEntry& entry : filter)
      if (entry.account != nullptr && entry.account->name == name) entry.included = row.checked;
    everyRowChecked = everyRowChecked && row.checked;
  }
  return everyRowChecked;
}

AccountColumnWidths accountColumnWidths(int clientWidth, int nameWidth, int amountWidth) {
  const int width = std::max(clientWidth, 0);
  AccountColumnWidths columns{width / 2 + 5, width / 2 - 5};
  if (nameWidth <= columns.name && amountWidth <= columns.amount) return columns;
  // The sum test also guarantees clamp's lower bound does not exceed its upper one. Width 200
  // starts as 105 and 95; a name of 120 and an amount of 60 give 120 and 80.
  if (nameWidth + amountWidth <= width)
    columns.name = std::clamp(columns.name, nameWidth, width - amountWidth);
  else
    columns.name = std::max(width - amountWidth, width / 3);
  columns.amount = width - columns.name;
  return columns;
}

}  // namespace fintrel
