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
               const CCategory* categoryValue, int32_t ignoredValue, double limit, double amount);

  CTransaction* transaction = nullptr;
  CDay* day = nullptr;
  double categoryLimit = 0.0;   // the month's limit, base currency
  double categoryAmount = 0.0;  // the month total up to and including the transaction
  int32_t transactionId = -1;
  // The category whose limit was exceeded: the transaction's own category or its parent; -1 none.
  // An id, since the category may be deleted while the record lives on.
  int32_t categoryId = -1;
  int32_t ignored = 0;  // 1 in the list of ignored overruns
};

// A big plan holds hundreds of thousands of these: no virtual table and no padding, so that a
// list node of one takes 64 bytes.
static_assert(sizeof(CBudgetError) == 48);
