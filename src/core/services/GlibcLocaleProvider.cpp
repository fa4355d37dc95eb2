/*
 * Answers locale questions from glibc where it can and from built-in tables otherwise, in the
 * forms Windows uses. The constructor loads numbers, money and time as separate categories into
 * one locale object and notes which of them glibc supplied. localeInfo then works in two stages:
 * the first switch returns glibc's answer, and a break there leads to the second switch, which
 * reads the table row of the item's category. userLocaleProvider shares one instance built from
 * the environment.
 */
#include "core/services/GlibcLocaleProvider.h"

#include <iconv.h>
#include <langinfo.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"

namespace fintrel {
namespace {

// A variable that is set but empty counts as unset, so the search goes on to the next one.
const char* environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return (value && *value) ? value : nullptr;
}

// The locale name a category takes from the environment: LC_ALL, the category's variable, LANG.
std::string environmentLocaleName(const char* categoryVariable) {
  if (const char* v = environmentValue("LC_ALL")) return v;
  if (const char* v = environmentValue(categoryVariable)) return v;
  if (const char* v = environmentValue("LANG")) return v;
  return "C";
}

// Covers names such as "C.UTF-8" too. These are not loaded from glibc, so the built-in table
// answers for them.
bool isPlainCLocale(const std::string& name) {
  return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  // Counts years from March, which puts the leap day at the end of the year and makes the month
  // lengths follow one formula. For 1970-01-01 the terms before the final subtraction add up to
  // 719468, so the result is 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Tries UTF-8 first and uses the locale's codeset only when that leaves a replacement character.
// If iconv does not know the codeset or fails on the text, the first attempt is returned,
// replacement characters included.
std::u16string convertToUtf16(const char* bytes, const char* codeset) {
  if (!bytes) return {};
  std::u16string asUtf8 = utf8ToUtf16(bytes);
  if (asUtf8.find(u'\uFFFD') == std::u16string::npos || !codeset || !*codeset) return asUtf8;
  iconv_t cd = iconv_open("UTF-8", codeset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return asUtf8;
  std::string in(bytes);
  std::string out(in.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return asUtf8;
  // iconv has lowered outLeft by the bytes it wrote, so this cuts off the unused rest of the
  // buffer.
  out.resize(out.size() - outLeft);
  return utf8ToUtf16(out);
}

// C grouping bytes ("\3\3", "\3\2", "\3\177") in the Windows form ("3;0", "3;2;0", "3").
// C repeats its last size unless CHAR_MAX ends the list; Windows marks repetition with ";0".
}  // namespace

// A null or empty list, or one that starts with the end mark, gives "0", meaning no grouping.
std::u16string windowsGrouping(const char* grouping) {
  std::vector<int> sizes;
  bool repeats = true;
  for (const char* p = grouping ? grouping : ""; *p; ++p) {
    const int size = static_cast<unsigned char>(*p);
    if (size == CHAR_MAX || size <= 0) {
      repeats = false;
      break;
    }
    sizes.push_back(size);
  }
  if (sizes.empty()) return u"0";
  // The last size repeats anyway, so equal sizes at the end are redundant: 3, 3 becomes "3;0".
  // Without repetition they each count and must stay.
  if (repeats) {
    while (sizes.size() >= 2 && sizes[sizes.size() - 1] == sizes[sizes.size() - 2]) sizes.pop_back();
  }
  std::u16string result;
  for (int size : sizes) {
    if (!result.empty()) result += u';';
    result += integerText16(size);
  }
  if (repeats) result += u";0";
  return result;
}

// An empty localeName takes each category from the environment, so numbers, money and dates may
// come from different locales.
GlibcLocaleProvider::GlibcLocaleProvider(const std::string& localeName) {
  const bool fromEnvironment = localeName.empty();
  numeric_.name = fromEnvironment ? environmentLocaleName("LC_NUMERIC") : localeName;
  monetary_.name = fromEnvironment ? environmentLocaleName("LC_MONETARY") : localeName;
  time_.name = fromEnvironment ? environmentLocaleName("LC_TIME") : localeName;
  const std::string ctypeName = fromEnvironment ? environmentLocaleName("LC_CTYPE") : localeName;

  locale_ = newlocale(LC_ALL_MASK, "C", nullptr);
  // Load category by category, so one missing locale does not lose the others.
  auto load = [this](int mask, const std::string& name) {
    if (!locale_ || isPlainCLocale(name)) return false;
    // On success newlocale takes over the old object, which must then be neither used nor freed.
    // On failure the old one is untouched and stays in locale_.
    locale_t next = newlocale(mask, name.c_str(), locale_);
    if (!next) return false;
    locale_ = next;
    return true;
  };
  // The character type decides the codeset that text() asks for when it converts glibc's strings.
  load(LC_CTYPE_MASK, ctypeName);
  numeric_.fromGlibc = load(LC_NUMERIC_MASK, numeric_.name);
  monetary_.fromGlibc = load(LC_MONETARY_MASK, monetary_.name);
  time_.fromGlibc = load(LC_TIME_MASK, time_.name);
  // The row is set even for categories glibc supplied, because some items are answered only from
  // the table.
  for (Category* c : {&numeric_, &monetary_, &time_}) c->table = &builtInLocaleValues(c->name);
}

GlibcLocaleProvider::~GlibcLocaleProvider() {
  if (locale_) freelocale(locale_);
}

std::u16string GlibcLocaleProvider::text(int item) const {
  if (!locale_) return {};
  return convertToUtf16(nl_langinfo_l(static_cast<nl_item>(item), locale_),
                        nl_langinfo_l(CODESET, locale_));
}

std::u16string GlibcLocaleProvider::localeInfo(LocaleItem item) const {
  switch (item) {
    case LocaleItem::CurrencySymbol:
      if (!monetary_.fromGlibc) break;
      return text(CURRENCY_SYMBOL);
    case LocaleItem::IntlSymbol: {
      if (!monetary_.fromGlibc) break;
      // The international symbol carries a separator after its three letters, so "EUR " becomes
      // "EUR".
      std::u16string code = text(INT_CURR_SYMBOL);
      while (!code.empty() && (code.back() == u' ' || code.back() == u'\u00A0')) code.pop_back();
      return code;
    }
    case LocaleItem::CurrencyDigits: {
      if (!monetary_.fromGlibc) break;
      const int digits = static_cast<unsigned char>(*nl_langinfo_l(FRAC_DIGITS, locale_));
      // CHAR_MAX means the locale does not state the digits, so the table decides.
      if (digits == CHAR_MAX) break;
      return integerText16(digits);
    }
    case LocaleItem::Grouping:
      if (!numeric_.fromGlibc) break;
      return windowsGrouping(nl_langinfo_l(GROUPING, locale_));
    case LocaleItem::DecimalSeparator:
      if (!numeric_.fromGlibc) break;
      return text(RADIXCHAR);
    case LocaleItem::ThousandSeparator:
      if (!numeric_.fromGlibc) break;
      return text(THOUSEP);
    case LocaleItem::FirstDayOfWeek: {
      if (!time_.fromGlibc) break;
      // The week's first day is WEEK_1STDAY (a date, YYYYMMDD) shifted by FIRST_WEEKDAY - 1.
      union {
        const char* string;
        unsigned int word;
      } firstDate{};
      // glibc returns this item as a number stored in the pointer itself. It has to be read
      // through the union and must not be dereferenced.
      firstDate.string = nl_langinfo_l(_NL_TIME_WEEK_1STDAY, locale_);
      const unsigned date = firstDate.word;
      const int firstWeekday = static_cast<unsigned char>(*nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, locale_));
      // Values that are no plausible date or weekday lead to the table instead.
      if (date < 10000101 || date > 99991231 || firstWeekday < 1 || firstWeekday > 7) break;
      const long long days = daysFromCivil(date / 10000, (date / 100) % 100, date % 100);
      // Day 0 was a Thursday, hence the 4; the added 7 keeps dates before 1970 from giving a
      // negative remainder. 19971130 is day 10195, which gives 0, a Sunday. With a first weekday
      // of 2 the week then starts on Monday, returned as 0.
      const int weekdayOfDate = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 0 Sunday
      const int sundayBased = (weekdayOfDate + firstWeekday - 1) % 7;
      return integerText16((sundayBased + 6) % 7);  // 0 Monday .. 6 Sunday
    }
    case LocaleItem::AmDesignator:
      if (!time_.fromGlibc) break;
      return text(AM_STR);
    case LocaleItem::PmDesignator:
      if (!time_.fromGlibc) break;
      return text(PM_STR);
    case LocaleItem::LanguageTag: {
      // A locale without a table row gets its tag from its own name: "fr_FR.UTF-8" becomes
      // "fr-FR". This needs no glibc data, so it works even if the locale is not installed.
      if (!hasBuiltInLocale(time_.name) && !isPlainCLocale(time_.name)) {
        std::string tag;
        for (char c : time_.name) {
          if (c == '.' || c == '@') break;
          tag += c == '_' ? '-' : c;
        }
        return asciiToUtf16(tag);
      }
      break;
    }
    default:
      break;
  }
  // Everything else, and whatever glibc could not give, comes from the category's table row.
  switch (item) {
    case LocaleItem::CurrencySymbol:
    case LocaleItem::IntlSymbol:
    case LocaleItem::CurrencyOrder:
    case LocaleItem::NegativeCurrency:
    case LocaleItem::CurrencyDigits:
      return builtInLocaleInfo(*monetary_.table, item);
    case LocaleItem::Grouping:
    case LocaleItem::LeadingZero:
    case LocaleItem::DecimalSeparator:
    case LocaleItem::ThousandSeparator:
    case LocaleItem::NegativeNumber:
    case LocaleItem::Digits:
      return builtInLocaleInfo(*numeric_.table, item);
    // Date and time pictures, like any item not listed above, belong to the time category.
    default:
      return builtInLocaleInfo(*time_.table, item);
  }
}

std::shared_ptr<const LocaleProvider> userLocaleProvider() {
  // Built on the first call and kept until the program ends, so later changes to the environment
  // have no effect. Initialization of the static is thread-safe.
  static const std::shared_ptr<const LocaleProvider> provider =
      std::make_shared<GlibcLocaleProvider>(std::string());
  return provider;
}

}  // namespace fintrel
