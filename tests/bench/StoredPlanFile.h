#pragma once
// A generated plan stored as a project file by a real document, for the open and save
// benchmarks. The user's folders point into fresh temporary folders (removed at the end); the
// working files lie where the program puts them (BenchFolders.h), the plan file in the plans
// folder. A plan with a password is written with AES-256 members, as the program writes them.

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "BenchContext.h"
#include "BenchFolders.h"
#include "PeakMemory.h"
#include "PlanGenerator.h"
#include "core/app/CFintrelDoc.h"
#include "core/app/IDialogHost.h"
#include "core/calendar/IClipboardPort.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CSettings.h"
#include "core/services/FolderPaths.h"
#include "core/services/IUiServices.h"
#include "core/storage/AccountCategoryStatements.h"
#include "core/storage/ProjectPassword.h"
#include "core/storage/SqlText.h"
#include "core/storage/SqlTransaction.h"
#include "core/storage/TransactionWriteSupport.h"

namespace fintrel::bench {

// Tells nothing to anybody except failures, which go to the error stream.
class SilentUi : public IUiServices {
 public:
  // Answers with the plan's password, or cancels when there is none.
  PasswordPromptAnswer askPassword(const std::u16string&, const std::u16string&) override {
    return {!password.empty(), password};
  }
  MessageAnswer showMessage(const std::u16string& text, const std::u16string&, MessageIcon, MessageButtons,
                            MessageDefault = MessageDefault::First) override {
    std::cerr << "message: " << utf16ToUtf8(text) << "\n";
    ++messages;
    return MessageAnswer::Ok;
  }
  std::optional<std::u16string> askSaveFilePath(const SaveFileDialogRequest&) override { return std::nullopt; }
  std::optional<std::u16string> askOpenFilePath(const OpenFileDialogRequest&) override { return std::nullopt; }
  bool openExternal(const std::u16string&) override { return false; }
  std::optional<COLORREF> chooseColour(COLORREF) override { return std::nullopt; }
  std::optional<LOGFONTW> chooseFont(const LOGFONTW&) override { return std::nullopt; }
  void postToUiThread(std::function<void()> task) override {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(task));
  }
  void runPosted() {
    std::vector<std::function<void()>> tasks;
    {
      std::lock_guard lock(mutex_);
      tasks.swap(posted_);
    }
    for (auto& task : tasks) task();
  }
  int messages = 0;
  std::u16string password;

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
};

// Every dialog is cancelled, except the new-transaction sheet when a benchmark fills its answer.
class NoDialogs : public IDialogHost {
 public:
  std::optional<std::u16string> askRenameProject(const std::u16string&, const std::u16string&) override {
    return std::nullopt;
  }
  NewPasswordAnswer askNewPassword(const std::u16string&, const std::u16string&) override { return {}; }
  std::optional<std::u16string> chooseBackup(const std::list<CBackupEntry>&, const std::u16string&) override {
    return std::nullopt;
  }
  NewProjectAnswer askNewProject(const std::u16string&) override { return {}; }
  void reportNotAvailable(int) override {}
  NewTransactionInput askNewTransaction(const DocumentMembers&, const std::u16string&, std::int64_t,
                                        std::int64_t) override {
    return newTransaction;
  }
  DialogEdits showAccountBalances(const DocumentMembers&, const std::u16string&) override { return {}; }
  DialogEdits editAccounts(const DocumentMembers&, const std::u16string&) override { return {}; }
  DialogEdits editCategories(const DocumentMembers&) override { return {}; }
  DialogEdits editDayTransactions(const DocumentMembers&, CDay&, double) override { return {}; }
  void showProjectStatistics(const DocumentMembers&) override {}
  void showCalculator() override {}
  CalendarPeriodAnswer askCalendarPeriod(const DocumentMembers&) override { return {}; }
  void showCapitalSheet(const DocumentMembers&) override {}
  DialogEdits showVerifySheet(const DocumentMembers&, int, std::int64_t, std::int64_t,
                              std::list<CDueTransaction>&) override {
    return {};
  }
  DialogEdits search(const DocumentMembers&) override { return {}; }
  DialogEdits editExchangeRates(const DocumentMembers&, bool) override { return {}; }
  void showCategoryChart(const DocumentMembers&, const std::u16string&, const std::u16string&, int) override {}
  bool editOptions(CSettings&) override { return false; }
  void showReminders(const DocumentMembers&) override {}
  DialogEdits showReports(const DocumentMembers&) override { return {}; }
  DialogEdits editShoppingList(const DocumentMembers&) override { return {}; }
  std::u16string askDayNote(const std::u16string& note) override { return note; }
  void showExport(const DocumentMembers&) override {}
  ImportAnswer showImport(const DocumentMembers&) override { return {}; }

  // What the new-transaction sheet answers; by default it is cancelled.
  NewTransactionInput newTransaction;
};

// The clipboard: one text that a benchmark puts there, or none.
class BenchClipboard : public IClipboardPort {
 public:
  bool putTransactionsText(const std::u16string& value) override {
    text = value;
    return true;
  }
  std::optional<std::u16string> transactionsText() override { return text; }

  std::optional<std::u16string> text;
};

inline SettingsSources fixedSources() {
  SettingsSources sources;
  sources.locale = std::make_shared<FixedLocaleProvider>("en-US");
  sources.systemProxy = [] { return SystemProxyValues{}; };
  return sources;
}

