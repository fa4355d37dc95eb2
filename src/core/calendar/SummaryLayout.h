#pragma once
// The summary pane without a window: where the selected day's transaction rows and the five
// summary lines lie, which rows count under the account filter and which row a click in the
// approval column hits. Positions are pixels of the scrolled pane.

#include <string>
#include <string_view>
#include <vector>

#include "core/model/AccountFilter.h"

class CTransaction;

namespace fintrel {

inline constexpr int kSummaryRowHeight = 15;
inline constexpr int kSummaryFirstRowTop = 33;
inline constexpr int kSummaryLineCount = 5;

struct SummaryLayout {
  std::vector<int> rowTops;   // one per transaction
  int noTransactionsTop = -1; // the "No transactions" line of an empty day, else -1
  int labelsTop = 0;          // the first of the five summary lines
  int scrollHeight = 0;
};

SummaryLayout summaryLayout(int transactionCount);

// The transaction row (0-based) under a point of the scrolled pane when it lies in the approval
// column (x 2 to 14), else -1. Rows are hit where they are drawn: row k covers the tops from
// 33 + 15k to 48 + 15k, the top pixel included and the bottom one belonging to the next row.
int summaryApprovalRowAt(int x, int y, int transactionCount);

// The name as a row shows it: up to 20 characters whole, longer ones as 18 and "…".
std::u16string summaryNameText(std::u16string_view name);

// A transaction counts when its account is shown, or it is a transfer whose target is shown.
bool isTransactionCounted(const CTransaction& transaction, const AccountFilterList& filter);

}  // namespace fintrel
