// The CSV file written from a small plan line for line, and read back: our own export returns
// whole under every language and number format, each transfer once; the amount's sign decides;
// rows that cannot be booked are counted with their line; another program's CSV is refused; a
// cancel changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "CsvPlan.h"
#include "core/exchange/CsvFormat.h"
#include "core/exchange/CsvImport.h"
#include "core/exchange/CsvParser.h"
#include "core/exchange/CsvWriter.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/ImportTicker.h"

namespace {

using fintrel::ImportSkip;
using fintrel::QifImportResult;
using fintrel::QifOptions;
using fintrel::test::CsvPlan;
using fintrel::test::ExchangePlan;
using Rows = std::vector<std::string>;
using fintrel::test::germanOptions;

// Takes the base plan type, so a test can pass an empty ExchangePlan or a prepared one. The
// options must fit the bytes: number format, date locale and code page are not taken from the
// file.
QifImportResult importCsv(ExchangePlan& plan, const std::string& bytes, const QifOptions& options,
                          fintrel::ImportProgress* progress = nullptr) {
  return plan.importCsvFile(bytes, options, progress);
}

const char* const kTransactionsHeader = "#,Date,Time,Title,Type,Account,Target Account,Category,Amount,Currency,Approved,Notes\n";

TEST(CsvWriterTest, WritesTheSectionsLineForLine) {
  CsvPlan plan;
  // The text is compared byte for byte, uneven parts included. A budget row whose December is a
  // dash ends without a comma, while Food, with a value in December, ends with one. Double quotes
  // are doubled in the bank name but become two backticks in the notes, and a title is quoted only
  // where it needs it, as for the comma in "Lunch, team". Transfers 3 and 4 stand under both
  // accounts with the same id, accounts and category; only amount and currency change, -500.00 EUR
  // against 250.00 USD.
  const std::string expected = std::string(
      "Categories\n"
      "Name,Type,Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec\n"
      "\"Salary\",Income,\"100.00\",-,-,-,-,-,-,-,-,-,-,-\n"
      "\"Salary : Bonus\",Income,-,-,-,-,-,-,-,-,-,-,-,-\n"
      "\"Food\",Expense,\"10.00\",\"20.00\",\"30.00\",\"40.00\",\"50.00\",\"60.00\",\"70.00\",\"80.00\",\"90.00\","
      "\"100.00\",\"110.00\",\"1,200.00\",\n"
      "\n"
      "Accounts\n"
      "Name,Number,Type,Currency,Bank Name,Notes\n"
      "\"Main\",\"#\",\"Bank\",\"EUR\",\"\",\"\"\n"
      "\"Savings\",\"#12-34\",\"Saving\",\"USD\",\"First \"\"Bank\"\"\",\"Rainy day\"\n"
      "\n"
      "Transactions\n"
      "Account:,\"Main\"\n") + kTransactionsHeader +
      "1,\"01/05/2024\",\"09:00:00 AM\",Bonus,Income,\"Main\",-,\"Salary : Bonus\",\"1,234.50\",EUR,+,"
      "\"Payout year ``end`` bonus\"\n"
      "2,\"01/07/2024\",\"09:00:00 AM\",\"Lunch, team\",Expense,\"Main\",-,\"Food\",\"-12.50\",EUR,-,\"\"\n"
      "3,\"02/10/2024\",\"09:00:00 AM\",To savings,Transfer,\"Main\",\"Savings\",\"-\",\"-500.00\",EUR,-,\"\"\n"
      "4,\"03/01/2024\",\"09:00:00 AM\",Pocket money,Transfer,\"Main\",\"Savings\",\"Food\",\"-100.00\",EUR,-,\"\"\n"
      "Account:,\"Savings\"\n" + kTransactionsHeader +
      "3,\"02/10/2024\",\"09:00:00 AM\",To savings,Transfer,\"Main\",\"Savings\",\"-\",\"250.00\",USD,-,\"\"\n"
      "4,\"03/01/2024\",\"09:00:00 AM\",Pocket money,Transfer,\"Main\",\"Savings\",\"Food\",\"50.00\",USD,-,\"\"\n";
  EXPECT_EQ(plan.csv(fintrel::test::usOptions()), expected);
}

// The account's own rows come first and the received transfers after them, whatever their dates:
// id 5 of 03/01 stands before id 3 of 02/10. Each received row still names the sender as Account,
// but shows the amount in the currency of Savings.
TEST(CsvWriterTest, OneAccountListsItsReceivedTransfersLastAndNothingElse) {
  CsvPlan plan;
  CAccount& savings = plan.accounts.back();
  // The plan already holds four transactions, so this one is exported as number 5. It has no
  // category, which is written as a quoted dash.
  plan.add(3, 1, u"Interest", 0, savings, nullptr, 1.0);
  QifOptions options = fintrel::test::usOptions();
  options.categories = options.accounts = false;
  options.accountName = u"Savings";
  EXPECT_EQ(plan.csv(options),
            std::string("Transactions\nAccount:,\"Savings\"\n") + kTransactionsHeader +
                "5,\"03/01/2024\",\"09:00:00 AM\",Interest,Income,\"Savings\",-,\"-\",\"1.00\",USD,-,\"\"\n"
                "3,\"02/10/2024\",\"09:00:00 AM\",To savings,Transfer,\"Main\",\"Savings\",\"-\",\"250.00\",USD,-,\"\"\n"
                "4,\"03/01/2024\",\"09:00:00 AM\",Pocket money,Transfer,\"Main\",\"Savings\",\"Food\",\"50.00\",USD,-,"
                "\"\"\n");
}

TEST(CsvWriterTest, IdsAreNeverGroupedAndNoneOfTheSectionsGivesAnEmptyFile) {
  CsvPlan plan;
  std::u16string undo, redo;
  // The id 12345 is passed in by hand, because only an id of four digits or more could show a
  // thousands separator.
  plan.manager.insertTransaction(&plan.day(3, 5), CTime(2024, 1, 1, 9, 0, 0), u"Big", 0, &plan.accounts.front(),
                                 nullptr, nullptr, 1.0, nullptr, false, u"", &plan.months, 12345, undo, redo, true);
  QifOptions options = fintrel::test::usOptions();
  options.categories = options.accounts = false;
  // The line break before the id and the comma after it pin the whole field: neither "12,345" nor
  // a quoted id would match.
  EXPECT_NE(plan.csv(options).find("\n12345,\"03/05/2024\""), std::string::npos);
  options.transactions = false;
  EXPECT_EQ(plan.csv(options), "");
}

TEST(CsvFieldsTest, SplitsQuoteAwareAndCleansTheNotes) {
  using Fields = std::vector<std::u16string>;
  // One line covers four cases: a comma inside quotes does not split, an empty field is kept, a
  // doubled quote becomes one, and the carriage return left by a CRLF line end is dropped from the
  // last field.
  EXPECT_EQ(fintrel::splitCsvLine(u"1,\"a,b\",,\"say \"\"hi\"\"\",x\r"), (Fields{u"1", u"a,b", u"", u"say \"hi\"", u"x"}));
  // A quote that is not closed runs to the end of the line and takes the commas with it, so the
  // row gets fewer fields instead of an error.
  EXPECT_EQ(fintrel::splitCsvLine(u"a,\"open,b"), (Fields{u"a", u"open,b"}));
  // Notes are cut to 64 characters on export, so longer notes do not come back whole.
  EXPECT_EQ(fintrel::csvNotesText(std::u16string(100, u'x')), std::u16string(64, u'x'));
  EXPECT_EQ(fintrel::csvTitleField(u"Plain title"), u"Plain title");
  EXPECT_EQ(fintrel::csvTitleField(u"Say \"hi\", then go"), u"\"Say \"\"hi\"\", then go\"");
  // What the title writer quotes, the splitter must undo exactly; a change to one side alone
  // breaks the round trip.
  EXPECT_EQ(fintrel::splitCsvLine(fintrel::csvTitleField(u"Say \"hi\", then go")),
            (Fields{u"Say \"hi\", then go"}));
}

// Every category, account and transaction of the plan as one text, budgets and numbers included.
Rows planRows(ExchangePlan& plan) {
  // Starts from the fixture's own transaction and category rows and adds what they leave out:
  // budgets, account details, and start times.
  Rows rows = plan.transactionRows();
  for (const std::string& row : plan.categoryRows()) rows.push_back(row);
  // Walks the top categories only, so a budget on a subcategory would not be compared here.
  // Subcategories appear by name and type through categoryRows().
  for (const CCategory& top : plan.categories) {
    std::string budget = fintrel::utf16ToUtf8(top.name) + " budget " + std::to_string(top.budgetKind);
    for (const double value : top.budgetValues) budget += " " + fintrel::utf16ToUtf8(fintrel::fixedText16(value, 2));
    rows.push_back(budget);
  }
  for (const CAccount& account : plan.accounts)
    rows.push_back(fintrel::utf16ToUtf8(account.name + u"|" + account.number + u"|" + account.bankName + u"|" +
                                        account.description) + "|" + std::to_string(account.type) + "|" +
                   (account.currency ? fintrel::utf16ToUtf8(account.currency->codeStr) : "-"));
  // A time is paired with the title only, and its seconds are left out, so a difference in seconds
  // alone does not show here.
  for (const CMonth& month : plan.months)
    for (const CDay& day : month.days)
      for (const CTransaction& t : day.transactions)
        rows.push_back(std::to_string(t.startHour) + ":" + std::to_string(t.startMinute) + " " +
                       fintrel::utf16ToUtf8(std::u16string(t.name)));
  // Sorting makes the comparison independent of the order in which the import creates things.
  // Tests that care about order must compare the unsorted rows themselves.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The label becomes the end of the test's name, so it may hold only letters, digits and
// underscores and must differ between cases.
struct RoundTripCase {
  const char* label;
  bool german;
};

class CsvRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Exports a filled plan, imports the file into an empty one and compares both as text, then
// imports the same file again to see what is reused and what is added.
TEST_P(CsvRoundTripTest, OurExportComesBackIntoAnEmptyPlanAndTwiceWithoutCopies) {
  const bool german = GetParam().german;
  const QifOptions options = german ? germanOptions() : fintrel::test::usOptions();
  CsvPlan source;
  // The language gives the words in the file and the options give its number format, so both are
  // switched together, here and for the plan that reads the file.
  if (german) source.language.selectGerman();
  const std::string file = source.csv(options);

  ExchangePlan empty;
  if (german) empty.language.selectGerman();
  const QifImportResult result = importCsv(empty, file, options);
  ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
  // The three categories are Salary, its subcategory Bonus, and Food. The file has six transaction
  // rows but gives four transactions, since each of the two transfers is listed under both of its
  // accounts. The second listing is not counted as skipped either.
  EXPECT_EQ(result.summary.categoriesAdded, 3);
  EXPECT_EQ(result.summary.accountsAdded, 2);
  EXPECT_EQ(result.summary.transactionsAdded, 4);
  EXPECT_EQ(result.summary.skippedCount(), 0u);
  EXPECT_EQ(empty.pushedSteps, 0);

  // The notes come back cleaned, the title with its comma; everything else as it was.
  CsvPlan expected;
  for (CMonth& month : expected.months)
    for (CDay& day : month.days)
      for (CTransaction& t : day.transactions)
        if (t.name == u"Bonus") t.description = u"Payout year ``end`` bonus";
  expected.accounts.back().description = u"Rainy day";
  const Rows want = planRows(expected);
  EXPECT_EQ(planRows(empty), want);
  // The comparison is repeated after a reload, so that a difference between the plan as imported
  // and the plan as loaded again would show.
  empty.reload();
  EXPECT_EQ(planRows(empty), want);

  // Again: categories and accounts are reused, budgets replaced, transactions doubled.
  for (CCategory& top : empty.categories) top.budgetValues.assign(12, 1.0);
  const QifImportResult again = importCsv(empty, file, options);
  EXPECT_EQ(again.summary.categoriesAdded, 0);
  EXPECT_EQ(again.summary.accountsAdded, 0);
  EXPECT_EQ(again.summary.transactionsAdded, 4);
  EXPECT_EQ(empty.accountRows(), (Rows{"Main|1|EUR", "Savings|5|USD"}));
  EXPECT_EQ(empty.categories.front().budgetValues.front(), 100.0);
  // Four transactions from each import. A repeated file is not recognised as such, but within each
  // run a transfer is still booked once.
  EXPECT_EQ(empty.storedTransactions(), 8);
}

INSTANTIATE_TEST_SUITE_P(Languages, CsvRoundTripTest,
                         ::testing::Values(RoundTripCase{"English", false}, RoundTripCase{"German", true}),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.label); });

