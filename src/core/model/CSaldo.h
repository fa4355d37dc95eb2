#pragma once
// The balance of one account at the opening or the close of a month, in the account's currency.

#include <cstdint>

class CSaldo {
 public:
  CSaldo(bool isOpeningBalance, int32_t account, double value)
      : opening(isOpeningBalance), accountId(account), amount(value) {}

  bool opening;
  int32_t accountId;
  double amount;

  int32_t getAccountId() const { return accountId; }
  double getAmount() const { return amount; }
  bool isOpening() const { return opening; }
  bool isClosing() const { return !opening; }
  void setAmount(double value) { amount = value; }
  // Exact comparison; false when either amount is not a number.
  bool sameAmount(const CSaldo& other) const { return other.amount == amount; }
};
