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
inline constexpr int kSummaryLineCount = 5;
// Names and labels start here; amounts end at the pane's right edge.
inline constexpr int kSummaryTextLeft = 10;

// Rows are 15 pixels high, higher only when the character height of the pane's font needs more.
int summaryRowHeight(int fontHeight);

struct SummaryLayout {
  int rowHeight = kSummaryRowHeight;
  std::vector<int> rowTops;   // one per transaction
  int noTransactionsTop = -1; // the "No transactions" line of an empty day, else -1
  int labelsTop = 0;          // the first of the five summary lines, rowHeight apart
  int scrollHeight = 0;
};

// The rows start one row below y = 18 (33 for rows of 15 pixels), the summary lines 5 pixels
// after the last row.
SummaryLayout summaryLayout(int transactionCount, int rowHeight = kSummaryRowHeight);

// The transaction row (0-based) whose approval mark a click at a point of the scrolled pane
// flips, or -1. The point must lie in the approval column (x 2 to 14). Row k covers its top
// through the next row's top, both included (33 + 15k through 48 + 15k for rows of 15 pixels),
// and the rows are tried in order, so a point on the border of two rows goes to the upper one.
// Only counted rows (one flag per transaction) answer.
int summaryApprovalRowAt(int x, int y, const std::vector<bool>& countedRows, int rowHeight = kSummaryRowHeight);

// The room of a name or a label at the left of a row whose amount is written right-aligned to
// the pane's right edge: from x = 10 to a few pixels before the amount.
double summaryTextRoom(double paneWidth, double amountWidth);

// The name as a row shows it: up to 20 characters whole, longer ones as 18 and "…".
std::u16string summaryNameText(std::u16string_view name);

// A transaction counts when its account is shown, or it is a transfer whose target is shown.
bool isTransactionCounted(const CTransaction& transaction, const AccountFilterList& filter);

}  // namespace fintrel