// The file is written with Russian words and read by a plan left in its default language, so
// section names and types must be recognised across languages. The code page has to be set in the
// options for both directions, or the Cyrillic letters would be lost.
TEST(CsvImportTest, AFileOfOneLanguageReadsUnderAnother) {
  CsvPlan source;
  source.language.selectRussian();
  QifOptions options = fintrel::test::usOptions();
  options.codePage = fintrel::AnsiCodePage::Windows1251;
  const std::string file = source.csv(options);
  ExchangePlan empty;
  const QifImportResult result = importCsv(empty, file, options);
  EXPECT_EQ(result.summary.transactionsAdded, 4);
  EXPECT_EQ(result.summary.accountsAdded, 2);
  EXPECT_EQ(empty.categoryRows(), (Rows{"Salary|0", "Salary : Bonus|0", "Food|1"}));
}

// The file lists the two transfers only from the receiving side, as 250.00 and 50.00 USD, yet they
// must be booked as leaving Main. At two EUR to one USD that gives 500.00 and 100.00.
TEST(CsvImportTest, OneAccountExportComesBackWithItsReceivedTransferFromTheSender) {
  CsvPlan source;
  QifOptions options = fintrel::test::usOptions();
  options.accountName = u"Savings";
  const std::string file = source.csv(options);
  ExchangePlan target;
  target.addAccount(u"Main", 1);
  const QifImportResult result = importCsv(target, file, options);
  EXPECT_EQ(result.summary.transactionsAdded, 2);
  // A row reads day, title, type, account, target, category, amount, approval and notes. The type
  // is 0 for income, 1 for expense and 2 for a transfer; X marks an approved row and * one that is
  // not.
  EXPECT_EQ(target.transactionRows(), (Rows{"2/10|To savings|2|Main|Savings|-|500.00|*|",
                                            "3/1|Pocket money|2|Main|Savings|Food|100.00|*|"}));
}

