// Outside bytes imported as a CSV file into a small open plan (see ImportFuzzHarness.h).
#include "ImportFuzzHarness.h"
#include "core/exchange/CsvImport.h"
#include "core/exchange/CsvWriter.h"
#include "core/services/CLanguage.h"

namespace {

// Both entry points below share this object: initialize leaves the sample plan's bytes and the
// work folder in it, and testOneInput starts each run from them, so it cannot go first.
fintrel::fuzz::ImportFuzzHarness harness;

// The seed export and the import take this same object, so the words written into a seed are the
// ones the reader looks for.
const CLanguage& fuzzLanguage() {
  static const CLanguage language;
  return language;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  harness.initialize("csv", [](const fintrel::QifOptions& options, const fintrel::QifPlan& plan) {
    return fintrel::csvFileText(options, plan, fuzzLanguage());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Made once per process, since the words depend on nothing in the input.
  static const fintrel::CsvWords words = fintrel::csvWords(fuzzLanguage());
  return harness.testOneInput(data, size, fuzzLanguage(),
                              [](std::string_view bytes, const fintrel::QifOptions& options,
                                 const fintrel::QifImportTarget& target, fintrel::UserActionPort& port,
                                 fintrel::ImportTicker& ticker) {
                                return fintrel::importCsv(bytes, words, options, target, port, ticker);
                              });
}
