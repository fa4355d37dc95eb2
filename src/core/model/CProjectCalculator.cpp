/*
 * Recomputes account balances, day totals and monthly saldos from the transactions, keeps per-day
 * balance histories and checks spending against budgets. A pass sets the starting balances, walks
 * the days in order while CDay moves those balances, and in most cases stores the results as
 * closing saldos from which a later month can start. All passes change the same account, category
 * and day objects in place, so these hold the results of the latest pass. The history totals rely
 * on storeBalanceHistory having run on freshly reset histories. A busy flag lets other threads
 * wait for a running budget check.
 */
#include "core/model/CProjectCalculator.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/model/CAccount.h"
#include "core/model/CBalanceHistory.h"
#include "core/model/CCategory.h"
#include "core/model/CDay.h"
#include "core/model/CMonth.h"
#include "core/model/CProject.h"
#include "core/model/CSaldo.h"
#include "core/model/CTransaction.h"
#include "core/model/TransactionList.h"
#include "core/services/CDateParts.h"
#include "core/services/CTime.h"

namespace {

void sleepOneMillisecond() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

// Sets the busy flag for the life of the object, so that no way out of a check leaves it set.
class BusyFlag {
 public:
  explicit BusyFlag(std::atomic<int>& flag) : flag_(flag) { flag_.store(1); }
  ~BusyFlag() { release(); }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;
  // checkBudgets calls this before it notifies its listener; on every other way out the destructor
  // does it.
  void release() { flag_.store(0); }

 private:
  std::atomic<int>& flag_;
};

void resetRunningValues(CCategory& category) {
  category.incomeSum = 0.0;
  category.expenseSum = 0.0;
  category.transactionCount = 0.0;
}

// Days since 1970-01-01 of a proleptic Gregorian date (months and days in their usual ranges).
int64_t dayOrdinal(int64_t year, int64_t month, int64_t day) {
  // January and February count as months 10 and 11 of the previous year, which puts a leap day at
  // the end of the counted year.
  year -= month <= 2 ? 1 : 0;
  // Rounds down for negative years as well, so yearOfEra stays within 0..399.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // Days since 1 March: for April the month term is 1 and (153 + 2) / 5 = 31, the length of March.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 Gregorian years have 146097 days; the last term moves the zero point to 1970-01-01.
  return era * 146097 + dayOfEra - 719468;
}

// Whether a day's moment (its date at the given hour) lies in [first, last]. Local dates move
// with the moments, and no daylight-saving change moves a moment by a day, so only days next to
// a bound need the exact moment; the others are decided by their date alone.
class MomentRange {
 public:
  // The hour fixes which moment stands for a day: recalculateRange uses noon, dayTotalsFromHistory
  // midnight.
  MomentRange(const CTime& first, const CTime& last, int hour) : first_(first), last_(last), hour_(hour) {
    const CDateParts a(first);
    const CDateParts b(last);
    firstOrdinal_ = dayOrdinal(a.year, a.month, a.day);
    lastOrdinal_ = dayOrdinal(b.year, b.month, b.day);
  }

  bool contains(const CDateParts& date) const {
    // A CDay starts with -1 in every date part, and dayOrdinal needs months and days in their
    // usual ranges.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return false;
    const int64_t ordinal = dayOrdinal(date.year, date.month, date.day);
    if (ordinal < firstOrdinal_ - 1 || ordinal > lastOrdinal_ + 1) return false;
    // For a range from the 10th to the 20th, the 12th to the 18th are accepted here. The 9th to
    // 11th and 19th to 21st go on to the exact comparison.
    if (ordinal > firstOrdinal_ + 1 && ordinal < lastOrdinal_ - 1) return true;
    try {
      const CTime moment(date.year, date.month, date.day, hour_, 0, 0);
      return first_ <= moment && moment <= last_;
    } catch (const CTimeError&) {
      // A date the time class refuses belongs to no range.
      return false;
    }
  }

 private:
  CTime first_;
  CTime last_;
  int hour_;
  int64_t firstOrdinal_ = 0;
  int64_t lastOrdinal_ = 0;
};

// -1 marks a month without a limit; a missing value counts as unset too.
bool limitIsSet(double value) { return !(value < 0.0); }

double budgetValue(const std::vector<double>& values, size_t index) {
  // A list shorter than the index reads as having no limit there.
  return index < values.size() ? values[index] : -1.0;
}

// One category's budget during a check: the limit of the month being walked and the amount spent
// against it so far, in the base currency.
struct BudgetEntry {
  CCategory* category = nullptr;
  std::vector<double> limits;
  std::vector<double> childLimits;  // top-level entries: the sub-categories' limits per month
  // Copied from budgetKind: 2 reads one limit per month, other kinds use the first value for every
  // month.
  int kind = 0;
  double amount = 0.0;
  double limit = 0.0;
  bool limited = false;  // the current month has a limit