TEST(CsvImportTest, AnAccountInACurrencyThePlanDoesNotUseYetKeepsIt) {
  const std::string file =
      "Accounts\nName,Number,Type,Currency,Bank Name,Notes\n\"Travel\",\"#\",\"Cash\",\"USD\",\"\",\"\"\n";
  ExchangePlan plan;
  // The plan uses only its base currency; the program knows both.
  std::list<CCurrencyInfo> known = plan.project.currencies;
  plan.project.removeCurrencyByCode(u"USD");
  // The target is built by hand here, because the helper above offers no way to set the known
  // currencies. The target keeps a pointer to the local list, which must outlive the import.
  fintrel::QifImportTarget target = plan.target();
  target.knownCurrencies = &known;
  fintrel::ImportTicker ticker(nullptr);
  fintrel::importCsv(file, fintrel::csvWords(plan.language), fintrel::test::usOptions(), target, plan, ticker);
  EXPECT_EQ(plan.accountRows(), (Rows{"Travel|2|USD"}));
  // The account alone is not enough: its currency must have been added back to the project as
  // well.
  EXPECT_NE(plan.project.findCurrencyByCode(u"USD"), nullptr);
}

// Cash and Cash (2) are both taken by EUR accounts, so the USD account of the file becomes Cash
// (3).
TEST(CsvImportTest, AnAccountOfTheNameInAnotherCurrencyGetsTheFirstFreeNumber) {
  const std::string file =
      "Accounts\nName,Number,Type,Currency,Bank Name,Notes\n\"Cash\",\"#\",\"Cash\",\"USD\",\"\",\"\"\n"
      "Transactions\nAccount:,\"Cash\"\n#,Date,Time,Title,Type,Account,Target Account,Category,Amount,Currency,"
      "Approved,Notes\n1,\"01/02/2024\",\"10:30\",Tip,Expense,\"Cash\",-,\"-\",\"-5.00\",USD,-,\"\"\n";
  ExchangePlan plan;
  plan.addAccount(u"Cash", 2);
  plan.addAccount(u"Cash (2)", 2, u"EUR");
  importCsv(plan, file, fintrel::test::usOptions());
  EXPECT_EQ(plan.accountRows(), (Rows{"Cash|2|EUR", "Cash (2)|2|EUR", "Cash (3)|2|USD"}));
  // The rows go to the account made for the file's name.
  EXPECT_EQ(plan.transactionRows(), (Rows{"1/2|Tip|1|Cash (3)|-|-|5.00|*|"}));
  // On the second run the file's Cash in USD must find Cash (3) again. Without that match each
  // import would add one more numbered account.
  importCsv(plan, file, fintrel::test::usOptions());
  EXPECT_EQ(plan.accounts.size(), 3u);
}

