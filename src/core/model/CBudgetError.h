#pragma once
// One budget overrun: a transaction that pushed a category's month total over its limit, or came
// while the total was already over it. The pointers are valid for the months of the budget check
// that last touched the record; after a reload, a move or a period change only transactionId can
// be trusted, and the record must be looked up again by it.

#include <cstdint>

class CCategory;
class CDay;
class CTransaction;

class CBudgetError {
 public:
  CBudgetError() = default;
  CBudgetError(int32_t transactionIdValue, CTransaction* transactionValue, CDay* dayValue,
               CCategory* categoryValue, int32_t ignoredValue, double limit, double amount)
      : transaction(transactionValue),
        day(dayValue),
        category(categoryValue),
        categoryLimit(limit),
        categoryAmount(amount),
        transactionId(transactionIdValue),
        ignored(ignoredValue) {}

  CTransaction* transaction = nullptr;
  CDay* day = nullptr;
  // The category whose limit was exceeded: the transaction's own category or its parent.
  CCategory* category = nullptr;
  double categoryLimit = 0.0;   // the month's limit, base currency
  double categoryAmount = 0.0;  // the month total up to and including the transaction
  int32_t transactionId = -1;
  int32_t ignored = 0;  // 1 in the list of ignored overruns
};

// A big plan holds hundreds of thousands of these: no virtual table and no padding, so that a
// list node of one takes 64 bytes.
static_assert(sizeof(CBudgetError) == 48);
