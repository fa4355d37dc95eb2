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

// The transaction row (0-based) whose approval mark a click at a point of the scrolled pane
// flips, or -1. The point must lie in the approval column (x 2 to 14). Row k covers the tops
// 33 + 15k through 48 + 15k, both included, and the rows are tried in order, so a point on the
// border of two rows goes to the upper one. Only counted rows (one flag per transaction) answer.
int summaryApprovalRowAt(int x, int y, const std::vector<bool>& countedRows);

// The name as a row shows it: up to 20 characters whole, longer ones as 18 and "…".
std::u16string summaryNameText(std::u16string_view name);

// A transaction counts when its account is shown, or it is a transfer whose target is shown.
bool isTransactionCounted(const CTransaction& transaction, const AccountFilterList& filter);

}  // namespace fintrel
