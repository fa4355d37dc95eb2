// The export, import and select-an-account dialogs' controllers: the paths they start with and
// store, the file names they propose, the extension that chooses the format, the messages for a
// file that cannot be written or read, and the account choice with its "..." button.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <fstream>
#include <sstream>

#include "../exchange/ExchangePlan.h"
#include "ScriptedUi.h"
#include "core/dialogs/CDlgExport.h"
#include "core/dialogs/CDlgImport.h"
#include "core/dialogs/CDlgSelectAnAccount.h"
#include "core/dialogs/ExchangeDialogPort.h"
#include "core/exchange/ImportProgress.h"
#include "core/dialogs/SelectAccountPort.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CSettings.h"
#include "core/services/FolderPaths.h"

namespace {

using fintrel::test::ExchangePlan;
using fintrel::utf16ToUtf8;
using fintrel::utf8ToUtf16;

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class ExchangeDialogsTest : public ::testing::Test {
 protected:
  ExchangeDialogsTest() {
    plan.project.planName = u"Household 2024";
    plan.addAccount(u"Cash\\Wallet", 2);
    plan.addAccount(u"A:B", 1);
    plan.addAccount(u"a//b", 1);
    plan.addAccount(u"a/b", 1);
    plan.addAccount(u"bank", 1);
    util.setLocaleProvider(std::make_shared<fintrel::FixedLocaleProvider>("en-US"));
  }

  void setUp(CDlgExport& dialog) {
    dialog.accounts = &plan.accounts;
    dialog.categories = &plan.categories;
    dialog.months = &plan.months;
    dialog.project = &plan.project;
    dialog.appDefaults = &defaults;
    dialog.OnInitDialog();
  }
  void setUp(CDlgImport& dialog) {
    dialog.manager = &plan.manager;
    dialog.project = &plan.project;
    dialog.accounts = &plan.accounts;
    dialog.categories = &plan.categories;
    dialog.months = &plan.months;
    dialog.appDefaults = &defaults;
    dialog.OnInitDialog();
  }
  std::u16string temp(const std::string& name) { return utf8ToUtf16((plan.folders.tempDir() / name).string()); }

  ExchangePlan plan;
  CAppDefaults defaults;
  CUtilFuncs util{&plan.language};
  fintrel::test::ScriptedUi ui;
};

TEST_F(ExchangeDialogsTest, ExportStartsWithTheLastExportOrAFileNamedAfterThePlan) {
  CDlgExport dialog(&plan.language, &util, ui);
  setUp(dialog);
  EXPECT_EQ(dialog.path, getPlansFolder() + u"Household 2024.qif");
  EXPECT_EQ(defaults.lastExport, dialog.path);
  EXPECT_EQ(dialog.accountText, u"<All Accounts>");
  EXPECT_EQ(dialog.accountEntries, (std::vector<std::u16string>{u"<All Accounts>", u"a//b", u"a/b", u"A:B", u"bank",
                                                                 u"Cash\\Wallet"}));
  EXPECT_EQ(dialog.transactionsFlag + dialog.accountsFlag + dialog.categoriesFlag, 3);
  EXPECT_FALSE(dialog.range.pickersEnabled);
  EXPECT_EQ(dialog.range.startDate, plan.project.startDate);
  EXPECT_EQ(dialog.range.endDate, plan.project.finishDate);
  dialog.onFromDate();
  EXPECT_TRUE(dialog.range.pickersEnabled);

  defaults.setLastExport(u"/data/x?:*.csv");
  CDlgExport again(&plan.language, &util, ui);
  setUp(again);
  EXPECT_EQ(again.path, u"/data/x.csv");
}

TEST_F(ExchangeDialogsTest, BrowseProposesTheChosenAccountsNameAsAFileName) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"<All Accounts>", u"Household 2024"}, {u"Cash\\Wallet", u"Cash-Wallet"}, {u"A:B", u"A-B"},
      {u"a//b", u"a-b"},                      {u"a/b", u"a-b"},                  {u"Nobody", u""},
  };
  for (const auto& [account, proposed] : cases) {
    CDlgExport dialog(&plan.language, &util, ui);
    setUp(dialog);
    dialog.accountText = account;
    ui.savePaths.push_back(std::nullopt);
    dialog.onBrowse();
    EXPECT_EQ(ui.saveRequests.back().initialPath, proposed) << utf16ToUtf8(account);
    EXPECT_TRUE(ui.saveRequests.back().extensionOfChosenFilter);
    EXPECT_EQ(dialog.path, getPlansFolder() + u"Household 2024.qif");  // cancelled: unchanged
  }
  CDlgExport dialog(&plan.language, &util, ui);
  setUp(dialog);
  ui.savePaths.push_back(u"/data/chosen.qif");
  dialog.onBrowse();
  EXPECT_EQ(dialog.path, u"/data/chosen.qif");
}

