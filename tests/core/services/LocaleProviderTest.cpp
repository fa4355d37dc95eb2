/*
 * Checks where locale answers come from: the system's locales through GlibcLocaleProvider, or the
 * built-in rows through FixedLocaleProvider. Both are asked item by item through localeInfo, and
 * expectItems compares the answers with a list. Further tests cover the lookup of a row by locale
 * name, the conversion of grouping strings and the choice of the locale that formats dates for an
 * interface language. Tests that need the German system locale skip themselves where it is not
 * installed.
 */
#include <gtest/gtest.h>

#include <locale.h>

#include <string>

#include "TestEnvironment.h"
#include "core/platform/TextConversion.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/DatePicture.h"
#include "core/services/GlibcLocaleProvider.h"
#include "core/services/InterfaceLocale.h"

namespace {

using fintrel::BuiltInLocaleValues;
using fintrel::FixedLocaleProvider;
using fintrel::GlibcLocaleProvider;
using fintrel::LocaleItem;
using fintrel::test::ScopedEnvironmentVariable;

// Creating a locale object is enough to learn whether the name is installed, and it leaves the
// current locale of the process alone.
bool glibcHasLocale(const char* name) {
  locale_t probe = newlocale(LC_ALL_MASK, name, nullptr);
  if (!probe) return false;
  freelocale(probe);
  return true;
}

struct Expected {
  LocaleItem item;
  std::u16string text;
};

// Both sides are converted to UTF-8 so that a failed comparison prints readable text; the item
// number tells which entry of the list it was.
void expectItems(const fintrel::LocaleProvider& provider, std::initializer_list<Expected> cases) {
  for (const Expected& c : cases) {
    EXPECT_EQ(fintrel::utf16ToUtf8(provider.localeInfo(c.item)), fintrel::utf16ToUtf8(c.text))
        << "item " << static_cast<int>(c.item);
  }
}

TEST(GlibcLocaleProviderTest, GermanTakesGlibcValuesAndTablePictures) {
  if (!glibcHasLocale("de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  const GlibcLocaleProvider german("de_DE.UTF-8");
  expectItems(german, {
                          {LocaleItem::CurrencySymbol, u"\u20AC"},
                          {LocaleItem::IntlSymbol, u"EUR"},
                          {LocaleItem::DecimalSeparator, u","},
                          {LocaleItem::ThousandSeparator, u"."},
                          {LocaleItem::Grouping, u"3;0"},
                          {LocaleItem::CurrencyDigits, u"2"},
                          {LocaleItem::FirstDayOfWeek, u"0"},  // Monday
                          {LocaleItem::CurrencyOrder, u"3"},
                          {LocaleItem::NegativeCurrency, u"8"},
                          {LocaleItem::LeadingZero, u"1"},
                          {LocaleItem::NegativeNumber, u"1"},
                          {LocaleItem::Digits, u"2"},
                          {LocaleItem::ShortDatePicture, u"dd.MM.yyyy"},
                          {LocaleItem::LongDatePicture, u"dddd, d. MMMM yyyy"},
                          {LocaleItem::TimePicture, u"HH:mm:ss"},
                          {LocaleItem::ShortTimePicture, u"HH:mm"},
                          {LocaleItem::LanguageTag, u"de-DE"},
                      });
}

// The C locale itself has neither a currency symbol nor a thousands separator, so "$" and "," show
// that the provider puts US English values in their place. A name that cannot be loaded gets the
// same answers.
TEST(GlibcLocaleProviderTest, CLocaleAndUnknownLocalesAnswerAsUsEnglish) {
  for (const char* name : {"C", "POSIX", "xx_YY.UTF-8"}) {
    SCOPED_TRACE(name);
    const GlibcLocaleProvider provider(name);
    expectItems(provider, {
                              {LocaleItem::CurrencySymbol, u"$"},
                              {LocaleItem::IntlSymbol, u"USD"},
                              {LocaleItem::DecimalSeparator, u"."},
                              {LocaleItem::ThousandSeparator, u","},
                              {LocaleItem::Grouping, u"3;0"},
                              {LocaleItem::FirstDayOfWeek, u"6"},  // Sunday
                              {LocaleItem::CurrencyOrder, u"0"},
                              {LocaleItem::LongDatePicture, u"dddd, MMMM d, yyyy"},
                              {LocaleItem::TimePicture, u"h:mm:ss tt"},
                              {LocaleItem::AmDesignator, u"AM"},
                          });
  }
}

TEST(GlibcLocaleProviderTest, EnvironmentDecidesEachCategoryOnItsOwn) {
  if (!glibcHasLocale("de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  // LC_ALL would override the single categories, so it must be out of the way. With LC_NUMERIC and
  // LC_TIME cleared too, those categories fall back to LANG, and only the monetary one is German.
  ScopedEnvironmentVariable all("LC_ALL", std::nullopt);
  ScopedEnvironmentVariable lang("LANG", "C");
  ScopedEnvironmentVariable numeric("LC_NUMERIC", std::nullopt);
  ScopedEnvironmentVariable time("LC_TIME", std::nullopt);
  ScopedEnvironmentVariable monetary("LC_MONETARY", "de_DE.UTF-8");
  // The empty name stands for the locale named by the environment, so the provider has to be
  // created after the variables are set.
  const GlibcLocaleProvider provider("");
  expectItems(provider, {
                            {LocaleItem::CurrencySymbol, u"\u20AC"},
                            {LocaleItem::CurrencyOrder, u"3"},
                            {LocaleItem::DecimalSeparator, u"."},
                            {LocaleItem::TimePicture, u"h:mm:ss tt"},
                        });
}

TEST(GlibcLocaleProviderTest, NeverChangesTheProcessOrThreadLocale) {
  // A null argument only queries the locale. The name is copied into a string because a later
  // setlocale call may overwrite the storage behind the returned pointer.
  const std::string before = setlocale(LC_ALL, nullptr);
  const locale_t threadBefore = uselocale(nullptr);
  {
    // The inner scope destroys the provider before the checks, so its construction, its queries
    // and its destruction are all covered.
    const GlibcLocaleProvider provider("de_DE.UTF-8");
    // The loop relies on the items being numbered from 0 without gaps and on LanguageTag being the
    // last one. An item added behind it would not be visited.
    for (int item = 0; item <= static_cast<int>(LocaleItem::LanguageTag); ++item) {
      provider.localeInfo(static_cast<LocaleItem>(item));
    }
  }
  EXPECT_EQ(setlocale(LC_ALL, nullptr), before);
  EXPECT_EQ(uselocale(nullptr), threadBefore);
}

// The separator may be "_" or "-", and a codeset or modifier does not matter: "en_GB.UTF-8@euro"
// finds en-GB. Without a row for the region the language decides, so pt_PT gets pt-BR, and without
// a row for the language, as for fr_FR, the answer is en-US.
TEST(BuiltInLocaleTableTest, LocaleNamesFindTheirRow) {
  const struct {
    const char* name;
    const char16_t* tag;
  } cases[] = {
      {"de_DE.UTF-8", u"de-DE"}, {"de-DE", u"de-DE"},       {"de_AT.UTF-8", u"de-DE"},  // language alone
      {"pt_BR", u"pt-BR"},       {"pt_PT.UTF-8", u"pt-BR"}, {"en_GB.UTF-8@euro", u"en-GB"},
      {"ru_RU.KOI8-R", u"ru-RU"}, {"es", u"es-ES"},         {"fr_FR.UTF-8", u"en-US"},
      {"", u"en-US"},            {"C", u"en-US"},
  };
  for (const auto& c : cases) {
    // Wrapping the tag in a string compares the characters; two bare pointers would be compared by
    // address.
    EXPECT_EQ(std::u16string(fintrel::builtInLocaleValues(c.name).tag), c.tag) << c.name;
  }
}

TEST(BuiltInLocaleTableTest, FixedProviderAnswersFromItsRowWithOverrides) {
  FixedLocaleProvider russian("ru-RU");
  expectItems(russian, {
                           {LocaleItem::CurrencySymbol, u"\u20BD"},
                           {LocaleItem::ThousandSeparator, u"\u00A0"},
                           {LocaleItem::LongDatePicture, u"d MMMM yyyy '\u0433.'"},
                           {LocaleItem::TimePicture, u"H:mm:ss"},
                       });
  // An override replaces the answer of the row for that one item, and set can be chained.
  russian.set(LocaleItem::IntlSymbol, u"RUR").set(LocaleItem::Grouping, u"3;2;0");
  expectItems(russian, {{LocaleItem::IntlSymbol, u"RUR"}, {LocaleItem::Grouping, u"3;2;0"}});

  // Every item of every row has an answer except the designators of 24-hour locales.
  for (const char* tag : {"en-US", "en-GB", "de-DE", "pt-BR", "es-ES", "ru-RU"}) {
    const FixedLocaleProvider provider(tag);
    for (int item = 0; item <= static_cast<int>(LocaleItem::LanguageTag); ++item) {
      const auto which = static_cast<LocaleItem>(item);
      if (which == LocaleItem::AmDesignator || which == LocaleItem::PmDesignator) continue;
      EXPECT_FALSE(provider.localeInfo(which).empty()) << tag << " item " << item;
    }
  }
}

}  // namespace

namespace {

// In the C form each byte is a group size, the last size repeats, and \177 stops the grouping. The
// Windows form marks the repetition with a final ";0". So "\3\2\2" shortens to "3;2;0", because
// the second 2 only repeats the first, while "\3\177" groups once and becomes "3".
TEST(GlibcLocaleProviderTest, GroupingTakesTheWindowsForm) {
  const struct {
    const char* c;
    const char16_t* windows;
  } cases[] = {
      {"\3", u"3;0"}, {"\3\3", u"3;0"}, {"\3\2", u"3;2;0"}, {"\3\2\2", u"3;2;0"},
      {"\3\177", u"3"}, {"", u"0"},     {"\177", u"0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fintrel::utf16ToUtf8(fintrel::windowsGrouping(c.c)), fintrel::utf16ToUtf8(c.windows));
  }
}

TEST(InterfaceDateLocaleTest, TheUserLocaleStaysForItsOwnLanguageAndEveryOtherTakesItsHomeLocale) {
  using fintrel::Language;
  struct Case {
    const char* user;
    Language language;
    // True if the result must be the very object passed in, not just one with equal values.
    bool keepsUser;
    const char* longDate;  // Tuesday, 7 May 2024
  } cases[] = {
      {"en-GB", Language::English, true, "07 May 2024"},
      {"en-GB", Language::German, false, "Dienstag, 7. Mai 2024"},
      {"de-DE", Language::German, true, "Dienstag, 7. Mai 2024"},
      {"en-US", Language::Russian, false, "7 \u043C\u0430\u044F 2024 \u0433."},
      {"es-ES", Language::PortugueseBrazil, false, "ter\u00E7a-feira, 7 de maio de 2024"},
      {"pt-BR", Language::Spanish, false, "martes, 7 de mayo de 2024"},
      {"ru-RU", Language::English, false, "Tuesday, May 7, 2024"},
  };
  // The fields count as in the C library: 124 years after 1900 is 2024, month 4 is May and weekday
  // 2 is Tuesday. Nothing here derives the weekday from the date, so it has to be changed together
  // with the day.
  std::tm day{};
  day.tm_year = 124;
  day.tm_mon = 4;
  day.tm_mday = 7;
  day.tm_wday = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " " + std::to_string(static_cast<int>(c.language)));
    const auto user = std::make_shared<FixedLocaleProvider>(c.user);
    const auto chosen = fintrel::interfaceDateLocale(c.language, user);
    ASSERT_NE(chosen, nullptr);
    // Compares the pointers: a German interface with a British user must get another provider, a
    // German one with a German user the same.
    EXPECT_EQ(chosen == user, c.keepsUser);
    // The provider's answers are first gathered into a DateTimeLocale, which then supplies both
    // the picture and the names that fill it.
    const fintrel::DateTimeLocale locale = fintrel::dateTimeLocaleFrom(*chosen);
    EXPECT_EQ(fintrel::utf16ToUtf8(fintrel::formatDatePicture(locale.longDatePicture, day, locale)), c.longDate);
  }
}

}  // namespace