  // Must run for every entry before a month's transactions are added, or spending would carry over
  // from the month before. A month number outside 1..12 leaves the entry without a limit.
  void startMonth(int month) {
    amount = 0.0;
    limited = false;
    limit = 0.0;
    if (month < 1 || month > 12) return;
    const double own = budgetValue(limits, kind == 2 ? static_cast<size_t>(month - 1) : 0);
    // Without a limit of its own a top-level category stays unlimited, even when its
    // sub-categories have limits.
    if (!limitIsSet(own)) return;
    limit = own;
    // Spending in sub-categories also counts for the parent, so their limits widen the parent's:
    // 100 of its own with 30 and 20 below gives 150.
    if (!childLimits.empty()) limit += childLimits[static_cast<size_t>(month - 1)];
    limited = true;
  }
};

// A kind 1 child adds its single value to all twelve months; other kinds add month by month,
// skipping months without a limit.
void addChildLimits(BudgetEntry& parent, const CCategory& child) {
  if (child.budgetKind == 1) {
    const double value = budgetValue(child.budgetValues, 0);
    if (!limitIsSet(value)) return;
    for (double& limit : parent.childLimits) limit += value;
    return;
  }
  for (size_t i = 0; i < parent.childLimits.size(); ++i) {
    const double value = budgetValue(child.budgetValues, i);
    if (limitIsSet(value)) parent.childLimits[i] += value;
  }
}

// Transactions are loaded in order of time of day, not by day, so the nodes of one day lie far
// apart in memory and a day pass would wait for each in turn. Walking every day of the month side
// by side first lets the processor fetch them in parallel.
void prefetchTransactions(CMonth& month) {
  // Kept between calls to reuse its memory. The iterators left in it may be stale, so it is
  // cleared before use.
  thread_local std::vector<std::pair<fintrel::TransactionList::iterator, fintrel::TransactionList::iterator>> cursors;
  cursors.clear();
  for (CDay& day : month.days)
    if (!day.transactions.empty()) cursors.emplace_back(day.transactions.begin(), day.transactions.end());
  bool more = !cursors.empty();
  while (more) {
    more = false;
    for (auto& [cursor, end] : cursors) {
      if (cursor == end) continue;
      const char* object = reinterpret_cast<const char*>(&*cursor);
      // One request per 64 bytes; the extra request for the last byte covers an object that does
      // not start on such a boundary.
      for (size_t offset = 0; offset < sizeof(CTransaction); offset += 64) __builtin_prefetch(object + offset);
      __builtin_prefetch(object + sizeof(CTransaction) - 1);
      ++cursor;
      // The loop ends after a round in which no day had a transaction left.
      more = true;
    }
  }
}

struct FoundTransaction {
  CDay* day = nullptr;
  CTransaction* transaction = nullptr;
};

}  // namespace

// Only swaps the pointer and recalculates nothing. The returned list lets a caller work on other
// accounts for a while and then put the old ones back.
std::list<CAccount>* CProjectCalculator::setAccounts(std::list<CAccount>* accountList) {
  std::list<CAccount>* previous = accounts;
  accounts = accountList;
  return previous;
}

// The lists are borrowed, not copied, so they must outlive their use here. Each may be null; the
// passes return early when one they need is missing.
void CProjectCalculator::init(std::list<CMonth>* monthList, std::list<CAccount>* accountList,
                              std::list<CCategory>* categoryList, CProject* projectHeader,
                              fintrel::AccountFilterList* filter) {
  months = monthList;
  accounts = accountList;
  categories = categoryList;
  project = projectHeader;
  accountFilter = filter;
}

// Covers top-level categories and their direct children. Without it a pass would add to the sums
// of the pass before.
void CProjectCalculator::resetCategories() {
  if (!categories) return;
  for (CCategory& category : *categories) {
    resetRunningValues(category);
    for (CCategory& child : category.children) resetRunningValues(child);
  }
}

// Needs project to be set; the passes and totals test that before they get here.
int CProjectCalculator::accountCurrency(const CAccount& account) const {
  return account.currencyIdOrBase(*project);
}

double CProjectCalculator::baseValue(double amount, int currencyId, int year, int month, int day) const {
  return project->convertAmount(amount, currencyId, project->getBaseCurrencyId(), year, month, day);
}

// The saldos of the one or two months a pass works on at a time, by account: a month holds two
// saldos per account, and finding each in the month's list would cost accounts times saldos. An
// open-addressing table: a month's index is built without an allocation per saldo.
struct CProjectCalculator::SaldoIndexes {
  // One month's table. Its size is a power of two, so a mask can replace the remainder, and at
  // most half of it is used, so a search always reaches a free slot.
  struct Month {
    const CMonth* month = nullptr;
    std::vector<std::pair<int64_t, CSaldo*>> slots;  // null: free
    std::size_t used = 0;
    unsigned lastUse = 0;

