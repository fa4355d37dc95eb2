/*
 * Checks the defaults of a report definition and the text record it writes to the journal. The
 * record joins twelve fields with "::" and ends in a semicolon, and the last test sends it through
 * CJournalEntry to show that the fields come back. Because moments are written as local dates, the
 * fixture holds one time zone for the length of each test.
 */
#include "core/model/CReportInfo.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "TestEnvironment.h"
#include "core/model/CJournalEntry.h"
#include "core/platform/TextConversion.h"
#include "core/services/Clock.h"

namespace {

// Dates in the record are local dates: pin a zone that is not UTC and has daylight saving.
class CReportInfoTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so TZ is already set when tzset reads it.
  CReportInfoTest() { tzset(); }
  // Members would be destroyed only after this body, so the variable is restored by hand first.
  // Otherwise tzset would read the test's zone again and leave it to later tests.
  ~CReportInfoTest() override {
    tz_.reset();
    tzset();
  }

  // A POSIX rule rather than a zone name, so no zone database is needed. The optional allows the
  // destructor to end it early.
  std::optional<fintrel::test::ScopedEnvironmentVariable> tz_{std::in_place, "TZ", "CET-1CEST,M3.5.0,M10.5.0/3"};
};

TEST_F(CReportInfoTest, NewDefinitionHasTheDefaultsAndTheClocksNow) {
  const fintrel::FixedClock clock(CTime(2024, 5, 17, 9, 30, 0).getTime());
  const fintrel::ScopedClock useClock(clock);
  const CReportInfo report;
  EXPECT_EQ(report.id, -1);
  EXPECT_EQ(report.name, u"Untitled");
  EXPECT_EQ(report.reportType, 0);
  EXPECT_EQ(report.rangeType, 0);
  EXPECT_EQ(report.start.getTime(), clock.now());
  EXPECT_EQ(report.finish.getTime(), clock.now());
  EXPECT_TRUE(report.isAllAccounts);
  EXPECT_TRUE(report.accountsId.empty());
  EXPECT_TRUE(report.isAllCategories);
  EXPECT_TRUE(report.categoriesId.empty());
  EXPECT_EQ(report.reportOwner, 1);
  EXPECT_FALSE(report.isTransactions);
  EXPECT_EQ(report.journalText(), u"-1::Untitled::0::0::20240517::20240517::1::__empty__::1::__empty__::0::1;");
}

// The moments are neither rounded to a day nor limited to positive values.
TEST_F(CReportInfoTest, SetPeriodStoresBothMomentsAsTheyAre) {
  CReportInfo report;
  report.setPeriod(CTime(int64_t{-10}), CTime(int64_t{1234567}));
  EXPECT_EQ(report.start.getTime(), -10);
  EXPECT_EQ(report.finish.getTime(), 1234567);
  // Virtual, so a caller holding the base sees the same.
  CReportInfo& base = report;
  base.setPeriod(CTime(int64_t{5}), CTime(int64_t{6}));
  EXPECT_EQ(report.finish.getTime(), 6);
}

struct RecordCase {
  const char* what;
  CReportInfo report;
  std::u16string text;
};

// An empty list stands for "all". The flags must be taken from the lists before these are moved
// into the report, since a moved-from vector can no longer be relied on for its size.
CReportInfo definition(std::u16string name, std::vector<std::int32_t> accounts, std::vector<std::int32_t> categories) {
  CReportInfo report;
  report.id = 12;
  report.name = std::move(name);
  report.reportType = 4;
  report.rangeType = 7;
  report.setPeriod(CTime(2024, 3, 31, 0, 0, 0), CTime(2024, 12, 31, 23, 59, 59));
  report.isAllAccounts = accounts.empty();
  report.accountsId = std::move(accounts);
  report.isAllCategories = categories.empty();
  report.categoriesId = std::move(categories);
  report.isTransactions = true;
  return report;
}

// Each id in a list is followed by a comma, the last one too. In a name, "\r" becomes __end_line__
// and "\n" becomes __new_line__, and an empty text is written as __empty__ so that its place in
// the record stays visible.
TEST_F(CReportInfoTest, JournalTextWritesTheRecordPayload) {
  const RecordCase cases[] = {
      {"chosen accounts and categories", definition(u"Food", {3, 17}, {-1, 5}),
       u"12::Food::4::7::20240331::20241231::0::3,17,::0::-1,5,::1::1;"},
      {"all accounts, chosen categories", definition(u"Food", {}, {8}),
       u"12::Food::4::7::20240331::20241231::1::__empty__::0::8,::1::1;"},
      {"name with separators", definition(u"Q1: \"Rent\"; Bob's\r\n", {}, {}),
       u"12::Q1__colon__ __quotex2__Rent__quotex2____semi_colon__ Bob__quotex1__s__end_line____new_line__::4::7::"
       u"20240331::20241231::1::__empty__::1::__empty__::1::1;"},
      {"empty name", definition(u"", {}, {}),
       u"12::__empty__::4::7::20240331::20241231::1::__empty__::1::__empty__::1::1;"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.report.journalText(), c.text) << c.what;
  }
}

TEST_F(CReportInfoTest, DatesAreLocalDates) {
  CReportInfo report;
  // 23:30 UTC on 31 March is 01:30 on 1 April in summer time here.
  const int64_t lateMarchUtc = 1711927800;  // 2024-03-31 23:30:00 UTC
  report.setPeriod(CTime(lateMarchUtc), CTime(lateMarchUtc));
  const std::u16string text = report.journalText();
  EXPECT_NE(text.find(u"::20240401::20240401::"), std::u16string::npos) << fintrel::utf16ToUtf8(text);
}

// The "cr " prefix selects the operation code 1600. Parsing turns __colon__ back into a colon and
// __empty__ into an empty string, but leaves the id list as text with its trailing comma.
TEST_F(CReportInfoTest, RecordParsesBackIntoItsFields) {
  const CReportInfo report = definition(u"A:B", {}, {2, 4});
  CJournalEntry entry;
  ASSERT_TRUE(entry.parseJournalRecord(u"cr " + report.journalText()));
  EXPECT_EQ(entry.opCode, 1600);
  const std::vector<std::u16string> expected{u"12", u"A:B", u"4", u"7", u"20240331", u"20241231",
                                             u"1",  u"",    u"0", u"2,4,", u"1", u"1"};
  EXPECT_EQ(entry.args, expected);
}

}  // namespace
