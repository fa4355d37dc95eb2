#include "core/exchange/ImportAccountIndex.h"

#include "core/model/CAccount.h"

namespace fintrel {

ImportAccountIndex::ImportAccountIndex(std::list<CAccount>& accounts) {
  byName_.reserve(accounts.size());
  for (CAccount& account : accounts) add(account);
}

CAccount* ImportAccountIndex::find(std::u16string_view name) const {
  const auto found = byName_.find(std::u16string(name));
  return found != byName_.end() ? found->second : nullptr;
}

void ImportAccountIndex::add(CAccount& account) { byName_.try_emplace(account.name, &account); }

}  // namespace fintrel
