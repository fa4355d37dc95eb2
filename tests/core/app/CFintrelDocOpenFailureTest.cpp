// Opening a plan file that claims too much, or whose open fails half-way: the user is told which
// plan, and nothing of it stays in the working folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"

namespace fintrel::test {
namespace {

std::uint32_t le16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8);
}

std::uint32_t le32(const std::string& bytes, std::size_t at) { return le16(bytes, at) | (le16(bytes, at + 2) << 16); }

// The plan file with its item stating another unpacked size, in the item's local header and its
// directory entry alike.
std::string withStatedSize(std::string plan, std::size_t item, std::uint32_t size) {
  const std::size_t zip = 14 + 2 * std::size_t{le32(plan, 10)};
  const std::size_t end = plan.rfind(std::string("PK\5\6", 4));
  std::size_t entry = zip + le32(plan, end + 16);
  for (std::size_t i = 0; i < item; ++i) entry += 46 + le16(plan, entry + 28) + le16(plan, entry + 30) + le16(plan, entry + 32);
  const std::size_t local = zip + le32(plan, entry + 42);
  EXPECT_EQ(plan.compare(entry, 4, std::string("PK\1\2", 4)), 0);
  EXPECT_EQ(plan.compare(local, 4, std::string("PK\3\4", 4)), 0);
  for (int i = 0; i < 4; ++i) {
    plan[entry + 24 + i] = plan[local + 22 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  }
  return plan;
}

// Runs out of memory the first time it is told to redraw.
class FailingView : public DocumentView {
 public:
  void onDocumentUpdate(CFintrelDoc&) override {
    if (armed) {
      armed = false;
      throw std::bad_alloc();
    }
  }
  bool armed = false;
};

class OpenFailureTest : public ::testing::Test {
 protected:
  // Saves a plan "Home" with one expense, protected when a password is given.
  void makeHome(const std::u16string& password = u"") {
    auto document = env.makeDocument();
    document->OnNewDocument();
    document->saveProject(env.planPath("Home"));
    CMonth& month = document->months->front();
    CJournalPair step;
    document->manager.insertTransaction(document->findDay(month.year, month.month, 20),
                                        CTime(month.year, month.month, 20, 9, 0, 0), u"Rent", 1,
                                        &document->accounts.front(), nullptr, nullptr, 700.0, nullptr, false, u"",
                                        document->months, 0, step.undoScript, step.redoScript, true);
    document->saveProject(u"");
    if (!password.empty()) {
      env.dialogs.newPasswords.push_back({true, password, u""});
      document->setProjectPassword();
    }
    document->waitForSaves();
  }

  // The working files of the plan that is open: the only files the working folder may hold.
  static std::vector<std::string> ownWorkingFiles(CFintrelDoc& document) {
    std::vector<std::string> names = {pathFromText(document.manager.databasePath).filename().string(),
                                      pathFromText(document.rateManager.path()).filename().string()};
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<std::string> workingFiles() const {
    std::vector<std::string> names = env.workingFiles();
    std::sort(names.begin(), names.end());
    return names;
  }

  DocumentEnvironment env;
};

// A small file whose exchange-rate table claims 2 GiB is refused before anything is unpacked;
// the plan open before stays open.
TEST_F(OpenFailureTest, AnItemClaimingGigabytesIsRefusedWithTheFileNamed) {
  makeHome();
  writeFileBytes(env.planFile("Claims"), withStatedSize(readFileBytes(env.planFile("Home")), 1, 0x80000000u));
  auto document = env.makeDocument(env.planPath("Home"));
  document->OnNewDocument();
  ASSERT_EQ(transactionNames(*document), std::vector<std::string>{"Rent"});
  const std::vector<std::string> before = workingFiles();
  env.ui.messages.clear();

  EXPECT_FALSE(document->OnOpenDocument(env.planPath("Claims")));
  ASSERT_EQ(env.ui.messages.size(), 1u);
  const std::string message = utf8(env.ui.messages[0].text);
  EXPECT_NE(message.find(utf8(env.planPath("Claims"))), std::string::npos) << message;
  EXPECT_NE(message.find("2147483648"), std::string::npos) << message;
  EXPECT_EQ(transactionNames(*document), std::vector<std::string>{"Rent"});
  EXPECT_EQ(workingFiles(), before);
  EXPECT_EQ(document->projectPath, env.planPath("Home"));
}

// Running out of memory half-way through an open is reported, and the decrypted database of the
// plan given up does not stay behind.
TEST_F(OpenFailureTest, NoFailureLeavesAnOpenOrItsDecryptedDatabase) {
  makeHome(u"secret");
  writeFileBytes(env.planFile("Copy"), readFileBytes(env.planFile("Home")));
  auto document = env.makeDocument();
  document->OnNewDocument();
  FailingView view;
  document->views.addView(&view);
  view.armed = true;
  env.ui.passwords.push_back(u"secret");
  env.ui.messages.clear();

  bool opened = true;
  EXPECT_NO_THROW(opened = document->OnOpenDocument(env.planPath("Copy")));
  EXPECT_FALSE(opened);
  ASSERT_EQ(env.ui.messages.size(), 1u);
  const std::string message = utf8(env.ui.messages[0].text);
  EXPECT_NE(message.find(utf8(env.planPath("Copy"))), std::string::npos) << message;
  EXPECT_NE(message.find("not enough memory"), std::string::npos) << message;
  // A new plan took its place; only that plan's files are left.
  document->waitForSaves();
  EXPECT_TRUE(transactionNames(*document).empty());
  EXPECT_NE(document->projectPath, env.planPath("Copy"));
  EXPECT_EQ(workingFiles(), ownWorkingFiles(*document));
  document->views.removeView(&view);

  // The same for a file read as a legacy archive.
  writeFileBytes(env.planFile("Old"), "[KFF-3.3] not really");
  document->legacyReader = [](CFintrelDoc&, const std::u16string&) -> bool { throw std::bad_alloc(); };
  env.ui.messages.clear();
  EXPECT_NO_THROW(opened = document->OnOpenDocument(env.planPath("Old")));
  EXPECT_FALSE(opened);
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_NE(utf8(env.ui.messages[0].text).find("not enough memory"), std::string::npos);
  document->waitForSaves();
  EXPECT_EQ(workingFiles(), ownWorkingFiles(*document));
}

}  // namespace
}  // namespace fintrel::test
