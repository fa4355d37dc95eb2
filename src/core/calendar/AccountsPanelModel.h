#pragma once
// The accounts panel without a window: the balances its rows show at the selected day and how
// the check boxes of its rows change the account filter.

#include <string>
#include <vector>

#include "core/model/AccountFilter.h"

class CProject;

namespace fintrel {

struct AccountBalanceRow {
  std::u16string name;
  double balance = 0.0;   // in the account's currency
  std::u16string symbol;  // the account's currency symbol, the base currency's without one
  bool shown = true;
};

struct AccountBalances {
  std::vector<AccountBalanceRow> rows;  // one per filter entry, in filter order
  double total = 0.0;                   // every account, converted to the base currency
  bool allShown = true;
};

// Balances at the date's 01:00:00: the account's history plus its opening amount. An account
// without a currency record counts in the base currency.
AccountBalances accountBalances(const AccountFilterList& filter, const CProject& project, int year, int month,
                                int day);

struct AccountColumnWidths {
  int name = 0;
  int amount = 0;
};

// The name and amount columns of a list clientWidth wide, for the widest cell each needs: the
// halves (width / 2 + 5 and width / 2 - 5) while both fit in them; else the border moves as
// little as lets both fit; and when the width cannot hold both, the amounts stay whole as long
// as the names keep a third of the width.
AccountColumnWidths accountColumnWidths(int clientWidth, int nameWidth, int amountWidth);

// One account row of the list as the user left it: its text (two blanks, then the name) and
// its check box.
struct AccountRowCheck {
  std::u16string text;
  bool checked = false;
};

// Applies the check boxes to the filter and returns the new all-shown state. The total row's
// box decides when it changed against allShown (all cleared or all set); otherwise each row
// sets the flag of every entry whose account has exactly its name.
bool applyAccountChecks(bool allShown, bool totalChecked, const std::vector<AccountRowCheck>& rows,
                        AccountFilterList& filter);

}  // namespace fintrel
