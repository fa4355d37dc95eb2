#pragma once
// One income, expense or transfer on a day. The day that holds it gives it its date; the four
// pointers refer to objects of the project's lists and are set by whoever places it.

#include <cstdint>
#include <string>

#include "core/platform/CompactText.h"

class CAccount;
class CCategory;
class CProperty;
namespace Json {
class Value;
}
namespace fintrel {
class LegacyArchive;
}

class CTransaction {
 public:
  CTransaction() = default;

  // Ordered widest first, so that no padding sits between members (see CTransaction.cpp).
  double amount = 0.0;  // never negative, in the account's currency
  fintrel::CompactText name;
  fintrel::CompactText description;
  CCategory* category = nullptr;
  CProperty* property = nullptr;
  CAccount* account = nullptr;
  CAccount* targetAccount = nullptr;
  float rate = 0.0f;  // carried by the clipboard and legacy archives only
  int32_t id = 0;
  int32_t accountId = -1;
  int32_t targetAccountId = -1;
  int32_t parentId = 0;
  int32_t linkId = -1;
  int32_t linkKey = -1;
  int8_t startHour = 9;    // 0..23
  int8_t startMinute = 0;  // 0..59
  int8_t startSecond = 0;  // 0..59
  int8_t type = 0;         // 0 income, 1 expense, 2 transfer
  int8_t overBudget = 0;   // 0 or 1
  bool isChecked = false;

  // Each value is clamped to its range (0..23, 0..59, 0..59).
  void setStartTime(int hour, int minute, int second);
  static bool isValidType(int value) { return value >= 0 && value <= 2; }
  // Only a legacy record read with a type that is none holds it; such a record is not converted.
  static constexpr int8_t kUnknownType = -1;
  void setParentId(int newParentId) { parentId = newParentId; }
  // Exchanges every field with other.
  void swapWith(CTransaction& other);
  void setAmount(double value);
  double getAmount() const { return amount; }
  bool isTransfer() const { return type == 2; }
  // For an income or expense with a category, the category decides.
  bool isIncome() const;
  bool isExpense() const;
  // The account's currency record; -1 and an empty symbol without an account or record.
  int accountCurrencyId() const;
  std::u16string accountCurrencySymbol() const;
  // "Parent : Child", the name of a top-level category, or "-" without a category.
  std::u16string categoryDisplayText() const;
  int categoryId() const;

  // The transaction's journal record payload; dayDate is its day as YYYYMMDD.
  std::u16string journalText(int dayDate) const;
  // The clipboard object of the transaction.
  Json::Value toJson() const;
  // The transaction record of a legacy archive (major 3, minor 0 without link id, 1..3 with it;
  // other pairs read nothing). The category id goes to linkKey; the four pointers stay unset.
  // A type outside 0..2 reads as kUnknownType, a time of day outside the day as the default.
  // Throws as the archive does.
  void loadArchive(fintrel::LegacyArchive& archive, int major, int minor, const std::u16string& key);
};
