// Our own files read back: a plan whose names hold brackets, commas, quotes and five scripts goes
// out as QIF and as CSV and comes back into an empty plan with the same account and category
// names, every transaction with its date, name, type, accounts, category, amount and approval,
// and every account with its balance. QIF carries no time of day and gives an income or expense
// without category the startup category of its direction.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/exchange/CsvWriter.h"
#include "RoundTripPlan.h"

namespace {

using fintrel::QifImportResult;
using fintrel::test::ExchangePlan;
using fintrel::test::RoundTripPlan;

std::set<std::string> accountNames(const ExchangePlan& plan) {
  std::set<std::string> names;
  for (const CAccount& account : plan.accounts) names.insert(fintrel::utf16ToUtf8(account.name));
  return names;
}

std::set<std::string> categoryNames(ExchangePlan& plan) {
  std::set<std::string> names;
  for (const std::string& row : plan.categoryRows()) names.insert(row);
  return names;
}

struct FormatCase {
  const char* label;
  bool csv;
};

class ExchangeRoundTripTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ExchangeRoundTripTest, OurFileComesBackWithItsNamesTransactionsAndBalances) {
  const bool csv = GetParam().csv;
  const fintrel::QifOptions options = fintrel::test::usOptions();
  RoundTripPlan source;
  const std::string file = csv ? fintrel::csvFileText(options, source.qifPlan(), source.language)
                               : fintrel::qifFileText(options, source.qifPlan());
  // Written as UTF-8: every name survives whatever the code page of the machine.
  EXPECT_NE(file.find("\xD0\x9A\xD0\xB0\xD1\x81\xD1\x81\xD0\xB0"), std::string::npos);

  ExchangePlan copy;
  const QifImportResult result = csv ? copy.importCsvFile(file, options) : copy.import(file, options);
  ASSERT_EQ(result.outcome, QifImportResult::Outcome::Imported);
  EXPECT_EQ(result.summary.skippedCount(), 0u);
  EXPECT_EQ(result.summary.notedCount(), 0u);

  EXPECT_EQ(accountNames(copy), accountNames(source));
  std::set<std::string> categories = categoryNames(source);
  if (!csv) categories.insert({"Startup (Income)|0", "Startup (Expenses)|1"});
  EXPECT_EQ(categoryNames(copy), categories);
  const std::string none[2] = {"-", "-"};
  const std::string startup[2] = {"Startup (Income)", "Startup (Expenses)"};
  EXPECT_EQ(fintrel::test::bookingRows(copy, none), fintrel::test::bookingRows(source, csv ? none : startup));
  EXPECT_EQ(copy.balances(), source.balances());
  // CSV carries the time of day; QIF does not, and its transactions come at noon.
  for (const CMonth& month : copy.months)
    for (const CDay& day : month.days)
      for (const CTransaction& t : day.transactions) EXPECT_EQ(t.startHour, csv ? 9 : 12);
}

INSTANTIATE_TEST_SUITE_P(Formats, ExchangeRoundTripTest,
                         ::testing::Values(FormatCase{"Qif", false}, FormatCase{"Csv", true}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.label); });

// A file that is not UTF-8 is read in the locale's 8-bit code page: files of Windows programs.
TEST(ExchangeEncodingTest, AFileThatIsNotUtf8IsReadInTheCodePage) {
  const fintrel::QifOptions options = fintrel::test::usOptions();
  ExchangePlan plan;
  plan.importCsvFile(
      "Accounts\nName,Number,Type,Currency,Bank Name,Notes\n\"Caf\xE9 \x80\",\"#\",\"Cash\",\"EUR\",\"\",\"\"\n",
      options);
  EXPECT_EQ(accountNames(plan), std::set<std::string>{"Caf\xC3\xA9 \xE2\x82\xAC"});
}

}  // namespace
