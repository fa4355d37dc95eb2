#pragma once
// One income, expense or transfer on a day. The day that holds it gives it its date; the four
// pointers refer to objects of the project's lists and are set by whoever places it.

#include <cstdint>
#include <string>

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

  float rate = 0.0f;  // carried by the clipboard and legacy archives only
  int32_t overBudget = 0;
  double amount = 0.0;  // never negative, in the account's currency
  int32_t startHour = 9;
  int32_t startMinute = 0;
  int32_t startSecond = 0;
  int32_t id = 0;
  int32_t type = 0;  // 0 income, 1 expense, 2 transfer
  int32_t accountId = -1;
  int32_t targetAccountId = -1;
  std::u16string description;
  std::u16string name;
  bool isChecked = false;
  int32_t parentId = 0;
  int32_t linkId = -1;
  int32_t linkKey = -1;
  CCategory* category = nullptr;
  CProperty* property = nullptr;
  CAccount* account = nullptr;
  CAccount* targetAccount = nullptr;

  void setStartTime(int hour, int minute, int second);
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
  // Throws as the archive does.
  void loadArchive(fintrel::LegacyArchive& archive, int major, int minor, const std::u16string& key);
};