    // Gives the slot holding the key, or the free slot where it belongs; a null pointer in the
    // slot tells the two apart. The multiplication spreads neighbouring keys, and collisions move
    // on to the next slot. The table must not be empty.
    std::size_t slotOf(int64_t key) const {
      const std::size_t mask = slots.size() - 1;
      std::size_t at = static_cast<std::size_t>(static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull >> 20) & mask;
      while (slots[at].second != nullptr && slots[at].first != key) at = (at + 1) & mask;
      return at;
    }
    CSaldo* find(int64_t key) const { return slots.empty() ? nullptr : slots[slotOf(key)].second; }
    // Keeps the first saldo of a key, as the list's own search finds it.
    void add(int64_t key, CSaldo* saldo) {
      // Growing comes before the slot is looked up, because it moves every entry.
      if ((used + 1) * 2 > slots.size()) grow();
      std::pair<int64_t, CSaldo*>& slot = slots[slotOf(key)];
      if (slot.second != nullptr) return;
      slot = {key, saldo};
      ++used;
    }
    // Entries are added anew because their place depends on the table size. The table at least
    // doubles, so these additions cannot trigger another growth.
    void grow() {
      std::vector<std::pair<int64_t, CSaldo*>> old;
      old.swap(slots);
      slots.assign(std::max<std::size_t>(64, old.size() * 2), {0, nullptr});
      used = 0;
      for (const auto& [key, saldo] : old)
        if (saldo != nullptr) add(key, saldo);
    }
  };
  // Two, because starting a month reads the closing saldos of the month before while filling its
  // own opening ones.
  Month months[2];
  unsigned uses = 0;
  std::size_t expected = 0;  // saldos a month will hold: two per account

  // Puts account and kind into one number: account 5 has key 11 for its opening saldo and 10 for
  // its closing one.
  static int64_t key(bool kind, int accountId) { return static_cast<int64_t>(accountId) * 2 + (kind ? 1 : 0); }

  // Gives the month's table, building it on first use in place of the one unused for longest.
  // Tables never used have lastUse 0 and are taken first.
  Month& of(CMonth& month) {
    Month* oldest = &months[0];
    for (Month& known : months) {
      if (known.month == &month) {
        known.lastUse = ++uses;
        return known;
      }
      if (known.lastUse < oldest->lastUse) oldest = &known;
    }
    oldest->month = &month;
    oldest->lastUse = ++uses;
    // Twice the expected saldos, rounded up to a power of two: 100 accounts mean 200 saldos, at
    // least 400 slots and so 512. No growth is needed while the missing saldos are added.
    std::size_t size = 64;
    while (size < 2 * std::max(month.saldos.size(), expected)) size *= 2;
    oldest->slots.assign(size, {0, nullptr});
    oldest->used = 0;
    for (CSaldo& saldo : month.saldos) oldest->add(key(saldo.opening, saldo.accountId), &saldo);
    return *oldest;
  }
};

// For the life of a pass, getMonthSaldo finds saldos through an index; nothing else changes the
// months' saldos meanwhile.
class IndexedSaldos {
 public:
  explicit IndexedSaldos(CProjectCalculator& calculator) : calculator_(calculator) {
    // If an enclosing object has already installed its index, that one stays in use.
    if (calculator_.saldoIndexes_ == nullptr) calculator_.saldoIndexes_ = &indexes_;
    if (calculator_.accounts != nullptr) indexes_.expected = 2 * calculator_.accounts->size();
  }
  ~IndexedSaldos() {
    // Only the object that installed the index removes it, so an inner one cannot end the outer
    // one's index early.
    if (calculator_.saldoIndexes_ == &indexes_) calculator_.saldoIndexes_ = nullptr;
  }
  IndexedSaldos(const IndexedSaldos&) = delete;
  IndexedSaldos& operator=(const IndexedSaldos&) = delete;

 private:
  CProjectCalculator& calculator_;
  CProjectCalculator::SaldoIndexes indexes_;
};

// Prepares what the opening totals need from each account, so that currency and filter are
// resolved once per pass and not once per day. counted says how often the balance enters the
// total: 1 in an unfiltered pass, otherwise the number of filter entries with the flag set, so an
// account entered twice counts twice.
std::vector<CProjectCalculator::AccountSlot> CProjectCalculator::accountSlots(bool filtered) const {
  std::vector<AccountSlot> slots;
  if (!accounts) return slots;
  slots.reserve(accounts->size());
  // How many entries with the flag set each account id has.
  std::unordered_map<int, int> included;
  if (filtered && accountFilter) {
    for (const fintrel::AccountFilterEntry& entry : *accountFilter)
      if (entry.included && entry.account) ++included[entry.account->id];
  }
  for (CAccount& account : *accounts) {
    int counted = 1;
    if (filtered) {
      const auto found = included.find(account.id);
      counted = found != included.end() ? found->second : 0;
    }
    slots.push_back({&account, accountCurrency(account), counted});
  }
  return slots;
}

// Must run before the day's transactions are applied, because it reads the balances as the day
// before left them. Amounts are converted at the rates of the day itself.
void CProjectCalculator::setDayOpeningTotal(CDay& day, const std::vector<AccountSlot>& slots) const {
  // A conversion is the amount times the day's rate; the few currencies of a plan are looked up
  // once a day instead of once per account.
  std::pair<int, double> rates[8];
  size_t rateCount = 0;
  const int baseId = project->getBaseCurrencyId();
  day.openingTotal = 0.0;
  for (const AccountSlot& slot : slots) {
    if (slot.counted == 0) continue;
    double rate = 0.0;
    bool known = false;
    for (size_t i = 0; i < rateCount && !known; ++i)
      if (rates[i].first == slot.currencyId) {
        rate = rates[i].second;
        known = true;
      }
    if (!known) {
      rate = project->getExchangeRate(slot.currencyId, baseId, day.date.year, day.date.month, day.date.day);
      // From the ninth currency on a rate is not remembered but looked up for each account; the
      // result is the same.
      if (rateCount < std::size(rates)) rates[rateCount++] = {slot.currencyId, rate};
    }
    const double value = slot.account->balance * rate;
    for (int i = 0; i < slot.counted; ++i) day.openingTotal += value;
  }
}

