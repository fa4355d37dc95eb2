#pragma once
// The user's locale conventions as the settings and the formatters read them. Each item is the
// text the Windows locale service would give for the matching LOCALE_* constant (numbers as
// decimal text, pictures in the Windows picture letters), so callers parse it the same way.

#include <memory>
#include <string>

namespace fintrel {

enum class LocaleItem {
  CurrencySymbol,       // LOCALE_SCURRENCY, e.g. "$", "€", "R$"
  IntlSymbol,           // LOCALE_SINTLSYMBOL, e.g. "USD"
  CurrencyOrder,        // LOCALE_ICURRENCY: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
  NegativeCurrency,     // LOCALE_INEGCURR: 0..15
  CurrencyDigits,       // LOCALE_ICURRDIGITS
  Grouping,             // LOCALE_SGROUPING, e.g. "3;0", "3;2;0"
  LeadingZero,          // LOCALE_ILZERO: "0" or "1"
  DecimalSeparator,     // LOCALE_SDECIMAL
  ThousandSeparator,    // LOCALE_STHOUSAND
  NegativeNumber,       // LOCALE_INEGNUMBER: 0..4
  Digits,               // LOCALE_IDIGITS
  FirstDayOfWeek,       // LOCALE_IFIRSTDAYOFWEEK: 0 Monday .. 6 Sunday
  ShortDatePicture,     // LOCALE_SSHORTDATE, e.g. "M/d/yyyy"
  LongDatePicture,      // LOCALE_SLONGDATE, e.g. "dddd, MMMM d, yyyy"
  TimePicture,          // LOCALE_STIMEFORMAT, e.g. "h:mm:ss tt"
  ShortTimePicture,     // LOCALE_SSHORTTIME, e.g. "h:mm tt"
  AmDesignator,         // LOCALE_S1159
  PmDesignator,         // LOCALE_S2359
  LanguageTag,          // e.g. "en-US", "de-DE"
};

class LocaleProvider {
 public:
  virtual ~LocaleProvider() = default;
  // The item's text; empty when the locale cannot give it.
  virtual std::u16string localeInfo(LocaleItem item) const = 0;
};

// The provider for the user's locale (LC_ALL, LC_MONETARY, LC_NUMERIC, LC_TIME, LANG), built once.
// It reads the locale through its own locale objects and never changes the process locale.
std::shared_ptr<const LocaleProvider> userLocaleProvider();

}  // namespace fintrel
