#pragma once
// The transactions of each account's block of an export, gathered in one walk over the months:
// the account's own transactions and the transfers it receives, in date order and within a day
// in the day's order. The date range and the one chosen account of the options apply.

#include <unordered_map>
#include <vector>

class CAccount;
class CDay;
class CMonth;
class CTransaction;

namespace fintrel {

struct QifOptions;
struct QifPlan;

struct BlockRow {
  const CMonth* month;
  const CDay* day;
  const CTransaction* transaction;
  // A transfer the block's account receives.
  bool received;
};

class ExportBlocks {
 public:
  ExportBlocks(const QifOptions& options, const QifPlan& plan);

  bool allAccounts() const { return allAccounts_; }
  // The one account of a single-account export (null for every account, or for a name that
  // no account has).
  const CAccount* chosen() const { return chosen_; }
  // The block's rows; empty for an account without any.
  const std::vector<BlockRow>& rowsOf(const CAccount& account) const;
  // The first account of the id, as the plan's lookup finds it; null when none has it.
  const CAccount* accountById(int id) const;

 private:
  bool allAccounts_;
  std::unordered_map<int, const CAccount*> byId_;
  const CAccount* chosen_ = nullptr;
  std::unordered_map<const CAccount*, std::vector<BlockRow>> rows_;
};

}  // namespace fintrel