// Belongs after the last day of a month, when the balances are final for it. Missing closing
// saldos are created on the way.
void CProjectCalculator::writeClosingSaldos(CMonth& month) {
  for (CAccount& account : *accounts) getMonthSaldo(month, false, account.id).setAmount(account.balance);
}

// previous is the month before in list order, and null for the first month. Both results are null
// when nothing matches.
bool CProjectCalculator::findMonth(int year, int month, CMonth*& found, CMonth*& previous) const {
  found = nullptr;
  previous = nullptr;
  if (!months) return false;
  CMonth* before = nullptr;
  for (CMonth& candidate : *months) {
    if (candidate.year == year && candidate.month == month) {
      found = &candidate;
      previous = before;
      return true;
    }
    before = &candidate;
  }
  return false;
}

// Sets each account's balance to what it holds before the month's first day. The returned
// base-currency total leaves out accounts the filter excludes and serves as the project total of a
// month without days.
double CProjectCalculator::startMonthBalances(CMonth& month, CMonth* previous, int year, int monthNumber,
                                              int day, const CDay::PassIndex& index) {
  double total = 0.0;
  for (CAccount& account : *accounts) {
    CSaldo& opening = getMonthSaldo(month, true, account.id);
    // The closing saldo of the month before wins over a stored opening one; without a month
    // before, the stored opening saldo is the starting point.
    if (previous) {
      const CSaldo& closing = getMonthSaldo(*previous, false, account.id);
      if (!opening.sameAmount(closing)) opening.setAmount(closing.getAmount());
    }
    account.balance = opening.getAmount();
    account.transactionCount = 0.0;
    if (!index.leftOut(account.id))
      total += baseValue(account.balance, accountCurrency(account), year, monthNumber, day);
  }
  return total;
}

// Rebuilds everything from the accounts' start amounts. Balances run on from month to month in the
// accounts themselves, while saldos are written at the month boundaries for later passes over a
// single month. With onlyFiltered the account filter shapes the totals.
void CProjectCalculator::recalculate(bool onlyFiltered) {
  if (!months || !accounts || !project) return;
  const IndexedSaldos saldos(*this);
  const CDay::PassIndex index(*accounts, accountFilter);

  for (CAccount& account : *accounts) {
    account.balance = account.startAmount;
    account.transactionCount = 0.0;
  }
  resetCategories();
  // The first month has no month before to copy from, so its opening saldos come from the start
  // amounts. In a filtered pass an account left out keeps its stored one.
  if (!months->empty()) {
    CMonth& first = months->front();
    for (CAccount& account : *accounts)
      if (!onlyFiltered || !index.leftOut(account.id))
        getMonthSaldo(first, true, account.id).setAmount(account.startAmount);
  }

  const std::vector<AccountSlot> slots = accountSlots(onlyFiltered);
  CMonth* previous = nullptr;
  double lastClosing = 0.0;
  for (CMonth& month : *months) {
    prefetchTransactions(month);
    for (CDay& day : month.days) {
      // By now the month before has its closing saldos, since they are written at the end of each
      // round below.
      if (day.date.day == 1) {
        for (CAccount& account : *accounts) {
          CSaldo& opening = getMonthSaldo(month, true, account.id);
          if (previous) opening.setAmount(getMonthSaldo(*previous, false, account.id).getAmount());
        }
      }
      setDayOpeningTotal(day, slots);
      if (onlyFiltered)
        day.recalcFiltered(index, *project);
      else
        day.recalcAll(index, *project);
      lastClosing = day.closingTotal;
    }
    writeClosingSaldos(month);
    previous = &month;
  }
  // The closing total of the last day walked, or 0 when there is no day.
  project->projectTotal = lastClosing;
}

// Finds the opening (kind true) or closing saldo of an account, adding one of 0 if the month has
// none. During a pass the index answers, otherwise the list is searched.
CSaldo& CProjectCalculator::getMonthSaldo(CMonth& month, bool kind, int accountId) {
  if (saldoIndexes_ != nullptr) {
    SaldoIndexes::Month& indexed = saldoIndexes_->of(month);
    const int64_t key = SaldoIndexes::key(kind, accountId);
    if (CSaldo* found = indexed.find(key)) return *found;
    // Appending to a std::list moves nothing, so references and index entries for other saldos
    // stay valid.
    CSaldo& added = month.saldos.emplace_back(kind, accountId, 0.0);
    // Registered at once, or the next request in this pass would add a second saldo.
    indexed.add(key, &added);
    return added;
  }
  for (CSaldo& saldo : month.saldos)
    if (saldo.accountId == accountId && saldo.opening == kind) return saldo;
  return month.saldos.emplace_back(kind, accountId, 0.0);
}

