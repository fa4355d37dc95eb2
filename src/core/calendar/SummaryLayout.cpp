/*
 * Computes the row positions of the summary pane, finds the approval mark under a click, and
 * prepares names and their room. summaryLayout and summaryApprovalRowAt each step down from
 * kRowsStart by the row height, so both need the same height for clicks to match the rows.
 */
#include "core/calendar/SummaryLayout.h"

#include "core/calendar/TextRoom.h"
#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"

namespace fintrel {

namespace {

constexpr int kApprovalLeft = 2;
constexpr int kApprovalRight = 14;
// The rows count from here, one row down for the first.
constexpr int kRowsStart = 18;
// Between the last row and the summary lines.
constexpr int kLabelsGap = 5;
constexpr std::size_t kLongestWholeName = 20;
constexpr std::size_t kShortenedName = 18;

}  // namespace

int summaryRowHeight(int fontHeight) { return rowHeightForFont(kSummaryRowHeight, fontHeight); }

SummaryLayout summaryLayout(int transactionCount, int rowHeight) {
  SummaryLayout layout;
  layout.rowHeight = rowHeight;
  int top = kRowsStart;
  for (int k = 0; k < transactionCount; ++k) {
    top += rowHeight;
    layout.rowTops.push_back(top);
  }
  // The line of an empty day takes one row, so the labels stand where one transaction would put
  // them: 33 + 15 + 5 = 53 for rows of 15 pixels.
  if (transactionCount <= 0) {
    top += rowHeight;
    layout.noTransactionsTop = top;
  }
  layout.labelsTop = top + rowHeight + kLabelsGap;
  layout.scrollHeight = layout.labelsTop + kSummaryLineCount * rowHeight;
  return layout;
}

int summaryApprovalRowAt(int x, int y, const std::vector<bool>& countedRows, int rowHeight) {
  if (x < kApprovalLeft || x > kApprovalRight) return -1;
  int top = kRowsStart + rowHeight;
  for (std::size_t row = 0; row < countedRows.size(); ++row, top += rowHeight) {
    // A row that is not counted is passed over, even on a border: y = 48 goes to row 1 when row 0
    // is not counted.
    if (countedRows[row] && y >= top && y <= top + rowHeight) return static_cast<int>(row);
  }
  return -1;
}

double summaryTextRoom(double paneWidth, double amountWidth) {
  // A pane of 200 with an amount of 50 leaves min(190, 150 - 3 - 10) = 137.
  return widthBefore(kSummaryTextLeft, paneWidth - kSummaryTextLeft, paneWidth - amountWidth);
}

std::u16string summaryNameText(std::u16string_view name) {
  if (name.size() <= kLongestWholeName) return std::u16string(name);
  return std::u16string(name.substr(0, kShortenedName)) + u"\u2026";
}

bool isTransactionCounted(const CTransaction& transaction, const AccountFilterList& filter) {
  if (CUtilFuncs::isAccountIncluded(transaction.accountId, filter)) return true;
  // A target of -1 means none and is not looked up in the filter.
  return transaction.isTransfer() && transaction.targetAccountId != -1 &&
         CUtilFuncs::isAccountIncluded(transaction.targetAccountId, filter);
}

}  // namespace fintrel
