#include "core/exchange/ExportBlocks.h"

#include "core/exchange/QifFormat.h"
#include "core/exchange/QifWriter.h"
#include "core/model/CAccount.h"
#include "core/model/CMonth.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"

namespace fintrel {

ExportBlocks::ExportBlocks(const QifOptions& options, const QifPlan& plan) : allAccounts_(options.accountName.empty()) {
  if (!allAccounts_) chosen_ = CUtilFuncs::findAccountByName(options.accountName, *plan.accounts);
  for (const CAccount& account : *plan.accounts) byId_.try_emplace(account.id, &account);
  for (const CMonth& month : *plan.months) {
    for (const CDay& day : month.days) {
      if (day.transactions.empty() || !options.takesDate(month.year, month.month, day.date.day)) continue;
      for (const CTransaction& t : day.transactions) {
        const bool transfer = t.isTransfer();
        if (!allAccounts_ && t.account != chosen_ && !(transfer && chosen_ != nullptr && t.targetAccountId == chosen_->id))
          continue;
        if (t.account != nullptr) rows_[t.account].push_back({&month, &day, &t, false});
        if (!transfer) continue;
        const CAccount* target = accountById(t.targetAccountId);
        if (target != nullptr && target != t.account) rows_[target].push_back({&month, &day, &t, true});
      }
    }
  }
}

const CAccount* ExportBlocks::accountById(int id) const {
  const auto found = byId_.find(id);
  return found != byId_.end() ? found->second : nullptr;
}

const std::vector<BlockRow>& ExportBlocks::rowsOf(const CAccount& account) const {
  static const std::vector<BlockRow> none;
  const auto found = rows_.find(&account);
  return found != rows_.end() ? found->second : none;
}

}  // namespace fintrel
