// Outside bytes as the window-state file "defaults.json". A file that does not parse stays as it
// was; a file that loads reads back, after it was written again, to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzUserFolders.h"
#include "core/services/CAppDefaults.h"
#include "core/services/SettingsFiles.h"

namespace {

bool sameValues(const CAppDefaults& a, const CAppDefaults& b) {
  return a.lastProject == b.lastProject && a.reportName == b.reportName && a.reportPeriod == b.reportPeriod &&
         a.reportFrom == b.reportFrom && a.reportTo == b.reportTo && a.reportTansactions == b.reportTansactions &&
         a.reportShortView == b.reportShortView && a.exportPath == b.exportPath && a.lastExport == b.lastExport &&
         a.importPath == b.importPath && a.lastImport == b.lastImport && a.sizeX == b.sizeX && a.sizeY == b.sizeY &&
         a.posX == b.posX && a.posY == b.posY && a.wndNL == b.wndNL && a.wndNT == b.wndNT && a.wndNR == b.wndNR &&
         a.wndNB == b.wndNB && a.windowStyle == b.windowStyle && a.spltr1h0p1 == b.spltr1h0p1 &&
         a.spltr1h0p2 == b.spltr1h0p2 && a.spltr1h1p1 == b.spltr1h1p1 && a.spltr1h1p2 == b.spltr1h1p2 &&
         a.spltr1h2p1 == b.spltr1h2p1 && a.spltr1h2p2 == b.spltr1h2p2 && a.spltrv0 == b.spltrv0 &&
         a.lastAccount == b.lastAccount;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fintrel::fuzz::fuzzUserFolders();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fintrel::fuzz::inputBytes(data, size);
  const auto path = fintrel::defaultsFilePath();
  fintrel::fuzz::writeFuzzFile(path, bytes);

  const CAppDefaults loaded;
  const std::string after = fintrel::fuzz::readFuzzFile(path);
  // Only a file without content is replaced on loading (by the defaults).
  const bool blank = bytes.find_first_not_of("\r\n") == std::string_view::npos;
  if (!blank && after != bytes) std::abort();

  CAppDefaults written = loaded;
  if (!written.saveAppDefaults()) std::abort();
  const CAppDefaults reloaded;
  if (!sameValues(loaded, reloaded)) std::abort();
  return 0;
}