TEST(CsvImportTest, CountsEveryRowItCannotBookWithItsLineAndReadsTheRest) {
  const std::string file =
      "Transactions\r\n"
      "1,\"01/02/2024\",\"10:00\",Orphan,Income,\"A\",-,\"-\",\"1.00\",EUR,-,\"\"\r\n"  // 2: no account yet
      "Account:,\"Main\"\r\n"
      "#,Date,Time,Title,Type,Account,Target Account,Category,Amount,Currency,Approved,Notes\r\n"
      "2,\"01/02/2024\",\"10:00\",Odd \"quote,Income,\"Main\",-,\"-\",\"1.00\",EUR,-,\"\"\r\n"  // 5: four fields
      "3,\"01/03/2024\",\"10:15\",,Income,\"Main\",-,\"-\",\"37.25\",EUR,+,\"\"\r\n"  // empty title
      "4,\"13/13/2024\",\"10:00\",Bad date,Income,\"Main\",-,\"-\",\"1.00\",EUR,-,\"\"\r\n"  // 7
      "5,\"01/04/2024\",\"25:00\",Bad time,Income,\"Main\",-,\"-\",\"1.00\",EUR,-,\"\"\r\n"  // 8
      "6,\"01/04/1969\",\"10:00\",Old,Income,\"Main\",-,\"-\",\"1.00\",EUR,-,\"\"\r\n"  // 9
      "7,\"01/04/2024\",\"10:00\",Wide,Income,\"Main\",-,\"-\",\"1.00\",EUR,-,\"\",x\r\n"  // 10
      "8,\"01/04/2024\",\"10:00\",Bad amount,Income,\"Main\",-,\"-\",\"abc\",EUR,-,\"\"\r\n"  // 11
      "9,\"01/05/2024\",\"1:05:09 PM\",Good,Expense,\"Main\",-,\"-\",\"-9,876.40\",EUR,-,\"n\"\r\n"
      "10,\"01/06/2024\",\"10:00\",Short,Income\r\n";  // 13: no amount
  ExchangePlan plan;
  plan.addAccount(u"Main", 1);
  const QifImportResult result = importCsv(plan, file, fintrel::test::usOptions());
  ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
  const auto lines = [&](ImportSkip reason) { return result.summary.of(reason).firstLines; };
  using Lines = std::vector<std::size_t>;
  EXPECT_EQ(lines(ImportSkip::NoAccount), Lines{2});
  EXPECT_EQ(lines(ImportSkip::UnreadableDate), (Lines{7, 8}));
  EXPECT_EQ(lines(ImportSkip::OutsidePlan), Lines{9});
  EXPECT_EQ(lines(ImportSkip::TooManyFields), Lines{10});
  EXPECT_EQ(lines(ImportSkip::UnreadableAmount), (Lines{5, 11, 13}));
  // An empty title is no reason to skip a row. The amount is kept without its sign, which shows in
  // the type instead: -9,876.40 becomes type 1 with 9876.40.
  EXPECT_EQ(plan.transactionRows(), (Rows{"1/3||0|Main|-|-|37.25|X|", "1/5|Good|1|Main|-|-|9876.40|*|n"}));
  for (const CTransaction& t : plan.day(1, 5).transactions)
    EXPECT_EQ(std::tuple(t.startHour, t.startMinute, t.startSecond), std::tuple(13, 5, 9));
}

