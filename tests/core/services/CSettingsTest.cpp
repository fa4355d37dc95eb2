/*
 * Checks the settings object against fixed inputs: locale, system proxy and GUI font are handed to
 * the constructor, so results don't depend on the machine running the tests. The first group
 * covers the reset values, helpers, copying, the currency list and the colon-separated texts. The
 * second works with a real settings file in a temporary user folder, and there a folder object has
 * to exist before anything is loaded or saved. Loading starts from one of two sets of fallback
 * values: with no usable file the reset values stay, while a readable file that lacks a key gives
 * that key's own missing value. The last group checks a version comparison against a fake
 * registry.
 */
#include "core/services/CSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "TestEnvironment.h"
#include "core/platform/RegistryStore.h"
#include "core/platform/TextConversion.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CDotNetVersion.h"
#include "core/services/CRegEdit.h"

namespace {

using fintrel::FixedLocaleProvider;
using fintrel::LocaleItem;
using fintrel::SettingsSources;
using fintrel::SystemProxyValues;
using fintrel::test::crlf;
using fintrel::test::readFileBytes;
using fintrel::test::ScopedEnvironmentVariable;
using fintrel::test::TemporaryUserFolders;
using fintrel::test::writeFileBytes;

// Texts are compared as UTF-8 so that a failed check prints readable characters.
std::string utf8(const std::u16string& text) { return fintrel::utf16ToUtf8(text); }

// The braces zero the whole record, so the 15 copied characters of the face name are followed by a
// terminator without one being written. The height of -13 and the weight of 400 are what later
// checks expect to find again in the default font.
LOGFONTW testGuiFont() {
  LOGFONTW font{};
  font.lfHeight = -13;
  font.lfWeight = 400;
  font.lfCharSet = 1;
  font.lfQuality = 5;
  const std::u16string face = u"Liberation Sans";
  std::copy(face.begin(), face.end(), font.lfFaceName);
  return font;
}

// Replaces everything the constructor would otherwise ask the system for. The lambda holds its own
// copy of the proxy values, so it stays valid after this call and gives the same answer again when
// a network reset asks a second time.
SettingsSources sources(std::shared_ptr<const fintrel::LocaleProvider> locale, SystemProxyValues proxy = {}) {
  SettingsSources s;
  s.locale = std::move(locale);
  s.systemProxy = [proxy] { return proxy; };
  s.guiFont = testGuiFont();
  return s;
}

// Each call builds its own locale provider, so two objects in one test share no state.
std::unique_ptr<CSettings> makeSettings(const char* localeName, SystemProxyValues proxy = {}) {
  return std::make_unique<CSettings>(sources(std::make_shared<FixedLocaleProvider>(localeName), proxy));
}

// Must name the same path that load and save use: tests place a file here for load to find, and
// read here what save wrote.
std::filesystem::path settingsFile(const TemporaryUserFolders& folders) {
  return folders.configHome() / "Fintrel" / "fintrel.settings";
}

// The folder is created first because no save has run yet in the tests that call this. The text
// goes to disk as given, so line endings are the caller's choice.
void writeSettingsFile(const TemporaryUserFolders& folders, const std::string& text) {
  std::filesystem::create_directories(settingsFile(folders).parent_path());
  writeFileBytes(settingsFile(folders), text);
}

// ---------------------------------------------------------------- construction and resets

TEST(CSettingsTest, DefaultsFollowTheLocale) {
  // The order numbers are the Windows currency layouts: 0 puts the symbol directly before a
  // positive amount, 2 before it with a space, 3 after it with a space. They have to agree with
  // curBefore, so de-DE with layout 3 has curBefore false and pt-BR with layout 2 has it true.
  const struct {
    const char* locale;
    int startDayOfWeek;
    bool curBefore;
    const char16_t* symbol;
    const char16_t* code;
    const char16_t* decimal;
    const char16_t* thousand;
    uint32_t positiveOrder;
    uint32_t negativeCurrencyOrder;
  } cases[] = {
      {"en-US", 1, true, u"$", u"USD", u".", u",", 0, 0},
      {"de-DE", 2, false, u"\u20AC", u"EUR", u",", u".", 3, 8},
      {"pt-BR", 1, true, u"R$", u"BRL", u",", u".", 2, 9},
      {"ru-RU", 2, false, u"\u20BD", u"RUB", u",", u"\u00A0", 3, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const auto s = makeSettings(c.locale);
    EXPECT_EQ(s->startDayOfWeek, c.startDayOfWeek);
    EXPECT_EQ(s->curBefore, c.curBefore);
    EXPECT_EQ(utf8(s->currencySymbol()), utf8(c.symbol));
    // Two fields start from the same locale symbol: the fixed-length one that the formats point
    // to, and this separate global one, which is stored under its own key.
    EXPECT_EQ(utf8(s->globalCurrencySmb), utf8(c.symbol));
    EXPECT_EQ(utf8(s->defaultCurrency), utf8(c.code));
    EXPECT_EQ(utf8(s->decimalSeparatorText()), utf8(c.decimal));
    EXPECT_EQ(utf8(s->thousandSeparatorText()), utf8(c.thousand));
    EXPECT_EQ(s->currencyFormat.PositiveOrder, c.positiveOrder);
    EXPECT_EQ(s->currencyFormat.NegativeOrder, c.negativeCurrencyOrder);
    EXPECT_EQ(s->numberFormat.Grouping, 3u);
    EXPECT_EQ(s->currencyFormat.Grouping, 3u);
    EXPECT_EQ(s->numberFormat.LeadingZero, 1u);
    EXPECT_EQ(s->numberFormat.NumDigits, 2u);
    EXPECT_EQ(utf8(s->language), "en");
    EXPECT_EQ(s->decimals, 2);
    EXPECT_TRUE(s->useThousand);
    // Work days are numbered from Sunday as 1 to Saturday as 7 in every locale, independent of
    // startDayOfWeek. In de-DE the week starts on 2, yet workDay1 is still Sunday and is a day
    // off.
    EXPECT_FALSE(s->workDay1);
    EXPECT_TRUE(s->workDay2 && s->workDay3 && s->workDay4 && s->workDay5 && s->workDay6);
    EXPECT_FALSE(s->workDay7);
    // The records point into the object's own fields.
    EXPECT_EQ(s->numberFormat.lpDecimalSep, s->decimalSeparator);
    EXPECT_EQ(s->numberFormat.lpThousandSep, s->thousandSeparator);
    EXPECT_EQ(s->currencyFormat.lpCurrencySymbol, s->currencySmb);
  }
}

TEST(CSettingsTest, GeneralAndBackupDefaults) {
  const auto s = makeSettings("en-US");
  EXPECT_EQ(s->positiveTextColor, RGB(26, 180, 0));
  EXPECT_EQ(s->negativeTextColor, RGB(180, 0, 26));
  EXPECT_EQ(s->defaultTextColor, RGB(0, 0, 0));
  EXPECT_EQ(s->fourthTextColor, RGB(128, 128, 128));
  // The two colour forms order their bytes differently: RGB keeps red in the lowest byte, the ARGB
  // value keeps it above green and blue with full opacity on top. So 26, 180, 0, in hex 1A, B4,
  // 00, becomes 0xFF1AB400.
  EXPECT_EQ(s->positiveTextColorArgb, 0xFF1AB400u);
  EXPECT_EQ(s->negativeTextColorArgb, 0xFFB4001Au);
  EXPECT_EQ(s->fourthTextColorArgb, 0xFF808080u);
  EXPECT_EQ(s->dayFillPositive, 0xFFECFFE2u);
  EXPECT_EQ(s->totalFillZero, 0xFFE6E6E6u);
  // The default font comes from the GUI font passed in with the sources. A file without font keys
  // gives other values, Arial at -11.
  EXPECT_EQ(s->defaultFont.lfHeight, -13);
  EXPECT_EQ(utf8(s->defaultFont.lfFaceName), "Liberation Sans");
  EXPECT_TRUE(s->autoSave);
  EXPECT_EQ(s->autoSaveMinutes, 10);
  EXPECT_EQ(s->autoCheckTransactions, 1);
  EXPECT_EQ(s->autoCheckBudget, 1);
  EXPECT_EQ(s->backup, 1);
  EXPECT_EQ(s->backupCount, 30);
  EXPECT_TRUE(s->backupPath.empty());
  EXPECT_TRUE(s->currencyList.empty());
}

TEST(CSettingsTest, LocaleCodeReplacementsAndGroupings) {
  // The digits before a closing ";0" are joined into one number, so "3;2;0" becomes 32 and "3;0"
  // becomes 3. A text without that ending, such as "3", gives 0, which means no grouping.
  const struct {
    const char16_t* code;
    const char16_t* replaced;
    const char16_t* grouping;
    uint32_t groupingValue;
  } cases[] = {
      {u"RUR", u"RUB", u"3;0", 3}, {u"VEF", u"VEB", u"3;2;0", 32}, {u"TRL", u"TRY", u"3", 0},
      {u"EUR", u"EUR", u"0", 0},
  };
  for (const auto& c : cases) {
    // Starts from en-US and overrides only two items, so the replaced currency code and the
    // grouping are the only differences from the plain locale.
    auto locale = std::make_shared<FixedLocaleProvider>("en-US");
    locale->set(LocaleItem::IntlSymbol, c.code).set(LocaleItem::Grouping, c.grouping);
    const CSettings s(sources(locale));
    EXPECT_EQ(utf8(s.defaultCurrency), utf8(c.replaced));
    // The global code keeps what the locale said, while defaultCurrency holds the replacement: RUR
    // stays RUR here and becomes RUB there.
    EXPECT_EQ(utf8(s.globalDefCurrency), utf8(c.code));
    EXPECT_EQ(s.numberFormat.Grouping, c.groupingValue);
    EXPECT_EQ(s.currencyFormat.Grouping, c.groupingValue);
  }
}

TEST(CSettingsTest, SystemProxy) {
  // The address is taken only from a "host:port" text. With "proxy" alone the proxy still counts
  // as switched on, but the address stays empty and the port 0. With enable at 0 the server text
  // is ignored altogether.
  const struct {
    int32_t enable;
    const char16_t* server;
    bool useProxy;
    const char16_t* address;
    int32_t port;
  } cases[] = {
      {1, u"proxy:3128", true, u"proxy", 3128},
      {1, u"proxy", true, u"", 0},
      {1, u"", true, u"", 0},
      {0, u"proxy:3128", false, u"", 0},
      {-1, u"", false, u"", 0},
  };
  for (const auto& c : cases) {
    const auto s = makeSettings("en-US", SystemProxyValues{c.enable, c.server});
    EXPECT_EQ(s->useProxy, c.useProxy) << utf8(c.server);
    EXPECT_EQ(utf8(s->proxyAddr), utf8(c.address));
    EXPECT_EQ(s->proxyPort, c.port);
    EXPECT_FALSE(s->proxyUseAuthentication);
  }
}

TEST(CSettingsTest, WithoutARegistryProxyTheEnvironmentsProxyIsTaken) {
  TemporaryUserFolders folders;  // an empty registry store
  // The scheme, the credentials and the closing slash are dropped from the variable, leaving host
  // and port. A bare host gets port 80, and an empty variable means no proxy.
  const struct {
    const char* variable;
    bool useProxy;
    const char* address;
    int32_t port;
  } cases[] = {
      {"http://user:pw@proxy.local:3128/", true, "proxy.local", 3128},
      {"proxy.local", true, "proxy.local", 80},
      {"", false, "", 0},
  };
  for (const auto& c : cases) {
    ScopedEnvironmentVariable lower("http_proxy", c.variable);
    // The upper-case spelling is passed no value, so a proxy configured on the test machine can't
    // affect the cases.
    ScopedEnvironmentVariable upper("HTTP_PROXY", std::nullopt);
    // systemProxy is left unset on purpose, which makes the constructor use its own lookup: first
    // the registry store, then the environment.
    SettingsSources s;
    s.locale = std::make_shared<FixedLocaleProvider>("en-US");
    const CSettings settings(s);
    EXPECT_EQ(settings.useProxy, c.useProxy) << c.variable;
    EXPECT_EQ(utf8(settings.proxyAddr), c.address);
    EXPECT_EQ(settings.proxyPort, c.port);
  }
}

TEST(CSettingsTest, RegistryProxyComesBeforeTheEnvironments) {
  TemporaryUserFolders folders;
  // A decoy: had the environment won, the address would be "env" and the port 1 instead of the
  // registry's values.
  ScopedEnvironmentVariable lower("http_proxy", "http://env:1/");
  const std::u16string key = u"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
  using fintrel::RegistryHive;
  using fintrel::RegistryValue;
  using fintrel::RegistryValueType;
  // These steps are asserted, not just expected, because without the registry values the
  // environment's proxy would be taken and the checks below would fail for a misleading reason.
  ASSERT_TRUE(fintrel::createRegistryKey(RegistryHive::CurrentUser, key));
  ASSERT_TRUE(fintrel::setRegistryValue(RegistryHive::CurrentUser, key, u"ProxyEnable",
                                        RegistryValue{RegistryValueType::Dword, u"", 1}));
  ASSERT_TRUE(fintrel::setRegistryValue(RegistryHive::CurrentUser, key, u"ProxyServer",
                                        RegistryValue{RegistryValueType::String, u"regproxy:8888", 0}));
  SettingsSources s;
  s.locale = std::make_shared<FixedLocaleProvider>("en-US");
  const CSettings settings(s);
  EXPECT_TRUE(settings.useProxy);
  EXPECT_EQ(utf8(settings.proxyAddr), "regproxy");
  EXPECT_EQ(settings.proxyPort, 8888);
}

TEST(CSettingsTest, ResetsRestoreOneGroupEach) {
  // Every group gets at least one changed value first, so each reset can be shown to restore its
  // own group and to leave the others alone.
  auto s = makeSettings("de-DE", SystemProxyValues{1, u"gate:8000"});
  s->setPositiveTextColor(1, 2, 3);
  s->autoSaveMinutes = 99;
  s->decimals = 4;
  s->language = u"ru";
  s->proxyAddr = u"elsewhere";
  s->backupCount = 3;
  s->resetGeneral();
  EXPECT_EQ(s->positiveTextColor, RGB(26, 180, 0));
  EXPECT_EQ(s->autoSaveMinutes, 10);
  // The number of decimals belongs to the international group, although the positional text for
  // the general group also carries it.
  EXPECT_EQ(s->decimals, 4);
  s->resetInternational();
  EXPECT_EQ(s->decimals, 2);
  EXPECT_EQ(utf8(s->language), "en");
  EXPECT_EQ(utf8(s->proxyAddr), "elsewhere");
  // The reset asks the system proxy source again and splits "gate:8000" anew, so it brings back
  // the system's current values and not blanks.
  s->resetNetwork();
  EXPECT_EQ(utf8(s->proxyAddr), "gate");
  EXPECT_EQ(s->proxyPort, 8000);
  EXPECT_EQ(s->backupCount, 3);
  s->resetBackup();
  EXPECT_EQ(s->backupCount, 30);
}

// ---------------------------------------------------------------- fields and helpers

TEST(CSettingsTest, FixedFieldsAreCutAndZeroFilled) {
  auto s = makeSettings("en-US");
  s->setCurrencySymbol(u"ABCDEFGHIJKLMNOP");
  // The fixed field holds nine characters and a terminator, so the tenth letter onwards is cut
  // off.
  EXPECT_EQ(utf8(s->currencySymbol()), "ABCDEFGHI");
  EXPECT_EQ(s->currencySmb[9], u'\0');
  s->setCurrencySymbol(u"ab");
  // Setting a shorter symbol has to clear the rest of the field, or letters of the longer one set
  // before would remain behind it.
  for (int i = 2; i < fintrel::kSettingsFieldLength; ++i) EXPECT_EQ(s->currencySmb[i], u'\0');
  // This marker is the stored form of an empty symbol. The setter turns it back into an empty
  // text, and saving an empty symbol writes the marker.
  s->setCurrencySymbol(u"{&emp;}");
  EXPECT_EQ(s->currencySymbol(), u"");
  s->setDecimalSeparator(u"0123456789xyz");
  EXPECT_EQ(utf8(s->decimalSeparatorText()), "012345678");

  // Digits leave the symbol when the formats are updated.
  s->setCurrencySymbol(u"R$1");
  // The setter keeps digits, and only this update removes them. "R$1" becomes "R$", and "123",
  // being nothing but digits, leaves an empty symbol.
  s->updateNumberFormats();
  EXPECT_EQ(utf8(s->currencySymbol()), "R$");
  s->setCurrencySymbol(u"123");
  s->updateNumberFormats();
  EXPECT_EQ(s->currencySymbol(), u"");
}

TEST(CSettingsTest, ThousandsSeparatorFollowsUseThousand) {
  auto s = makeSettings("de-DE");
  s->useThousand = false;
  s->updateNumberFormats();
  // Switching the separator off only makes both formats point to an empty text. The field itself
  // keeps ".", which is how the separator comes back when useThousand is set again.
  EXPECT_EQ(std::u16string(s->numberFormat.lpThousandSep), u"");
  EXPECT_EQ(std::u16string(s->currencyFormat.lpThousandSep), u"");
  EXPECT_EQ(utf8(s->thousandSeparatorText()), ".");
  s->useThousand = true;
  s->decimals = 3;
  s->backupCount = -5;
  // Changed options reach the format records only through this call. It also raises a backup count
  // below 1, so -5 becomes 1.
  s->updateNumberFormats();
  EXPECT_EQ(std::u16string(s->numberFormat.lpThousandSep), u".");
  EXPECT_EQ(s->numberFormat.NumDigits, 3u);
  EXPECT_EQ(s->currencyFormat.NumDigits, 3u);
  EXPECT_EQ(s->backupCount, 1);
}

TEST(CSettingsTest, AmountColorRoundingAndFonts) {
  auto s = makeSettings("en-US");
  // Only an exact zero gets the default colour. The amount is not rounded first, so even one cent
  // on either side takes a sign colour.
  EXPECT_EQ(s->amountColor(0.0), s->defaultTextColor);
  EXPECT_EQ(s->amountColor(-0.01), s->negativeTextColor);
  EXPECT_EQ(s->amountColor(0.01), s->positiveTextColor);

  // Rounding uses the current number of decimals: 2 gives 1.23, and 0 turns 1.6 into 2. Changing
  // the option takes effect at once, without updating the formats.
  EXPECT_DOUBLE_EQ(s->roundAmount(1.23456), 1.23);
  EXPECT_DOUBLE_EQ(s->roundAmount(-2.5), -2.5);
  s->decimals = 0;
  EXPECT_DOUBLE_EQ(s->roundAmount(1.6), 2.0);

  // The first argument is added to the default height: -13 and -2 give -15, which is larger text
  // because negative heights measure the character size. The result is a copy, so the default font
  // keeps its -13.
  const LOGFONTW bold = s->settingsLogFont(-2, true);
  EXPECT_EQ(bold.lfHeight, -15);
  EXPECT_EQ(bold.lfWeight, 700);
  EXPECT_EQ(s->settingsLogFont(0, false).lfWeight, 400);
  EXPECT_EQ(s->defaultFont.lfHeight, -13);
}

TEST(CSettingsTest, TimePictures) {
  const auto us = makeSettings("en-US");
  // The short picture is the long one without seconds. The AM/PM mark "tt" stays in en-US, and
  // de-DE uses the 24-hour "HH".
  EXPECT_EQ(utf8(us->localeTimeFormat()), "h:mm:ss tt");
  EXPECT_EQ(utf8(us->localeShortTimeFormat()), "h:mm tt");
  EXPECT_EQ(utf8(us->localeLongDateFormat()), "dddd, MMMM d, yyyy");
  const auto de = makeSettings("de-DE");
  EXPECT_EQ(utf8(de->localeShortTimeFormat()), "HH:mm");
}

TEST(CSettingsTest, DayOffFollowsTheWorkDays) {
  ScopedEnvironmentVariable tz("TZ", "UTC");
  // The C library picks up the changed TZ only after this call. With the zone fixed to UTC, the
  // timestamps below fall on the named weekdays in local time as well.
  tzset();
  auto s = makeSettings("en-US");
  const int64_t saturdayNoon = 1704542400;  // 2024-01-06 12:00 UTC
  const int64_t mondayNoon = saturdayNoon + 2 * 86400;
  EXPECT_TRUE(s->isDayOff(saturdayNoon));
  // 86400 seconds are one day, so this is Sunday, and the Monday value lies two days after
  // Saturday.
  EXPECT_TRUE(s->isDayOff(saturdayNoon + 86400));
  EXPECT_FALSE(s->isDayOff(mondayNoon));
  // Monday is workDay2 and Saturday workDay7. Swapping the two flags must swap both answers, which
  // shows that nothing treats the weekend as fixed.
  s->workDay2 = false;
  s->workDay7 = true;
  EXPECT_TRUE(s->isDayOff(mondayNoon));
  EXPECT_FALSE(s->isDayOff(saturdayNoon));
}

TEST(CSettingsTest, CopyFromTakesOptionsButKeepsOwnFieldsAndCurrencies) {
  auto source = makeSettings("de-DE", SystemProxyValues{1, u"gate:81"});
  source->setNegativeTextColor(9, 8, 7);
  source->language = u"pt-br";
  source->decimals = 4;
  source->useThousand = false;
  source->workDay1 = true;
  source->backupPath = u"/b";
  source->updateNumberFormats();
  // The fields are given by position: symbol, code text, name, two flags and the numeric code
  // last. The target below gets a different currency, so a copied list would show.
  source->currencyList.push_back(CCurrencyInfo{u"$", u"USD", u"Dollar", false, false, 1});

  auto target = makeSettings("en-US");
  target->currencyList.push_back(CCurrencyInfo{u"\u20AC", u"EUR", u"Euro", false, false, 2});
  // Options and the fixed texts are copied, but the format records hold pointers. These must end
  // up aimed at the target's own arrays, as they would otherwise point into the source and dangle
  // once it is gone.
  target->copyFrom(*source);
  EXPECT_EQ(target->negativeTextColor, RGB(9, 8, 7));
  // The ARGB value must change together with the plain colour: 9, 8, 7 becomes 0xFF090807.
  EXPECT_EQ(target->negativeTextColorArgb, 0xFF090807u);
  EXPECT_EQ(utf8(target->language), "pt-br");
  EXPECT_EQ(target->decimals, 4);
  EXPECT_EQ(target->numberFormat.NumDigits, 4u);
  EXPECT_EQ(target->currencyFormat.PositiveOrder, 3u);
  EXPECT_TRUE(target->workDay1);
  EXPECT_EQ(utf8(target->proxyAddr), "gate");
  EXPECT_EQ(utf8(target->backupPath), "/b");
  EXPECT_EQ(utf8(target->currencySymbol()), utf8(u"\u20AC"));
  EXPECT_EQ(target->numberFormat.lpDecimalSep, target->decimalSeparator);
  EXPECT_EQ(target->currencyFormat.lpCurrencySymbol, target->currencySmb);
  EXPECT_EQ(std::u16string(target->numberFormat.lpThousandSep), u"");
  ASSERT_EQ(target->currencyList.size(), 1u);
  // The list is not part of the copy: the target still has its own EUR entry and did not receive
  // the source's USD.
  EXPECT_EQ(utf8(target->currencyList.front().codeStr), "EUR");
}

TEST(CSettingsTest, CurrencyList) {
  auto s = makeSettings("en-US");
  s->currencyList.push_back(CCurrencyInfo{u"$", u"USD", u"Dollar", false, false, 1});
  s->currencyList.push_back(CCurrencyInfo{u"\u20AC", u"EUR", u"Euro", false, false, 2});
  // Stops the test if the entry is missing, because the following lines use the returned pointer.
  // Codes are matched with case, so "eur" finds nothing.
  ASSERT_NE(s->findCurrency(u"EUR"), nullptr);
  EXPECT_EQ(s->findCurrency(u"EUR")->code, 2);
  EXPECT_EQ(s->findCurrency(u"eur"), nullptr);
  s->setCurrencyFlagAndSymbol(u"EUR", 1, u"E");
  EXPECT_TRUE(s->findCurrency(u"EUR")->inProject);
  EXPECT_EQ(utf8(s->findCurrency(u"EUR")->symbol), "E");
  // A single dash as the symbol means "leave it as it is", so USD keeps its "$". For EUR above,
  // the given "E" replaced the old symbol.
  s->setCurrencyFlagAndSymbol(u"USD", 1, u"-");
  EXPECT_EQ(utf8(s->findCurrency(u"USD")->symbol), "$");
  s->setCurrencyFlagAndSymbol(u"XXX", 1, u"x");  // nothing happens
  s->clearCurrencyList();
  EXPECT_TRUE(s->currencyList.empty());
}

TEST(CSettingsTest, PositionalTexts) {
  auto s = makeSettings("en-US");
  // Values are taken by position, and the doubled colon adds no empty value: the 4 after it is the
  // fourth value and starts the negative colour. Counting on, 1 is the tenth (autoSave), 15 the
  // eleventh, 3 the twelfth (decimals) and the face name the sixteenth.
  s->parseGeneralValues(
      u"1:2:3::4:5:6:7:8:9:1:15:3:1:2:0:Courier New:-20:1:0:3:4:5:1:1:700:0:0:extra");
  EXPECT_EQ(s->defaultTextColor, RGB(1, 2, 3));
  EXPECT_EQ(s->negativeTextColor, RGB(4, 5, 6));
  EXPECT_EQ(s->positiveTextColor, RGB(7, 8, 9));
  EXPECT_TRUE(s->autoSave);
  EXPECT_EQ(s->autoSaveMinutes, 15);
  EXPECT_EQ(s->decimals, 3);
  EXPECT_EQ(s->defaultFont.lfCharSet, 1);
  EXPECT_EQ(s->defaultFont.lfClipPrecision, 2);
  EXPECT_EQ(utf8(s->defaultFont.lfFaceName), "Courier New");
  EXPECT_EQ(s->defaultFont.lfHeight, -20);
  EXPECT_EQ(s->defaultFont.lfItalic, 1);
  EXPECT_EQ(s->defaultFont.lfOutPrecision, 3);
  EXPECT_EQ(s->defaultFont.lfQuality, 5);
  EXPECT_EQ(s->defaultFont.lfWeight, 700);
  EXPECT_EQ(s->autoCheckBudget, 0);

  // The eleventh value is the first day of the week. The twelfth to eighteenth are the work days
  // from Sunday to Saturday, here 1, five zeros and 1. The last switches the default currency
  // symbol off.
  s->parseInternationalValues(u"kr:1:SEK:de:x:0:0:0:kr:SEK:9:1:0:0:0:0:0:1:0");
  EXPECT_EQ(utf8(s->currencySymbol()), "kr");
  EXPECT_TRUE(s->showCurencyOnTotalAmounts);
  EXPECT_EQ(utf8(s->defaultCurrency), "SEK");
  EXPECT_EQ(utf8(s->language), "de");
  EXPECT_EQ(s->decimals, 0);  // no number
  EXPECT_FALSE(s->useThousand);
  EXPECT_EQ(s->startDayOfWeek, 1);  // 9 is no weekday: the locale's
  EXPECT_TRUE(s->workDay1);
  EXPECT_FALSE(s->workDay2);
  EXPECT_TRUE(s->workDay7);
  EXPECT_FALSE(s->showDefaultCurrencySymbol);
  // The test makes no update call here, so parsing itself has to refresh the format records after
  // taking over useThousand.
  EXPECT_EQ(std::u16string(s->numberFormat.lpThousandSep), u"");

  // A lone space keeps the place of an empty text and is read back as empty. That way the port is
  // still found as the fourth value.
  s->parseNetworkValues(u"1:0: :3128: : ");
  EXPECT_TRUE(s->useProxy);
  EXPECT_EQ(s->proxyAddr, u"");
  EXPECT_EQ(s->proxyPort, 3128);
  EXPECT_EQ(s->proxyPassword, u"");
  EXPECT_EQ(s->proxyUserName, u"");

  // A face name longer than the field is cut and stays terminated.
  s->parseGeneralValues(u"0:0:0:0:0:0:0:0:0:1:10:2:0:0:0:" + std::u16string(40, u'F'));
  // The Windows face name field has 32 units, so 31 of the 40 letters fit in front of the
  // terminator.
  EXPECT_EQ(std::u16string(s->defaultFont.lfFaceName).size(), 31u);
}

TEST(CSettingsTest, AppFolderEndsWithSeparator) {
  const std::u16string folder = getAppFolder();
  // Asserted because back() on an empty string is undefined. The closing separator lets a file
  // name be appended directly.
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), u'/');
}

