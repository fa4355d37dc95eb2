#include "core/model/CDay.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include <json/value.h>
#include <json/writer.h>

#include "core/model/CAccount.h"
#include "core/model/CCategory.h"
#include "core/model/CProject.h"
#include "core/services/AnsiText.h"
#include "core/services/CTextScrambler.h"
#include "core/services/CTime.h"
#include "core/services/ScramblerKeys.h"

namespace {

bool hasEntryWithFlag(const fintrel::AccountFilterList& filter, int accountId, bool flag) {
  for (const fintrel::AccountFilterEntry& entry : filter) {
    if (entry.account != nullptr && entry.account->id == accountId && entry.included == flag) return true;
  }
  return false;
}

// The account a transaction moves: its pointer, else the account of its id.
CAccount* sourceAccount(CTransaction& t, std::list<CAccount>& accounts) {
  return t.account != nullptr ? t.account : CDay::findAccountInList(t.accountId, accounts);
}

}  // namespace

void CDay::zeroSums() {
  closingTotal = 0.0;
  netChange = 0.0;
  expenseTotal = 0.0;
  incomeTotal = 0.0;
  categoryNet = 0.0;
  categoryIncome = 0.0;
  categoryExpense = 0.0;
  transactionCount = 0;
}

void CDay::recalcFiltered(std::list<CAccount>& accounts, std::list<CCategory>& categories,
                          const fintrel::AccountFilterList& filter, const CProject& project) {
  zeroSums();
  applyTransactionsFiltered(accounts, categories, filter, project);
}

void CDay::applyTransactionsFilteredRaw(std::list<CAccount>& accounts, std::list<CCategory>& categories,
                                        const fintrel::AccountFilterList& filter, const CProject& project) {
  applyTransactionsFiltered(accounts, categories, filter, project);
}

void CDay::recalcAll(std::list<CAccount>& accounts, std::list<CCategory>& categories, const CProject& project) {
  zeroSums();
  applyTransactionsAll(accounts, categories, project);
}

void CDay::init(int newWeekday, int dayOfMonth, double opening, double closing, double net, double expense,
                double income) {
  weekday = newWeekday;
  date.day = dayOfMonth;
  openingTotal = opening;
  closingTotal = closing;
  netChange = net;
  expenseTotal = expense;
  incomeTotal = income;
  note.clear();
}

CAccount* CDay::findAccountInList(int accountId, std::list<CAccount>& accounts) {
  for (CAccount& account : accounts) {
    if (account.id == accountId) return &account;
  }
  return nullptr;
}

CCategory* CDay::findCategoryInList(int categoryId, std::list<CCategory>& categories) {
  for (CCategory& category : categories) {
    if (category.id == categoryId) return &category;
  }
  return nullptr;
}

namespace {

struct DayPass {
  CDay& day;
  std::list<CAccount>& accounts;
  const CProject& project;

  double convert(double amount, const CAccount& from, int toId) const {
    return project.convertAmount(amount, from.currencyIdOrBase(project), toId, day.date.year, day.date.month,
                                 day.date.day);
  }

  double toBase(double amount, const CAccount& from) const {
    return convert(amount, from, project.getBaseCurrencyId());
  }

  // The category sums, for incomes, expenses and transfers that carry a category.
  void addCategorySums(const CCategory* category, double w) {
    if (category == nullptr) return;
    if (category->type == 1) {
      day.categoryNet -= w;
      day.categoryExpense += w;
    } else if (category->type == 0) {
      day.categoryNet += w;
      day.categoryIncome += w;
    }
  }

  void transferMove(CTransaction& t, CAccount& source) {
    source.balance -= t.amount;
    source.transactionCount += 1;
    // A missing target only loses the incoming half; the source still pays, as in its history.
    if (CAccount* target = CDay::findAccountInList(t.targetAccountId, accounts)) {
      target->balance += convert(t.amount, source, target->currencyIdOrBase(project));
      target->transactionCount += 1;
    }
  }

  static void countCategory(CCategory* category) {
    if (category == nullptr) return;
    category->transactionCount += 1;
    if (category->parent != nullptr) category->parent->transactionCount += 1;
  }

  // An income or expense without a category moves its account by its type, as the account's
  // balance history does.
  static void uncategorisedMove(const CTransaction& t, CAccount& account) {
    if (t.type == 0) {
      account.balance += t.amount;
      account.transactionCount += 1;
    } else if (t.type == 1) {
      account.balance -= t.amount;
      account.transactionCount += 1;
    }
  }

  // Steps 3 to 6 of the pass over all accounts.
  void applyCounted(CTransaction& t, CAccount& account, double w) {
    CCategory* category = t.category;
    CCategory* parent = category != nullptr ? category->parent : nullptr;
    day.transactionCount += 1;
    if (t.isTransfer()) {
      transferMove(t, account);
      countCategory(category);
      return;
    }
    if (category == nullptr) {
      uncategorisedMove(t, account);
      return;
    }
    if (category->type == 1) {
      day.expenseTotal += w;
      t.type = 1;
      day.netChange -= w;
      account.balance -= t.amount;
      account.transactionCount += 1;
      category->expenseSum += w;
      category->transactionCount += 1;
      if (parent != nullptr) {
        parent->expenseSum += w;
        parent->transactionCount += 1;
      }
    } else if (category->type == 0) {
      day.incomeTotal += w;
      t.type = 0;
      day.netChange += w;
      account.balance += t.amount;
      account.transactionCount += 1;
      category->incomeSum += w;
      category->transactionCount += 1;
      if (parent != nullptr) {
        parent->incomeSum += w;
        parent->transactionCount += 1;
      }
    }
  }