// The amount's sign decides, whatever the Type field says; a category of the other type gives way
// to the startup category of the row's direction, and the summary counts those rows.
TEST(CsvImportTest, TheAmountsSignDecidesAndACategoryOfTheOtherTypeGivesWayToAStartupCategory) {
  // The account, time, currency and approval are fixed, so the rows differ only in what decides
  // the direction and the category.
  const auto row = [](const char* day, const char* title, const char* type, const char* category, const char* amount) {
    return std::string("1,\"") + day + "\",\"10:00\"," + title + "," + type + ",\"Main\",-,\"" + category + "\",\"" +
           amount + "\",EUR,-,\"\"\n";
  };
  const std::string file = std::string("Transactions\nAccount:,\"Main\"\n") + kTransactionsHeader +
                           row("01/02/2024", "Lunch", "Expense", "Food", "-10.00") +
                           row("01/03/2024", "Refund", "Expense", "Food", "12.00") +        // 5
                           row("01/04/2024", "Pay back", "Income", "Salary", "-5.00") +     // 6
                           row("01/05/2024", "Fee", "Income", "-", "-3.00") +
                           row("01/06/2024", "Nothing", "Expense", "-", "0.00");  // zero brings money in
  ExchangePlan plan;
  plan.addAccount(u"Main", 1);
  plan.addCategory(u"Food", 1);
  plan.addCategory(u"Salary", 0);
  const QifImportResult result = importCsv(plan, file, fintrel::test::usOptions());
  ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
  // Refund is +12.00 in an expense category and Pay back is -5.00 in an income one, so both change
  // category. Fee contradicts only its Type field and has no category to replace, so it is booked
  // as an expense without a note.
  EXPECT_EQ(plan.transactionRows(), (Rows{"1/2|Lunch|1|Main|-|Food|10.00|*|",
                                          "1/3|Refund|0|Main|-|Startup (Income)|12.00|*|",
                                          "1/4|Pay back|1|Main|-|Startup (Expenses)|5.00|*|",
                                          "1/5|Fee|1|Main|-|-|3.00|*|", "1/6|Nothing|0|Main|-|-|0.00|*|"}));
  // Balances are in hundredths: -10.00 + 12.00 - 5.00 - 3.00 + 0.00 is -6.00, or -600.
  EXPECT_EQ(plan.balances(), (std::map<std::string, long long>{{"Main", -600}}));
  EXPECT_EQ(result.summary.of(fintrel::ImportNote::SignAgainstCategory).firstLines,
            (std::vector<std::size_t>{5, 6}));
}