// Brings balances and category sums to the end of one day, starting at the beginning of its month.
// It writes no closing saldos, because the month is only partly walked.
void CProjectCalculator::recalculateToDate(int year, int month, int day) {
  if (!months || !accounts || !project) return;
  CMonth* found = nullptr;
  CMonth* previous = nullptr;
  findMonth(year, month, found, previous);
  resetCategories();
  for (CAccount& account : *accounts) {
    account.balance = 0.0;
    account.transactionCount = 0.0;
  }
  // For an unknown month the balances and category sums stay zeroed, and the project total keeps
  // its value.
  if (!found) return;

  const IndexedSaldos saldos(*this);
  const CDay::PassIndex index(*accounts, accountFilter);
  const double monthTotal = startMonthBalances(*found, previous, year, month, day, index);
  const std::vector<AccountSlot> slots = accountSlots(true);
  bool anyDay = false;
  double lastClosing = 0.0;
  prefetchTransactions(*found);
  for (CDay& current : found->days) {
    setDayOpeningTotal(current, slots);
    current.recalcFiltered(index, *project);
    lastClosing = current.closingTotal;
    anyDay = true;
    // If the month lacks the requested day, the whole month is walked.
    if (current.date.day == day) break;
  }
  project->projectTotal = anyDay ? lastClosing : monthTotal;
}

// Recalculates one complete month and, unlike recalculateToDate, stores its closing saldos; an
// unknown month changes nothing. Later months are not touched, so their opening saldos follow only
// when they are recalculated themselves.
void CProjectCalculator::recalculateMonth(int year, int month) {
  if (!months || !accounts || !project) return;
  CMonth* found = nullptr;
  CMonth* previous = nullptr;
  if (!findMonth(year, month, found, previous)) return;

  const IndexedSaldos saldos(*this);
  const CDay::PassIndex index(*accounts, accountFilter);
  const double monthTotal = startMonthBalances(*found, previous, year, month, 1, index);
  resetCategories();
  const std::vector<AccountSlot> slots = accountSlots(true);
  bool anyDay = false;
  double lastClosing = 0.0;
  prefetchTransactions(*found);
  for (CDay& day : found->days) {
    setDayOpeningTotal(day, slots);
    day.recalcFiltered(index, *project);
    lastClosing = day.closingTotal;
    anyDay = true;
  }
  writeClosingSaldos(*found);
  project->projectTotal = anyDay ? lastClosing : monthTotal;
}

// Converts each amount at the rate of its own day. Only the source account is compared: a
// transfer's amount is in the source's currency, so transfers into this account stay as they are.
// Balances and histories need a new pass afterwards.
void CProjectCalculator::convertAccountTransactions(int accountId, int fromCurrencyId, int toCurrencyId) {
  if (!months || !project) return;
  for (CMonth& month : *months)
    for (CDay& day : month.days)
      for (CTransaction& transaction : day.transactions)
        if (transaction.accountId == accountId)
          transaction.setAmount(project->convertAmount(transaction.getAmount(), fromCurrencyId, toCurrencyId,
                                                       day.date.year, day.date.month, day.date.day));
}

// An account without an entry is included, and so is every account when there is no filter. One
// entry with the flag clear excludes the account, whatever other entries say.
bool CProjectCalculator::isAccountIncluded(int accountId) const {
  if (!accountFilter) return true;
  for (const fintrel::AccountFilterEntry& entry : *accountFilter)
    if (entry.account && entry.account->id == accountId && !entry.included) return false;
  return true;
}

// Balances start at 0 and not at the start amounts, so afterwards they hold the change within the
// range.
void CProjectCalculator::recalculateRange(int firstYear, int firstMonth, int firstDay, int lastYear,
                                          int lastMonth, int lastDay) {
  if (accounts) {
    for (CAccount& account : *accounts) {
      account.balance = 0.0;
      account.transactionCount = 0.0;
    }
  }
  resetCategories();
  const CTime first(firstYear, firstMonth, firstDay, 0, 0, 0);
  const CTime last(lastYear, lastMonth, lastDay, 23, 59, 59);
  if (!months || !accounts || !project) return;

  const IndexedSaldos saldos(*this);
  const CDay::PassIndex index(*accounts, accountFilter);
  // Noon lies between the bounds of 00:00:00 and 23:59:59, so the first and last day both belong
  // to the range.
  const MomentRange range(first, last, 12);
  const std::vector<AccountSlot> slots = accountSlots(true);
  double lastClosing = 0.0;
  for (CMonth& month : *months) {
    prefetchTransactions(month);
    for (CDay& day : month.days) {
      if (!range.contains(day.date)) continue;
      setDayOpeningTotal(day, slots);
      day.recalcFiltered(index, *project);
      lastClosing = day.closingTotal;
    }
    // Written for every month, even one without a day in the range, so the closing saldos describe
    // the range until another pass replaces them.
    writeClosingSaldos(month);
  }
  project->projectTotal = lastClosing;
}

