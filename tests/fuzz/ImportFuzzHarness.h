#pragma once
// What the QIF and CSV import targets share: outside bytes imported into a small open plan the
// way the import dialog applies them, as one user action cancelled at a point the input chooses.
// Afterwards memory must match the database: what a commit left, or after a cancel or a failure
// the plan as it was.
//
// Seeds: run a target with FINTREL_FUZZ_WRITE_SEEDS=<folder>; it writes the sample plan's exports
// (every account, and one account) into that folder and ends.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "FuzzPlan.h"
#include "FuzzUserFolders.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/ImportTicker.h"
#include "core/exchange/QifImport.h"
#include "core/exchange/QifWriter.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/database/UserActionGuard.h"

namespace fintrel::fuzz {

class ImportFuzzHarness {
 public:
  // The export of the plan in the target's format: the seeds.
  using ExportText = std::function<std::string(const QifOptions&, const QifPlan&)>;
  // Imports the bytes into the target plan.
  using Apply = std::function<QifImportResult(std::string_view bytes, const QifOptions& options,
                                              const QifImportTarget& target, UserActionPort& port,
                                              ImportTicker& ticker)>;

  // Writes the sample plan; with FINTREL_FUZZ_WRITE_SEEDS set, writes the seeds and ends the run.
  void initialize(const std::string& extension, const ExportText& exportText) {
    work_ = fuzzUserFolders() / "plans";
    std::filesystem::create_directories(work_);
    std::u16string undo;
    std::u16string redo;
    writeSamplePlan(work_ / "seed.rtsd", undo, redo);
    seed_ = readFuzzFile(work_ / "seed.rtsd");
    const char* seedFolder = std::getenv("FINTREL_FUZZ_WRITE_SEEDS");
    if (seedFolder == nullptr) return;
    OpenPlan open(work_ / "seed-export.rtsd", seed_);
    QifOptions options;
    options.dateLocale = dateTimeLocaleFrom(FixedLocaleProvider("en-US"));
    std::filesystem::create_directories(seedFolder);
    FuzzPlan& p = *open.plan;
    const QifPlan plan{&p.accounts, &p.categories, &p.months, &p.project};
    writeFuzzFile(std::filesystem::path(seedFolder) / ("every-account." + extension), exportText(options, plan));
    options.accountName = u"Dollars";
    writeFuzzFile(std::filesystem::path(seedFolder) / ("one-account." + extension), exportText(options, plan));
    std::exit(0);
  }

  int testOneInput(const uint8_t* data, size_t size, const CLanguage& language, const Apply& apply) {
    OpenPlan open(work_ / "plan.rtsd", seed_);
    const int before = transactionCount(*open.plan);
    QifOptions options;
    static const DateTimeLocale locale = dateTimeLocaleFrom(FixedLocaleProvider("en-US"));
    options.dateLocale = locale;
    // The last byte chooses where the import is cancelled (never for most values).
    const std::size_t stopAt = size > 0 && data[size - 1] < 8 ? data[size - 1] : static_cast<std::size_t>(-1);
    StopAt progress(stopAt);
    ImportTicker ticker(&progress, std::chrono::milliseconds(0));
    FuzzPlan& p = *open.plan;
    const QifImportResult result = apply(inputBytes(data, size), options,
                                         {&open.manager, &p.months, &p.accounts, &p.categories, &p.project, &language},
                                         open, ticker);
    if (result.failure) {
      try {
        std::rethrow_exception(result.failure);
      } catch (const std::bad_alloc&) {
        throw;
      } catch (...) {
      }
    }
    const int inMemory = transactionCount(*open.plan);
    if (result.outcome != QifImportResult::Outcome::Imported && inMemory != before) __builtin_trap();
    if (result.outcome == QifImportResult::Outcome::Imported && inMemory != before + result.summary.transactionsAdded)
      __builtin_trap();
    open.reload();
    if (transactionCount(*open.plan) != inMemory) __builtin_trap();
    open.plan->recalculate();
    return 0;
  }

 private:
  static int transactionCount(const FuzzPlan& plan) {
    int count = 0;
    for (const CMonth& month : plan.months)
      for (const CDay& day : month.days) count += static_cast<int>(day.transactions.size());
    return count;
  }

  struct OpenPlan : UserActionPort {
    OpenPlan(const std::filesystem::path& file, const std::string& seed) {
      writeFuzzFile(file, seed);
      manager.database.openDatabase(file.string());
      manager.database.executeStatement("PRAGMA synchronous=OFF");
      plan->load(manager);
    }
    void reload() {
      plan = std::make_unique<FuzzPlan>();
      plan->load(manager);
    }
    void pushStep(const CJournalPair&) override {}
    void resyncWithDatabase() override { reload(); }
    void clearBusyFlags() override {}
    void reportFailure(const std::exception_ptr&) override {}

    CManager manager;
    std::unique_ptr<FuzzPlan> plan = std::make_unique<FuzzPlan>();
  };

  // Cancels at the report of that number (0: the first).
  class StopAt : public ImportProgress {
   public:
    explicit StopAt(std::size_t at) : at_(at) {}
    bool report(std::size_t, std::size_t) override { return reports_++ < at_; }

   private:
    std::size_t at_;
    std::size_t reports_ = 0;
  };

  std::string seed_;
  std::filesystem::path work_;
};

}  // namespace fintrel::fuzz
