// QIF and CSV export and import of a generated plan of 10 years, 25 accounts in 3 currencies, 60
// categories and 100,000 transactions: writing the file of everything, parsing it (the records
// read at once), importing it into a stored plan with the same accounts and categories (its text
// checked and scanned, then one SQL transaction, progress reported) and an import cancelled
// halfway, back to the plan as it was.
// The import's extra_MB is the peak resident memory above the level before it.
//
// The working database lies where the program keeps it (BenchFolders.h). A smoke run (a minimum
// time below 0.01 s) shrinks the plan to a hundredth unless FINTREL_BENCH_SCALE gives another
// factor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "BenchFolders.h"
#include "PeakMemory.h"
#include "SharedPlan.h"
#include "core/exchange/CsvImport.h"
#include "core/exchange/CsvParser.h"
#include "core/exchange/CsvWriter.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/ImportTicker.h"
#include "core/exchange/QifImport.h"
#include "core/exchange/QifParser.h"
#include "core/exchange/QifWriter.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CLanguage.h"
#include "core/database/CManager.h"
#include "core/database/UserActionGuard.h"

namespace {

using fintrel::bench::GeneratedPlan;

double defaultScale = 1.0;

GeneratedPlan& plan() { return fintrel::bench::sharedPlan(defaultScale); }

fintrel::QifOptions options() {
  fintrel::QifOptions o;
  o.decimalSeparator = u".";
  o.thousandsSeparator = u",";
  o.dateLocale = fintrel::dateTimeLocaleFrom(fintrel::FixedLocaleProvider("en-US"));
  return o;
}

const fintrel::QifPlan& qifPlan() {
  static const fintrel::QifPlan made{&plan().accounts, &plan().categories, &plan().months, &plan().project};
  return made;
}

const std::string& exportedFile() {
  static const std::string text = fintrel::qifFileText(options(), qifPlan());
  return text;
}

const CLanguage& language() {
  static const CLanguage made;
  return made;
}

const fintrel::CsvWords& csvWords() {
  static const fintrel::CsvWords made = fintrel::csvWords(language());
  return made;
}

const std::string& exportedCsvFile() {
  static const std::string text = fintrel::csvFileText(options(), qifPlan(), language());
  return text;
}

// A stored plan with the generated plan's accounts and categories and no transactions; a
// rollback reads it again from its database, as the document does.
class ImportTarget : public fintrel::UserActionPort {
 public:
  ImportTarget() {
    folder_ = fintrel::bench::makeFolder(folders_.workingFolder(), "qif-bench");
    manager.createProjectDatabase((folder_ / "work.rtsd").u16string());
    manager.calculator = &engine_;
    std::u16string undo;
    std::u16string redo;
    CProject& project = plan().project;
    for (const CAccount& account : plan().accounts)
      manager.createAccount(account.name, u"", account.type, account.currency->codeStr, u"", u"", accounts,
                            project.currencies, project, undo, redo, true);
    for (const CCategory& top : plan().categories) {
      manager.createCategoryByPath(top.name, top.type, categories, undo, redo, true);
      for (const CCategory& child : top.children)
        manager.createCategoryByPath(top.name + u":" + child.name, top.type, categories, undo, redo, true);
    }
    reload();
  }
  ~ImportTarget() override {
    manager.database.closeDatabase();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ImportTarget(const ImportTarget&) = delete;
  ImportTarget& operator=(const ImportTarget&) = delete;

  void reload() {
    months.clear();
    accounts.clear();
    categories.clear();
    CProject& project = plan().project;
    manager.buildMonthList(project.startDate, project.finishDate, months);
    manager.loadAccounts(accounts, project);
    manager.loadCategories(categories);
    filter_.clear();
    for (CAccount& account : accounts) filter_.push_back({&account, true});
    engine_.init(&months, &accounts, &categories, &project, &filter_);
    resetBalanceHistories(project, accounts);
    manager.loadTransactions(months, accounts, categories);
  }

  fintrel::QifImportTarget target() {
    return {&manager, &months, &accounts, &categories, &plan().project, &language()};
  }
  fintrel::QifImportResult importQif(std::string_view file, fintrel::ImportProgress& progress) {
    fintrel::ImportTicker ticker(&progress);
    return fintrel::importQif(file, options(), target(), *this, ticker);
  }
  fintrel::QifImportResult importCsv(std::string_view file, fintrel::ImportProgress& progress) {
    fintrel::ImportTicker ticker(&progress);
    return fintrel::importCsv(file, csvWords(), options(), target(), *this, ticker);
  }

  void pushStep(const CJournalPair&) override {}
  void resyncWithDatabase() override { reload(); }
  void clearBusyFlags() override {}
  void reportFailure(const std::exception_ptr&) override {}

  CManager manager;
  std::list<CMonth> months;
  std::list<CAccount> accounts;
  std::list<CCategory> categories;

 private:
  fintrel::bench::BenchFolders folders_;
  std::filesystem::path folder_;
  fintrel::AccountFilterList filter_;
  CProjectCalculator engine_;
};

// Counts the reports; halfway through the records applied (the last of three equal phases) it
// answers as a user who pressed Cancel, and notes when.
class CountingProgress : public fintrel::ImportProgress {
 public:
  explicit CountingProgress(bool cancel) : cancel_(cancel) {}
  bool report(std::size_t done, std::size_t total) override {
    ++reports;
    if (!cancel_ || done * 6 < total * 5) return true;
    cancelled = std::chrono::steady_clock::now();
    return false;
  }
  int reports = 0;
  std::chrono::steady_clock::time_point cancelled;

