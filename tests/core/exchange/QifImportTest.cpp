// Importing QIF into a plan: our own export comes back whole (transfers once, names, notes,
// approval), files in the shapes banks and other finance programs write come in with the balances
// they state (the amount's sign decides, splits, opening balances, approval marks, dates and
// encodings), every record that cannot be booked is counted with its reason and line, files that
// are no QIF text are refused, and a cancel or a failure leaves the plan and its database as
// they were.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ExchangePlan.h"
#include "core/exchange/ImportProgress.h"

namespace {

using fintrel::ImportNote;
using fintrel::ImportSkip;
using fintrel::QifImportResult;
using fintrel::QifOptions;
using fintrel::test::ExchangePlan;
using fintrel::test::SamplePlan;
using Rows = std::vector<std::string>;
using Balances = std::map<std::string, long long>;
using Lines = std::vector<std::size_t>;
using fintrel::test::utf16File;
using fintrel::test::germanOptions;

// 1.7e308 as a bank's digits: two of them would make a balance infinite.
const std::string kHuge = "17" + std::string(307, '0');

template <std::size_t N>
std::string bytesOf(const char (&text)[N]) {
  return std::string(text, N - 1);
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

  const Rows categories{"Salary|0", "Salary : Bonus|0", "Food|1", "Food : Lunch|1", "Startup (Expenses)|1"};
  // Accounts come as the reader makes them: type Other in the base currency.
  const Rows accounts{"House|0|EUR", "Main|0|EUR", "Wallet|0|EUR", "Cheque|0|EUR", "Visa|0|EUR", "Savings|0|EUR"};
  const Rows transactions{
      "1/5|Bonus|0|Main|-|Salary : Bonus|1234.50|X|Payout year-end bonus for the team, paid with the January salary",
      "1/7|Lunch|1|Wallet|-|Food : Lunch|12.50|*|",
      // Once, from its sending side; an expense without a category line comes back as an
      // expense in the startup category of expenses.
      "2/10|To savings|2|Main|Savings|-|500.00|*|",
      "2/11|Fee|1|Visa|-|Startup (Expenses)|3.00|*|",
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

// Files in the shapes banks and other finance programs write, each with the balances it states.
// Hand-written after the programs' documented forms, not their output.
struct BankFileCase {
  const char* label;
  std::string file;
  bool dayFirstLocale;
  Balances balances;   // by account, in cents: the sums of the file's own records of each account
  Rows transactions;   // some of the rows, where the case is about them
};

class QifBankFilesTest : public ::testing::TestWithParam<BankFileCase> {};

TEST_P(QifBankFilesTest, ImportsWithTheBalancesTheFileStates) {
  const BankFileCase& c = GetParam();
  ExchangePlan plan;
  const QifImportResult result =
      plan.import(c.file, c.dayFirstLocale ? germanOptions() : fintrel::test::usOptions(), nullptr, u"Card");
  ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
  EXPECT_EQ(result.summary.skippedCount(), 0u) << fintrel::utf16ToUtf8(result.summary.text(plan.language, u"file"));
  EXPECT_EQ(plan.balances(), c.balances);
  const Rows rows = plan.transactionRows();
  for (const std::string& row : c.transactions)
    EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
}

INSTANTIATE_TEST_SUITE_P(
    HandWritten, QifBankFilesTest,
    ::testing::Values(
        // A card statement: no categories, negative amounts, CRLF, Latin-1, no account record.
        BankFileCase{"CardStatementLatin1Crlf",
                     "!Type:CCard\r\nD03/01/2024\r\nT-1,234.56\r\nPCaf\xE9 du Nord\r\n^\r\n"
                     "D03/02/2024\r\nT-85.34\r\nPSupermarch\xE9\r\n^\r\nD03/04/2024\r\nT40.00\r\nPRefund\r\n^\r\n",
                     false, Balances{{"Card", -127990}},
                     Rows{"3/1|Caf\xC3\xA9 du Nord|1|Card|-|Startup (Expenses)|1234.56|*|",
                          "3/4|Refund|0|Card|-|Startup (Income)|40.00|*|"}},
        // Another finance program's export: the account list with AutoSwitch, parent categories
        // marked "I" and a rent sub-category, an opening balance naming its own account, a split
        // without "L", a refund on an expense category and "U" lines beside "T".
        BankFileCase{"FinanceProgramExport",
                     "!Option:AutoSwitch\n!Account\nNChecking\nTBank\n^\n!Clear:AutoSwitch\n"
                     "!Type:Cat\nNHousing\nE\n^\nNHousing:Rent\nE\n^\nNSalary\nI\n^\nNGroceries\nE\n^\n"
                     "!Account\nNChecking\nTBank\n^\n!Type:Bank\n"
                     "D1/ 1'24\nU1,000.00\nT1,000.00\nCX\nPOpening Balance\nL[Checking]\n^\n"
                     "D1/ 5'24\nU-700.00\nT-700.00\nPLandlord\nSHousing:Rent\n$-650.00\nSGroceries\nEsnacks\n$-50.00\n^\n"
                     "D1/15'24\nU2,500.00\nT2,500.00\nCR\nPEmployer\nLSalary\n^\n"
                     "D1/20'24\nU12.00\nT12.00\nPShop refund\nLGroceries\n^\n",
                     false, Balances{{"Checking", 281200}},
                     Rows{"1/1|Opening Balance|0|Checking|-|Startup (Income)|1000.00|X|",
                          "1/5|Landlord|1|Checking|-|Housing : Rent|650.00|*|",
                          "1/5|Landlord|1|Checking|-|Groceries|50.00|*|snacks",
                          "1/20|Shop refund|0|Checking|-|Startup (Income)|12.00|*|"}},
        // Two accounts with their blocks: opening balances of both, a transfer listed in both
        // blocks, reconciled marks, apostrophe years.
        BankFileCase{"TwoBlocksWithOpeningBalances",
                     "!Account\nNChecking\nTBank\n^\n!Type:Bank\nD2/1'24\nT500.00\nPOpening Balance\nL[Checking]\n^\n"
                     "D2/3'24\nT-200.00\nCR\nPTo savings\nL[Savings]\n^\n"
                     "!Account\nNSavings\nTBank\n^\n!Type:Bank\nD2/1'24\nT-25.00\nPOpening Balance\nL[Savings]\n^\n"
                     "D2/3'24\nT200.00\nCR\nPTo savings\nL[Checking]\n^\n",
                     false, Balances{{"Checking", 30000}, {"Savings", 17500}},
                     Rows{"2/1|Opening Balance|1|Savings|-|Startup (Expenses)|25.00|*|",
                          "2/3|To savings|2|Checking|Savings|-|200.00|X|"}},
        // A bank file with a UTF-8 mark, day-first dates with dots and decimal commas.
        BankFileCase{"BomDotDatesDecimalComma",
                     "\xEF\xBB\xBF!Type:Bank\nD05.03.2024\nT1.234,56\nPGehalt \xC3\xBC\n^\nD6.3.24\nT-34,56\nPMiete\n^\n",
                     false, Balances{{"Card", 120000}}, Rows{"3/5|Gehalt \xC3\xBC|0|Card|-|Startup (Income)|1234.56|*|"}},
        // Day-first dates with slashes, told by a day above 12.
        BankFileCase{"DayFirstSlashes",
                     "!Type:Cash\nD02/03/2024\nT-10.00\nPKiosk\n^\nD25/03/2024\nT20.00\nPFound\n^\n", false,
                     Balances{{"Card", 1000}}, Rows{"3/2|Kiosk|1|Card|-|Startup (Expenses)|10.00|*|"}},
        // Year-first dates and an account whose name holds brackets.
        BankFileCase{"YearFirstAndBracketedName",
                     "!Account\nNCash [old]\nTCash\n^\n!Type:Cash\nD2024-04-02\nT-5.00\nPTo bank\nL[Main]\n^\n"
                     "!Account\nNMain\nTBank\n^\n!Type:Bank\nD2024-04-03\nT-1.00\nPBack to cash\nL[Cash [old]]\n^\n",
                     false, Balances{{"Cash [old]", -400}, {"Main", 400}},
                     Rows{"4/3|Back to cash|2|Main|Cash [old]|-|1.00|*|"}}),
    [](const ::testing::TestParamInfo<BankFileCase>& info) { return std::string(info.param.label); });

TEST(QifImportTest, TheAmountsSignDecidesAndACategoryOfTheOtherTypeGivesWayToAStartupCategory) {
  ExchangePlan plan;
  plan.addAccount(u"Checking", 1);
  plan.addCategory(u"Food", 1);
  plan.addCategory(u"Salary", 0);
  const QifImportResult result = plan.import(
      "!Account\nNChecking\n^\n!Type:Bank\n"
      "D1/2/24\nT-10\nPLunch\nLFood\n^\n"              // 5: an expense
      "D1/3/24\nT12\nPRefund\nLFood\n^\n"              // 10: a refund on an expense category
      "D1/4/24\nT-5\nPPay back\nLSalary\n^\n"          // 15: a payment on an income category
      "D1/5/24\nT-3\nPFee\n^\n"                        // without category
      "D1/6/24\nT0\nPNothing\nLGifts\n^\n",            // a new category: income for 0
      fintrel::test::usOptions());
  ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
  EXPECT_EQ(plan.transactionRows(), (Rows{"1/2|Lunch|1|Checking|-|Food|10.00|*|",
                                          "1/3|Refund|0|Checking|-|Startup (Income)|12.00|*|",
                                          "1/4|Pay back|1|Checking|-|Startup (Expenses)|5.00|*|",
                                          "1/5|Fee|1|Checking|-|Startup (Expenses)|3.00|*|",
                                          "1/6|Nothing|0|Checking|-|Gifts|0.00|*|"}));
  EXPECT_EQ(plan.balances(), (Balances{{"Checking", -600}}));
  EXPECT_EQ(result.summary.of(ImportNote::SignAgainstCategory).firstLines, (Lines{10, 15}));
  const std::string text = fintrel::utf16ToUtf8(result.summary.text(plan.language, u"/data/in.qif"));
  EXPECT_NE(text.find("2 record(s) booked under Startup (Income) or Startup (Expenses) because their amount's sign "
                      "did not match their category (lines 10, 15)"),
            std::string::npos)
      << text;
}

TEST(QifImportTest, SplitLinesAreBookedOneByOneAndASplitThatDoesNotAddUpIsTold) {
  ExchangePlan plan;
  plan.addAccount(u"Checking", 1);
  plan.addAccount(u"Savings", 1);
  plan.addCategory(u"Food", 1);
  const QifImportResult result = plan.import(
      "!Account\nNChecking\n^\n!Type:Bank\n"
      "D1/2/24\nT-100\nPMarket\nMweekly\nLFood\nSFood\n$-60\nS[Savings]\nEput aside\n$-30\nS\n$-10\n^\n"
      "D1/3/24\nT-50\nPOdd\nSFood\n$-20\nSFood\n$-20\n^\n",  // 18: the lines give -40
      fintrel::test::usOptions());
  ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
  EXPECT_EQ(plan.transactionRows(), (Rows{"1/2|Market|1|Checking|-|Food|60.00|*|weekly",
                                          "1/2|Market|1|Checking|-|Startup (Expenses)|10.00|*|weekly",
                                          "1/2|Market|2|Checking|Savings|-|30.00|*|put aside",
                                          "1/3|Odd|1|Checking|-|Food|20.00|*|", "1/3|Odd|1|Checking|-|Food|20.00|*|"}));
  EXPECT_EQ(plan.balances(), (Balances{{"Checking", -14000}, {"Savings", 3000}}));
  EXPECT_EQ(result.summary.transactionsAdded, 5);
  EXPECT_EQ(result.summary.of(ImportNote::SplitNotAddingUp).firstLines, Lines{18});
}

TEST(QifImportTest, ApprovalMarks) {
  const std::pair<const char*, const char*> cases[] = {
      {"CX\n", "X"}, {"Cx\n", "X"}, {"CR\n", "X"}, {"Cr\n", "X"}, {"C*\n", "*"},
      {"Cc\n", "*"}, {"C\n", "*"},  {"C \n", "*"}, {"", "*"},
  };
  for (const auto& [line, mark] : cases) {
    SCOPED_TRACE(line);
    ExchangePlan plan;
    plan.import(std::string("!Type:Bank\nD1/2/24\nT1\nPPay\n") + line + "^\n", fintrel::test::usOptions(), nullptr,
                u"Checking");
    EXPECT_EQ(plan.transactionRows(), Rows{std::string("1/2|Pay|0|Checking|-|Startup (Income)|1.00|") + mark + "|"});
  }
}

// Files in the forms other programs are documented to write, read with their own date orders and
// number forms. Hand-written, not a program's output.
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
        // Dates with dots are day first under any locale.
        PeerCase{"DotsUnderAMonthFirstLocale", "!Type:Bank\nD01.02.2024\nT-1\nLFood\n^\n", false, u"Checking",
                 Rows{"2/1|Transaction 1|1|Checking|-|Food|1.00|*|"}},
        // A missing category is made, an expense for a negative amount, and booked at once;
        // without "L" the record goes to the startup category of its direction.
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

// Both sides of a transfer between two currencies: the plan's rate books the received side; where
// the file states another amount, the summary says so.
TEST(QifImportTest, AReceivedAmountThatThePlansRateDoesNotGiveIsTold) {
  ExchangePlan plan;
  plan.addAccount(u"Main", 1);
  plan.addAccount(u"Dollars", 1, u"USD");
  const std::string file =
      "!Account\nNMain\n^\n!Type:Bank\nD02/10/2024\nT-500.00\nNTXFR\nPTo dollars\nL[Dollars]\n^\n"
      "D02/11/2024\nT-100.00\nNTXFR\nPAt the rate\nL[Dollars]\n^\n"
      "!Account\nNDollars\n^\n!Type:Bank\nD02/10/2024\nT230.00\nPTo dollars\nL[Main]\n^\n"
      "D02/11/2024\nT50.00\nPAt the rate\nL[Main]\n^\n";
  const QifImportResult result = plan.import(file, fintrel::test::usOptions());
  EXPECT_EQ(plan.balances(), (Balances{{"Main", -60000}, {"Dollars", 30000}}));
  EXPECT_EQ(result.summary.of(ImportNote::ReceivedAmountDiffers).firstLines, Lines{21});
  const std::string text = fintrel::utf16ToUtf8(result.summary.text(plan.language, u"in.qif"));
  EXPECT_NE(text.find("02/10/2024: 230.00 USD in the file, 250.00 USD by the plan's rate"), std::string::npos) << text;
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
      "D1/2/24\nT-" + kHuge + "\n^\n"                        // 23
      "D1/2/24\nT5\nLFood\n^\n"                            // booked
      "!Type:Invst\nD1/2/24\nNBuy\n^\n"                    // 31
      "!Type:Bank\nD1/3/24\nT1\n";                         // 35: cut off
  const QifImportResult result = plan.import(file, options);
  ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
  EXPECT_EQ(result.summary.transactionsAdded, 1);
  const std::pair<ImportSkip, std::size_t> expected[] = {
      {ImportSkip::NoHeader, 1},         {ImportSkip::NoAccount, 4},        {ImportSkip::UnreadableDate, 11},
      {ImportSkip::OutsidePlan, 14},     {ImportSkip::OutsideRange, 17},    {ImportSkip::UnreadableAmount, 20},
      {ImportSkip::AmountTooLarge, 23},  {ImportSkip::NotImportedKind, 31}, {ImportSkip::CutOff, 35},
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

// Amounts up to 10^13 are booked; larger ones are refused, so that no balance becomes infinite.
TEST(QifImportSkipTest, AmountsBeyondTenTrillionAreRefusedAndNoBalanceBecomesInfinite) {
  ExchangePlan plan;
  const QifImportResult result =
      plan.import("!Type:Bank\nD1/2/24\nT" + kHuge + "\n^\nD1/3/24\nT" + kHuge + "\n^\nD1/4/24\nT-10000000000000\n^\n"
                  "D1/5/24\nT10000000000000.01\n^\n",
                  fintrel::test::usOptions(), nullptr, u"Checking");
  EXPECT_EQ(result.summary.of(ImportSkip::AmountTooLarge).firstLines, (Lines{2, 5, 11}));
  EXPECT_EQ(plan.balances(), (Balances{{"Checking", -1000000000000000}}));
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
  const auto asks = [](const std::string& text) {
    ExchangePlan plan;
    plan.import(text, fintrel::test::usOptions(), nullptr, u"Chosen");
    return plan.questions;
  };
  EXPECT_EQ(asks("!Type:Cat\nNFood\n^\n!Type:Bank\nD1/2/24\nT1\n^\n!Account\nNA\n^\n"), 1);
  EXPECT_EQ(asks("!Account\nNA\n^\n!Type:Bank\nD1/2/24\nT1\n^\n"), 0);
  EXPECT_EQ(asks("!Type:Cat\nNFood\n^\n"), 0);
}

// Texts that are no QIF, or no text at all, are refused before anything is read into the plan;
// UTF-16 with its byte-order mark is read.
TEST(QifImportTextTest, RefusesWhatIsNoQifTextAndReadsUtf16WithItsMark) {
  struct Case {
    const char* label;
    std::string bytes;
    fintrel::ImportRefusal::Kind refusal;
    std::size_t line;
  };
  const std::u16string_view text = u"!Type:Bank\nD1/2/24\nT5\nP\u00E9\u0120\n^\n";
  std::u16string zeroUnit(text);
  zeroUnit[zeroUnit.find(u'\u0120')] = 0;
  const Case cases[] = {
      {"Empty", "", fintrel::ImportRefusal::Kind::NotQif, 0},
      {"Noise", "\x89PNG\r\n\x1A\nIHDR", fintrel::ImportRefusal::Kind::NotQif, 0},
      {"Prose", "Dear customer,\nyour statement is attached.\n", fintrel::ImportRefusal::Kind::NotQif, 0},
      {"ZeroByte", bytesOf("!Type:Bank\nD1/2/24\nT5\nPShop\0\n^\n"), fintrel::ImportRefusal::Kind::ZeroByte, 4},
      {"Utf16WithoutMark", utf16File(text, true).substr(2), fintrel::ImportRefusal::Kind::ZeroByte, 1},
      {"Utf16ZeroUnit", utf16File(zeroUnit, false), fintrel::ImportRefusal::Kind::ZeroByte, 4},
      {"Utf16LittleEndian", utf16File(text, true), fintrel::ImportRefusal::Kind::None, 0},
      {"Utf16BigEndian", utf16File(text, false), fintrel::ImportRefusal::Kind::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ExchangePlan plan;
    const QifImportResult result = plan.import(c.bytes, fintrel::test::usOptions(), nullptr, u"Checking");
    if (c.refusal == fintrel::ImportRefusal::Kind::None) {
      ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
      EXPECT_EQ(plan.transactionRows(), Rows{"1/2|\xC3\xA9\xC4\xA0|0|Checking|-|Startup (Income)|5.00|*|"});
      continue;
    }
    ASSERT_EQ(result.outcome, QifImportResult::Outcome::Refused);
    EXPECT_EQ(result.refusal.kind, c.refusal);
    EXPECT_EQ(result.refusal.line, c.line);
    EXPECT_EQ(plan.questions, 0);
    EXPECT_EQ(plan.resyncs, 0);
    EXPECT_EQ(plan.countRows("accounts"), 0);
  }
  // Records without any header line are QIF all the same: each is counted as having none.
  ExchangePlan headerless;
  const QifImportResult result =
      headerless.import("D1/2/24\nT5\n^\n", fintrel::test::usOptions(), nullptr, u"Checking");
  ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
  EXPECT_EQ(result.summary.of(ImportSkip::NoHeader).firstLines, Lines{1});
}

// A file of n income records of 1 on 2 January into Checking.
std::string manyRecords(int n) {
  std::string text = "!Account\nNChecking\n^\n!Type:Bank\n";
  for (int i = 0; i < n; ++i) text += "D1/2/24\nT1\nLSalary\n^\n";
  return text;
}

// Cancels at the first report past a share of the work: the text's check, the scan and the
// records applied are a third each.
class CancelAt : public fintrel::ImportProgress {
 public:
  explicit CancelAt(double share) : share_(share) {}
  bool report(std::size_t done, std::size_t total) override {
    reports.emplace_back(done, total);
    return static_cast<double>(done) < share_ * static_cast<double>(total);
  }
  void finished() override { ++ends; }
  std::vector<std::pair<std::size_t, std::size_t>> reports;
  int ends = 0;

 private:
  double share_;
};

TEST(QifImportRollbackTest, CancelHalfwayLeavesThePlanAndItsDatabaseAsBefore) {
  ExchangePlan plan;
  CAccount& checking = plan.addAccount(u"Checking", 1);
  CCategory& salary = plan.addCategory(u"Salary", 0);
  plan.add(1, 1, u"Before", 0, checking, &salary, 10.0);
  const Rows before = plan.transactionRows();
  CancelAt progress(5.0 / 6.0);  // halfway through the records
  const QifImportResult result = plan.import(manyRecords(4000), fintrel::test::usOptions(), &progress);
  EXPECT_EQ(result.outcome, QifImportResult::Outcome::Cancelled);
  EXPECT_EQ(result.summary.transactionsAdded, 0);
  EXPECT_EQ(progress.reports.front().first, 0u);
  EXPECT_GT(progress.reports.size(), 10u);
  EXPECT_EQ(progress.ends, 1);
  EXPECT_EQ(plan.resyncs, 1);
  EXPECT_EQ(plan.transactionRows(), before);
  EXPECT_EQ(plan.countRows("transactions"), 1);
}

// Cancel while the file is still being read through: nothing was written, nothing to take back.
TEST(QifImportRollbackTest, CancelDuringTheScanEndsBeforeTheRecordsAreApplied) {
  ExchangePlan plan;
  CancelAt progress(0.5);
  const QifImportResult result = plan.import(manyRecords(4000), fintrel::test::usOptions(), &progress);
  EXPECT_EQ(result.outcome, QifImportResult::Outcome::Cancelled);
  EXPECT_LT(progress.reports.back().first, progress.reports.back().second * 2 / 3);
  EXPECT_EQ(progress.ends, 1);
  EXPECT_EQ(plan.resyncs, 0);
  EXPECT_EQ(plan.countRows("accounts"), 0);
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

// A day's order is made once at the end of an import, not after every insert: the imported noon
// transactions stand between the day's earlier and later ones.
TEST(QifImportTest, EachDayIsInTimeOrderAfterTheImport) {
  ExchangePlan plan;
  CAccount& checking = plan.addAccount(u"Checking", 1);
  std::u16string undo, redo;
  for (const int hour : {8, 18})
    plan.manager.insertTransaction(&plan.day(1, 2), CTime(2024, 1, 1, hour, 0, 0), u"Own", 0, &checking, nullptr,
                                   nullptr, 1.0, nullptr, false, u"", &plan.months, 0, undo, redo, true);
  plan.import(manyRecords(3), fintrel::test::usOptions());
  std::vector<int> hours;
  for (const CTransaction& t : plan.day(1, 2).transactions) hours.push_back(t.startHour);
  EXPECT_EQ(hours, (std::vector<int>{8, 12, 12, 12, 18}));
}

}  // namespace
