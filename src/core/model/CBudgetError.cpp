/*
 * Fills an overrun record and reads the category's id at once, so the category need not outlive
 * the constructor call.
 */
#include "core/model/CBudgetError.h"

#include "core/model/CCategory.h"

CBudgetError::CBudgetError(int32_t transactionIdValue, CTransaction* transactionValue, CDay* dayValue,
                           const CCategory* categoryValue, int32_t ignoredValue, double limit, double amount)
    : transaction(transactionValue),
      day(dayValue),
      categoryLimit(limit),
      categoryAmount(amount),
      transactionId(transactionIdValue),
      categoryId(categoryValue != nullptr ? categoryValue->id : -1),
      ignored(ignoredValue) {}
