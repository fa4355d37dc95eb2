// Outside bytes imported as a QIF file into a small open plan (see ImportFuzzHarness.h). The
// committed corpus adds hand-written forms of other programs to the exported seeds.
#include "ImportFuzzHarness.h"
#include "core/exchange/QifImport.h"
#include "core/exchange/QifWriter.h"
#include "core/services/CLanguage.h"

namespace {

fintrel::fuzz::ImportFuzzHarness harness;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  harness.initialize("qif", [](const fintrel::QifOptions& options, const fintrel::QifPlan& plan) {
    return fintrel::qifFileText(options, plan);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const CLanguage language;
  return harness.testOneInput(data, size, language,
                              [](std::string_view bytes, const fintrel::QifOptions& options,
                                 const fintrel::QifImportTarget& target, fintrel::UserActionPort& port,
                                 fintrel::ImportTicker& ticker) {
                                return fintrel::importQif(bytes, options, target, port, ticker,
                                                          [] { return std::u16string(u"Cash"); });
                              });
}
