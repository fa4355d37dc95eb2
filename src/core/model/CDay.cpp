/*
 * Recalculates one day's totals from its transactions and offers search, sorting and export of
 * them. A pass looks up each transaction's account through a PassIndex, moves the running balances
 * of accounts and the running sums of categories, and finally adds up the balances in base
 * currency as the closing total. Those running values live outside the day and aren't reset here,
 * so days must be passed in date order, each one once per run. The filtered pass moves the same
 * balances but limits the day's totals to what the account filter counts.
 */
#include "core/model/CDay.h"

#include <algorithm>
#include <iterator>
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

// The account a transaction moves: its pointer, else the account of its id.
CAccount* sourceAccount(CTransaction& t, const CDay::PassIndex& index) {
  return t.account != nullptr ? t.account : index.account(t.accountId);
}

}  // namespace

// The index keeps pointers into accounts, so the list must outlive it and keep its nodes. If two
// accounts share an id, the first one is found.
CDay::PassIndex::PassIndex(std::list<CAccount>& accounts, const fintrel::AccountFilterList* filter) {
  accounts_.reserve(accounts.size());
  for (CAccount& account : accounts) accounts_.try_emplace(account.id, &account);
  buildFlags(filter);
  closingOrder_.reserve(accounts.size());
  // The second value decides whether the filtered pass adds this account's balance to the closing
  // total.
  for (const CAccount& account : accounts) closingOrder_.emplace_back(&account, !leftOut(account.id));
}

void CDay::PassIndex::buildFlags(const fintrel::AccountFilterList* filter) {
  // Without a filter both stores stay empty and flags gives 0 for every id.
  if (filter == nullptr) return;
  int largest = -1;
  for (const fintrel::AccountFilterEntry& entry : *filter)
    if (entry.account != nullptr) largest = std::max(largest, entry.account->id);
  // Ids index an array directly unless the largest is out of proportion to the filter. With 10
  // entries the bound is 4 * 10 + 1024 = 1064; a largest id of 5000 sends all entries to the map
  // instead of allocating 5001 flags.
  const bool dense = largest >= 0 && static_cast<std::size_t>(largest) <= 4 * filter->size() + 1024;
  if (dense) denseFlags_.assign(static_cast<std::size_t>(largest) + 1, 0);
  for (const fintrel::AccountFilterEntry& entry : *filter) {
    if (entry.account == nullptr) continue;
    const int id = entry.account->id;
    // Flags are combined with |= below, so an account listed twice keeps the marks of both
    // entries.
    const uint8_t flag = entry.included ? kIncluded : kLeftOut;
    if (dense && id >= 0) denseFlags_[static_cast<std::size_t>(id)] |= flag;
    else sparseFlags_[id] |= flag;
  }
}

CAccount* CDay::PassIndex::account(int accountId) const {
  const auto found = accounts_.find(accountId);
  return found != accounts_.end() ? found->second : nullptr;
}

uint8_t CDay::PassIndex::flags(int accountId) const {
  // Negative ids are never in the array, so they and ids beyond its end go on to the map.
  if (accountId >= 0 && static_cast<std::size_t>(accountId) < denseFlags_.size())
    return denseFlags_[static_cast<std::size_t>(accountId)];
  if (sparseFlags_.empty()) return 0;
  const auto found = sparseFlags_.find(accountId);
  return found != sparseFlags_.end() ? found->second : 0;
}

// Leaves openingTotal and the running values of accounts and categories alone, since those carry
// over from earlier days.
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

// Takes a ready index, so that a run over many days need not build one for each day as the list
// overload does.
void CDay::recalcFiltered(const PassIndex& index, const CProject& project) {
  zeroSums();
  applyFiltered(index, project);
}

// Doesn't zero first: the transactions' sums are added to what the day already holds, while
// closingTotal is replaced.
void CDay::applyTransactionsFilteredRaw(std::list<CAccount>& accounts, std::list<CCategory>& categories,
                                        const fintrel::AccountFilterList& filter, const CProject& project) {
  applyTransactionsFiltered(accounts, categories, filter, project);
}

void CDay::recalcAll(std::list<CAccount>& accounts, std::list<CCategory>& categories, const CProject& project) {
  zeroSums();
  applyTransactionsAll(accounts, categories, project);
}

void CDay::recalcAll(const PassIndex& index, const CProject& project) {
  zeroSums();
  applyAll(index, project);
}

// Sets the day of the month but not year or month, and leaves the transactions and the category
// sums as they are.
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

// Working state of a single pass. It holds references, so the day, the index and the project must
// outlive it, and its cached rates hold for this day's date alone.
struct DayPass {
  CDay& day;
  const CDay::PassIndex& index;
  const CProject& project;
  // The day's rates into the base currency of the few currencies a plan has, each looked up once.
  std::pair<int, double> baseRates[8] = {};
  std::size_t baseRateCount = 0;

  double convert(double amount, const CAccount& from, int toId) const {
    return project.convertAmount(amount, from.currencyIdOrBase(project), toId, day.date.year, day.date.month,
                                 day.date.day);
  }