// A document whose open plan is the generated one, saved as "Benchmark.fintrel", under the
// password when one is given.
class StoredPlanFile {
 public:
  explicit StoredPlanFile(const PlanSize& size, const std::u16string& password = u"") : settings(fixedSources()) {
    document = newDocument();
    document->OnNewDocument();
    document->waitForSaves();

    GeneratedPlan plan(size);
    transactionCount = plan.transactionCount;
    description = plan.description();
    hasPassword = !password.empty();
    store(plan);
    if (!password.empty()) {
      ui.password = password;
      document->project->passwordDigest = projectPasswordDigest(password);
      document->project->passwordHint = u"the benchmark's";
    }
    planPath = pathText(pathFromText(getPlansFolder()) / "Benchmark.fintrel");
    document->saveProject(planPath);
    document->waitForSaves();
    ui.runPosted();
    std::error_code error;
    planBytes = std::filesystem::file_size(pathFromText(planPath), error);
    if (error || ui.messages != 0) throw std::runtime_error("the generated plan could not be saved");
  }

  // Another document over the same folders, settings and answers, as a later start of the
  // program would make; it holds no plan yet.
  std::unique_ptr<CFintrelDoc> newDocument() {
    CFintrelDoc::Environment environment;
    environment.settings = &settings;
    environment.appDefaults = &windowState;
    environment.ui = &ui;
    environment.dialogs = &dialogs;
    environment.clipboard = &clipboard;
    return std::make_unique<CFintrelDoc>(std::move(environment));
  }

  // The plan as the document holds it after an open: every transaction of the file.
  int openedTransactionCount() const {
    int count = 0;
    for (const CMonth& month : *document->months)
      for (const CDay& day : month.days) count += static_cast<int>(day.transactions.size());
    return count;
  }

  BenchFolders folders;
  SilentUi ui;
  NoDialogs dialogs;
  BenchClipboard clipboard;
  CSettings settings;
  CAppDefaults windowState;
  std::unique_ptr<CFintrelDoc> document;
  std::u16string planPath;
  std::uintmax_t planBytes = 0;
  int transactionCount = 0;
  std::string description;
  bool hasPassword = false;

 private:
  // Replaces the new plan's rows by the generated plan's, and its table cells by the plan's rates.
  void store(GeneratedPlan& plan) {
    CFintrelDoc& doc = *document;
    CManager& manager = doc.manager;
    CProject& project = *doc.project;
    SqlTransaction transaction(manager.database);
    for (const char16_t* table : {u"delete from accounts", u"delete from categories", u"delete from transactions"})
      executeSql(manager.database, table);
    project.startDate = plan.project.startDate;
    project.finishDate = plan.project.finishDate;
    project.clearCurrencies();
    for (const CCurrencyInfo& currency : plan.project.currencies) {
      if (CCurrencyInfo* known = manager.findCurrencyByCodeStr(currency.codeStr, settings.currencyList))
        project.currencies.push_back(*known);
    }
    project.setBaseCurrencyByCode(plan.project.baseCurrency->codeStr);
    manager.saveProjectSettings(project);
    for (const CAccount& account : plan.accounts) executeSql(manager.database, accountInsertStatement(account));
    for (const CCategory& top : plan.categories) {
      executeSql(manager.database, categoryInsertStatement(top));
      for (const CCategory& child : top.children) executeSql(manager.database, categoryInsertStatement(child));
    }
    for (CMonth& month : plan.months)
      for (CDay& day : month.days)
        for (const CTransaction& t : day.transactions)
          executeSql(manager.database, transactionInsertStatement(t, dayDateNumber(day)));
    transaction.commit();

    for (const CCurrencyInfo& currency : plan.project.currencies) {
      if (currency.code == CProject::pivotCurrencyId) continue;
      for (CMonth& month : plan.months)
        for (CDay& day : month.days)
          doc.rateManager.writeRate(plan.rates.readRate(month.year, month.month, day.date.day, currency.code),
                                    day.date.day, month.month, month.year, currency.code);
    }
  }
};

inline double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Names the plan, its password, its file's size and where its working files lie in the
// benchmark's header.
inline void describeInHeader(const StoredPlanFile& stored) {
  describeRun(stored.description, stored.folders.workingPlace(), stored.hasPassword);
  benchmark::AddCustomContext("plan file bytes", std::to_string(stored.planBytes));
}

// A stored plan opened again from its file by its document, named in the benchmark's header.
inline std::unique_ptr<StoredPlanFile> openedStoredPlan(double scale) {
  auto built = std::make_unique<StoredPlanFile>(PlanSize{}.scaledFromEnvironment(scale));
  if (!built->document->OnOpenDocument(built->planPath)) throw std::runtime_error("the plan did not open");
  describeInHeader(*built);
  return built;
}

// The main of a benchmark of one stored plan, timed by hand: iterations runs, 2 in a smoke run,
// whose plan shrinks to a hundredth (defaultScale) unless FINTREL_BENCH_SCALE gives another
// factor. prepare builds the plan before the run, so that its size and folders stand in the
// header; the peak memory counts from there on.
inline int runStoredPlanBenchmark(int argc, char** argv, const char* name, void (*body)(benchmark::State&),
                                  int iterations, double& defaultScale, void (*prepare)()) {
  const bool smoke = isSmokeRun(argc, argv);
  if (smoke) defaultScale = 0.01;
  benchmark::RegisterBenchmark(name, body)
      ->Iterations(smoke ? 2 : iterations)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  prepare();
  resetPeakMemory();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace fintrel::bench