// The received side of a transfer between two currencies is booked by the plan's rate; where the
// file states another amount, the summary names the transfer.
TEST(CsvImportTest, AReceivedAmountThatThePlansRateDoesNotGiveIsTold) {
  CsvPlan source;
  std::string file = source.csv(fintrel::test::usOptions());
  const std::string stated = "\"250.00\",USD";
  // Stops the test if the export no longer holds this text, since the replacement below needs a
  // valid position.
  ASSERT_NE(file.find(stated), std::string::npos);
  file.replace(file.find(stated), stated.size(), "\"230.00\",USD");
  ExchangePlan empty;
  const QifImportResult result = importCsv(empty, file, fintrel::test::usOptions());
  ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
  EXPECT_EQ(result.summary.of(fintrel::ImportNote::ReceivedAmountDiffers).firstLines, std::vector<std::size_t>{21});
  const std::string text = fintrel::utf16ToUtf8(result.summary.text(empty.language, u"in.csv"));
  EXPECT_NE(text.find("02/10/2024: 230.00 USD in the file, 250.00 USD by the plan's rate"), std::string::npos) << text;
}

// Amounts up to 10^13 are booked and larger ones refused, so no balance becomes infinite; a
// file in UTF-16 with its byte-order mark is read as such, and a zero byte elsewhere refuses it.
TEST(CsvImportTest, HugeAmountsAreRefusedAndUtf16IsReadWithItsMark) {
  const std::string huge = "17" + std::string(307, '0');  // 1.7e308: two make a balance infinite
  const auto row = [](const char* day, const char* type, const std::string& amount) {
    return std::string("1,\"") + day + "\",\"10:00\",T," + type + ",\"Main\",-,\"-\",\"" + amount + "\",EUR,-,\"\"\n";
  };
  const std::string file = std::string("Transactions\nAccount:,\"Main\"\n") + kTransactionsHeader +
                           row("01/02/2024", "Income", huge) + row("01/03/2024", "Income", huge) +
                           row("01/04/2024", "Expense", "-10000000000000") +
                           row("01/05/2024", "Income", "10000000000000.01");
  ExchangePlan plan;
  plan.addAccount(u"Main", 1);
  const QifImportResult result = importCsv(plan, file, fintrel::test::usOptions());
  EXPECT_EQ(result.summary.of(ImportSkip::AmountTooLarge).firstLines, (std::vector<std::size_t>{4, 5, 7}));
  EXPECT_EQ(plan.balances(), (std::map<std::string, long long>{{"Main", -1000000000000000}}));

  // The title mixes a letter that Windows-1252 has with one that it lacks, so it comes back whole
  // only if the bytes are really read as UTF-16.
  const std::u16string text = u"Transactions\nAccount:,\"Main\"\n" + fintrel::utf8ToUtf16(kTransactionsHeader) +
                              u"1,\"01/02/2024\",\"10:00\",K\u00E4se \u0142,Income,\"Main\",-,\"-\",\"5\",EUR,-,\"\"\n";
  for (const bool little : {true, false}) {
    SCOPED_TRACE(little ? "little-endian" : "big-endian");
    const std::string bytes = fintrel::test::utf16File(text, little);
    ExchangePlan utf16;
    utf16.addAccount(u"Main", 1);
    ASSERT_EQ(importCsv(utf16, bytes, fintrel::test::usOptions()).outcome, QifImportResult::Outcome::Imported);
    EXPECT_EQ(utf16.transactionRows(), Rows{"1/2|K\xC3\xA4se \xC5\x82|0|Main|-|-|5.00|*|"});
    ExchangePlan unmarked;
    unmarked.addAccount(u"Main", 1);
    // Dropping the first two bytes removes the mark. What is left has a zero byte in each plain
    // letter, and the file is refused as a whole instead of being counted row by row.
    EXPECT_EQ(importCsv(unmarked, bytes.substr(2), fintrel::test::usOptions()).outcome,
              QifImportResult::Outcome::Refused);
  }
}