// Adds every day's changes to the balance histories, in each account's own currency. It adds to
// what the cells already hold, so a second run without a reset would count every transaction
// twice. Start amounts stay out and are added by the methods that read the histories.
void CProjectCalculator::storeBalanceHistory() {
  if (!months || !accounts || !project) return;
  // Each day's change goes into its own cell first; one running sum per account then gives every
  // cell the changes up to its day, as adding each change to all later cells would, in linear
  // time. The changes of all accounts are gathered in one walk over each day's transactions, by
  // the rules of CDay::accountDelta and in the same order of additions.
  struct Work {
    CAccount* account;
    CBalanceHistory* history;
    std::vector<double> changes;
    // Starts one past the last cell, so an account without changes skips the summing below.
    int64_t firstChanged;
    double dayDelta;
    bool touched;
  };
  std::vector<Work> work;
  std::vector<std::pair<int32_t, size_t>> workOfId;  // sorted by account id
  for (CAccount& account : *accounts) {
    CBalanceHistory* history = account.balanceHistory.get();
    if (!history || history->cells.empty()) continue;
    workOfId.emplace_back(account.id, work.size());
    work.push_back({&account, history, std::vector<double>(history->cells.size(), 0.0), history->cellCount(), 0.0,
                    false});
  }
  std::sort(workOfId.begin(), workOfId.end());

  std::vector<size_t> touched;
  auto add = [&](int32_t accountId, double amount) {
    // Index 0 sorts before all others of the same id, so the search lands on the first match and
    // the loop reaches every account that shares the id.
    auto it = std::lower_bound(workOfId.begin(), workOfId.end(), std::make_pair(accountId, size_t{0}));
    for (; it != workOfId.end() && it->first == accountId; ++it) {
      Work& item = work[it->second];
      // The first change of a day resets the sum and lists the account, so that only accounts the
      // day affects are visited afterwards.
      if (!item.touched) {
        item.touched = true;
        item.dayDelta = 0.0;
        touched.push_back(it->second);
      }
      item.dayDelta += amount;
    }
  };
  const int baseId = project->getBaseCurrencyId();
  for (CMonth& month : *months) {
    if (work.empty()) break;
    prefetchTransactions(month);
    for (CDay& day : month.days) {
      touched.clear();
      for (const CTransaction& t : day.transactions) {
        // The linked account takes precedence over the id stored in the transaction.
        const int32_t sourceId = t.account ? t.account->id : t.accountId;
        if (t.isIncome()) {
          add(sourceId, t.amount);
        } else if (t.isExpense() || t.isTransfer()) {
          add(sourceId, -t.amount);
        }
        // A transfer to its own account counts as outgoing only.
        if (t.isTransfer() && t.targetAccountId != sourceId) {
          // The amount is in the source account's currency and must arrive in the target's; an
          // account that is not linked counts as using the base currency.
          const int fromId = t.account ? t.account->currencyIdOrBase(*project) : baseId;
          const int toId = t.targetAccount ? t.targetAccount->currencyIdOrBase(*project) : baseId;
          add(t.targetAccountId,
              project->convertAmount(t.amount, fromId, toId, day.date.year, day.date.month, day.date.day));
        }
      }
      for (size_t index : touched) {
        Work& item = work[index];
        item.touched = false;
        if (item.dayDelta == 0.0) continue;
        const int64_t cell = item.history->cellIndex(day.date.year, day.date.month, day.date.day);
        // Days outside the period of the history are dropped.
        if (cell < 0 || cell >= item.history->cellCount()) continue;
        item.changes[static_cast<size_t>(cell)] += item.dayDelta;
        item.firstChanged = std::min(item.firstChanged, cell);
      }
    }
  }
  for (Work& item : work) {
    double running = 0.0;
    std::vector<double>& cells = item.history->cells;
    // Changes of 5, 0 and -2 on cells of 0 become 5, 5 and 3. Cells before the first change would
    // gain nothing, so they are skipped.
    for (size_t k = static_cast<size_t>(item.firstChanged); k < cells.size(); ++k) {
      running += item.changes[k];
      cells[k] += running;
    }
  }
  project->projectTotal = 0.0;
}

// Reads the histories instead of walking transactions, so storeBalanceHistory must have run. An
// account without a history counts with its start amount alone.
double CProjectCalculator::totalAtDate(int year, int month, int day,
                                       const fintrel::AccountFilterList& filter) const {
  if (!project) return 0.0;
  double total = 0.0;
  for (const fintrel::AccountFilterEntry& entry : filter) {
    if (!entry.included || !entry.account) continue;
    const CAccount& account = *entry.account;
    const double history = account.balanceHistory ? account.balanceHistory->valueAt(year, month, day) : 0.0;
    total += baseValue(history + account.startAmount, accountCurrency(account), year, month, day);
  }
  // Floating-point sums that should cancel can leave a tiny rest, as 0.1 + 0.2 - 0.3 does; this
  // also avoids showing a negative zero.
  if (total > -0.001 && total < 0.001) return 0.0;
  return total;
}

double CProjectCalculator::totalAt(const CTime& moment, const fintrel::AccountFilterList& filter) const {
  const CDateParts date(moment);
  return totalAtDate(date.year, date.month, date.day, filter);
}

