#pragma once
// The account filter list of the accounts panel: one entry per account, in account-list order.
// An account counts in the day totals only when its entry has the flag set.

#include <list>

class CAccount;

namespace fintrel {

struct AccountFilterEntry {
  CAccount* account = nullptr;
  bool included = true;
};

using AccountFilterList = std::list<AccountFilterEntry>;

}  // namespace fintrel