TEST(CsvImportTest, AmountsUnderADecimalCommaAndDatesOfEveryLanguage) {
  struct Case {
    const char* locale;
    const char* date;
    const char* time;
  };
  // All cases mean 4 March, 14:07. The order of day and month comes from the locale, as 03/04 in
  // en-US and 04/03 in en-GB show, and the last case has a year-first date read under en-US. Times
  // are accepted with or without seconds, and with AM/PM.
  const Case cases[] = {{"en-US", "03/04/2024", "02:07:00 PM"}, {"en-GB", "04/03/2024", "14:07:00"},
                        {"de-DE", "04.03.2024", "14:07:00"},    {"pt-BR", "04/03/2024", "14:07"},
                        {"es-ES", "04/03/2024", "14:07:00"},    {"ru-RU", "04.03.2024", "14:07:00"},
                        {"en-US", "2024-03-04", "2:07 PM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.date);
    // Only the date locale changes from case to case. The German number format stays, so 37,25 is
    // read with a decimal comma even under en-US.
    QifOptions options = germanOptions();
    options.dateLocale = fintrel::test::localeOf(c.locale);
    ExchangePlan plan;
    plan.addAccount(u"Main", 1);
    const std::string file = std::string("Transactions\nAccount:,\"Main\"\n") + kTransactionsHeader + "1,\"" + c.date +
                             "\",\"" + c.time + "\",T,Income,\"Main\",-,\"-\",\"37,25\",EUR,-,\"\"\n";
    importCsv(plan, file, options);
    EXPECT_EQ(plan.transactionRows(), Rows{"3/4|T|0|Main|-|-|37.25|*|"});
    for (const CTransaction& t : plan.day(3, 4).transactions)
      EXPECT_EQ(std::pair(int{t.startHour}, int{t.startMinute}), std::pair(14, 7));
  }
}

TEST(CsvImportTest, TheDateRangeLeavesOutTheDaysAroundIt) {
  std::string file = std::string("Transactions\nAccount:,\"Main\"\n") + kTransactionsHeader;
  for (const char* day : {"03/04/2024", "03/05/2024", "03/07/2024", "03/08/2024"})
    file += std::string("1,\"") + day + "\",\"10:00\",T,Income,\"Main\",-,\"-\",\"1\",EUR,-,\"\"\n";
  ExchangePlan plan;
  plan.addAccount(u"Main", 1);
  QifOptions options = fintrel::test::usOptions();
  options.dateRange = true;
  options.start = CTime(2024, 3, 5, 0, 0, 0);
  options.end = CTime(2024, 3, 7, 23, 59, 59);
  const QifImportResult result = importCsv(plan, file, options);
  EXPECT_EQ(result.summary.transactionsAdded, 2);
  EXPECT_EQ(result.summary.of(ImportSkip::OutsideRange).firstLines, (std::vector<std::size_t>{4, 7}));
}

TEST(CsvImportTest, AnotherProgramsCsvHoldsNoSectionOfOurs) {
  const fintrel::CsvWords words = fintrel::csvWords(CLanguage());
  // The second text has the word Transactions as a field in the middle of a row, which must not
  // open a section. Empty input has no section either.
  const char* const peers[] = {
      // Hand-written in the column layout other finance programs document, not their output.
      "Date,Payee,Category,Amount\n2024-01-02,Shop,Food,-12.50\n",
      "\"date\",\"description\",\"amount\"\n\"2024-01-02\",\"Transactions\",\"1\"\n",
      "",
  };
  for (const char* peer : peers)
    EXPECT_FALSE(fintrel::parseCsv(peer, fintrel::AnsiCodePage::Windows1252, words).anySection) << peer;
  // Written by the programs themselves (see the fixtures' README files).
  const std::filesystem::path fixtures = std::filesystem::path(FINTREL_SOURCE_DIR) / "tests/core/exchange/fixtures";
  for (const char* file : {"skrooge/output.csv", "hledger/print-output.csv"}) {
    std::ifstream in(fixtures / file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fixture that cannot be opened gives empty bytes, and those also hold no section, so
    // without this check the test would pass without having read anything.
    ASSERT_FALSE(bytes.empty()) << file;
    EXPECT_FALSE(fintrel::parseCsv(bytes, fintrel::AnsiCodePage::Windows1252, words).anySection) << file;
  }
}

// Cancels halfway through the rows applied (the last third of the work).
class CancelHalfway : public fintrel::ImportProgress {
 public:
  // Returning false cancels. The last third starts at 4/6 of the total, so its middle is 5/6: with
  // a total of 600, the work goes on up to 499 and stops at 500.
  bool report(std::size_t done, std::size_t total) override { return done * 6 < total * 5; }
  // Counted so that the test can tell one closing call from none or several.
  void finished() override { ++ends; }
  int ends = 0;
};

TEST(CsvImportTest, CancelHalfwayLeavesThePlanAndItsDatabaseAsBefore) {
  ExchangePlan plan;
  plan.addAccount(u"Main", 1);
  const Rows before = plan.transactionRows();
  // The new category gives the cancel something to take back besides transactions.
  std::string file = "Categories\nNew,Income,-,-,-,-,-,-,-,-,-,-,-,-\nTransactions\nAccount:,\"Main\"\n";
  for (int i = 0; i < 4000; ++i) file += "1,\"01/02/2024\",\"10:00\",T,Income,\"Main\",-,\"-\",\"1\",EUR,-,\"\"\n";
  CancelHalfway progress;
  const QifImportResult result = importCsv(plan, file, fintrel::test::usOptions(), &progress);
  EXPECT_EQ(result.outcome, QifImportResult::Outcome::Cancelled);
  // The progress is closed exactly once even though the import was cancelled, and the plan is
  // resynced once.
  EXPECT_EQ(progress.ends, 1);
  EXPECT_EQ(plan.resyncs, 1);
  EXPECT_EQ(plan.transactionRows(), before);
  EXPECT_EQ(plan.categoryRows(), Rows{});
  // The plan in memory and the stored rows are checked apart, since one could be restored without
  // the other.
  EXPECT_EQ(plan.countRows("transactions"), 0);
}

}  // namespace