// ---------------------------------------------------------------- the file

// A state whose every value differs from the defaults, and its file.
void fillDistinctState(CSettings& s) {
  s.setDefaultTextColor(1, 2, 3);
  s.setNegativeTextColor(200, 10, 20);
  s.setPositiveTextColor(5, 150, 6);
  s.defaultFont.lfHeight = -16;
  s.defaultFont.lfWeight = 700;
  s.defaultFont.lfCharSet = 204;
  s.defaultFont.lfOutPrecision = 3;
  s.defaultFont.lfClipPrecision = 2;
  s.defaultFont.lfQuality = 4;
  s.defaultFont.lfPitchAndFamily = 34;
  // The face name set before is longer than the new one. Without clearing, the seven new
  // characters would be followed by the old tail, giving "Dejä=Vuion Sans".
  std::fill(std::begin(s.defaultFont.lfFaceName), std::end(s.defaultFont.lfFaceName), u'\0');
  // The name holds a non-ASCII letter and an equals sign because both need escaping in the file:
  // "ä" is stored as =C3=A4 and "=" as =3D.
  const std::u16string face = u"Dejä=Vu";
  std::copy(face.begin(), face.end(), s.defaultFont.lfFaceName);
  s.autoSave = false;
  s.autoSaveMinutes = 25;
  s.autoCheckTransactions = 0;
  s.autoCheckBudget = 0;
  s.curBefore = true;
  // Makes the symbol empty, so the file has to contain the marker in place of an empty text.
  s.setCurrencySymbol(u"{&emp;}");
  s.decimals = 3;
  s.defaultCurrency = u"CHF";
  s.globalCurrencySmb = u"\u20AC";
  s.globalDefCurrency = u"EUR";
  s.language = u"pt-br";
  s.showCurencyOnTotalAmounts = true;
  s.showDefaultCurrencySymbol = false;
  s.startDayOfWeek = 7;
  s.useThousand = false;
  s.workDay1 = true;
  s.workDay4 = false;
  s.useProxy = true;
  s.proxyUseAuthentication = false;
  s.proxyAddr = u"proxy.example";
  s.proxyPort = 3128;
  s.backup = 0;
  s.backupCount = 7;
  s.backupPath = u"/home/ö/Backups";
  s.updateNumberFormats();
}

