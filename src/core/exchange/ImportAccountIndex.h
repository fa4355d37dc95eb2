#pragma once
// The plan's accounts by name while an import runs: a file may name thousands of accounts, and
// the plan's own lookup walks the whole list for each name. Like that lookup it finds the first
// account of a name in list order; the accounts the import makes join it as they are made.

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

class CAccount;

namespace fintrel {

class ImportAccountIndex {
 public:
  explicit ImportAccountIndex(std::list<CAccount>& accounts);

  CAccount* find(std::u16string_view name) const;
  // An account made or found under another name; an earlier account of its name stays first.
  void add(CAccount& account);

 private:
  std::unordered_map<std::u16string, CAccount*> byName_;
};

}  // namespace fintrel
