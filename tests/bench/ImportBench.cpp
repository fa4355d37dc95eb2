// The import command as the user meets it: a document over an empty stored plan of 10 years
// (2020-2029, one currency) runs File > Import on a file on disk; the import dialog reads, checks,
// scans and applies the file inside its progress window, and the document then recalculates,
// runs the budget check and starts its save. Measured: the whole command (total_ms, the real time),
// the import inside the dialog (import_ms), what the document does after it (after_ms), the
// longest time the progress window was not told anything (max_gap_ms: the window is frozen that
// long; max_gap_after is the share of the work done before it), and the peak memory above the
// level before the command (added_MB).
//
// ManyNewAccounts: a QIF (format 0) and a CSV file (format 1) that make 10,000 new accounts and
// hold 100,000 transactions. LargeQif: QIF files of about 20 MB and 200 MB of a few accounts; with
// cancelDuringScan set, Cancel is pressed as the scan of the file begins, and the time is taken
// from the Cancel to the end of the command.
//
// A smoke run (a minimum time below 0.01 s) shrinks the files to a hundredth unless
// FINTREL_BENCH_SCALE gives another factor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "PeakMemory.h"
#include "StoredPlanFile.h"
#include "core/app/CommandIds.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/CDlgImport.h"
#include "core/dialogs/ExchangeDialogPort.h"
#include "core/exchange/ImportProgress.h"

namespace {

using Clock = std::chrono::steady_clock;
using fintrel::bench::BenchFolders;

double scale = 1.0;

// Records how long the window went without a report; presses Cancel at a share of the work.
class TimedProgress : public fintrel::ImportProgress {
 public:
  void start(double cancelAt) {
    cancelAt_ = cancelAt;
    last_ = Clock::now();
    maxGap = 0.0;
    maxGapAfter = 0.0;
    share_ = 0.0;
    reports = 0;
    cancelled = {};
  }
  bool report(std::size_t done, std::size_t total) override {
    noteGap();
    share_ = static_cast<double>(done) / static_cast<double>(std::max<std::size_t>(total, 1));
    ++reports;
    if (cancelAt_ >= 0.0 && static_cast<double>(done) >= cancelAt_ * static_cast<double>(total)) {
      cancelled = Clock::now();
      return false;
    }
    return true;
  }
  void setAside() override { noteGap(); }
  void finished() override { noteGap(); }

  double maxGap = 0.0;  // milliseconds
  double maxGapAfter = 0.0;  // the share of the work done at the report before the longest gap
  int reports = 0;
  Clock::time_point cancelled;

 private:
  void noteGap() {
    const auto now = Clock::now();
    const double gap = std::chrono::duration<double, std::milli>(now - last_).count();
    if (gap > maxGap) {
      maxGap = gap;
      maxGapAfter = share_;
    }
    last_ = now;
  }
  double cancelAt_ = -1.0;
  double share_ = 0.0;
  Clock::time_point last_;
};

class ImportPort : public fintrel::ExchangeDialogPort {
 public:
  explicit ImportPort(TimedProgress& progress) : progress_(progress) {}
  std::u16string selectAccount(std::list<CJournalPair>&) override { return u"Checking"; }
  fintrel::ImportProgress* importProgress() override { return &progress_; }

 private:
  TimedProgress& progress_;
};

// The import dialog as a user runs it: the file typed in, OK.
class ImportDialogs : public fintrel::bench::NoDialogs {
 public:
  fintrel::ImportAnswer showImport(const fintrel::DocumentMembers& members) override {
    CDlgImport dialog(members.language, members.utilFuncs, *ui);
    fintrel::setUpDialog(dialog, members);
    ImportPort port(progress);
    dialog.port = &port;
    dialog.OnInitDialog();
    dialog.path = path;
    const auto start = Clock::now();
    fintrel::ImportAnswer answer;
    if (dialog.onImport()) answer.summary = dialog.summaryText;
    answer.imported = dialog.imported;
    importEnd = Clock::now();
    importMs = std::chrono::duration<double, std::milli>(importEnd - start).count();
    return answer;
  }