// Keys stand in alphabetical order, indented by three spaces. Text outside plain ASCII is stored
// as "=" and two hex digits for each UTF-8 byte, so the euro sign becomes =E2=82=AC. Empty
// credentials stay empty strings. The literal has plain line feeds, and callers convert it to CRLF
// before comparing.
const char kDistinctFile[] = R"({
   "backup" : {
      "backup" : 0,
      "backupCount" : 7,
      "backupPath" : "/home/=C3=B6/Backups"
   },
   "general" : {
      "autoCheckBudget" : 0,
      "autoCheckTransactions" : 0,
      "autoSave" : false,
      "autoSaveMinutes" : 25,
      "charset" : 204,
      "clipPrecision" : 2,
      "defaultTextB" : 3,
      "defaultTextG" : 2,
      "defaultTextR" : 1,
      "escapement" : 0,
      "faceName" : "Dej=C3=A4=3DVu",
      "height" : -16,
      "italic" : 0,
      "negativeTextB" : 20,
      "negativeTextG" : 10,
      "negativeTextR" : 200,
      "orientation" : 0,
      "outPrecision" : 3,
      "pitchAndFamily" : 34,
      "positiveTextB" : 6,
      "positiveTextG" : 150,
      "positiveTextR" : 5,
      "quality" : 4,
      "strikeOut" : 0,
      "underline" : 0,
      "weight" : 700,
      "width" : 0
   },
   "international" : {
      "curBefore" : true,
      "currencySmb" : "{&emp;}",
      "decimals" : 3,
      "defaultCurrency" : "CHF",
      "globalCurrencySmb" : "=E2=82=AC",
      "globalDefCurrency" : "EUR",
      "language" : "pt-br",
      "showCurencyOnTotalAmounts" : true,
      "showDefaultCurrencySymbol" : false,
      "startDayOfWeek" : 7,
      "useThousand" : false,
      "workDay1" : true,
      "workDay2" : true,
      "workDay3" : true,
      "workDay4" : false,
      "workDay5" : true,
      "workDay6" : true,
      "workDay7" : false
   },
   "network" : {
      "proxyAddr" : "proxy.example",
      "proxyPassword" : "",
      "proxyPort" : 3128,
      "proxyUseAuthentication" : false,
      "proxyUserName" : "",
      "useProxy" : true
   }
}
)";

