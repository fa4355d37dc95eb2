#pragma once
// What the appliers of both import formats share: the plan's days, accounts and categories found
// through indexes while the import runs, the amounts and dates the plan can book, the categories
// made as the file names them, and each transaction inserted with the next free id. The journal
// records the writers return are dropped: an import is no undo step.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/exchange/ImportAccountIndex.h"
#include "core/exchange/QifImport.h"
#include "core/exchange/QifValues.h"
#include "core/exchange/ReceivedAmountCheck.h"

class CDay;
class CTime;

namespace fintrel {

// The longest account and transaction names the plan stores.
inline constexpr std::size_t kImportNameLength = 60;

// The text without leading and trailing blanks.
std::u16string trimmedBlanks(std::u16string_view text);
// The text's first units, at most length of them.
std::u16string leadingText(std::u16string_view text, std::size_t length);

class ImportApplier {
 protected:
  // dates: the file's numeric dates, which decide their order of day and month.
  ImportApplier(const QifOptions& options, const QifImportTarget& target, const DayMonthVotes& dates,
                ImportSummary& summary);

  // Before the first record: the ids and the room for the transactions the scan found.
  void begin(std::size_t transactions);

  static int dayKey(int year, int month, int day);
  // The plan's day of a date the options take; nothing (counted) for a date outside the plan or
  // the chosen range.
  CDay* dayFor(const ParsedDate& date, std::size_t line);
  // An amount of the file that can be booked; nothing (counted) for one that cannot.
  std::optional<double> bookableAmount(const std::u16string& text, std::size_t line);

  // The category of the path, as the plan stores it; null when there is none.
  CCategory* findCategory(const std::u16string& path);
  // The category of the path, made with the type when missing (counted).
  CCategory* ensureCategory(const std::u16string& path, int type);
  // "Startup (Income)" for direction 0, "Startup (Expenses)" for 1.
  CCategory* startupCategory(int direction);

  // The code of the account's currency; the base currency's for an account without one.
  std::u16string codeOf(const CAccount* account) const;

  // One transaction of the file, counted when placed.
  void insert(CDay* day, const CTime& timeOfDay, const std::u16string& name, int type, CAccount* account,
              CCategory* category, CAccount* targetAccount, double amount, bool approved,
              const std::u16string& notes);

  void forgetJournal();

  const QifOptions& options_;
  const QifImportTarget& target_;
  CManager& manager_;
  ImportSummary& summary_;
  // Every account of the plan by name, those the import makes included.
  ImportAccountIndex accounts_;
  ReceivedAmountCheck receivedAmounts_;
  DayMonthOrder order_ = DayMonthOrder::MonthFirst;
  std::u16string undo_;
  std::u16string redo_;

 private:
  std::unordered_map<std::u16string, CCategory*> categories_;
  std::unordered_map<int, CDay*> days_;
  int nextId_ = 1;
};

}  // namespace fintrel
