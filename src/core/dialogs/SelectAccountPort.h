#pragma once
// The accounts dialog as the select-an-account dialog's "..." opens it.

#include <list>

#include "core/model/CJournalPair.h"

namespace fintrel {

class SelectAccountPort {
 public:
  virtual ~SelectAccountPort() = default;
  // True when the accounts dialog added, changed or deleted an account; its steps join steps,
  // newest first.
  virtual bool editAccounts(std::list<CJournalPair>& steps) = 0;
};

}  // namespace fintrel