TEST(CSettingsFileTest, NoFileKeepsResetValuesAndWritesNothing) {
  TemporaryUserFolders folders;
  auto s = makeSettings("de-DE", SystemProxyValues{1, u"gate:81"});
  // A missing file leaves the reset values, system proxy included, and load does not create one.
  s->load();
  EXPECT_EQ(s->startDayOfWeek, 2);
  EXPECT_EQ(s->positiveTextColor, RGB(26, 180, 0));
  EXPECT_EQ(utf8(s->proxyAddr), "gate");
  EXPECT_EQ(utf8(s->language), "en");
  EXPECT_EQ(s->decimals, 2);
  EXPECT_FALSE(std::filesystem::exists(settingsFile(folders)));
}

TEST(CSettingsFileTest, SavedBytesAreExactAndReadBackUnchanged) {
  TemporaryUserFolders folders;
  auto s = makeSettings("de-DE");
  fillDistinctState(*s);
  ASSERT_TRUE(s->save());
  EXPECT_EQ(readFileBytes(settingsFile(folders)), crlf(kDistinctFile));

  // The keyword "struct" is needed because a function of the same name hides the type.
  struct stat info {};
  ASSERT_EQ(::stat(settingsFile(folders).c_str(), &info), 0);
  // The mask drops the file type bits. What remains must be read and write for the owner alone, as
  // the file can hold proxy credentials.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // Locale and proxy differ from those of the saved object, so a matching value such as the proxy
  // address can only have come from the file.
  auto back = makeSettings("en-US", SystemProxyValues{1, u"gate:81"});
  back->load();
  EXPECT_EQ(back->currencySymbol(), u"");
  EXPECT_EQ(utf8(std::u16string(back->defaultFont.lfFaceName)), "Dejä=Vu");
  EXPECT_EQ(utf8(back->backupPath), "/home/ö/Backups");
  EXPECT_EQ(back->startDayOfWeek, 7);
  EXPECT_EQ(back->decimals, 3);
  EXPECT_EQ(back->numberFormat.NumDigits, 3u);
  EXPECT_EQ(utf8(back->proxyAddr), "proxy.example");
  // Saving the loaded object again must give the same bytes. A value lost or altered while loading
  // would show here even without a check of its own.
  ASSERT_TRUE(back->save());
  EXPECT_EQ(readFileBytes(settingsFile(folders)), crlf(kDistinctFile));
}