  // Only the balances move, so that every account stays right.
  void applyUncounted(CTransaction& t, CAccount& account) {
    if (t.isTransfer()) {
      transferMove(t, account);
      countCategory(t.category);
      return;
    }
    if (t.category == nullptr) {
      uncategorisedMove(t, account);
    } else if (t.category->type == 0) {
      account.balance += t.amount;
      account.transactionCount += 1;
    } else if (t.category->type == 1) {
      account.balance -= t.amount;
      account.transactionCount += 1;
    }
  }
};

}  // namespace

void CDay::applyTransactionsAll(std::list<CAccount>& accounts, std::list<CCategory>& /*categories*/,
                                const CProject& project) {
  DayPass pass{*this, accounts, project};
  for (CTransaction& t : transactions) {
    CAccount* account = sourceAccount(t, accounts);
    if (account == nullptr) continue;
    const double w = pass.toBase(t.amount, *account);
    pass.addCategorySums(t.category, w);
    pass.applyCounted(t, *account, w);
  }
  double total = 0.0;
  for (const CAccount& account : accounts) total += pass.toBase(account.balance, account);
  closingTotal = total;
}

void CDay::applyTransactionsFiltered(std::list<CAccount>& accounts, std::list<CCategory>& /*categories*/,
                                     const fintrel::AccountFilterList& filter, const CProject& project) {
  DayPass pass{*this, accounts, project};
  for (CTransaction& t : transactions) {
    CAccount* account = sourceAccount(t, accounts);
    if (account == nullptr) continue;
    const bool src = hasEntryWithFlag(filter, account->id, true);
    const bool tgt = t.isTransfer() && hasEntryWithFlag(filter, t.targetAccountId, true);
    const bool counted = src || tgt;
    const double w = pass.toBase(t.amount, *account);
    if (t.isTransfer()) {
      if (tgt && !src) {
        netChange += w;
        categoryIncome += w;
      } else if (src && !tgt) {
        netChange -= w;
        categoryExpense += w;
      }
    } else if (counted) {
      pass.addCategorySums(t.category, w);
    }
    if (counted) {
      pass.applyCounted(t, *account, w);
    } else {
      pass.applyUncounted(t, *account);
    }
  }
  double total = 0.0;
  for (const CAccount& account : accounts) {
    if (!hasEntryWithFlag(filter, account.id, false)) total += pass.toBase(account.balance, account);
  }
  closingTotal = total;
}

void CDay::clear() {
  transactions.clear();
  note.clear();
}

CTransaction* CDay::findTransaction(int transactionId) {
  for (CTransaction& t : transactions) {
    if (t.id == transactionId) return &t;
  }
  return nullptr;
}

void CDay::sortTransactions() {
  // All transactions share the day, so the time of day and the id decide.
  const auto before = [](const CTransaction& a, const CTransaction& b) {
    return std::make_tuple(a.startHour, a.startMinute, a.startSecond, a.id) <
           std::make_tuple(b.startHour, b.startMinute, b.startSecond, b.id);
  };
  if (std::is_sorted(transactions.begin(), transactions.end(), before)) return;
  // The contents go through a vector, so that a day of many transactions (a big paste) sorts in
  // n log n, and come back into the same nodes.
  std::vector<CTransaction> sorted;
  sorted.reserve(transactions.size());
  for (CTransaction& t : transactions) sorted.push_back(std::move(t));
  std::stable_sort(sorted.begin(), sorted.end(), before);
  auto next = sorted.begin();
  for (CTransaction& t : transactions) t = std::move(*next++);
}

double CDay::accountDelta(int accountId, const CProject& project) const {
  double delta = 0.0;
  for (const CTransaction& t : transactions) {
    const int sourceId = t.account != nullptr ? t.account->id : t.accountId;
    if (sourceId == accountId) {
      if (t.isIncome()) {
        delta += t.amount;
      } else if (t.isExpense() || t.isTransfer()) {
        delta -= t.amount;
      }
    } else if (t.isTransfer() && t.targetAccountId == accountId) {
      const int baseId = project.getBaseCurrencyId();
      const int fromId = t.account != nullptr ? t.account->currencyIdOrBase(project) : baseId;
      const int toId = t.targetAccount != nullptr ? t.targetAccount->currencyIdOrBase(project) : baseId;
      delta += project.convertAmount(t.amount, fromId, toId, date.year, date.month, date.day);
    }
  }
  return delta;
}

CTime CDay::dayTime() const { return CTime(date.year, date.month, date.day, 0, 0, 0); }

std::u16string CDay::transactionsJson() const {
  Json::Value root(Json::objectValue);
  Json::ArrayIndex i = 0;
  for (const CTransaction& t : transactions) {
    root["transactions"][i] = t.toJson();
    ++i;
  }
  root["count"] = static_cast<int>(i);
  Json::StyledWriter writer;
  return fromAnsiText(writer.write(root));
}

std::u16string CDay::clipboardText() const {
  return CTextScrambler::scrambleText(transactionsJson(), fintrel::clipboardScramblerKey());
}
