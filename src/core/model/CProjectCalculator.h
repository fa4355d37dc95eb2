#pragma once
// The balance engine of an open project. It holds no project data: it walks the document's
// months and days in calendar order, carries every account's balance from day to day, writes the
// days' opening and closing totals, the months' opening and closing balances and the accounts'
// balance histories, and runs the budget check with its two lists of overruns.

#include <atomic>
#include <functional>
#include <list>
#include <vector>

#include "core/model/AccountFilter.h"
#include "core/model/BudgetErrorList.h"
#include "core/model/CBudgetError.h"
#include "core/model/CDay.h"

class CAccount;
class CCategory;
class CMonth;
class CProject;
class CSaldo;
class CTime;
struct CDateParts;

class CProjectCalculator {
 public:
  // Called synchronously when a budget check has finished (the calendar redraws its overrun
  // marks); an empty function means nobody listens.
  using BudgetCheckListener = std::function<void()>;

  CProjectCalculator() = default;
  virtual ~CProjectCalculator() = default;
  CProjectCalculator(const CProjectCalculator&) = delete;
  CProjectCalculator& operator=(const CProjectCalculator&) = delete;

  // Swaps the account list for a pass over another one; returns the list it replaces.
  virtual std::list<CAccount>* setAccounts(std::list<CAccount>* accountList);
  virtual void init(std::list<CMonth>* monthList, std::list<CAccount>* accountList,
                    std::list<CCategory>* categoryList, CProject* projectHeader,
                    fintrel::AccountFilterList* filter);
  // The full pass over every month; with onlyFiltered the day totals count the filtered accounts.
  virtual void recalculate(bool onlyFiltered);
  // The month's opening (kind true) or closing balance of the account, appended with 0 when missing.
  virtual CSaldo& getMonthSaldo(CMonth& month, bool kind, int accountId);
  // The month up to the given day, balances starting from the month's opening balances.
  virtual void recalculateToDate(int year, int month, int day);
  // One month, balances starting from its opening balances; a month not in the list changes nothing.
  virtual void recalculateMonth(int year, int month);
  // Every amount of the account, converted from the account's old currency to its new one.
  virtual void convertAccountTransactions(int accountId, int fromCurrencyId, int toCurrencyId);
  // False only when a filter entry of the account has its flag clear.
  virtual bool isAccountIncluded(int accountId) const;
  // Changes within a period, balances starting at 0. Throws CTimeError for an invalid bound.
  virtual void recalculateRange(int firstYear, int firstMonth, int firstDay, int lastYear, int lastMonth,
                                int lastDay);
  // Adds every day's change of every account to the account's history; the histories must have
  // been reset first.
  virtual void storeBalanceHistory();
  // openingTotal and closingTotal of every day whose 00:00:00 lies in [first, last], read from
  // the histories.
  virtual void dayTotalsFromHistory(const CTime& first, const CTime& last, std::list<CMonth>& monthList,
                                    const fintrel::AccountFilterList& filter);
  // The filtered accounts' opening amounts in the base currency at the plan start.
  virtual double totalAtStart(const fintrel::AccountFilterList& filter) const;
  // Runs the budget check over monthList on the calling thread; listener is told when it ends.
  virtual void runBudgetCheck(BudgetCheckListener listener, std::list<CMonth>* monthList);

  void checkBudgets();
  // Returns once no budget check is running.
  void waitUntilIdle() const;
  // The filtered accounts' balances at the moment, in the base currency, from the histories.
  double totalAt(const CTime& moment, const fintrel::AccountFilterList& filter) const;

  std::list<CMonth>* months = nullptr;
  CProject* project = nullptr;
  std::list<CAccount>* accounts = nullptr;
  std::list<CCategory>* categories = nullptr;
  fintrel::AccountFilterList* accountFilter = nullptr;
  fintrel::BudgetErrorList budgetErrors;         // overruns of the last check, not ignored
  fintrel::BudgetErrorList ignoredBudgetErrors;  // overruns the user chose to ignore
  BudgetCheckListener notifyWindow;
  std::atomic<int> busy{0};  // 1 while a budget check runs

 private:
  struct SaldoIndexes;
  friend class IndexedSaldos;

  struct AccountSlot {
    CAccount* account;
    int currencyId;
    int counted;  // how many times the day opening total adds the account
  };

  void resetCategories();
  // Accounts with their currency and how often the filter counts them (all once when !filtered).
  std::vector<AccountSlot> accountSlots(bool filtered) const;
  void setDayOpeningTotal(CDay& day, const std::vector<AccountSlot>& slots) const;
  double baseValue(double amount, int currencyId, int year, int month, int day) const;
  int accountCurrency(const CAccount& account) const;
  // The first month of the list with that year and month, and the one before it in the list.
  bool findMonth(int year, int month, CMonth*& found, CMonth*& previous) const;
  // Step 2 of the month passes: opening balances carried from the month before; returns the
  // included accounts' total in the base currency on the given day.
  double startMonthBalances(CMonth& month, CMonth* previous, int year, int monthNumber, int day,
                            const CDay::PassIndex& index);
  void writeClosingSaldos(CMonth& month);
  double totalAtDate(int year, int month, int day, const fintrel::AccountFilterList& filter) const;
  // The balances after the day before (the plan's opening amounts without one), at the day's rates.
  double openingTotalAt(const CDateParts& day, const CDateParts* before,
                        const fintrel::AccountFilterList& filter) const;
  // Clears the overrun mark of every current day holding a recorded transaction.
  void clearRecordedDayMarks();

  // While a pass runs: the saldos of the months it works on, by account (see IndexedSaldos).
  SaldoIndexes* saldoIndexes_ = nullptr;
};

// Resets every account's balance history to the project period.
void resetBalanceHistories(const CProject& project, std::list<CAccount>& accounts);
