/*
 * Offers the account names in sorted order and hands back the picked one as a name. The selection
 * is an index into entries, so each refill has to find it anew, both at the start and after the
 * accounts dialog reports a change through the port.
 */
#include "core/dialogs/CDlgSelectAnAccount.h"

#include "core/dialogs/SelectAccountPort.h"
#include "core/model/CAccount.h"
#include "core/services/CaseInsensitiveOrder.h"

CDlgSelectAnAccount::CDlgSelectAnAccount(CLanguage* languageTable, CUtilFuncs* utility)
    : language(languageTable), utilFuncs(utility) {}

void CDlgSelectAnAccount::OnInitDialog() { fillAccountCombo(); }

void CDlgSelectAnAccount::fillAccountCombo() {
  // Copied before the entries go: with B chosen from B, C the index is 0, but once A is added B
  // sits at 1.
  const std::u16string kept = okEnabled() ? entries[static_cast<std::size_t>(selection)] : std::u16string();
  entries.clear();
  selection = -1;
  if (accounts == nullptr) return;
  for (const CAccount& account : *accounts) entries.push_back(account.name);
  fintrel::sortCaseInsensitive(entries);
  // The choice made before the accounts dialog stays while its account does.
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!kept.empty() && entries[i] == kept) selection = static_cast<int>(i);
}

void CDlgSelectAnAccount::onSelect(int index) {
  selection = index >= 0 && index < static_cast<int>(entries.size()) ? index : -1;
}

bool CDlgSelectAnAccount::onOk() {
  if (!okEnabled()) return false;
  chosenName = entries[static_cast<std::size_t>(selection)];
  return true;
}

void CDlgSelectAnAccount::onEditAccounts() {
  if (port == nullptr) return;
  if (port->editAccounts(accountSteps)) fillAccountCombo();
}