TEST(CSettingsFileTest, ProxyCredentialsAreStoredScrambled) {
  TemporaryUserFolders folders;
  auto s = makeSettings("en-US");
  s->proxyUserName = u"alice";
  // The equals sign and the "ü" are there to show that characters with a special stored form
  // survive the round trip.
  s->proxyPassword = u"s3cret=ü";
  ASSERT_TRUE(s->save());
  const std::string bytes = readFileBytes(settingsFile(folders));
  EXPECT_EQ(bytes.find("alice"), std::string::npos);
  EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
  auto back = makeSettings("en-US");
  back->load();
  EXPECT_EQ(utf8(back->proxyUserName), "alice");
  EXPECT_EQ(utf8(back->proxyPassword), "s3cret=ü");
}

TEST(CSettingsFileTest, TheRateServiceIsStoredOnlyWhenSetAndItsKeyScrambled) {
  TemporaryUserFolders folders;
  auto s = makeSettings("en-US");
  EXPECT_EQ(s->rateServiceAddress, u"") << "no service is built in";
  // The built-in values are remembered here, before they are overwritten, to be compared after the
  // final load.
  const std::u16string builtInKey = s->rateApplicationKey;
  const std::u16string builtInId = s->rateClientId;
  EXPECT_EQ(builtInKey.size(), 46u);
  ASSERT_TRUE(s->save());
  std::string bytes = readFileBytes(settingsFile(folders));
  // Searching for the bare "rate" catches any key that begins with it, not just one particular
  // name.
  EXPECT_EQ(bytes.find("rate"), std::string::npos) << "the built-in values stay out of the file";

  s->rateServiceAddress = u"https://rates.example/svc";
  s->rateClientId = u"client 7";
  // Has 46 characters, the same length as the built-in key checked above: 4, three times 11, and
  // 9.
  s->rateApplicationKey = u"Key_0123456789_0123456789_0123456789_012345678";
  ASSERT_TRUE(s->save());
  bytes = readFileBytes(settingsFile(folders));
  EXPECT_EQ(bytes.find("Key_0123456789"), std::string::npos);
  auto back = makeSettings("en-US");
  back->load();
  EXPECT_EQ(utf8(back->rateServiceAddress), "https://rates.example/svc");
  EXPECT_EQ(utf8(back->rateClientId), "client 7");
  EXPECT_EQ(back->rateApplicationKey, s->rateApplicationKey);
  // The network page's reset leaves the service alone; a file without it gives the built-in values.
  back->resetNetwork();
  EXPECT_EQ(utf8(back->rateServiceAddress), "https://rates.example/svc");
  // An empty object replaces the saved file while the loaded object still holds custom values.
  // Loading must put the built-in ones back and not keep what was there.
  writeSettingsFile(folders, "{}");
  back->load();
  EXPECT_EQ(back->rateServiceAddress, u"");
  EXPECT_EQ(back->rateClientId, builtInId);
  EXPECT_EQ(back->rateApplicationKey, builtInKey);
}

