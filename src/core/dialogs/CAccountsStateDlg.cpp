/*
 * Turns the included accounts into display rows of name, notes and formatted balance. The caller
 * sets accounts and the date before fillBalanceList, which rebuilds the rows from nothing on each
 * call.
 */
#include "core/dialogs/CAccountsStateDlg.h"

#include "core/model/CAccount.h"
#include "core/model/CBalanceHistory.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"

CAccountsStateDlg::CAccountsStateDlg(CLanguage* languageObject, CUtilFuncs* utilFuncsObject)
    : utilFuncs(utilFuncsObject), language(languageObject) {}

std::vector<std::u16string> CAccountsStateDlg::columnTitles() const {
  return {language->currentTexts(48), language->currentTexts(63), language->currentTexts(51)};
}

void CAccountsStateDlg::fillBalanceList() {
  rows.clear();
  if (accounts == nullptr) return;
  for (const CAccount& account : *accounts) {
    if (!account.isIncluded) continue;
    Row row;
    row.name = account.name;
    // Notes go on one line: each CR LF pair becomes one space, the extra step skipping the LF.
    // "a\r\nb" gives "a b"; a lone CR or LF is copied as it is.
    for (size_t i = 0; i < account.description.size(); ++i) {
      if (account.description.compare(i, 2, u"\r\n") == 0) {
        row.notes += u' ';
        ++i;
      } else {
        row.notes += account.description[i];
      }
    }
    // The balance at the end of the shown day, whatever the last balance pass went through;
    // in the account's own currency, so with its own symbol.
    double balance = account.balance;
    // Without a history or with year 0 the account's stored balance is shown. The history is added
    // to startAmount, so it holds amounts relative to the start.
    if (account.balanceHistory && year > 0)
      balance = account.startAmount + account.balanceHistory->valueAt(year, month, day);
    row.amount = account.currency != nullptr
                     ? utilFuncs->currencyTextWithSymbol(balance, account.currency->symbol, -1)
                     : utilFuncs->currencyText(balance, -1);
    row.amountColor = settings != nullptr ? settings->amountColor(balance) : 0;
    rows.push_back(std::move(row));
  }
}
