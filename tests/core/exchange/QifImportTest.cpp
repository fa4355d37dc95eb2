// Importing QIF into a plan: our own export comes back whole (transfers once, names, notes,
// approval), other programs' forms are read, every record that cannot be booked is counted with
// its reason and line, and a cancel or a failure leaves the plan and its database as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExchangePlan.h"
#include "core/exchange/ImportProgress.h"

namespace {

using fintrel::ImportSkip;
using fintrel::QifImportResult;
using fintrel::QifOptions;
using fintrel::test::ExchangePlan;
using fintrel::test::SamplePlan;
using Rows = std::vector<std::string>;

QifOptions germanOptions() {
  QifOptions options;
  options.decimalSeparator = u",";
  options.thousandsSeparator = u".";
  options.dateLocale = fintrel::test::localeOf("de-DE");
  return options;
}

class QifRoundTripTest : public ::testing::TestWithParam<bool> {};

TEST_P(QifRoundTripTest, OurExportComesBackIntoAnEmptyPlan) {
  const QifOptions options = GetParam() ? germanOptions() : fintrel::test::usOptions();
  SamplePlan source;
  const std::string file = fintrel::qifFileText(options, source.qifPlan());

  ExchangePlan empty;
  const QifImportResult result = empty.import(file, options);
  ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
  EXPECT_EQ(result.summary.categoriesAdded, 5);
  EXPECT_EQ(result.summary.accountsAdded, 6);
  EXPECT_EQ(result.summary.transactionsAdded, 4);
  EXPECT_EQ(result.summary.skippedCount(), 0u);
  EXPECT_EQ(empty.pushedSteps, 0);

  const Rows categories{"Salary|0", "Salary : Bonus|0", "Food|1", "Food : Lunch|1", "Startup (Income)|0"};
  // Accounts come as the reader makes them: type Other in the base currency.
  const Rows accounts{"House|0|EUR", "Main|0|EUR", "Wallet|0|EUR", "Cheque|0|EUR", "Visa|0|EUR", "Savings|0|EUR"};
  const Rows transactions{
      "1/5|Bonus|0|Main|-|Salary : Bonus|1234.50|X|Payout year-end bonus for the team, paid with the January salary",
      "1/7|Lunch|1|Wallet|-|Food : Lunch|12.50|*|",
      // Once, from its sending side; without a category line an expense comes back as text 230.
      "2/10|To savings|2|Main|Savings|-|500.00|*|",
      "2/11|Fee|0|Visa|-|Startup (Income)|3.00|*|",
  };
  EXPECT_EQ(empty.categoryRows(), categories);
  EXPECT_EQ(empty.accountRows(), accounts);
  EXPECT_EQ(empty.transactionRows(), transactions);
  empty.reload();  // the database holds the same
  EXPECT_EQ(empty.categoryRows(), categories);
  EXPECT_EQ(empty.accountRows(), accounts);
  EXPECT_EQ(empty.transactionRows(), transactions);

  // Again: categories and accounts are found, the transactions come twice.
  const QifImportResult again = empty.import(file, options);
  EXPECT_EQ(again.summary.categoriesAdded, 0);
  EXPECT_EQ(again.summary.accountsAdded, 0);
  EXPECT_EQ(again.summary.transactionsAdded, 4);
}

INSTANTIATE_TEST_SUITE_P(NumberFormats, QifRoundTripTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "German" : "US"; });

// Files in the forms other programs are documented to write. Hand-written, not a program's
// output.
struct PeerCase {
  const char* label;
  std::string file;
  bool dayFirstLocale;
  std::u16string answer;  // the account chosen for records before any account
  Rows transactions;
};

class QifPeerFormsTest : public ::testing::TestWithParam<PeerCase> {};