TEST(CSettingsFileTest, EmptyObjectGivesTheMissingValues) {
  TemporaryUserFolders folders;
  writeSettingsFile(folders, "{}");
  auto locale = std::make_shared<FixedLocaleProvider>("ru-RU");
  // The override shows that a missing currency code falls back to the locale's code as it stands:
  // RUR stays RUR after loading, although the constructor replaces it with RUB in defaultCurrency.
  locale->set(LocaleItem::IntlSymbol, u"RUR");
  CSettings s(sources(locale, SystemProxyValues{1, u"gate:81"}));
  s.load();
  EXPECT_EQ(s.defaultTextColor, RGB(0, 0, 0));
  // These are the fallbacks for missing keys, which differ from the reset values: here 0, 128, 0,
  // and after a reset 26, 180, 0. The proxy is likewise off although the system source offers one.
  EXPECT_EQ(s.positiveTextColor, RGB(0, 128, 0));
  EXPECT_EQ(s.negativeTextColor, RGB(128, 0, 0));
  EXPECT_EQ(utf8(std::u16string(s.defaultFont.lfFaceName)), "Arial");
  EXPECT_EQ(s.defaultFont.lfHeight, -11);
  EXPECT_EQ(s.defaultFont.lfCharSet, 1);
  EXPECT_EQ(s.defaultFont.lfQuality, 2);
  EXPECT_EQ(s.defaultFont.lfWeight, 400);
  EXPECT_FALSE(s.useProxy);
  EXPECT_EQ(s.proxyPort, 8080);
  EXPECT_EQ(s.proxyAddr, u"");
  // A missing symbol becomes the text "USD" even in ru-RU, and the global symbol ends up with the
  // same text.
  EXPECT_EQ(utf8(s.currencySymbol()), "USD");
  EXPECT_EQ(utf8(s.globalCurrencySmb), "USD");
  EXPECT_EQ(utf8(s.defaultCurrency), "RUR");
  EXPECT_EQ(utf8(s.globalDefCurrency), "RUR");
  EXPECT_EQ(s.startDayOfWeek, 2);
  EXPECT_FALSE(s.curBefore);
  EXPECT_TRUE(s.backup);
  EXPECT_EQ(s.backupCount, 30);
  // Loading fills gaps in memory only and does not write the completed settings back.
  EXPECT_EQ(readFileBytes(settingsFile(folders)), "{}");
}

