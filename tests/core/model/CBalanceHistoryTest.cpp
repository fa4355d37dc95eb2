/*
 * Checks the daily balance history and the parts of an account that depend on it. The history lays
 * a period out as cells, 32 to a month, and an amount added at a date raises that day and all
 * later ones, so reading a day is a single lookup. Setting the period must come before adding or
 * reading. The account tests then follow the history through creation, reset, release and copying,
 * and the last test covers the account's journal text.
 */
#include <gtest/gtest.h>

#include "ModelFixtures.h"
#include "core/model/CAccount.h"
#include "core/model/CBalanceHistory.h"
#include "core/model/CJournalEntry.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CTime.h"

namespace {

using fintrel::test::ScopedTimeZone;

// Dates are turned into days in local time, so the zone is fixed to keep the results the same on
// each machine.
class CBalanceHistoryTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone{"Europe/Berlin"};
};

CBalanceHistory history2024() {
  CBalanceHistory history;
  history.setPeriod(CTime(2024, 1, 1, 0, 0, 0), CTime(2024, 12, 31, 0, 0, 0));
  return history;
}

// With a start on January 1 the index is (month - 1) * 32 + day - 1: December 31 is 11 * 32 + 30 =
// 382, and February 30 is 32 + 29 = 61.
TEST_F(CBalanceHistoryTest, AYearHas383CellsWithTheLastOnDecember31) {
  CBalanceHistory history = history2024();
  EXPECT_EQ(history.cellCount(), 383);
  EXPECT_EQ(history.cellIndex(2024, 12, 31), 382);
  EXPECT_EQ(history.cellIndex(2024, 2, 30), 61);  // a cell that no date reaches still exists
  history.cells[382] = 4.5;
  EXPECT_EQ(history.valueAt(CTime(2024, 12, 31, 23, 59, 59)), 4.5);
}

TEST_F(CBalanceHistoryTest, AdditionsRunToTheEndAndIgnoreOutsideDates) {
  CBalanceHistory history = history2024();
  // Added with the later date first to show that order does not matter: March 1 to 14 hold -30,
  // and from March 15 on it is 100 - 30 = 70.
  history.addFromDate(CTime(2024, 3, 15, 12, 0, 0), 100);
  history.addFromDate(CTime(2024, 3, 1, 0, 0, 0), -30);
  // Outside the period or zero: nothing changes.
  history.addFromDate(CTime(2023, 12, 31, 12, 0, 0), 1000);
  history.addFromDate(CTime(2025, 1, 1, 12, 0, 0), 1000);
  history.addFromDate(CTime(2024, 6, 1, 12, 0, 0), 0);

  struct Case {
    int month, day;
    double value;
  } cases[] = {{1, 1, 0}, {2, 29, 0}, {3, 1, -30}, {3, 14, -30}, {3, 15, 70}, {12, 31, 70}};
  for (const Case& c : cases) {
    EXPECT_EQ(history.valueAt(CTime(2024, c.month, c.day, 12, 0, 0)), c.value) << c.month << "/" << c.day;
  }
  EXPECT_EQ(history.valueAt(CTime(2025, 1, 1, 12, 0, 0)), 0.0);
  EXPECT_EQ(history.valueAt(CTime(2023, 12, 31, 12, 0, 0)), 0.0);
}

// A reversed period has no cells, so adding must change nothing and reading must give 0.
TEST_F(CBalanceHistoryTest, FinishBeforeStartGivesAnEmptyHistory) {
  CBalanceHistory history;
  history.setPeriod(CTime(2024, 5, 1, 0, 0, 0), CTime(2024, 4, 1, 0, 0, 0));
  EXPECT_EQ(history.cellCount(), 0);
  history.addFromDate(CTime(2024, 4, 15, 0, 0, 0), 5);
  EXPECT_EQ(history.valueAt(CTime(2024, 4, 15, 0, 0, 0)), 0.0);
}

TEST_F(CBalanceHistoryTest, AccountHistoryStartsOnTheFirstOfTheMonth) {
  // A new account's history covers the current day, so the clock is set to July 9.
  fintrel::FixedClock clock(fintrel::test::localSeconds(2024, 7, 9));
  fintrel::ScopedClock useClock(clock);
  CAccount account;
  ASSERT_NE(account.balanceHistory, nullptr);
  EXPECT_EQ(account.balanceHistory->cellCount(), 1);  // today only
  EXPECT_EQ(account.balanceHistory->baseDay, 9);

  account.resetBalanceHistory(CTime(2024, 3, 17, 0, 0, 0), CTime(2024, 12, 31, 23, 59, 59));
  EXPECT_EQ(account.balanceHistory->baseMonth, 3);
  EXPECT_EQ(account.balanceHistory->baseDay, 1);
  // The start moves back from March 17 to March 1; December is nine months on, and its 31 days
  // follow those nine blocks of 32.
  EXPECT_EQ(account.balanceHistory->cellCount(), 9 * 32 + 31);

  account.releaseBalanceHistory();
  EXPECT_EQ(account.balanceHistory, nullptr);
}

TEST_F(CBalanceHistoryTest, AccountCopiesHaveNoHistory) {
  CCurrencyInfo euro;
  euro.codeStr = u"EUR";
  euro.code = 48;
  CAccount account;
  account.id = 3;
  account.name = u"Cash";
  account.currency = &euro;
  account.balance = 12;
  const CAccount copy(account);
  EXPECT_EQ(copy.balanceHistory, nullptr);
  EXPECT_EQ(copy.name, u"Cash");
  EXPECT_EQ(copy.currencyId(), 48);
  EXPECT_EQ(copy.balance, 12);

  // Unlike the copy constructor, assignment has a history on the target already and leaves it in
  // place.
  CAccount assigned;
  assigned = account;
  EXPECT_NE(assigned.balanceHistory, nullptr);  // keeps its own
  EXPECT_EQ(assigned.id, 3);
}

TEST(CAccountTest, JournalTextMarksEmptyFieldsAndNamesUsdWithoutACurrency) {
  CAccount account;
  account.id = 7;
  account.name = u"Main: Bank";
  account.bankName = u"First";
  account.type = 4;
  const std::u16string text = account.journalText();
  // Fields are joined by a double colon, so a colon inside a name is written as a word, and an
  // empty field gets a marker. The parser below must undo both.
  EXPECT_EQ(text, u"7::Main__colon__ Bank::__empty__::__empty__::First::4::USD;");

  CJournalEntry entry;
  ASSERT_TRUE(entry.parseJournalRecord(u"ca " + text));
  ASSERT_EQ(entry.args.size(), 7u);
  EXPECT_EQ(entry.args[1], u"Main: Bank");
  EXPECT_EQ(entry.args[2], u"");
  EXPECT_EQ(entry.args[3], u"");

  CCurrencyInfo euro;
  euro.codeStr = u"EUR";
  account.currency = &euro;
  EXPECT_EQ(account.journalText(), u"7::Main__colon__ Bank::__empty__::__empty__::First::4::EUR;");
}

}  // namespace
