/*
 * Answers locale queries from a fixed table of six locales. A locale name is split into language
 * and territory, matched to a row, and the row's fields are handed out as text by item. The
 * provider picks its row once, when built, and lays its own overrides over it.
 */
#include "core/services/BuiltInLocaleTable.h"

#include <cctype>
#include <string>

#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"

namespace fintrel {
namespace {

// Windows' own values for these locales; the first row is the fallback.
const BuiltInLocaleValues kTable[] = {
    {u"en-US", u"$", u"USD", 0, 0, 2, u"3;0", 1, u".", u",", 1, 2, 6, u"M/d/yyyy",
     u"dddd, MMMM d, yyyy", u"h:mm:ss tt", u"h:mm tt", u"AM", u"PM"},
    {u"en-GB", u"\u00A3", u"GBP", 0, 1, 2, u"3;0", 1, u".", u",", 1, 2, 0, u"dd/MM/yyyy",
     u"dd MMMM yyyy", u"HH:mm:ss", u"HH:mm", u"am", u"pm"},
    {u"de-DE", u"\u20AC", u"EUR", 3, 8, 2, u"3;0", 1, u",", u".", 1, 2, 0, u"dd.MM.yyyy",
     u"dddd, d. MMMM yyyy", u"HH:mm:ss", u"HH:mm", u"", u""},
    {u"pt-BR", u"R$", u"BRL", 2, 9, 2, u"3;0", 1, u",", u".", 1, 2, 6, u"dd/MM/yyyy",
     u"dddd, d' de 'MMMM' de 'yyyy", u"HH:mm:ss", u"HH:mm", u"", u""},
    {u"es-ES", u"\u20AC", u"EUR", 3, 8, 2, u"3;0", 1, u",", u".", 1, 2, 0, u"dd/MM/yyyy",
     u"dddd, d' de 'MMMM' de 'yyyy", u"H:mm:ss", u"H:mm", u"", u""},
    {u"ru-RU", u"\u20BD", u"RUB", 3, 8, 2, u"3;0", 1, u",", u"\u00A0", 1, 2, 0, u"dd.MM.yyyy",
     u"d MMMM yyyy '\u0433.'", u"H:mm:ss", u"H:mm", u"", u""},
};

// "de_DE.UTF-8@euro" -> language "de", territory "DE".
void splitLocaleName(std::string_view name, std::string& language, std::string& territory) {
  language.clear();
  territory.clear();
  size_t i = 0;
  // The cast matters because isalpha is undefined for negative char values. The scan stops at the
  // first non-letter, so an encoding suffix is never read.
  while (i < name.size() && std::isalpha(static_cast<unsigned char>(name[i]))) {
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    ++i;
  }
  if (i < name.size() && (name[i] == '_' || name[i] == '-')) {
    ++i;
    while (i < name.size() && std::isalpha(static_cast<unsigned char>(name[i]))) {
      territory += static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
      ++i;
    }
  }
}

// Prefers an exact match, then the first row of the same language: "en_GB" finds en-GB, "en_AU"
// finds en-US, and "de" alone finds de-DE. "C" and "fr_FR" match no row and give null.
const BuiltInLocaleValues* findRow(std::string_view localeName) {
  std::string language, territory;
  splitLocaleName(localeName, language, territory);
  if (language.empty()) return nullptr;
  const BuiltInLocaleValues* languageMatch = nullptr;
  for (const auto& row : kTable) {
    const std::string tag = utf16ToAscii(row.tag);
    if (tag.compare(0, 2, language) != 0 || language.size() != 2) continue;
    // Tags are two letters, a hyphen and two letters, so the territory starts at 3.
    if (tag.substr(3) == territory) return &row;
    // Kept but not returned yet, since a later row may match the territory as well.
    if (!languageMatch) languageMatch = &row;
  }
  return languageMatch;
}

}  // namespace

// Never fails: an unmatched name gets the en-US row. The reference points into the static table,
// so it stays valid and may be kept.
const BuiltInLocaleValues& builtInLocaleValues(std::string_view localeName) {
  const BuiltInLocaleValues* row = findRow(localeName);
  return row ? *row : kTable[0];
}

// Tells a real match from the fallback: false for "fr_FR", though builtInLocaleValues() still
// returns a row for it.
bool hasBuiltInLocale(std::string_view localeName) { return findRow(localeName) != nullptr; }

// Numeric fields become decimal text, so every item has one result type: CurrencyDigits of en-US
// gives "2".
std::u16string builtInLocaleInfo(const BuiltInLocaleValues& v, LocaleItem item) {
  switch (item) {
    case LocaleItem::CurrencySymbol: return v.currencySymbol;
    case LocaleItem::IntlSymbol: return v.intlSymbol;
    case LocaleItem::CurrencyOrder: return integerText16(v.currencyOrder);
    case LocaleItem::NegativeCurrency: return integerText16(v.negativeCurrency);
    case LocaleItem::CurrencyDigits: return integerText16(v.currencyDigits);
    case LocaleItem::Grouping: return v.grouping;
    case LocaleItem::LeadingZero: return integerText16(v.leadingZero);
    case LocaleItem::DecimalSeparator: return v.decimalSeparator;
    case LocaleItem::ThousandSeparator: return v.thousandSeparator;
    case LocaleItem::NegativeNumber: return integerText16(v.negativeNumber);
    case LocaleItem::Digits: return integerText16(v.digits);
    case LocaleItem::FirstDayOfWeek: return integerText16(v.firstDayOfWeek);
    case LocaleItem::ShortDatePicture: return v.shortDatePicture;
    case LocaleItem::LongDatePicture: return v.longDatePicture;
    case LocaleItem::TimePicture: return v.timePicture;
    case LocaleItem::ShortTimePicture: return v.shortTimePicture;
    case LocaleItem::AmDesignator: return v.amDesignator;
    case LocaleItem::PmDesignator: return v.pmDesignator;
    case LocaleItem::LanguageTag: return v.tag;
  }
  // Reached only by a value outside the cases above, which yields empty text.
  return {};
}

// Keeps a pointer to the static row, not the name, so the caller's string may go away afterwards.
FixedLocaleProvider::FixedLocaleProvider(std::string_view localeName)
    : values_(&builtInLocaleValues(localeName)) {}

// Returns the provider so that calls can be chained; setting an item again replaces its earlier
// text.
FixedLocaleProvider& FixedLocaleProvider::set(LocaleItem item, std::u16string text) {
  overrides_[item] = std::move(text);
  return *this;
}

std::u16string FixedLocaleProvider::localeInfo(LocaleItem item) const {
  auto it = overrides_.find(item);
  // Presence decides, not content: an override set to empty text still hides the table's value.
  if (it != overrides_.end()) return it->second;
  return builtInLocaleInfo(*values_, item);
}

}  // namespace fintrel
