/*
 * Gathers balance changes as one number per account and cell, then turns them into running sums
 * that are added to the stored balances. The constructor fixes which accounts take part, add() may
 * run any number of times, and apply() writes the result. Raw pointers to the accounts and
 * histories are held in between, so both must outlive the last apply().
 */
#include "core/database/HistoryChanges.h"

#include "core/model/CAccount.h"
#include "core/model/CBalanceHistory.h"
#include "core/model/CDay.h"
#include "core/model/CTransaction.h"
#include "core/database/TransactionWriteSupport.h"

namespace fintrel {

HistoryChanges::HistoryChanges(std::list<CAccount>& accounts) {
  for (CAccount& account : accounts)
    if (account.balanceHistory) slots_.push_back(Slot{&account, account.balanceHistory.get(), {}});
}

void HistoryChanges::add(const CTransaction& transaction, const CDay& day, const CProject* project) {
  const double amount = transaction.amount;
  if (transaction.isIncome()) {
    addTo(transaction.account, day, amount);
  } else if (transaction.isExpense()) {
    addTo(transaction.account, day, -amount);
  } else if (transaction.isTransfer()) {
    addTo(transaction.account, day, -amount);
    if (transaction.targetAccount != nullptr)
      addTo(transaction.targetAccount, day,
            convertBetweenAccounts(amount, transaction.account, transaction.targetAccount, day, project));
  }
}

void HistoryChanges::addTo(const CAccount* account, const CDay& day, double amount) {
  if (account == nullptr || amount == 0.0) return;
  auto slot = slots_.begin();
  while (slot != slots_.end() && slot->account != account) ++slot;
  if (slot == slots_.end()) return;
  CBalanceHistory& history = *slot->history;
  // A day outside the history's cells changes nothing, and neither does an account without a slot.
  const int64_t index = history.cellIndex(day.date.year, day.date.month, day.date.day);
  if (index < 0 || index >= history.cellCount()) return;
  std::vector<double>& changes = slot->changes;
  if (changes.empty()) changes.assign(history.cells.size(), 0.0);
  changes[static_cast<std::size_t>(index)] += amount;
}

void HistoryChanges::apply() {
  for (Slot& slot : slots_) {
    if (slot.changes.empty()) continue;
    std::vector<double>& cells = slot.history->cells;
    // A change counts for its own cell and those after it: +100 in cell 2 and -30 in cell 4 add
    // 100 to cells 2 and 3, and 70 from cell 4 on.
    double running = 0.0;
    for (std::size_t k = 0; k < cells.size() && k < slot.changes.size(); ++k) {
      running += slot.changes[k];
      cells[k] += running;
    }
    slot.changes.clear();
  }
}

}  // namespace fintrel
