// CSV between this program and others: Python's csv module reads our export with twelve fields
// in every transaction row and the quoted values as we wrote them; hledger reads the
// transactions section with the rules kept beside the fixtures, and its balances are ours.
#include <gtest/gtest.h>

#include <stdio.h>

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CsvPlan.h"
#include "RoundTripPlan.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(FINTREL_SOURCE_DIR) / "tests/core/exchange/fixtures";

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

// Prints every row that starts with a number as its field count and fields, and the accounts
// section's bank names.
constexpr const char* kPythonReader = R"(import csv, sys
section = None
with open(sys.argv[1], newline="", encoding="utf-8") as f:
    for row in csv.reader(f):
        if len(row) == 1 and row[0] in ("Categories", "Accounts", "Transactions"):
            section = row[0]
        elif section == "Accounts" and row and row[0] != "Name":
            print("bank|" + row[4])
        elif row and row[0][:1].isdigit():
            print(str(len(row)) + "|" + "|".join(row))
)";

std::filesystem::path writeExport(fintrel::test::CsvPlan& plan, bool onlyTransactions) {
  const std::filesystem::path file = plan.folders.tempDir() / "export.csv";
  fintrel::QifOptions options = fintrel::test::usOptions(fintrel::utf8ToUtf16(file.string()));
  options.categories = options.accounts = !onlyTransactions;
  fintrel::writeCsvFile(options, plan.qifPlan(), plan.language);
  return file;
}

TEST(CsvInteropTest, PythonsCsvModuleReadsTwelveFieldsAndTheQuotedValues) {
  fintrel::test::CsvPlan plan;
  const std::filesystem::path file = writeExport(plan, false);
  const std::filesystem::path script = plan.folders.tempDir() / "read.py";
  std::ofstream(script) << kPythonReader;
  const std::vector<std::string> expected = {
      "bank|",
      "bank|First \"Bank\"",
      "12|1|01/05/2024|09:00:00 AM|Bonus|Income|Main|-|Salary : Bonus|1,234.50|EUR|+|Payout year ``end`` bonus",
      "12|2|01/07/2024|09:00:00 AM|Lunch, team|Expense|Main|-|Food|-12.50|EUR|-|",
      "12|3|02/10/2024|09:00:00 AM|To savings|Transfer|Main|Savings|-|-500.00|EUR|-|",
      "12|4|03/01/2024|09:00:00 AM|Pocket money|Transfer|Main|Savings|Food|-100.00|EUR|-|",
      "12|3|02/10/2024|09:00:00 AM|To savings|Transfer|Main|Savings|-|250.00|USD|-|",
      "12|4|03/01/2024|09:00:00 AM|Pocket money|Transfer|Main|Savings|Food|50.00|USD|-|",
  };
  EXPECT_EQ(outputLines("python3 '" + script.string() + "' '" + file.string() + "' 2>&1"), expected);
}

TEST(CsvInteropTest, HledgerBalancesEqualOurs) {
  fintrel::test::CsvPlan plan;
  const std::filesystem::path file = writeExport(plan, true);
  // The plan's balances: Main 1,234.50 - 12.50 - 500.00 - 100.00 EUR; Savings the 250 and 50 USD
  // it received, the second by a transfer that carries a category.
  EXPECT_EQ(outputLines("hledger -f '" + file.string() + "' --rules-file '" +
                        (kFixtures / "hledger" / "our-export.rules").string() +
                        "' balance --flat --no-total assets 2>&1"),
            (std::vector<std::string>{"           EUR622.00  assets:Main", "           USD300.00  assets:Savings"}));
}

// Our CSV is UTF-8: hledger reads it as it is, names in five scripts, brackets, commas and quotes
// included, and its balance of every account is ours.
TEST(CsvInteropTest, HledgerReadsNamesInFiveScriptsWithoutConversion) {
  fintrel::test::RoundTripPlan plan;
  const std::filesystem::path file = plan.folders.tempDir() / "scripts.csv";
  fintrel::QifOptions options = fintrel::test::usOptions(fintrel::utf8ToUtf16(file.string()));
  options.categories = options.accounts = false;
  fintrel::writeCsvFile(options, plan.qifPlan(), plan.language);
  std::map<std::string, long long> cents;
  for (const std::string& line : outputLines("hledger -f '" + file.string() + "' --rules-file '" +
                                             (kFixtures / "hledger" / "our-export.rules").string() +
                                             "' balance --flat --no-total -O csv assets 2>&1")) {
    // "assets:<name>","EUR<amount>"
    const std::size_t split = line.rfind("\",\"EUR");
    if (!line.starts_with("\"assets:") || split == std::string::npos) continue;
    std::string name = line.substr(8, split - 8);
    for (std::size_t quote = name.find("\"\""); quote != std::string::npos; quote = name.find("\"\"", quote + 1))
      name.erase(quote, 1);
    double amount = 0.0;
    const std::string number = line.substr(split + 6);
    std::from_chars(number.data(), number.data() + number.size(), amount);
    cents[name] = std::llround(amount * 100.0);
  }
  EXPECT_EQ(cents, plan.balances());
}

}  // namespace
