/*
 * Builds a map from account id to check mark once, so that later lookups need not walk the filter
 * list.
 */
#include "core/reports/IncludedAccounts.h"

#include "core/model/CAccount.h"

namespace fintrel {

IncludedAccounts::IncludedAccounts(const AccountFilterList* filter) {
  if (filter == nullptr) return;
  // try_emplace keeps an existing entry, which makes the first one win.
  for (const AccountFilterEntry& entry : *filter)
    if (entry.account != nullptr) included_.try_emplace(entry.account->id, entry.included);
}

bool IncludedAccounts::contains(int accountId) const {
  const auto found = included_.find(accountId);
  return found != included_.end() && found->second;
}

}  // namespace fintrel
