#pragma once
// Windows-style locale values for the languages the program ships, for the items glibc has no
// twin of (date and time pictures, currency and negative orders) and for fixed test locales.

#include <map>
#include <string>
#include <string_view>

#include "core/services/LocaleProvider.h"

namespace fintrel {

struct BuiltInLocaleValues {
  const char16_t* tag;  // "en-US"
  const char16_t* currencySymbol;
  const char16_t* intlSymbol;
  int currencyOrder;     // LOCALE_ICURRENCY
  int negativeCurrency;  // LOCALE_INEGCURR
  int currencyDigits;
  const char16_t* grouping;
  int leadingZero;
  const char16_t* decimalSeparator;
  const char16_t* thousandSeparator;
  int negativeNumber;  // LOCALE_INEGNUMBER
  int digits;
  int firstDayOfWeek;  // 0 Monday .. 6 Sunday
  const char16_t* shortDatePicture;
  const char16_t* longDatePicture;
  const char16_t* timePicture;
  const char16_t* shortTimePicture;
  const char16_t* amDesignator;
  const char16_t* pmDesignator;
};

// The values for a tag such as "de-DE", "de_DE.UTF-8", "pt_BR" or "de"; a language alone picks
// its first territory in the table. Unknown tags give the US English values.
const BuiltInLocaleValues& builtInLocaleValues(std::string_view localeName);
bool hasBuiltInLocale(std::string_view localeName);

// The item's text from a table row, as the Windows locale service writes it.
std::u16string builtInLocaleInfo(const BuiltInLocaleValues& values, LocaleItem item);

// A provider answering from one table row, optionally with some items replaced. For tests and
// for callers that need a known locale.
class FixedLocaleProvider : public LocaleProvider {
 public:
  explicit FixedLocaleProvider(std::string_view localeName);
  FixedLocaleProvider& set(LocaleItem item, std::u16string text);
  std::u16string localeInfo(LocaleItem item) const override;

 private:
  const BuiltInLocaleValues* values_;
  std::map<LocaleItem, std::u16string> overrides_;
};

}  // namespace fintrel