  // A rate depends here on the currency and the day, so one lookup serves all amounts in that
  // currency: at a rate of 1.5, an amount of 100 gives 150.
  double toBase(double amount, const CAccount& from) {
    const int currency = from.currencyIdOrBase(project);
    for (std::size_t i = 0; i < baseRateCount; ++i)
      if (baseRates[i].first == currency) return amount * baseRates[i].second;
    const double rate =
        project.getExchangeRate(currency, project.getBaseCurrencyId(), day.date.year, day.date.month, day.date.day);
    // Once the eight slots are full, further currencies are still converted but looked up each
    // time.
    if (baseRateCount < std::size(baseRates)) baseRates[baseRateCount++] = {currency, rate};
    return amount * rate;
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
    // The source pays in its own currency and the target receives the converted amount: 100 at a
    // rate of 0.5 takes 100 from the source and adds 50 to the target.
    source.balance -= t.amount;
    source.transactionCount += 1;
    // A missing target only loses the incoming half; the source still pays, as in its history.
    if (CAccount* target = index.account(t.targetAccountId)) {
      target->balance += convert(t.amount, source, target->currencyIdOrBase(project));
      target->transactionCount += 1;
    }
  }

  static void countCategory(CCategory* category) {
    if (category == nullptr) return;
    // A transfer raises the counts of its category and the parent, but not their income or expense
    // sums.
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
    // Transfers leave before the income and expense totals, since they move money between
    // accounts. What one means for the filtered totals is worked out in applyFiltered.
    if (t.isTransfer()) {
      transferMove(t, account);
      countCategory(category);
      return;
    }
    if (category == nullptr) {
      // Without a category, the day's income, expense and net totals stay as they are; the balance
      // and the counts move.
      uncategorisedMove(t, account);
      return;
    }
    if (category->type == 1) {
      day.expenseTotal += w;
      // The category's type wins over the transaction's own: a transaction of type 0 in an expense
      // category is changed to type 1.
      t.type = 1;
      day.netChange -= w;
      account.balance -= t.amount;
      account.transactionCount += 1;
      category->expenseSum += w;
      category->transactionCount += 1;
      if (parent != nullptr) {
        // A parent's sums thus hold its own transactions and those of its sub-categories.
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
    // Unlike in applyCounted, the transaction's type is not rewritten and the category's sums and
    // count stay untouched.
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
  // The temporary index lives until the call returns, which is as long as the pass needs it.
  applyAll(PassIndex(accounts, nullptr), project);
}

void CDay::applyAll(const PassIndex& index, const CProject& project) {
  DayPass pass{*this, index, project};
  for (CTransaction& t : transactions) {
    CAccount* account = sourceAccount(t, index);
    // A transaction whose account can't be found changes nothing, not even the day's count.
    if (account == nullptr) continue;
    const double w = pass.toBase(t.amount, *account);
    pass.addCategorySums(t.category, w);
    pass.applyCounted(t, *account, w);
  }
  double total = 0.0;
  // Runs after the transactions, because it reads the balances they have just moved, and converts
  // them at this day's rates.
  for (const auto& [account, counted] : index.closingOrder()) total += pass.toBase(account->balance, *account);
  closingTotal = total;
}

void CDay::applyTransactionsFiltered(std::list<CAccount>& accounts, std::list<CCategory>& /*categories*/,
                                     const fintrel::AccountFilterList& filter, const CProject& project) {
  applyFiltered(PassIndex(accounts, &filter), project);
}

void CDay::applyFiltered(const PassIndex& index, const CProject& project) {
  DayPass pass{*this, index, project};
  for (CTransaction& t : transactions) {
    CAccount* account = sourceAccount(t, index);
    if (account == nullptr) continue;
    const bool src = index.included(account->id);
    // The target is looked up by id, so the filter applies to a transfer even when the target
    // account itself is missing.
    const bool tgt = t.isTransfer() && index.included(t.targetAccountId);
    const bool counted = src || tgt;
    const double w = pass.toBase(t.amount, *account);
    if (t.isTransfer()) {
      // A transfer counts as income or expense when it crosses the filter's border. With a base
      // value of 100, one from a left-out account into an included one adds 100 to netChange and
      // categoryIncome; the reverse takes 100 off netChange and adds 100 to categoryExpense.
      // Between two included accounts neither changes.
      if (tgt && !src) {
        netChange += w;
        categoryIncome += w;
      } else if (src && !tgt) {
        netChange -= w;
        categoryExpense += w;
      }
    } else if (counted) {
      // Transfers don't get here, so their category adds nothing to these sums, unlike in
      // applyAll.
      pass.addCategorySums(t.category, w);
    }
    if (counted) {
      pass.applyCounted(t, *account, w);
    } else {
      // Balances of left-out accounts must move too, or they would be wrong on later days and when
      // the filter changes.
      pass.applyUncounted(t, *account);
    }
  }
  double total = 0.0;
  for (const auto& [account, counted] : index.closingOrder())
    if (counted) total += pass.toBase(account->balance, *account);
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
    // The id breaks ties: of two transactions at 09:30:00, id 7 comes before id 12.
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
  // The nodes stay but their contents change places, so a pointer taken before the sort may now
  // show another transaction; look it up again with findTransaction.
  for (CTransaction& t : transactions) t = std::move(*next++);
}

// Reads the day without changing any balance. The result is in the account's own currency:
// outgoing amounts are taken as they stand, incoming transfers are converted.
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
      // With no account pointer the base currency stands in, so a transfer lacking both pointers
      // is converted from base to base.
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
    // The first access creates the array, so a day without transactions has no "transactions"
    // member, just a "count" of 0.
    root["transactions"][i] = t.toJson();
    ++i;
  }
  root["count"] = static_cast<int>(i);
  Json::StyledWriter writer;
  return fromAnsiText(writer.write(root));
}

std::u16string CDay::clipboardText() const {
  // Builds on transactionsJson, so a change to that JSON changes the clipboard content as well.
  return CTextScrambler::scrambleText(transactionsJson(), fintrel::clipboardScramblerKey());
}
