#pragma once
// The report's account filter as a lookup by account id: the first entry of an id decides, and
// an account without an entry is not included.

#include <unordered_map>

#include "core/model/AccountFilter.h"

namespace fintrel {

class IncludedAccounts {
 public:
  explicit IncludedAccounts(const AccountFilterList* filter);
  bool contains(int accountId) const;

 private:
  std::unordered_map<int, bool> included_;
};

}  // namespace fintrel
