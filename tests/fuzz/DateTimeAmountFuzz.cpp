// Typed dates, times and amounts in each built-in locale: a text is read or refused with the time
// error and nothing else; what the date, time and number writers produce reads back unchanged.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzUserFolders.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/CTime.h"
#include "core/services/Clock.h"

namespace {

// The first input byte modulo six picks the entry: byte 8 gives index 2, de-DE.
constexpr std::array<const char*, 6> kLocales = {"en-US", "en-GB", "de-DE", "pt-BR", "es-ES", "ru-RU"};

// util keeps a plain pointer to settings. Members are destroyed in reverse order, so util goes
// first and never outlives what it points to.
struct LocaleTools {
  std::unique_ptr<CSettings> settings;
  std::unique_ptr<CUtilFuncs> util;
};

CLanguage& language() {
  static CLanguage value;
  return value;
}

// Builds the tools of one locale on first use and keeps them for the whole process. The index must
// be below kLocales.size().
LocaleTools& toolsFor(size_t index) {
  static std::array<LocaleTools, kLocales.size()> tools;
  LocaleTools& t = tools[index];
  // util is created after settings, so a set util means that the settings exist too.
  if (!t.util) {
    fintrel::SettingsSources sources;
    const auto provider = std::make_shared<fintrel::FixedLocaleProvider>(kLocales[index]);
    sources.locale = provider;
    sources.systemProxy = [] { return fintrel::SystemProxyValues{}; };
    sources.guiFont = LOGFONTW{};
    t.settings = std::make_unique<CSettings>(std::move(sources));
    t.util = std::make_unique<CUtilFuncs>(&language());
    t.util->setLocaleProvider(provider);
    t.util->settings = t.settings.get();
  }
  return t;
}

// Today for the time reader, fixed so that a run is reproducible.
const fintrel::FixedClock kToday{CTime(2024, 5, 7, 15, 0, 0).getTime()};

bool isAmountCharacter(char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-'; }

// Any text may be refused with CTimeError. Any other exception leaves this function and ends the
// run.
void readOutsideText(const CUtilFuncs& util, std::u16string_view text) {
  try {
    const CTime date = util.parseDateText(text);
    // A date that was read must stand at noon and within the years CTime accepts.
    if (date.getYear() < CTime::minYear || date.getYear() > CTime::maxYear || date.getHour() != 12) std::abort();
  } catch (const CTimeError&) {
  }
  try {
    (void)util.parseTimeText(text);
  } catch (const CTimeError&) {
  }
  // The normalized form may hold digits, points and a minus at the very front; "-12.5" passes,
  // "12-5" aborts. An empty result passes as well.
  const std::u16string amount = util.normalizeAmountText(text);
  for (size_t i = 0; i < amount.size(); ++i) {
    if (!isAmountCharacter(amount[i]) || (amount[i] == u'-' && i != 0)) std::abort();
  }
}

void readBackWrittenTexts(const CUtilFuncs& util, FuzzedDataProvider& input) {
  const int year = input.ConsumeIntegralInRange(CTime::minYear, CTime::maxYear);
  const int month = input.ConsumeIntegralInRange(1, 12);
  // The day is drawn last because its upper bound depends on year and month: 29 for February 2024,
  // 28 for February 2023.
  const int day = input.ConsumeIntegralInRange(1, util.lastDayOfMonth(year, month));
  // Date texts are read as noon of their day, so the value to compare with is noon too.
  const CTime noon(year, month, day, 12, 0, 0);
  if (util.parseDateText(util.numericDateText(month, day, year)) != noon) std::abort();
  if (util.parseDateText(util.dateText(month, day, year)) != noon) std::abort();
  if (util.parseDateText(util.longDateText(month, day, year)) != noon) std::abort();

  const int hour = input.ConsumeIntegralInRange(0, 23);
  const int minute = input.ConsumeIntegralInRange(0, 59);
  const int second = input.ConsumeIntegralInRange(0, 59);
  // A time text carries no date; the expected one, 7 May 2024, is that of kToday.
  if (util.parseTimeText(util.timeText(hour, minute, second)) != CTime(2024, 5, 7, hour, minute, second)) {
    std::abort();
  }
  // With -1 for the seconds, the text must read back with second 0.
  if (util.parseTimeText(util.timeText(hour, minute, -1)) != CTime(2024, 5, 7, hour, minute, 0)) std::abort();
}

// A non-negative amount written in any locale's number format reads back as the same value.
void readBackAmount(FuzzedDataProvider& input) {
  // A whole number divided by a power of ten, for example 12345 / 100 = 123.45. The largest amount
  // is 999999999999.
  const double amount = static_cast<double>(input.ConsumeIntegralInRange<int64_t>(0, 999999999999LL)) /
                        static_cast<double>(input.PickValueInArray({1, 10, 100, 1000, 1000000}));
  const int decimals = input.ConsumeIntegralInRange(0, 6);
  // The locales are compared with each other and not with amount, because the writer may drop
  // digits: 123.45 written with one decimal cannot give 123.45 back.
  std::optional<double> first;
  for (size_t i = 0; i < kLocales.size(); ++i) {
    const CUtilFuncs& util = *toolsFor(i).util;
    const std::u16string written = util.numberText(amount, decimals);
    // An empty text leaves nothing to read back, so this locale is left out of the comparison.
    if (written.empty()) continue;
    const std::optional<double> value = fintrel::parseDouble(util.normalizeAmountText(written));
    if (!value) std::abort();
    if (!first) first = value;
    if (*value != *first) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fintrel::fuzz::fuzzUserFolders();
  // Daylight saving changes at midnight there, the hardest case for dates taken at noon.
  ::setenv("TZ", "America/Sao_Paulo", 1);
  ::tzset();
  // Static, so that the fixed clock stays in place after this function returns, for all later
  // runs.
  static fintrel::ScopedClock clock(kToday);
  for (size_t i = 0; i < kLocales.size(); ++i) toolsFor(i);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is no locale to pick, and size - 1 would wrap around to a huge
  // length.
  if (size == 0) return 0;
  const CUtilFuncs& util = *toolsFor(data[0] % kLocales.size()).util;
  readOutsideText(util, fintrel::utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)));

  // The bytes after the first are used twice: above as typed text, here as the source of numbers.
  FuzzedDataProvider input(data + 1, size - 1);
  readBackWrittenTexts(util, input);
  readBackAmount(input);
  return 0;
}