  fintrel::IUiServices* ui = nullptr;
  std::u16string path;
  TimedProgress progress;
  double importMs = 0.0;
  Clock::time_point importEnd;
};

// A document whose open plan is stored, empty and 10 years long.
class EmptyPlan {
 public:
  EmptyPlan() : settings(fintrel::bench::fixedSources()) {
    dialogs.ui = &ui;
    CFintrelDoc::Environment environment;
    environment.settings = &settings;
    environment.appDefaults = &windowState;
    environment.ui = &ui;
    environment.dialogs = &dialogs;
    environment.clipboard = &clipboard;
    document = std::make_unique<CFintrelDoc>(std::move(environment));
    document->OnNewDocument();
    document->waitForSaves();
    CFintrelDoc& doc = *document;
    fintrel::SqlTransaction transaction(doc.manager.database);
    for (const char16_t* table : {u"delete from accounts", u"delete from transactions"})
      fintrel::executeSql(doc.manager.database, table);
    doc.project->startDate = CTime(2020, 1, 1, 0, 0, 0);
    doc.project->finishDate = CTime(2029, 12, 31, 23, 59, 59);
    doc.manager.saveProjectSettings(*doc.project);
    transaction.commit();
    const std::u16string planPath =
        fintrel::pathText(fintrel::pathFromText(getPlansFolder()) / "Import.fintrel");
    doc.saveProject(planPath);
    doc.waitForSaves();
    ui.runPosted();
    if (!doc.OnOpenDocument(planPath)) throw std::runtime_error("the empty plan did not open");
    doc.waitForSaves();
  }

  int transactions() const {
    int count = 0;
    for (const CMonth& month : *document->months)
      for (const CDay& day : month.days) count += static_cast<int>(day.transactions.size());
    return count;
  }

  BenchFolders folders;
  fintrel::bench::SilentUi ui;
  ImportDialogs dialogs;
  fintrel::bench::BenchClipboard clipboard;
  CSettings settings;
  CAppDefaults windowState;
  std::unique_ptr<CFintrelDoc> document;
};

// A day of the plan's 10 years, spread evenly by i of n.
std::string usDate(long long i, long long n) {
  const long long days = 3650;
  const long long day = i * days / std::max(1LL, n);
  static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int year = 2020 + static_cast<int>(day / 365);
  int rest = static_cast<int>(day % 365);
  int month = 0;
  while (rest >= kMonthDays[month]) rest -= kMonthDays[month++];
  return std::to_string(month + 1) + "/" + std::to_string(rest + 1) + "/" + std::to_string(year);
}

const char* const kCategories[] = {"Salary", "Rent", "Food", "Food:Lunch", "Travel", "Gifts", "Health", "Fees"};

// Amounts up to 2,500.00: incomes of the first category, else expenses and sent transfers.
std::string amountText(long long i, bool sent = false) {
  long long cents = (i * 7919) % 250000 + 1;
  if (sent || i % 8 != 0) cents = -cents;
  const long long whole = std::llabs(cents) / 100;
  const long long part = std::llabs(cents) % 100;
  return std::string(cents < 0 ? "-" : "") + std::to_string(whole) + "." + (part < 10 ? "0" : "") + std::to_string(part);
}

// accounts new accounts, transactions spread over them in their blocks; every tenth one a
// transfer to the next account.
std::string qifFile(int accounts, long long transactions) {
  std::string text = "!Option:AutoSwitch\n!Account\n";
  for (int a = 0; a < accounts; ++a) text += "NAccount " + std::to_string(a) + "\nTBank\n^\n";
  text += "!Clear:AutoSwitch\n";
  for (int a = 0; a < accounts; ++a) {
    text += "!Account\nNAccount " + std::to_string(a) + "\nTBank\n^\n!Type:Bank\n";
    const long long first = transactions * a / accounts;
    const long long last = transactions * (a + 1) / accounts;
    for (long long i = first; i < last; ++i) {
      const bool transfer = i % 10 == 9 && accounts > 1;
      text += "D" + usDate(i, transactions) + "\nT" + amountText(i, transfer) + "\nCX\nPPayee " +
              std::to_string(i % 997) + "\n";
      if (transfer)
        text += "L[Account " + std::to_string((a + 1) % accounts) + "]\n";
      else
        text += std::string("L") + kCategories[i % 8] + "\n";
      text += "^\n";
    }
  }
  return text;
}

std::string csvFile(int accounts, long long transactions) {
  std::string text = "Categories\nName,Type,Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec\n";
  for (int c = 0; c < 8; ++c)
    text += std::string("\"") + kCategories[c] + "\"," + (c == 0 ? "Income" : "Expense") + ",-,-,-,-,-,-,-,-,-,-,-,-\n";
  text += "\nAccounts\nName,Number,Type,Currency,Bank Name,Notes\n";
  for (int a = 0; a < accounts; ++a) text += "\"Account " + std::to_string(a) + "\",\"#\",\"Bank\",\"EUR\",\"\",\"\"\n";
  text += "\nTransactions\n";
  for (int a = 0; a < accounts; ++a) {
    text += "Account:,\"Account " + std::to_string(a) +
            "\"\n#,Date,Time,Title,Type,Account,Target Account,Category,Amount,Currency,Approved,Notes\n";
    const long long first = transactions * a / accounts;
    const long long last = transactions * (a + 1) / accounts;
    for (long long i = first; i < last; ++i) {
      const bool transfer = i % 10 == 9 && accounts > 1;
      const std::string amount = amountText(i, transfer);
      text += std::to_string(i + 1) + ",\"" + usDate(i, transactions) + "\",\"09:00\",Payee " + std::to_string(i % 997) +
              "," + (transfer ? "Transfer" : amount[0] == '-' ? "Expense" : "Income") + ",\"Account " +
              std::to_string(a) + "\"," +
              (transfer ? "\"Account " + std::to_string((a + 1) % accounts) + "\"" : std::string("-")) + ",\"" +
              (transfer ? "-" : kCategories[i % 8]) + "\",\"" + amount + "\",EUR,+,\"\"\n";
    }
  }
  return text;
}

std::filesystem::path writeFile(const std::string& name, const std::string& text) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

// One run of the import command over a file; cancelAt below 0 never cancels.
void runImport(benchmark::State& state, const std::filesystem::path& file, double cancelAt, int expectedAccounts) {
  fintrel::bench::OperationPeak peak;
  double importMs = 0.0;
  double afterMs = 0.0;
  double maxGap = 0.0;
  double maxGapAfter = 0.0;
  int reports = 0;
  int transactions = 0;
  std::size_t accounts = 0;
  for (auto _ : state) {
    auto plan = std::make_unique<EmptyPlan>();
    plan->dialogs.path = fintrel::utf8ToUtf16(file.string());
    plan->dialogs.progress.start(cancelAt);
    peak.start();
    const auto start = Clock::now();
    plan->document->onCommand(fintrel::command::Import);
    const auto end = Clock::now();
    peak.end();
    TimedProgress& progress = plan->dialogs.progress;
    const bool cancel = cancelAt >= 0.0;
    state.SetIterationTime(std::chrono::duration<double>(end - (cancel ? progress.cancelled : start)).count());
    importMs = plan->dialogs.importMs;
    afterMs = std::chrono::duration<double, std::milli>(end - plan->dialogs.importEnd).count();
    maxGap = progress.maxGap;
    maxGapAfter = progress.maxGapAfter;
    reports = progress.reports;
    transactions = plan->transactions();
    accounts = plan->document->accounts.size();
    plan->document->waitForSaves();
    if (!cancel && (transactions == 0 || static_cast<int>(accounts) < expectedAccounts))
      state.SkipWithError("the file was not imported");
    if (cancel && transactions != 0) state.SkipWithError("the cancel did not take back the import");
  }
  std::error_code error;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file, error)) / (1024.0 * 1024.0);
  state.counters["import_ms"] = importMs;
  state.counters["after_ms"] = afterMs;
  state.counters["max_gap_ms"] = maxGap;
  state.counters["max_gap_after"] = maxGapAfter;
  state.counters["reports"] = reports;
  state.counters["transactions"] = transactions;
  state.counters["accounts"] = static_cast<double>(accounts);
  peak.addCounters(state);
}