TEST_F(ExchangeDialogsTest, ExportWritesByTheExtensionInAnyCaseAndOtherwiseSaysWhy) {
  struct Case {
    std::string file;
    bool written;
    const char* message;  // part of the message shown, or the file's start when written
  };
  const Case cases[] = {
      {"out.QIF", true, "!Type:Cat\n"},
      {"out.qif", true, "!Type:Cat\n"},
      {"out.Csv", true, "Categories\n"},
      {"out.txt", false, ".qif or .csv"},
      {".qif", false, ".qif or .csv"},
      {"missing folder/out.qif", false, "cannot be written"},
      {"missing folder/out.csv", false, "cannot be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    defaults.setLastExport(u"/before");
    defaults.setExportPath(u"/kept");
    ui.messages.clear();
    CDlgExport dialog(&plan.language, &util, ui);
    setUp(dialog);
    dialog.path = temp(c.file);
    EXPECT_EQ(dialog.onExport(), c.written);
    if (c.written) {
      EXPECT_TRUE(fileText(plan.folders.tempDir() / c.file).starts_with(c.message));
      // The CSV export remembers the file and keeps its folder apart; the QIF export leaves the
      // folder as the next path.
      const std::u16string folder = utf8ToUtf16(plan.folders.tempDir().string());
      const bool csv = c.file.ends_with("sv");
      EXPECT_EQ(defaults.lastExport, csv ? temp(c.file) : folder);
      EXPECT_EQ(defaults.exportPath, csv ? folder : u"/kept");
      EXPECT_TRUE(ui.messages.empty());
      continue;
    }
    EXPECT_EQ(defaults.lastExport, u"/before");
    EXPECT_EQ(defaults.exportPath, u"/kept");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(utf16ToUtf8(ui.messages[0].text).find(c.message), std::string::npos);
    EXPECT_EQ(ui.messages[0].caption, u"Fintrel");
  }
}

TEST_F(ExchangeDialogsTest, ImportRefusesWhatItCannotReadAndStoresThePathAsTyped) {
  const std::filesystem::path big = plan.folders.tempDir() / "Big.QIF";
  { std::ofstream(big) << ""; }
  std::filesystem::resize_file(big, CDlgImport::maxFileBytes + 1);  // sparse: takes no room
  std::ofstream(plan.folders.tempDir() / "Good.QIF", std::ios::binary)
      << "!Type:Cat\nNFood\n^\n";
  std::ofstream(plan.folders.tempDir() / "Good.CSV", std::ios::binary) << "Categories\nRent,Expense,-\n";
  std::ofstream(plan.folders.tempDir() / "Peer.csv", std::ios::binary) << "Date,Payee,Amount\n2024-01-02,Shop,1\n";
  std::ofstream(plan.folders.tempDir() / "Noise.qif", std::ios::binary) << "\x89PNG\r\n\x1A\n";
  std::ofstream(plan.folders.tempDir() / "Zero.csv", std::ios::binary) << std::string("Categories\nRent\0,Expense\n", 25);
  struct Case {
    std::string file;
    bool imported;
    const char* message;
  };
  const Case cases[] = {
      {"notes.txt", false, ".qif or .csv"},
      {"a.b", false, ".qif or .csv"},
      {"Big.QIF", false, "larger than 256 MB"},
      {"Missing.qif", false, "cannot be read"},
      {"Good.QIF", true, nullptr},
      {"Peer.csv", false, "is not a CSV file of this program"},
      {"Noise.qif", false, "is not a QIF file"},
      {"Zero.csv", false, "holds a zero byte on line 2"},
      {"Good.CSV", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ui.messages.clear();
    defaults.setLastImport(u"");
    CDlgImport dialog(&plan.language, &util, ui);
    setUp(dialog);
    dialog.path = temp(c.file);
    EXPECT_EQ(dialog.onImport(), c.imported);
    EXPECT_EQ(dialog.imported, c.imported);
    if (c.imported) {
      EXPECT_EQ(defaults.lastImport, temp(c.file));
      EXPECT_EQ(defaults.importPath, utf8ToUtf16(plan.folders.tempDir().string()) + u"/");
      EXPECT_NE(utf16ToUtf8(dialog.summaryText).find("1 categories"), std::string::npos);
      continue;
    }
    EXPECT_TRUE(defaults.lastImport.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(utf16ToUtf8(ui.messages[0].text).find(c.message), std::string::npos);
    if (c.file == "Big.QIF") EXPECT_NE(ui.messages[0].text.find(temp(c.file)), std::u16string::npos);
  }
}

// One chosen account is exported alone; the all-accounts entry exports every account.
TEST_F(ExchangeDialogsTest, ExportsTheChosenAccountOrAllOfThem) {
  CAccount& bank = *plan.manager.findAccountByName(u"bank", plan.accounts);
  CAccount& cash = *plan.manager.findAccountByName(u"Cash\\Wallet", plan.accounts);
  plan.add(1, 2, u"Rent", 1, bank, nullptr, 700.0);
  plan.add(1, 3, u"Coffee", 1, cash, nullptr, 3.0);
  for (const bool all : {true, false}) {
    SCOPED_TRACE(all ? "all accounts" : "bank");
    CDlgExport dialog(&plan.language, &util, ui);
    setUp(dialog);
    dialog.accountText = all ? dialog.allAccountsEntry() : u"bank";
    dialog.path = temp("out.qif");
    ASSERT_TRUE(dialog.onExport());
    const std::string text = fileText(plan.folders.tempDir() / "out.qif");
    EXPECT_NE(text.find("PRent\n"), std::string::npos);
    EXPECT_EQ(text.find("PCoffee\n") != std::string::npos, all);
    EXPECT_EQ(text.find("NCash\\Wallet\nTCash\n^\n!Type:Cash\n") != std::string::npos, all);
  }
}

// The "..." window opens in the path shown when that is a folder, else in the shown file's folder.
TEST_F(ExchangeDialogsTest, BrowseOpensInTheFolderShown) {
  const std::u16string folder = utf8ToUtf16(plan.folders.tempDir().string());
  for (const std::u16string& shown : {folder, folder + u"/out.qif"}) {
    CDlgExport dialog(&plan.language, &util, ui);
    setUp(dialog);
    dialog.path = shown;
    ui.savePaths.push_back(std::nullopt);
    dialog.onBrowse();
    EXPECT_EQ(ui.saveRequests.back().initialFolder, folder);
  }
}

// Memory that runs out while a file is read or imported is told like any other failure; nothing
// escapes to the window.
class MemoryRunsOut : public fintrel::ExchangeDialogPort, public fintrel::ImportProgress {
 public:
  explicit MemoryRunsOut(std::size_t at) : at_(at) {}
  std::u16string selectAccount(std::list<CJournalPair>&) override { return {}; }
  fintrel::ImportProgress* importProgress() override { return this; }
  bool report(std::size_t, std::size_t) override {
    if (reports_++ == at_) throw std::bad_alloc();
    return true;
  }

 private:
  std::size_t at_;
  std::size_t reports_ = 0;
};

TEST_F(ExchangeDialogsTest, MemoryThatRunsOutIsToldAndChangesNothing) {
  std::ofstream(plan.folders.tempDir() / "in.qif", std::ios::binary) << "!Type:Cat\nNFood\n^\n";
  // The first report comes as the file is read, the last as the import ends.
  for (const std::size_t at : {0u, 1u}) {
    SCOPED_TRACE(at);
    ui.messages.clear();
    CDlgImport dialog(&plan.language, &util, ui);
    setUp(dialog);
    MemoryRunsOut port(at);
    dialog.port = &port;
    dialog.path = temp("in.qif");
    bool imported = true;
    EXPECT_NO_THROW(imported = dialog.onImport());
    EXPECT_FALSE(imported);
    EXPECT_FALSE(dialog.imported);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(utf16ToUtf8(ui.messages[0].text).find("not enough memory"), std::string::npos);
    EXPECT_EQ(plan.countRows("categories"), 0);
  }
}

class AddingAccountPort : public fintrel::SelectAccountPort {
 public:
  explicit AddingAccountPort(ExchangePlan& plan) : plan_(plan) {}
  bool editAccounts(std::list<CJournalPair>& steps) override {
    steps.emplace_front();
    plan_.manager.createAccount(u"Added", u"", 1, u"EUR", u"", u"", plan_.accounts, plan_.project.currencies,
                                plan_.project, steps.front().undoScript, steps.front().redoScript, true);
    return true;
  }

 private:
  ExchangePlan& plan_;
};

TEST_F(ExchangeDialogsTest, SelectAnAccountNeedsAChoiceAndRefillsAfterTheAccountsDialog) {
  CDlgSelectAnAccount dialog(&plan.language, &util);
  AddingAccountPort port(plan);
  dialog.accounts = &plan.accounts;
  dialog.port = &port;
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.entries.size(), 5u);
  EXPECT_FALSE(dialog.okEnabled());
  EXPECT_FALSE(dialog.onOk());
  dialog.onSelect(4);
  EXPECT_EQ(dialog.entries[4], u"Cash\\Wallet");
  dialog.onEditAccounts();
  EXPECT_EQ(dialog.entries, (std::vector<std::u16string>{u"a//b", u"a/b", u"A:B", u"Added", u"bank", u"Cash\\Wallet"}));
  EXPECT_EQ(dialog.accountSteps.size(), 1u);
  ASSERT_TRUE(dialog.onOk());
  EXPECT_EQ(dialog.chosenName, u"Cash\\Wallet");
}

}  // namespace
