// Outside bytes as the settings file "fintrel.settings", and as the positional option texts.
// A file that loads must save, and what was saved must load and save again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzUserFolders.h"
#include "core/platform/TextConversion.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CSettings.h"
#include "core/services/SettingsFiles.h"

namespace {

fintrel::SettingsSources fixedSources() {
  fintrel::SettingsSources sources;
  sources.locale = std::make_shared<fintrel::FixedLocaleProvider>("de-DE");
  sources.systemProxy = [] { return fintrel::SystemProxyValues{}; };
  LOGFONTW font{};
  font.lfHeight = -11;
  font.lfWeight = 400;
  font.lfFaceName[0] = u'S';
  sources.guiFont = font;
  return sources;
}

bool terminated(const char16_t (&field)[fintrel::kSettingsFieldLength]) {
  return field[fintrel::kSettingsFieldLength - 1] == 0;
}

// The limits a loaded or parsed settings object keeps, whatever the text said.
void checkLimits(const CSettings& s) {
  if (s.autoSaveMinutes < 1 || s.autoSaveMinutes > 1440) std::abort();
  if (s.decimals < 0 || s.decimals > 6) std::abort();
  if (s.startDayOfWeek < 1 || s.startDayOfWeek > 7) std::abort();
  if (s.backupCount < 1) std::abort();
  if (!terminated(s.currencySmb) || !terminated(s.thousandSeparator) || !terminated(s.decimalSeparator)) std::abort();
  if (s.defaultFont.lfFaceName[LF_FACESIZE - 1] != 0) std::abort();
  for (char16_t c : s.currencySymbol()) {
    if (c >= u'0' && c <= u'9') std::abort();
  }
  if (s.numberFormat.lpDecimalSep != s.decimalSeparator || s.currencyFormat.lpCurrencySymbol != s.currencySmb) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fintrel::fuzz::fuzzUserFolders();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fintrel::fuzz::inputBytes(data, size);
  const auto path = fintrel::settingsFilePath();
  fintrel::fuzz::writeFuzzFile(path, bytes);

  CSettings loaded(fixedSources());
  loaded.load();
  checkLimits(loaded);
  if (!loaded.save()) std::abort();
  const std::string saved = fintrel::fuzz::readFuzzFile(path);

  CSettings reloaded(fixedSources());
  reloaded.load();
  checkLimits(reloaded);
  if (!reloaded.save()) std::abort();
  if (fintrel::fuzz::readFuzzFile(path) != saved) std::abort();

  // The same bytes as the ":"-separated option texts of the three pages.
  const std::u16string text = fintrel::utf8ToUtf16(bytes);
  reloaded.parseGeneralValues(text);
  reloaded.parseInternationalValues(text);
  reloaded.parseNetworkValues(text);
  checkLimits(reloaded);
  return 0;
}
