#pragma once
// One account of a project with its currency, its running values and its balance history.

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/CBalanceHistory.h"

struct CCurrencyInfo;
class CProject;
class CTime;
namespace fintrel {
class LegacyArchive;
}

class CAccount {
 public:
  // Starts with a history of one cell (today).
  CAccount();
  ~CAccount();
  // A copy carries every field except the balance history: the copy has none.
  CAccount(const CAccount& other);
  CAccount& operator=(const CAccount& other);
  CAccount(CAccount&&) noexcept = default;
  CAccount& operator=(CAccount&&) noexcept = default;

  std::unique_ptr<CBalanceHistory> balanceHistory;
  int32_t id = 0;
  std::u16string name;
  std::u16string description;
  std::u16string number;
  std::u16string bankName;
  int32_t type = 0;  // 0 Other, 1 Bank, 2 Cash, 3 Checking, 4 CCard, 5 Saving
  CCurrencyInfo* currency = nullptr;  // a record of the project's currency list
  std::u16string currencyCode;        // as read from a legacy archive
  double startAmount = 0.0;
  double balance = 0.0;               // running value of the day passes, account currency
  bool isIncluded = true;
  double transactionCount = 0.0;      // running value of the day passes

  // Numeric id of the currency record; -1 when the account has none.
  int currencyId() const;
  // The account's currency id, the project's base currency for an account without a record.
  int currencyIdOrBase(const CProject& project) const;
  // The account's journal record payload ("USD" when it has no currency record).
  std::u16string journalText() const;
  void releaseBalanceHistory();
  // A new history from the 1st of start's month (01:00:00) to finish.
  void resetBalanceHistory(const CTime& start, const CTime& finish);
  // The account record of a legacy archive (major 3, minor 0..3; other pairs read nothing);
  // the currency record is left to the caller. Throws as the archive does.
  void loadArchive(fintrel::LegacyArchive& archive, int major, int minor, const std::u16string& key);
};