 private:
  bool cancel_;
};

void ExportEverything(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(fintrel::qifFileText(options(), qifPlan()));
  state.counters["file_MB"] = static_cast<double>(exportedFile().size()) / (1024.0 * 1024.0);
}
BENCHMARK(ExportEverything)->Unit(benchmark::kMillisecond);

void ParseExportedFile(benchmark::State& state) {
  const std::string& text = exportedFile();
  std::size_t records = 0;
  for (auto _ : state) {
    const fintrel::QifFile file = fintrel::parseQif(text, fintrel::AnsiCodePage::Windows1252);
    records = file.records.size();
  }
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(ParseExportedFile)->Unit(benchmark::kMillisecond);

void ExportCsvEverything(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(fintrel::csvFileText(options(), qifPlan(), language()));
  state.counters["file_MB"] = static_cast<double>(exportedCsvFile().size()) / (1024.0 * 1024.0);
}
BENCHMARK(ExportCsvEverything)->Unit(benchmark::kMillisecond);

void ParseExportedCsvFile(benchmark::State& state) {
  const std::string& text = exportedCsvFile();
  std::size_t rows = 0;
  for (auto _ : state) {
    const fintrel::CsvFile file = fintrel::parseCsv(text, fintrel::AnsiCodePage::Windows1252, csvWords());
    rows = file.transactions.size();
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(ParseExportedCsvFile)->Unit(benchmark::kMillisecond);

// Arg 0: the whole import; arg 1: cancelled at the halfway mark, timed from the cancel to the
// plan read again.
template <typename Import>
void importFile(benchmark::State& state, const Import& import) {
  const bool cancel = state.range(0) != 0;
  double extra = 0.0;
  int added = 0;
  int reports = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<ImportTarget>();
    fintrel::bench::resetPeakMemory();
    const double before = fintrel::bench::peakMemoryMegabytes();
    CountingProgress progress(cancel);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const fintrel::QifImportResult result = import(*target, progress);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - (cancel ? progress.cancelled : start)).count());
    state.PauseTiming();
    extra = fintrel::bench::peakMemoryMegabytes() - before;
    added = result.summary.transactionsAdded;
    reports = progress.reports;
    if (result.outcome != (cancel ? fintrel::QifImportResult::Outcome::Cancelled
                                  : fintrel::QifImportResult::Outcome::Imported))
      state.SkipWithError("unexpected outcome");
    target.reset();
    state.ResumeTiming();
  }
  state.counters["transactions"] = added;
  state.counters["progress_reports"] = reports;
  state.counters["extra_MB"] = extra;
}

void ImportExportedFile(benchmark::State& state) {
  importFile(state, [](ImportTarget& target, fintrel::ImportProgress& progress) {
    return target.importQif(exportedFile(), progress);
  });
}
BENCHMARK(ImportExportedFile)
    ->ArgName("cancelHalfway")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void ImportExportedCsvFile(benchmark::State& state) {
  importFile(state, [](ImportTarget& target, fintrel::ImportProgress& progress) {
    return target.importCsv(exportedCsvFile(), progress);
  });
}
BENCHMARK(ImportExportedCsvFile)
    ->ArgName("cancelHalfway")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (fintrel::bench::isSmokeRun(argc, argv)) defaultScale = 0.01;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  plan();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
