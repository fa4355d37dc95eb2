// Outside bytes imported as a CSV file into a small open plan, the way the import dialog applies
// them: one user action, cancelled at a point the input chooses. Afterwards memory must match
// the database: what a commit left, or after a cancel or a failure the plan as it was.
//
// Seeds: run the target with FINTREL_FUZZ_WRITE_SEEDS=<folder>; it writes the sample plan's CSV
// exports (every account, and one account) into that folder and ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "FuzzPlan.h"
#include "FuzzUserFolders.h"
#include "core/exchange/ImportProgress.h"
#include "core/exchange/CsvImport.h"
#include "core/exchange/CsvWriter.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CLanguage.h"
#include "core/storage/UserActionGuard.h"

namespace {

namespace fs = std::filesystem;

std::string gSeed;
fs::path gWork;

int transactionCount(const fintrel::fuzz::FuzzPlan& plan) {
  int count = 0;
  for (const CMonth& month : plan.months)
    for (const CDay& day : month.days) count += static_cast<int>(day.transactions.size());
  return count;
}

struct OpenPlan : fintrel::UserActionPort {
  explicit OpenPlan(const fs::path& file) {
    fintrel::fuzz::writeFuzzFile(file, gSeed);
    manager.database.openDatabase(file.string());
    manager.database.executeStatement("PRAGMA synchronous=OFF");
    plan->load(manager);
  }
  void reload() {
    plan = std::make_unique<fintrel::fuzz::FuzzPlan>();
    plan->load(manager);
  }
  void pushStep(const CJournalPair&) override {}
  void resyncWithDatabase() override { reload(); }
  void clearBusyFlags() override {}
  void reportFailure(const std::exception_ptr&) override {}

  CManager manager;
  std::unique_ptr<fintrel::fuzz::FuzzPlan> plan = std::make_unique<fintrel::fuzz::FuzzPlan>();
};

class StopAt : public fintrel::ImportProgress {
 public:
  explicit StopAt(std::size_t at) : at_(at) {}
  bool report(std::size_t done, std::size_t) override { return done < at_; }

 private:
  std::size_t at_;
};

const CLanguage& fuzzLanguage() {
  static const CLanguage language;
  return language;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gWork = fintrel::fuzz::fuzzUserFolders() / "plans";
  fs::create_directories(gWork);
  std::u16string undo;
  std::u16string redo;
  fintrel::fuzz::writeSamplePlan(gWork / "seed.rtsd", undo, redo);
  gSeed = fintrel::fuzz::readFuzzFile(gWork / "seed.rtsd");
  if (const char* seedFolder = std::getenv("FINTREL_FUZZ_WRITE_SEEDS")) {
    OpenPlan open(gWork / "seed-export.rtsd");
    fintrel::QifOptions options;
    options.dateLocale = fintrel::dateTimeLocaleFrom(fintrel::FixedLocaleProvider("en-US"));
    fs::create_directories(seedFolder);
    fintrel::fuzz::FuzzPlan& p = *open.plan;
    const fintrel::QifPlan plan{&p.accounts, &p.categories, &p.months, &p.project};
    fintrel::fuzz::writeFuzzFile(fs::path(seedFolder) / "every-account.csv", fintrel::csvFileText(options, plan, fuzzLanguage()));
    options.accountName = u"Dollars";
    fintrel::fuzz::writeFuzzFile(fs::path(seedFolder) / "one-account.csv", fintrel::csvFileText(options, plan, fuzzLanguage()));
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fintrel::CsvWords words = fintrel::csvWords(fuzzLanguage());
  OpenPlan open(gWork / "plan.rtsd");
  const int before = transactionCount(*open.plan);
  const std::string_view bytes = fintrel::fuzz::inputBytes(data, size);
  fintrel::QifOptions options;
  static const fintrel::DateTimeLocale locale = fintrel::dateTimeLocaleFrom(fintrel::FixedLocaleProvider("en-US"));
  options.dateLocale = locale;
  // The last byte chooses where the import is cancelled (never for most values).
  const std::size_t stopAt = size > 0 && data[size - 1] < 8 ? data[size - 1] : static_cast<std::size_t>(-1);
  StopAt progress(stopAt);
  fintrel::fuzz::FuzzPlan& p = *open.plan;
  const fintrel::QifImportResult result =
      fintrel::applyCsv(fintrel::parseCsv(bytes, options.codePage, words), words, options,
                        {&open.manager, &p.months, &p.accounts, &p.categories, &p.project, &fuzzLanguage()}, open,
                        &progress, std::chrono::milliseconds(0));
  if (result.failure) {
    try {
      std::rethrow_exception(result.failure);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (...) {
    }
  }
  const int inMemory = transactionCount(*open.plan);
  if (result.outcome != fintrel::QifImportResult::Outcome::Imported && inMemory != before) __builtin_trap();
  if (result.outcome == fintrel::QifImportResult::Outcome::Imported &&
      inMemory != before + result.summary.transactionsAdded)
    __builtin_trap();
  open.reload();
  if (transactionCount(*open.plan) != inMemory) __builtin_trap();
  open.plan->recalculate();
  return 0;
}