void ManyNewAccounts(benchmark::State& state) {
  const bool csv = state.range(0) != 0;
  const int accounts = std::max(10, static_cast<int>(std::lround(10000 * scale)));
  const long long transactions = std::max(100LL, std::llround(100000 * scale));
  const std::filesystem::path file =
      writeFile(csv ? "accounts.csv" : "accounts.qif", csv ? csvFile(accounts, transactions) : qifFile(accounts, transactions));
  runImport(state, file, -1.0, accounts);
  std::filesystem::remove(file);
}
BENCHMARK(ManyNewAccounts)->ArgName("format")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void LargeQif(benchmark::State& state) {
  const long long megabytes = state.range(0);
  const bool cancel = state.range(1) != 0;
  // Our records of this shape take about 43 bytes each.
  const long long transactions = std::max(100LL, std::llround(static_cast<double>(megabytes) * 1048576.0 / 43.0 * scale));
  const std::filesystem::path file = writeFile("large.qif", qifFile(5, transactions));
  // The phases are a quarter each: reading, the check of the text, the scan, the records applied.
  // Cancel early in the scan.
  runImport(state, file, cancel ? 0.55 : -1.0, 5);
  std::filesystem::remove(file);
}
BENCHMARK(LargeQif)
    ->ArgNames({"MB", "cancelDuringScan"})
    ->Args({20, 0})
    ->Args({200, 0})
    ->Args({200, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (fintrel::bench::isSmokeRun(argc, argv)) scale = 0.01;
  if (const char* text = std::getenv("FINTREL_BENCH_SCALE")) {
    if (auto value = fintrel::parseDouble(text); value && *value > 0.0) scale = *value;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
