#pragma once
// The effects of many transactions on the accounts' balance histories, gathered per account and
// day and added in one pass at the end: the sums that adding each transaction from its day on
// would give, in time linear in the histories' length instead of in every transaction's.

#include <list>
#include <vector>

class CAccount;
class CBalanceHistory;
class CDay;
class CProject;
class CTransaction;

namespace fintrel {

class HistoryChanges {
 public:
  // Only accounts of the list, with a history, take changes.
  explicit HistoryChanges(std::list<CAccount>& accounts);

  // The effect of putting the transaction on the day, as the inserting writes apply it: an
  // income adds its amount, an expense takes it away, a transfer takes it from its account and
  // adds it, converted by project (when given), to its target.
  void add(const CTransaction& transaction, const CDay& day, const CProject* project);
  // Adds what was gathered to the histories; the changes are then cleared.
  void apply();

 private:
  struct Slot {
    const CAccount* account;
    CBalanceHistory* history;
    std::vector<double> changes;  // by cell, empty until the account is touched
  };

  void addTo(const CAccount* account, const CDay& day, double amount);

  // A plan has a few dozen accounts at most: a walk over them beats hashing.
  std::vector<Slot> slots_;
};

}  // namespace fintrel
