#include "core/calendar/SummaryLayout.h"

#include "core/model/CTransaction.h"
#include "core/model/CUtilFuncs.h"

namespace fintrel {

namespace {

constexpr int kApprovalLeft = 2;
constexpr int kApprovalRight = 14;
constexpr int kLabelsGap = 20;
constexpr std::size_t kLongestWholeName = 20;
constexpr std::size_t kShortenedName = 18;

}  // namespace

SummaryLayout summaryLayout(int transactionCount) {
  SummaryLayout layout;
  int top = kSummaryFirstRowTop - kSummaryRowHeight;
  for (int k = 0; k < transactionCount; ++k) {
    top += kSummaryRowHeight;
    layout.rowTops.push_back(top);
  }
  if (transactionCount <= 0) {
    top += kSummaryRowHeight;
    layout.noTransactionsTop = top;
  }
  layout.labelsTop = top + kLabelsGap;
  layout.scrollHeight = layout.labelsTop + (kSummaryLineCount - 1) * kSummaryRowHeight + kSummaryRowHeight;
  return layout;
}

int summaryApprovalRowAt(int x, int y, const std::vector<bool>& countedRows) {
  if (x < kApprovalLeft || x > kApprovalRight) return -1;
  int top = kSummaryFirstRowTop;
  for (std::size_t row = 0; row < countedRows.size(); ++row, top += kSummaryRowHeight) {
    if (countedRows[row] && y >= top && y <= top + kSummaryRowHeight) return static_cast<int>(row);
  }
  return -1;
}

std::u16string summaryNameText(std::u16string_view name) {
  if (name.size() <= kLongestWholeName) return std::u16string(name);
  return std::u16string(name.substr(0, kShortenedName)) + u"\u2026";
}

bool isTransactionCounted(const CTransaction& transaction, const AccountFilterList& filter) {
  if (CUtilFuncs::isAccountIncluded(transaction.accountId, filter)) return true;
  return transaction.isTransfer() && transaction.targetAccountId != -1 &&
         CUtilFuncs::isAccountIncluded(transaction.targetAccountId, filter);
}

}  // namespace fintrel