TEST(CSettingsFileTest, UnreadableTextKeepsTheResetValues) {
  // Covers a text cut off in the middle, plain words, valid JSON that is no object, a blank file,
  // and an object whose closing brace sits inside a comment and so never closes it. Each must be
  // treated like a missing file, not like an empty object.
  const char* const cases[] = {"{ \"general\" : ", "not json", "[1, 2]", "42", "\r\n", "{\"a\":1 // }"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    TemporaryUserFolders folders;
    writeSettingsFile(folders, text);
    auto s = makeSettings("en-US", SystemProxyValues{1, u"gate:81"});
    s->load();
    EXPECT_EQ(s->positiveTextColor, RGB(26, 180, 0));
    EXPECT_EQ(s->negativeTextColor, RGB(180, 0, 26));
    EXPECT_TRUE(s->useProxy);
    EXPECT_EQ(s->proxyPort, 81);
    EXPECT_EQ(utf8(s->currencySymbol()), "$");
    // The file that could not be read stays as it was, so its content is not lost by starting the
    // program.
    EXPECT_EQ(readFileBytes(settingsFile(folders)), text);
  }
}

TEST(CSettingsFileTest, WrongTypesCountAsMissingAndValuesAreClamped) {
  TemporaryUserFolders folders;
  writeSettingsFile(folders, crlf(R"({
   // a comment on its own line must not hide what follows
   "backup" : { "backup" : 2, "backupCount" : 0, "backupPath" : 5 },
   "general" : {
      "autoSave" : "yes",
      "autoSaveMinutes" : "15",
      "positiveTextR" : 300,
      "height" : 1.5,
      "faceName" : "Courier",
      "italic" : 1, "underline" : 1, "strikeOut" : 1, "width" : 7, "escapement" : 900, "orientation" : 900,
      "weight" : 600
   },
   "international" : {
      "decimals" : 9,
      "startDayOfWeek" : 0,
      "currencySmb" : "R$1",
      "language" : ["de"],
      "useThousand" : 0,
      "workDay1" : 1
   },
   "network" : [ "useProxy" ]
}
)"));
  auto s = makeSettings("de-DE", SystemProxyValues{1, u"gate:81"});
  s->load();
  // The number 2 is accepted as true, and the save at the end writes it as 1.
  EXPECT_TRUE(s->backup);
  EXPECT_EQ(s->backupCount, 1);
  EXPECT_EQ(s->backupPath, u"");
  EXPECT_TRUE(s->autoSave);
  // A number in quotes is text and counts as missing, so the result is 10 and not 15.
  EXPECT_EQ(s->autoSaveMinutes, 10);
  // Colour parts are cut to one byte and not clamped: 300 becomes 44, not 255.
  EXPECT_EQ(GetRValue(s->positiveTextColor), 300u & 0xFF);
  EXPECT_EQ(s->defaultFont.lfHeight, -11);
  EXPECT_EQ(utf8(std::u16string(s->defaultFont.lfFaceName)), "Courier");
  // Written-only font members come back as 0.
  EXPECT_EQ(s->defaultFont.lfItalic, 0);
  EXPECT_EQ(s->defaultFont.lfUnderline, 0);
  EXPECT_EQ(s->defaultFont.lfStrikeOut, 0);
  EXPECT_EQ(s->defaultFont.lfWidth, 0);
  EXPECT_EQ(s->defaultFont.lfEscapement, 0);
  EXPECT_EQ(s->defaultFont.lfWeight, 600);
  // Numbers of the right type but out of range are clamped, so 9 decimals become 6. Only a wrong
  // type falls back to the missing value.
  EXPECT_EQ(s->decimals, 6);
  EXPECT_EQ(s->startDayOfWeek, 2);  // 0 is no weekday: the locale's Monday
  EXPECT_EQ(utf8(s->currencySymbol()), "R$");
  EXPECT_EQ(utf8(s->language), "en");
  // Numbers are accepted for switches: 0 is false here, and 1 makes workDay1 true.
  EXPECT_FALSE(s->useThousand);
  EXPECT_TRUE(s->workDay1);
  // A section that is no object: its keys are missing.
  EXPECT_FALSE(s->useProxy);
  EXPECT_EQ(s->proxyPort, 8080);

  ASSERT_TRUE(s->save());
  const std::string saved = readFileBytes(settingsFile(folders));
  EXPECT_NE(saved.find("\"backup\" : 1,\r\n"), std::string::npos);
  // The file said 1, but loading does not take the italic flag over, so the next save writes 0.
  EXPECT_NE(saved.find("\"italic\" : 0,\r\n"), std::string::npos);
}