// Needs no history: start amounts only, converted at the rates of the project's first day.
double CProjectCalculator::totalAtStart(const fintrel::AccountFilterList& filter) const {
  if (!project) return 0.0;
  const CDateParts start(project->startDate);
  double total = 0.0;
  for (const fintrel::AccountFilterEntry& entry : filter) {
    if (!entry.included || !entry.account) continue;
    total += baseValue(entry.account->startAmount, accountCurrency(*entry.account), start.year, start.month,
                       start.day);
  }
  return total;
}

// Refreshes only the opening and closing totals of days in the range; balances, category sums and
// saldos stay as they are.
void CProjectCalculator::dayTotalsFromHistory(const CTime& first, const CTime& last, std::list<CMonth>& monthList,
                                              const fintrel::AccountFilterList& filter) {
  if (!project || last < first) return;
  // A day counts from its midnight, so a first moment later than 00:00 leaves its own day out.
  const MomentRange range(first, last, 0);
  const CDateParts* before = nullptr;
  for (CMonth& month : monthList) {
    for (CDay& day : month.days) {
      if (range.contains(day.date)) {
        day.closingTotal = totalAtDate(day.date.year, day.date.month, day.date.day, filter);
        // An edit moves the balances of every later day, so their opening totals follow too.
        day.openingTotal = openingTotalAt(day.date, before, filter);
      }
      // Also moves on over days outside the range, so that the first day inside it knows the day
      // before.
      before = &day.date;
    }
  }
}

// Takes the balances at the end of the day before but converts them at the new day's rates. A
// balance of 100 that closed as 200 at rate 2 opens as 210 at rate 2.1. Without a day before, only
// the start amounts count.
double CProjectCalculator::openingTotalAt(const CDateParts& day, const CDateParts* before,
                                          const fintrel::AccountFilterList& filter) const {
  double total = 0.0;
  for (const fintrel::AccountFilterEntry& entry : filter) {
    if (!entry.included || !entry.account) continue;
    const CAccount& account = *entry.account;
    const double history = before != nullptr && account.balanceHistory
                               ? account.balanceHistory->valueAt(before->year, before->month, before->day)
                               : 0.0;
    total += baseValue(history + account.startAmount, accountCurrency(account), day.year, day.month, day.day);
  }
  return total;
}

// Waits for a running check to finish, then checks on the calling thread and returns after the
// listener has been called.
void CProjectCalculator::runBudgetCheck(BudgetCheckListener listener, std::list<CMonth>* monthList) {
  notifyWindow = std::move(listener);
  months = monthList;
  if (busy.load() != 0) {
    while (busy.load() != 0) sleepOneMillisecond();
    sleepOneMillisecond();
  }
  checkBudgets();
}

// Polls once per millisecond, and takes at least one even when no check is running.
void CProjectCalculator::waitUntilIdle() const {
  while (busy.load() != 0) sleepOneMillisecond();
  sleepOneMillisecond();
}

// Finds the days through transaction ids, because the day pointers in the records may no longer be
// valid. checkBudgets uses it when it cannot run in full and so will not unmark the days itself.
void CProjectCalculator::clearRecordedDayMarks() {
  if (!months || (budgetErrors.empty() && ignoredBudgetErrors.empty())) return;
  std::unordered_set<int32_t> ids;
  for (const CBudgetError& record : budgetErrors) ids.insert(record.transactionId);
  for (const CBudgetError& record : ignoredBudgetErrors) ids.insert(record.transactionId);
  for (CMonth& month : *months)
    for (CDay& day : month.days)
      for (const CTransaction& transaction : day.transactions)
        if (ids.count(transaction.id) != 0) {
          day.overBudget = 0;
          // One recorded transaction is enough to unmark the day.
          break;
        }
}

