#include "core/calendar/SummaryLayout.h"

#include <gtest/gtest.h>

#include <list>
#include <utility>
#include <vector>

#include "core/model/CAccount.h"
#include "core/model/CTransaction.h"

namespace fintrel {
namespace {

TEST(SummaryLayoutTest, RowsThenTheFiveSummaryLines) {
  struct Case {
    int count;
    int rowHeight;
    std::vector<int> rowTops;
    int noTransactionsTop;
    int labelsTop;
    int scrollHeight;
  } cases[] = {
      {0, 15, {}, 33, 53, 128},
      {1, 15, {33}, -1, 53, 128},
      {3, 15, {33, 48, 63}, -1, 83, 158},
      {0, 23, {}, 41, 69, 184},  // rows of a taller font
      {2, 23, {41, 64}, -1, 92, 207},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " rows of " << c.rowHeight);
    const SummaryLayout layout = summaryLayout(c.count, c.rowHeight);
    EXPECT_EQ(layout.rowHeight, c.rowHeight);
    EXPECT_EQ(layout.rowTops, c.rowTops);
    EXPECT_EQ(layout.noTransactionsTop, c.noTransactionsTop);
    EXPECT_EQ(layout.labelsTop, c.labelsTop);
    EXPECT_EQ(layout.scrollHeight, c.scrollHeight);
    if (c.count > 0 && c.rowHeight == 15) EXPECT_EQ(layout.scrollHeight, 113 + 15 * c.count);
  }
  EXPECT_EQ(summaryLayout(3).rowTops, summaryLayout(3, 15).rowTops);
}

TEST(SummaryLayoutTest, RowsGrowOnlyForATallerFont) {
  EXPECT_EQ(summaryRowHeight(-11), 15);
  EXPECT_EQ(summaryRowHeight(-13), 15);
  EXPECT_EQ(summaryRowHeight(-14), 16);
  EXPECT_EQ(summaryRowHeight(-21), 23);
}

TEST(SummaryLayoutTest, NamesAndLabelsEndBeforeTheirAmount) {
  EXPECT_DOUBLE_EQ(summaryTextRoom(180, 50), 117);  // from x = 10 to 3 pixels before x = 130
  EXPECT_DOUBLE_EQ(summaryTextRoom(180, 0), 167);
  EXPECT_DOUBLE_EQ(summaryTextRoom(180, 200), 0);
}

TEST(SummaryLayoutTest, TheApprovalColumnHitsARowWithItsBorderGoingToTheUpperRow) {
  const std::vector<bool> all{true, true, true};
  const std::vector<bool> firstHidden{false, true, true};
  struct Case {
    int x;
    int y;
    const std::vector<bool>& counted;
    int row;
  } cases[] = {
      {8, 33, all, 0},  {8, 47, all, 0},
      {8, 48, all, 0},  // the border of rows 0 and 1
      {8, 49, all, 1},  {8, 63, all, 1},  {8, 64, all, 2},
      {8, 78, all, 2},  // the last row's bottom border is its own
      {8, 79, all, -1},
      {8, 32, all, -1},  // the title strip above the first row
      {2, 40, all, 0},  {14, 40, all, 0}, {1, 40, all, -1}, {15, 40, all, -1},
      {8, 40, firstHidden, -1},  // a hidden row is never flipped
      {8, 48, firstHidden, 1},   // nor does it keep its border from the counted row below
      {8, 50, firstHidden, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.counted[0] ? "" : " first row hidden"));
    EXPECT_EQ(summaryApprovalRowAt(c.x, c.y, c.counted), c.row);
  }
  EXPECT_EQ(summaryApprovalRowAt(8, 40, {}), -1);
  // Rows of 23 pixels: row 0 from 41 to 64, row 1 from there to 87.
  for (const auto& [y, row] : std::vector<std::pair<int, int>>{{40, -1}, {41, 0}, {64, 0}, {65, 1}, {87, 1}, {88, -1}})
    EXPECT_EQ(summaryApprovalRowAt(8, y, {true, true}, 23), row) << y;
}

TEST(SummaryLayoutTest, LongNamesAreShortened) {
  EXPECT_EQ(summaryNameText(u"Rent"), u"Rent");
  EXPECT_EQ(summaryNameText(u"12345678901234567890"), u"12345678901234567890");
  EXPECT_EQ(summaryNameText(u"123456789012345678901"), u"123456789012345678\u2026");
  EXPECT_EQ(summaryNameText(u""), u"");
}

TEST(SummaryLayoutTest, ATransactionCountsWhenItsAccountOrATransferTargetIsShown) {
  std::list<CAccount> accounts(2);
  accounts.front().id = 1;
  accounts.back().id = 2;
  AccountFilterList filter{{&accounts.front(), false}, {&accounts.back(), true}};
  struct Case {
    int type;
    int account;
    int target;
    bool counted;
  } cases[] = {
      {1, 2, -1, true},   // expense of a shown account
      {1, 1, -1, false},  // expense of a hidden account
      {0, 1, 2, false},   // an income's target does not count
      {2, 1, 2, true},    // a transfer into a shown account
      {2, 1, -1, false},
      {2, 2, 1, true},
      {1, 7, -1, true},   // an account the filter does not know counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.account << "->" << c.target);
    CTransaction transaction;
    transaction.type = c.type;
    transaction.accountId = c.account;
    transaction.targetAccountId = c.target;
    EXPECT_EQ(isTransactionCounted(transaction, filter), c.counted);
  }
}

}  // namespace
}  // namespace fintrel
