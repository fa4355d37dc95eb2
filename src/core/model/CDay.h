#pragma once
// One calendar day: its transactions in display order, its note and the totals of the last day
// pass. The passes move account balances and category running values in place.

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/model/AccountFilter.h"
#include "core/model/CTransaction.h"
#include "core/model/TransactionList.h"
#include "core/services/CDateParts.h"

class CAccount;
class CCategory;
class CProject;
class CTime;
namespace fintrel {
class LegacyArchive;
}

class CDay {
 public:
  // What the day passes look up for every transaction and account: the accounts by id (the first
  // of an id in list order) and the filter's entries by account id. Built once for the days of a
  // whole pass, so that a day costs its transactions and accounts, not accounts times accounts.
  class PassIndex {
   public:
    PassIndex(std::list<CAccount>& accounts, const fintrel::AccountFilterList* filter);
    CAccount* account(int accountId) const;
    // An entry of the account has its flag set; an entry of the account has it clear.
    bool included(int accountId) const { return (flags(accountId) & kIncluded) != 0; }
    bool leftOut(int accountId) const { return (flags(accountId) & kLeftOut) != 0; }
    // The accounts in list order, each with whether no filter entry leaves it out: the order in
    // which a day's closing total adds them up.
    const std::vector<std::pair<const CAccount*, bool>>& closingOrder() const { return closingOrder_; }

   private:
    static constexpr uint8_t kIncluded = 1;
    static constexpr uint8_t kLeftOut = 2;
    void buildFlags(const fintrel::AccountFilterList* filter);
    uint8_t flags(int accountId) const;

    std::unordered_map<int, CAccount*> accounts_;
    // Account ids are small and dense: flags by id, else by a map.
    std::vector<uint8_t> denseFlags_;
    std::unordered_map<int, uint8_t> sparseFlags_;
    std::vector<std::pair<const CAccount*, bool>> closingOrder_;
  };

  CDateParts date{-1, -1, -1};
  int32_t weekday = -1;  // 0 Sunday .. 6 Saturday
  int32_t transactionCount = 0;
  std::u16string note;
  double openingTotal = 0.0;
  double closingTotal = 0.0;
  double netChange = 0.0;
  double expenseTotal = 0.0;
  double incomeTotal = 0.0;
  double categoryNet = 0.0;
  double categoryIncome = 0.0;
  double categoryExpense = 0.0;
  int32_t overBudget = 0;
  int32_t hasBudgetError = 0;
  fintrel::TransactionList transactions;

  // Zero the day sums, then run the filtered pass.
  void recalcFiltered(std::list<CAccount>& accounts, std::list<CCategory>& categories,
                      const fintrel::AccountFilterList& filter, const CProject& project);
  // The same with the accounts and filter indexed once for many days.
  void recalcFiltered(const PassIndex& index, const CProject& project);
  void applyTransactionsFilteredRaw(std::list<CAccount>& accounts, std::list<CCategory>& categories,
                                    const fintrel::AccountFilterList& filter, const CProject& project);
  // Zero the day sums, then run the pass over all accounts.
  void recalcAll(std::list<CAccount>& accounts, std::list<CCategory>& categories, const CProject& project);
  void recalcAll(const PassIndex& index, const CProject& project);
  void init(int newWeekday, int dayOfMonth, double opening, double closing, double net, double expense,
            double income);
  static CAccount* findAccountInList(int accountId, std::list<CAccount>& accounts);
  // Only the given list, not the sub-categories of its members.
  static CCategory* findCategoryInList(int categoryId, std::list<CCategory>& categories);
  void applyTransactionsFiltered(std::list<CAccount>& accounts, std::list<CCategory>& categories,
                                 const fintrel::AccountFilterList& filter, const CProject& project);
  void applyTransactionsAll(std::list<CAccount>& accounts, std::list<CCategory>& categories,
                            const CProject& project);
  // Deletes every transaction and empties the note.
  void clear();

  CTransaction* findTransaction(int transactionId);
  // Time of day as (hour, minute, second), ties by id ascending; contents move, nodes stay.
  void sortTransactions();
  // The change of one account's balance caused by the day, in the account's currency.
  double accountDelta(int accountId, const CProject& project) const;
  // The day's date at 00:00:00 local time; throws CTimeError for an invalid date.
  CTime dayTime() const;

  // The day's transactions as the clipboard's JSON document, and its scrambled form.
  std::u16string transactionsJson() const;
  std::u16string clipboardText() const;
  // The day record of a legacy archive (major 3, minor 0..3; other pairs read nothing): the day
  // of month, the weekday and the note; year and month are the caller's. Throws as the archive does.
  void loadArchive(fintrel::LegacyArchive& archive, int major, int minor, const std::u16string& key);

 private:
  void zeroSums();
  void applyFiltered(const PassIndex& index, const CProject& project);
  void applyAll(const PassIndex& index, const CProject& project);
};