// Values longer than anything the program writes (a path of the longest kind) are not its own:
// they count as missing, as values of the wrong type do, and the values beside them still load.
TEST(CSettingsFileTest, OverlongTextsCountAsMissing) {
  TemporaryUserFolders folders;
  // Far beyond the limit, to show that one huge value neither fails the load nor takes the weight
  // beside it along.
  const std::string huge(50'000'000, 'x');
  const std::string tooLong(40'000, 'x');
  // Short enough as stored, one unit too long once decoded.
  std::string escapedTooLong;
  // The limit applies to the decoded text. Each "=C3=A4" takes six stored characters and yields
  // one, so 4097 of them are 24582 characters in the file and one more than the 4096 allowed.
  for (int i = 0; i < 4097; ++i) escapedTooLong += "=C3=A4";
  // The slash and 4095 letters make exactly 4096 characters, the longest text that is still
  // accepted.
  const std::string longestPath = "/" + std::string(4095, 'p');
  writeSettingsFile(folders, R"({
   "backup" : { "backupPath" : ")" + longestPath + R"(" },
   "general" : { "faceName" : ")" + huge + R"(", "weight" : 600 },
   "international" : {
      "defaultCurrency" : ")" + tooLong + R"(",
      "globalCurrencySmb" : ")" + escapedTooLong + R"(",
      "language" : ")" + tooLong + R"(",
      "decimals" : 3
   },
   "network" : { "proxyAddr" : ")" + tooLong + R"(", "proxyUserName" : ")" + tooLong + R"(", "proxyPort" : 81 }
})");
  auto s = makeSettings("de-DE");
  s->load();
  // A fresh object from the same locale shows what a missing currency code should come to.
  auto reset = makeSettings("de-DE");
  // Compared as truths: a failure must not print the huge texts.
  EXPECT_TRUE(utf8(s->backupPath) == longestPath);
  EXPECT_TRUE(utf8(std::u16string(s->defaultFont.lfFaceName)) == "Arial");
  EXPECT_EQ(s->defaultFont.lfWeight, 600);
  EXPECT_TRUE(s->defaultCurrency == reset->defaultCurrency);
  // A missing global symbol takes the current currency symbol and not a value of its own.
  EXPECT_TRUE(s->globalCurrencySmb == s->currencySymbol());
  EXPECT_TRUE(s->language == u"en");
  EXPECT_EQ(s->decimals, 3);
  EXPECT_TRUE(s->proxyAddr.empty());
  EXPECT_TRUE(s->proxyUserName.empty());
  EXPECT_EQ(s->proxyPort, 81);
}

TEST(CSettingsFileTest, LoadClampsOutOfRangeNumbers) {
  // A start of the week that is no weekday takes the locale's first day (Sunday in en-US,
  // Monday in de-DE), never the nearest end of the range.
  const struct {
    // Minutes are held between 1 and 1440, the length of a day, decimals between 0 and 6, and the
    // backup count at 1 or more, with 500 accepted. Numbers too large for 32 bits are not clamped:
    // 1e12 minutes gives the default 10, not 1440, and 4294967298 decimals gives 2, not 6.
    const char* file;
    const char* locale;
    int autoSaveMinutes;
    int decimals;
    int startDayOfWeek;
    int backupCount;
  } cases[] = {
      {R"({"general":{"autoSaveMinutes":0},"international":{"decimals":-1,"startDayOfWeek":8},"backup":{"backupCount":-3}})",
       "en-US", 1, 0, 1, 1},
      {R"({"general":{"autoSaveMinutes":5000},"international":{"decimals":6,"startDayOfWeek":7},"backup":{"backupCount":1}})",
       "en-US", 1440, 6, 7, 1},
      {R"({"general":{"autoSaveMinutes":1e12},"international":{"decimals":4294967298},"backup":{"backupCount":500}})",
       "en-US", 10, 2, 1, 500},
      {R"({"international":{"startDayOfWeek":-4}})", "de-DE", 10, 2, 2, 30},
      {R"({"international":{"startDayOfWeek":9}})", "de-DE", 10, 2, 2, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TemporaryUserFolders folders;
    writeSettingsFile(folders, c.file);
    auto s = makeSettings(c.locale);
    s->load();
    EXPECT_EQ(s->autoSaveMinutes, c.autoSaveMinutes);
    EXPECT_EQ(s->decimals, c.decimals);
    EXPECT_EQ(s->startDayOfWeek, c.startDayOfWeek);
    EXPECT_EQ(s->backupCount, c.backupCount);
  }
}

TEST(CSettingsFileTest, FailedWriteLeavesTheOldFile) {
  TemporaryUserFolders folders;
  auto s = makeSettings("en-US");
  ASSERT_TRUE(s->save());
  const std::string before = readFileBytes(settingsFile(folders));
  // Write permission is taken from the folder, not from the file, so no new file can be created or
  // renamed into place there.
  std::filesystem::permissions(settingsFile(folders).parent_path(), std::filesystem::perms::owner_read |
                                                                        std::filesystem::perms::owner_exec);
  s->language = u"de";
  const bool saved = s->save();
  // Restored before any check, because the skip below leaves the test early and the temporary
  // folder still has to be removable.
  std::filesystem::permissions(settingsFile(folders).parent_path(), std::filesystem::perms::owner_all);
  // A superuser can write regardless of the permissions, so the failure can't be provoked and the
  // comparison would mean nothing.
  if (saved) GTEST_SKIP() << "running with rights that ignore folder permissions";
  EXPECT_EQ(readFileBytes(settingsFile(folders)), before);
}

}  // namespace

namespace {

// Stands in for the registry: it reports the product as installed, with a version chosen by the
// test. Hive flag and key path are ignored, so the test does not check where the values are looked
// up. Other names give an empty text or -1.
class FixedRegistry : public CRegEdit {
 public:
  explicit FixedRegistry(std::u16string version) : version_(std::move(version)) {}
  std::u16string readString(bool, std::u16string_view, std::u16string_view name) override {
    return name == u"Version" ? version_ : std::u16string();
  }
  int32_t readDword(bool, std::u16string_view, std::u16string_view name) override {
    return name == u"Install" ? 1 : -1;
  }

 private:
  std::u16string version_;
};

TEST(CDotNetVersionTest, InstalledVersionIsComparedPartByPart) {
  CDotNetVersion wanted;
  EXPECT_EQ(wanted.build, 20404);
  // Raises the wanted build and sets a revision, so that both parts matter in the comparison. The
  // remaining parts keep their defaults.
  wanted.build = 30729;
  wanted.revision = 1;
  // The first differing part decides: 21022 is below 30729 whatever its revision, and 4.0 is
  // enough without naming a build. Parts compare as numbers, so "01" equals the wanted revision 1.
  // With everything else equal, a revision left out is not enough, and neither is an empty
  // version.
  const struct {
    const char16_t* installed;
    bool enough;
  } cases[] = {
      {u"3.5.30729.01", true}, {u"3.5.21022.8", false}, {u"3.5.30729.0", false}, {u"3.5.30729", false},
      {u"4.0", true},          {u"3.6.0.0", true},      {u"", false},
  };
  for (const auto& c : cases) {
    FixedRegistry registry(c.installed);
    EXPECT_EQ(wanted.checkInstalledVersion(registry), c.enough) << utf8(c.installed);
  }
  // Without the runtime library the check is false, as when it cannot be loaded.
  FixedRegistry registry(u"3.5.30729.01");
  // The registry alone would satisfy the check, as its build 30729 is above the default 20404, so
  // the false result comes from the runtime part.
  EXPECT_FALSE(CDotNetVersion().isDotNet35Installed(registry));
}

}  // namespace
