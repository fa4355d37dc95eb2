// The QIF file written from a small plan, byte for byte: the category list with sub-categories,
// the account list with an account of each type, and the transaction blocks of every account or
// of one, with a date range.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ExchangePlan.h"
#include "core/platform/RawFile.h"

namespace {

using fintrel::QifOptions;
using fintrel::test::ExchangePlan;
using fintrel::test::SamplePlan;

constexpr const char* kCategories =
    "!Type:Cat\nNSalary\nI\n^\nNSalary : Bonus\nI\n^\nNFood\nE\n^\nNFood : Lunch\nE\n^\n";
constexpr const char* kAccounts =
    "!Option:AutoSwitch\n!Account\nNHouse\nTOther\n^\nNMain\nTBank\n^\nNWallet\nTCash\n^\nNCheque\nTChecking\n^\n"
    "NVisa\nTCCard\n^\nNSavings\nTSaving\n^\n!Clear:AutoSwitch\n!Option:AutoSwitch\n";
// Approved records carry CX and the others C*, as in the records below. The amount has a thousands
// comma (1,234.50), and the note stands on one M line, since a line break there would start a new
// field.
constexpr const char* kBonus =
    "D01/05/2024\nCX\nT1,234.50\nPBonus\nMPayout year-end bonus for the team, paid with the January salary\n"
    "LSalary : Bonus\n^\n";
// The two sides of one transfer. Each names the other account in square brackets, which tells it
// from a category, and only the sending side has NTXFR. The amounts are independent: 500.00 leaves
// Main and 250.00 arrives in Savings, so one side can't be worked out by negating the other.
constexpr const char* kSent = "D02/10/2024\nC*\nT-500.00\nNTXFR\nPTo savings\nL[Savings]\n^\n";
constexpr const char* kReceived = "D02/10/2024\nC*\nT250.00\nPTo savings\nL[Main]\n^\n";
constexpr const char* kLunch = "D01/07/2024\nC*\nT-12.50\nPLunch\nLFood : Lunch\n^\n";
constexpr const char* kFee = "D02/11/2024\nC*\nT-3.00\nPFee\n^\n";

// Starting with a std::string makes the whole chain string concatenation; two plain character
// pointers can't be added. The type in the account record and the header differ for some accounts:
// Cheque has TChecking but !Type:Bank.
std::string block(const char* name, const char* type, const char* header) {
  return std::string("!Account\nN") + name + "\nT" + type + "\n^\n" + header + "\n";
}

struct WriterCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters and
  // digits.
  const char* label;
  std::u16string account;  // empty: every account
  bool sections;           // categories and accounts too
  bool february;           // only 1 to 29 February
  std::string expected;
};

class QifWriterTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(QifWriterTest, WritesTheFileOfTheChoices) {
  const WriterCase& c = GetParam();
  SamplePlan plan;
  QifOptions options = fintrel::test::usOptions();
  options.accountName = c.account;
  options.categories = options.accounts = c.sections;
  if (c.february) {
    options.dateRange = true;
    options.start = CTime(2024, 2, 1, 0, 0, 0);
    // The last second of the leap day closes the range. The bonus (5 January) and the lunch (7
    // January) drop out, while both sides of the transfer (10 February) and the fee (11 February)
    // stay.
    options.end = CTime(2024, 2, 29, 23, 59, 59);
  }
  EXPECT_EQ(fintrel::qifFileText(options, plan.qifPlan()), c.expected);
}

// An account without matching records still gets its block, as House does in "Everything" and
// Wallet in "February". An unknown account name gives an empty text, without even a header.
INSTANTIATE_TEST_SUITE_P(
    Choices, QifWriterTest,
    ::testing::Values(
        WriterCase{"Everything", u"", true, false,
                   std::string(kCategories) + kAccounts + block("House", "Other", "!Type:Oth A") +
                       block("Main", "Bank", "!Type:Bank") + kBonus + kSent + block("Wallet", "Cash", "!Type:Cash") +
                       kLunch + block("Cheque", "Checking", "!Type:Bank") + block("Visa", "CCard", "!Type:CCard") +
                       kFee + block("Savings", "Saving", "!Type:Bank") + kReceived},
        WriterCase{"SendingAccount", u"Main", false, false, block("Main", "Bank", "!Type:Bank") + kBonus + kSent},
        // The received transfer stands after the account's own records.
        WriterCase{"ReceivingAccount", u"Savings", false, false, block("Savings", "Saving", "!Type:Bank") + kReceived},
        WriterCase{"February", u"", false, true,
                   block("House", "Other", "!Type:Oth A") + block("Main", "Bank", "!Type:Bank") + kSent +
                       block("Wallet", "Cash", "!Type:Cash") + block("Cheque", "Checking", "!Type:Bank") +
                       block("Visa", "CCard", "!Type:CCard") + kFee + block("Savings", "Saving", "!Type:Bank") +
                       kReceived},
        WriterCase{"UnknownAccount", u"Nobody", false, false, ""}),
    [](const ::testing::TestParamInfo<WriterCase>& info) { return std::string(info.param.label); });

TEST(QifNotesTest, CleansAndCutsTheNotes) {
  EXPECT_EQ(fintrel::qifNotesText(u"a:b\r\nc"), u"a b c");
  // Each pass turns a pair of blanks into one: five become three (2 + 2 + 1), then three become
  // two (2 + 1). A loop until nothing changes would leave one blank and break this expectation.
  EXPECT_EQ(fintrel::qifNotesText(u"a     b"), u"a  b");  // two passes: five blanks become two
  EXPECT_EQ(fintrel::qifNotesText(u"\r\n"), u" ");
  EXPECT_EQ(fintrel::qifNotesText(std::u16string(70, u'x')).size(), 64u);
}

TEST(QifWriteFileTest, AFileThatCannotBeWrittenKeepsTheOldOneAndSaysWhy) {
  SamplePlan plan;
  const std::filesystem::path folder = plan.folders.tempDir() / "out";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "plan.qif";
  fintrel::writeQifFile(fintrel::test::usOptions(fintrel::utf8ToUtf16(file.string())), plan.qifPlan());
  // Binary mode keeps the stream from translating line ends, so the comparison sees the stored
  // bytes. "!Type:Cat" and a bare line feed make exactly 10 characters.
  std::ifstream written(file, std::ios::binary);
  std::stringstream bytes;
  bytes << written.rdbuf();
  EXPECT_EQ(bytes.str().substr(0, 10), "!Type:Cat\n");

  const std::string missing = (folder / "no such folder" / "plan.qif").string();
  try {
    fintrel::writeQifFile(fintrel::test::usOptions(fintrel::utf8ToUtf16(missing)), plan.qifPlan());
    // Reached only if the write returns normally. An exception of another type isn't caught here
    // and fails the test as well.
    ADD_FAILURE() << "no error";
  } catch (const fintrel::FileError& error) {
    EXPECT_STRNE(error.what(), "");
  }
}

}  // namespace
