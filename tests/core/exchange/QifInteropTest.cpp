// QIF between this program and others: Finance::QIF (Debian package libfinance-qif-perl,
// installed by scripts/install-deps.sh) reads every record of the sample plan's file with the
// header, date, amount, status and category we wrote; a file written by Skrooge's converter
// imports; and, in the README's full interop run only, that converter reads our export.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ExchangePlan.h"

namespace {

constexpr const char* kReader = R"(use strict;
use Finance::QIF;
my $qif = Finance::QIF->new(file => $ARGV[0]);
while (my $record = $qif->next) {
  my $mark = exists $record->{income} ? "I" : exists $record->{expense} ? "E" : "";
  print join("|", map { $record->{$_} // "" } qw(header date transaction status category name type)), "|$mark\n";
}
)";

// The lines a command prints; its exit status must be 0.
std::vector<std::string> outputLines(const std::string& command) {
  std::vector<std::string> lines;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return lines;
  std::array<char, 4096> buffer{};
  std::string line;
  while (::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
    line += buffer.data();
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      lines.push_back(line);
      line.clear();
    }
  }
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return lines;
}

// What the reader prints, one line per record.
std::vector<std::string> readBack(const std::filesystem::path& script, const std::filesystem::path& file) {
  return outputLines("perl '" + script.string() + "' '" + file.string() + "' 2>&1");
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

const std::filesystem::path kFixtures = std::filesystem::path(FINTREL_SOURCE_DIR) / "tests/core/exchange/fixtures";

TEST(QifInteropTest, FinanceQifReadsEveryRecordAsWeWroteIt) {
  fintrel::test::SamplePlan plan;
  const std::filesystem::path folder = plan.folders.tempDir();
  const std::filesystem::path file = folder / "sample.qif";
  const std::filesystem::path script = folder / "read.pl";
  std::ofstream(script) << kReader;
  fintrel::writeQifFile(fintrel::test::usOptions(fintrel::utf8ToUtf16(file.string())), plan.qifPlan());

  const std::vector<std::string> expected = {
      "Type:Cat|||||Salary||I",
      "Type:Cat|||||Salary : Bonus||I",
      "Type:Cat|||||Food||E",
      "Type:Cat|||||Food : Lunch||E",
      "Account|||||House|Other|",
      "Account|||||Main|Bank|",
      "Account|||||Wallet|Cash|",
      "Account|||||Cheque|Checking|",
      "Account|||||Visa|CCard|",
      "Account|||||Savings|Saving|",
      "Account|||||House|Other|",
      "Account|||||Main|Bank|",
      "Type:Bank|01/05/2024|1,234.50|X|Salary : Bonus|||",
      "Type:Bank|02/10/2024|-500.00|*|[Savings]|||",
      "Account|||||Wallet|Cash|",
      "Type:Cash|01/07/2024|-12.50|*|Food : Lunch|||",
      "Account|||||Cheque|Checking|",
      "Account|||||Visa|CCard|",
      "Type:CCard|02/11/2024|-3.00|*||||",
      "Account|||||Savings|Saving|",
      "Type:Bank|02/10/2024|250.00|*|[Main]|||",
  };
  EXPECT_EQ(readBack(script, file), expected);
}

TEST(QifInteropTest, AFileWrittenBySkroogeImports) {
  fintrel::test::ExchangePlan plan;
  const fintrel::QifImportResult result =
      plan.import(fileText(kFixtures / "skrooge" / "output.qif"), fintrel::test::usOptions());
  ASSERT_EQ(result.outcome, fintrel::QifImportResult::Outcome::Imported);
  EXPECT_EQ(plan.categoryRows(), (std::vector<std::string>{"Food|1", "Salary|0"}));
  EXPECT_EQ(plan.accountRows(), (std::vector<std::string>{"Checking|0|EUR", "Savings|0|EUR"}));
  // Its "C" without value (not yet cleared) does not approve; the transfer comes once; its prices
  // are left out.
  EXPECT_EQ(plan.transactionRows(), (std::vector<std::string>{
                                        "1/20|Employer|0|Checking|-|Salary|1500.00|*|",
                                        "1/25|To savings|2|Checking|Savings|-|200.00|*|",
                                        "1/5|Grocer|1|Checking|-|Food|42.50|*|Weekly shopping",
                                    }));
  EXPECT_EQ(result.summary.skippedCount(), 1u);
  EXPECT_EQ(result.summary.of(fintrel::ImportSkip::NotImportedKind).count, 1u);
}

// The README's full interop run sets FINTREL_INTEROP_SKROOGE=1 with skrooge installed.
TEST(QifInteropTest, SkroogeReadsOurExport) {
  if (std::getenv("FINTREL_INTEROP_SKROOGE") == nullptr) GTEST_SKIP() << "only in the full interop run";
  fintrel::test::SamplePlan plan;
  // A day above 12 shows the reader which field is the month.
  plan.add(1, 25, u"Rent", 1, *plan.manager.findAccountByName(u"Main", plan.accounts),
           plan.manager.findCategoryByName(u"Food", plan.categories), 800.0);
  const std::filesystem::path folder = plan.folders.tempDir();
  const std::filesystem::path file = folder / "sample.qif";
  fintrel::writeQifFile(fintrel::test::usOptions(fintrel::utf8ToUtf16(file.string())), plan.qifPlan());
  const std::filesystem::path runtime = folder / "skrooge-run";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  outputLines("cd '" + folder.string() + "' && XDG_RUNTIME_DIR='" + runtime.string() +
              "' QT_QPA_PLATFORM=offscreen skroogeconvert --in sample.qif --out sample.csv >/dev/null 2>&1");
  std::vector<std::string> rows;
  std::istringstream csv(fileText(folder / "sample.csv"));
  for (std::string line; std::getline(csv, line);) rows.push_back(line);
  // Each of our transactions, as date, account, payee and amount in a row of its own.
  for (const std::vector<std::string>& cells : std::vector<std::vector<std::string>>{
           {"\"2024-01-05\"", "\"Main\"", "\"Bonus\"", "\"1234.50\""},
           {"\"2024-01-07\"", "\"Wallet\"", "\"Lunch\"", "\"-12.50\""},
           {"\"2024-02-10\"", "\"Main\"", "\"To savings\"", "\"-500.00\""},
           {"\"2024-02-11\"", "\"Visa\"", "\"Fee\"", "\"-3.00\""},
           {"\"2024-01-25\"", "\"Main\"", "\"Rent\"", "\"-800.00\""}}) {
    const bool found = std::any_of(rows.begin(), rows.end(), [&cells](const std::string& row) {
      return std::all_of(cells.begin(), cells.end(), [&row](const std::string& cell) { return row.find(cell) != std::string::npos; });
    });
    EXPECT_TRUE(found) << cells[0] << " " << cells[2] << " in\n" << fileText(folder / "sample.csv");
  }
  // Each account's balance in Skrooge (its amounts summed, in cents) is ours, but for one thing: QIF
  // carries no currency, so Skrooge cannot pair the two sides of the transfer from the EUR account
  // Main to the USD account Savings (500 EUR, 250 USD) and books each side's record with its own
  // counterpart: both accounts hold that transfer twice.
  std::map<std::string, long long> cents;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    std::vector<std::string> cells;
    std::istringstream row(rows[i]);
    for (std::string cell; std::getline(row, cell, ';');)
      cells.push_back(cell.size() >= 2 ? cell.substr(1, cell.size() - 2) : cell);
    if (cells.size() > 9) cents[cells[2]] += std::llround(std::stod(cells[9]) * 100);
  }
  const std::map<std::string, long long> ours = {
      {"Main", 123450 - 50000 - 80000 - 25000}, {"Wallet", -1250}, {"Visa", -300}, {"Savings", 50000 + 25000}};
  EXPECT_EQ(cents, ours) << fileText(folder / "sample.csv");
}

}  // namespace