// Adds up spending month by month in day and transaction order and marks each transaction that
// finds its budget exceeded. With a limit of 100 and amounts of 60, 30 and 20, the sums are 60, 90
// and 110, so only the third is marked; later spending that month is marked too. Errors the user
// ignored are updated instead of reported again.
void CProjectCalculator::checkBudgets() {
  BusyFlag busyFlag(busy);

  // The records may point into days that a reload or a period change has freed; they are only
  // ever found again by their transaction id. Every day of the months is unmarked below anyway.
  const bool complete = months && project && accounts && categories && accountFilter;
  if (!complete) clearRecordedDayMarks();
  budgetErrors.clear();
  if (!complete) return;

  ignoredBudgetErrors.remove_if([](const CBudgetError& record) { return record.transactionId == -1; });
  std::unordered_map<int32_t, CBudgetError*> ignoredById;
  std::unordered_map<int32_t, FoundTransaction> ignoredFound;
  for (CBudgetError& record : ignoredBudgetErrors) ignoredById.emplace(record.transactionId, &record);

  // Budget entries in the order of the tree: a top-level category, then its sub-categories.
  std::vector<BudgetEntry> entries;
  for (CCategory& category : *categories) {
    // An index and not a pointer, because adding the children may move the vector's elements.
    // SIZE_MAX means the parent has no budget.
    size_t parentIndex = SIZE_MAX;
    if (category.budgetKind != 0) {
      parentIndex = entries.size();
      entries.push_back({&category, category.budgetValues, std::vector<double>(12, 0.0), category.budgetKind});
    }
    for (CCategory& child : category.children) {
      if (child.budgetKind == 0) continue;
      entries.push_back({&child, child.budgetValues, {}, child.budgetKind});
      if (parentIndex != SIZE_MAX) addChildLimits(entries[parentIndex], child);
    }
  }
  std::unordered_map<const CCategory*, BudgetEntry*> entryOf;
  // These pointers hold only because entries no longer grows from here on.
  for (BudgetEntry& entry : entries) entryOf.emplace(entry.category, &entry);
  auto findEntry = [&entryOf](const CCategory* category) -> BudgetEntry* {
    if (!category) return nullptr;
    auto it = entryOf.find(category);
    return it == entryOf.end() ? nullptr : it->second;
  };

  std::vector<int32_t> countedAccounts;
  for (const fintrel::AccountFilterEntry& entry : *accountFilter)
    if (entry.included && entry.account) countedAccounts.push_back(entry.account->id);
  // binary_search below needs sorted ids.
  std::sort(countedAccounts.begin(), countedAccounts.end());
  auto isCounted = [&countedAccounts](int32_t accountId) {
    return std::binary_search(countedAccounts.begin(), countedAccounts.end(), accountId);
  };

  const int baseId = project->getBaseCurrencyId();
  for (CMonth& month : *months) {
    prefetchTransactions(month);
    for (BudgetEntry& entry : entries) entry.startMonth(month.month);
    for (CDay& day : month.days) {
      day.overBudget = 0;
      day.hasBudgetError = 0;
      for (CTransaction& transaction : day.transactions) {
        // Comes before the tests below, so that the record of a transaction they skip still finds
        // its day.
        if (!ignoredById.empty() && ignoredById.count(transaction.id) != 0)
          ignoredFound.emplace(transaction.id, FoundTransaction{&day, &transaction});

        if (transaction.isIncome() || transaction.getAmount() == 0.0 || !transaction.category) continue;
        CCategory* category = transaction.category;
        CCategory* parent = category->parent;
        // Spending matters if the category or its parent has a budget.
        if (category->budgetKind == 0 && (!parent || parent->budgetKind == 0)) continue;
        // A transfer counts when either of its accounts is included.
        if (!isCounted(transaction.accountId) &&
            !(transaction.isTransfer() && isCounted(transaction.targetAccountId)))
          continue;

        const int currencyId = transaction.account ? accountCurrency(*transaction.account) : baseId;
        const double converted = project->convertAmount(transaction.getAmount(), currencyId, baseId,
                                                        day.date.year, day.date.month, day.date.day);
        BudgetEntry* own = findEntry(category);
        BudgetEntry* parentEntry = findEntry(parent);
        // The same amount counts against the category and its parent, each with its own limit.
        if (own) own->amount += converted;
        if (parentEntry) parentEntry->amount += converted;
        transaction.overBudget = 0;

        // The category is tested before its parent, so one transaction can yield two errors. An
        // ignored record has room for one and keeps the parent's values if both are exceeded.
        for (BudgetEntry* entry : {own, parentEntry}) {
          // Spending exactly the limit is still within budget.
          if (!entry || !entry->limited || !(entry->amount > entry->limit)) continue;
          day.overBudget = 1;
          transaction.overBudget = 1;
          auto ignored = ignoredById.find(transaction.id);
          if (ignored != ignoredById.end()) {
            // The transaction may have moved to another category since it was ignored.
            ignored->second->categoryId = entry->category->id;
            ignored->second->categoryLimit = entry->limit;
            ignored->second->categoryAmount = entry->amount;
          } else {
            budgetErrors.emplace_back(transaction.id, &transaction, &day, entry->category, 0, entry->limit,
                                      entry->amount);
            // Set only for errors not ignored, while overBudget marks the day in both cases.
            day.hasBudgetError = 1;
          }
        }
      }
    }
  }

  // Ignored records now point at the current transaction and day of their id, or at nothing.
  for (CBudgetError& record : ignoredBudgetErrors) {
    auto found = ignoredFound.find(record.transactionId);
    record.day = found == ignoredFound.end() ? nullptr : found->second.day;
    record.transaction = found == ignoredFound.end() ? nullptr : found->second.transaction;
  }
  // An ignored record goes once its transaction is gone or no longer over budget, so exceeding the
  // budget again later is reported as new.
  ignoredBudgetErrors.remove_if([](const CBudgetError& record) {
    return record.transaction == nullptr || record.transaction->overBudget == 0;
  });

  // Cleared before the listener runs: a listener that starts or waits for a check would otherwise
  // wait forever on this flag.
  busyFlag.release();
  if (notifyWindow) notifyWindow();
}

// Call before storeBalanceHistory and again when the project period changes, since the histories
// cover that period.
void resetBalanceHistories(const CProject& project, std::list<CAccount>& accounts) {
  for (CAccount& account : accounts) account.resetBalanceHistory(project.startDate, project.finishDate);
}