TEST_P(QifPeerFormsTest, BooksTheTransactions) {
  const PeerCase& c = GetParam();
  ExchangePlan plan;
  plan.addAccount(u"Checking", 1);
  plan.addAccount(u"Card", 4, u"USD");
  plan.addCategory(u"Food", 1);
  plan.addCategory(u"Salary", 0);
  const QifOptions options = c.dayFirstLocale ? germanOptions() : fintrel::test::usOptions();
  const QifImportResult result = plan.import(c.file, options, nullptr, c.answer);
  ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
  EXPECT_EQ(plan.transactionRows(), c.transactions);
  EXPECT_EQ(result.summary.skippedCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    HandWritten, QifPeerFormsTest,
    ::testing::Values(
        // Day-first dates with apostrophe years, "R" for reconciled, a payee and a memo.
        PeerCase{"DayFirstApostropheYears",
                 "!Account\nNChecking\nTBank\n^\n!Type:Bank\nD25/01'24\nT-1,234.56\nCR\nPGrocer\nMweekly\nLFood\n^\n"
                 "D 3/ 2'2024\nT2.000,00\nC*\nPEmployer\nLSalary\n^\n",
                 false, u"",
                 Rows{"1/25|Grocer|1|Checking|-|Food|1234.56|X|weekly", "2/3|Employer|0|Checking|-|Salary|2000.00|*|"}},
        // A one-account file: the receiving side of a transfer is booked from the other account,
        // in that account's currency (dollars at two euros each).
        PeerCase{"OneAccountTransfers",
                 "!Type:Bank\nD01/10/2024\nT100.00\nPFrom card\nL[Card]\n^\nD01/11/2024\nT-40.00\nPTo card\nL[Card]\n^\n",
                 false, u"Checking",
                 Rows{"1/10|From card|2|Card|Checking|-|50.00|*|", "1/11|To card|2|Checking|Card|-|40.00|*|"}},
        // Ambiguous dates only: the locale decides.
        PeerCase{"AmbiguousMonthFirst", "!Type:Bank\nD01/02/2024\nT-1\nLFood\n^\n", false, u"Checking",
                 Rows{"1/2|Transaction 1|1|Checking|-|Food|1.00|*|"}},
        PeerCase{"AmbiguousDayFirst", "!Type:Bank\nD01/02/2024\nT-1\nLFood\n^\n", true, u"Checking",
                 Rows{"2/1|Transaction 1|1|Checking|-|Food|1.00|*|"}},
        // A missing category is made, an expense for a negative amount, and booked at once;
        // without "L" the record goes to the startup income category.
        PeerCase{"MissingCategories",
                 "!Account\nNChecking\n^\n!Type:Bank\nD1/3/24\nT-5\nMGift: flowers\nLPresents : Flowers\n^\n"
                 "D1/4/24\nT7\n^\n",
                 false, u"",
                 Rows{"1/3|Gift: flowers|1|Checking|-|Presents : Flowers|5.00|*|Gift: flowers",
                      "1/4|Transaction 1|0|Checking|-|Startup (Income)|7.00|*|"}}),
    [](const ::testing::TestParamInfo<PeerCase>& info) { return std::string(info.param.label); });

// An account without a currency record counts in the base currency: the received euros go back
// into the card's dollars at two euros each.
TEST(QifImportTest, AReceivedTransferIntoAnAccountWithoutCurrencyConvertsFromTheBase) {
  ExchangePlan plan;
  plan.addAccount(u"Checking", 1, u"XYZ");  // no such currency in the plan
  plan.addAccount(u"Card", 4, u"USD");
  const QifImportResult result =
      plan.import("!Type:Bank\nD01/10/2024\nT100.00\nPFrom card\nL[Card]\n^\n", fintrel::test::usOptions(),
                  nullptr, u"Checking");
  ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
  EXPECT_EQ(plan.transactionRows(), Rows{"1/10|From card|2|Card|Checking|-|50.00|*|"});
}

TEST(QifImportSkipTest, CountsEveryRecordItCannotBookWithItsReasonAndLine) {
  ExchangePlan plan;
  plan.addAccount(u"Checking", 1);
  QifOptions options = fintrel::test::usOptions();
  options.dateRange = true;
  options.start = CTime(2024, 1, 1, 0, 0, 0);
  options.end = CTime(2024, 3, 31, 23, 59, 59);
  const std::string file =
      "NNo header\n^\n"                                    // 1
      "!Type:Bank\nD1/2/24\nT1\n^\n"                       // 4: no account yet, none chosen
      "!Account\nNChecking\n^\n"                           //
      "!Type:Bank\nDyesterday\nT1\n^\n"                    // 11
      "D1/2/2023\nT1\n^\n"                                 // 14: before the plan
      "D5/2/24\nT1\n^\n"                                   // 17: after the chosen dates
      "D1/2/24\nTabc\n^\n"                                 // 20
      "D1/2/24\nT-1\nL[Checking]\n^\n"                     // 23
      "D1/2/24\nT5\nLFood\n^\n"                            // booked
      "!Type:Invst\nD1/2/24\nNBuy\n^\n"                    // 32
      "!Type:Bank\nD1/3/24\nT1\n";                         // 36: cut off
  const QifImportResult result = plan.import(file, options);
  ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
  EXPECT_EQ(result.summary.transactionsAdded, 1);
  const std::pair<ImportSkip, std::size_t> expected[] = {
      {ImportSkip::NoHeader, 1},         {ImportSkip::NoAccount, 4},        {ImportSkip::UnreadableDate, 11},
      {ImportSkip::OutsidePlan, 14},     {ImportSkip::OutsideRange, 17},    {ImportSkip::UnreadableAmount, 20},
      {ImportSkip::OwnAccountTransfer, 23}, {ImportSkip::NotImportedKind, 32}, {ImportSkip::CutOff, 36},
  };
  for (const auto& [reason, line] : expected) {
    SCOPED_TRACE(static_cast<int>(reason));
    ASSERT_EQ(result.summary.of(reason).count, 1u);
    EXPECT_EQ(result.summary.of(reason).firstLines, std::vector<std::size_t>{line});
  }
  EXPECT_EQ(result.summary.skippedCount(), 9u);
  const std::string text = fintrel::utf16ToUtf8(result.summary.text(plan.language, u"/data/in.qif"));
  EXPECT_NE(text.find("Imported from /data/in.qif: 1 categories, 0 accounts, 1 transactions."), std::string::npos);
  EXPECT_NE(text.find("1 transaction(s) whose amount cannot be read (lines 20)"), std::string::npos);
}

TEST(QifImportSkipTest, SectionsNotChosenAreLeftOutButTransactionsStillGetTheirAccountAndCategory) {
  ExchangePlan plan;
  QifOptions options = fintrel::test::usOptions();
  options.categories = false;
  options.accounts = false;
  const QifImportResult result = plan.import(
      "!Type:Cat\nNUnused\n^\n!Account\nNListed\n^\nNBooked\n^\n!Type:Bank\nD1/2/24\nT-3\nLFood\n^\n", options);
  EXPECT_EQ(result.summary.of(ImportSkip::NotChosen).count, 2u);  // the category and the listed account
  EXPECT_EQ(plan.accountRows(), Rows{"Booked|0|EUR"});
  EXPECT_EQ(plan.categoryRows(), Rows{"Food|1"});
  EXPECT_EQ(plan.transactionRows(), Rows{"1/2|Transaction 1|1|Booked|-|Food|3.00|*|"});

  options.transactions = false;
  EXPECT_EQ(plan.import("!Type:Bank\nD1/2/24\nT1\n^\n", options).summary.of(ImportSkip::NotChosen).count, 1u);
}

TEST(QifImportQuestionTest, AsksOnlyForTransactionsBeforeAnyAccount) {
  const QifOptions options = fintrel::test::usOptions();
  const auto asks = [&options](const std::string& text) {
    return fintrel::qifNeedsAccountQuestion(fintrel::parseQif(text, options.codePage), options);
  };
  EXPECT_TRUE(asks("!Type:Cat\nNFood\n^\n!Type:Bank\nT1\n^\n!Account\nNA\n^\n"));
  EXPECT_FALSE(asks("!Account\nNA\n^\n!Type:Bank\nT1\n^\n"));
  EXPECT_FALSE(asks("!Type:Cat\nNFood\n^\n"));
}

// A file of n income records of 1 on 2 January into Checking.
std::string manyRecords(int n) {
  std::string text = "!Account\nNChecking\n^\n!Type:Bank\n";
  for (int i = 0; i < n; ++i) text += "D1/2/24\nT1\nLSalary\n^\n";
  return text;
}

class CancelAt : public fintrel::ImportProgress {
 public:
  explicit CancelAt(std::size_t at) : at_(at) {}
  bool report(std::size_t done, std::size_t total) override {
    reports.emplace_back(done, total);
    return done < at_;
  }
  void finished() override { ++ends; }
  std::vector<std::pair<std::size_t, std::size_t>> reports;
  int ends = 0;

 private:
  std::size_t at_;
};

TEST(QifImportRollbackTest, CancelHalfwayLeavesThePlanAndItsDatabaseAsBefore) {
  ExchangePlan plan;
  CAccount& checking = plan.addAccount(u"Checking", 1);
  CCategory& salary = plan.addCategory(u"Salary", 0);
  plan.add(1, 1, u"Before", 0, checking, &salary, 10.0);
  const Rows before = plan.transactionRows();
  CancelAt progress(2000);
  const QifImportResult result = plan.import(manyRecords(4000), fintrel::test::usOptions(), &progress);
  EXPECT_EQ(result.outcome, QifImportResult::Outcome::Cancelled);
  EXPECT_EQ(result.summary.transactionsAdded, 0);
  EXPECT_EQ(progress.reports.front(), std::make_pair(std::size_t{0}, std::size_t{4001}));
  EXPECT_EQ(progress.reports.back().first, 2000u);
  EXPECT_EQ(progress.ends, 1);
  EXPECT_EQ(plan.resyncs, 1);
  EXPECT_EQ(plan.transactionRows(), before);
  EXPECT_EQ(plan.countRows("transactions"), 1);
}

TEST(QifImportRollbackTest, AFailingInsertHalfwayTakesBackEverything) {
  ExchangePlan plan;
  plan.addAccount(u"Checking", 1);
  plan.manager.database.executeStatement(
      "create trigger fail_halfway before insert on transactions when new.id = 50 "
      "begin select raise(abort, 'disk full'); end;");
  const QifImportResult result =
      plan.import("!Type:Cat\nNNew\n^\n" + manyRecords(100), fintrel::test::usOptions());
  EXPECT_EQ(result.outcome, QifImportResult::Outcome::Failed);
  ASSERT_TRUE(result.failure);
  EXPECT_EQ(plan.resyncs, 1);
  EXPECT_EQ(plan.reports, 0);  // the caller tells the user, once
  EXPECT_TRUE(plan.transactionRows().empty());
  EXPECT_EQ(plan.countRows("transactions"), 0);
  EXPECT_EQ(plan.countRows("categories"), 0);
  EXPECT_TRUE(plan.categoryRows().empty());
}

}  // namespace
