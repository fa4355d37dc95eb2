/*
 * Keeps the user's options and moves them between memory, the locale and system defaults,
 * positional texts split at colons, and a JSON settings file. Loading resets the groups first,
 * lets the file's sections replace them, and then rebuilds the number formats; saving gathers four
 * sections into one JSON object. The two number format structures point into the object's own
 * separator and symbol fields, and new values of decimals or useThousand reach them when
 * updateNumberFormats runs. The font reported by the user interface is process-wide state behind a
 * mutex.
 */
#include "core/services/CSettings.h"

#include <json/value.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <mutex>
#include <vector>

#include "core/platform/NumberText.h"
#include "core/platform/RawFile.h"
#include "core/platform/TextConversion.h"
#include "core/platform/UserFolders.h"
#include "core/services/CAppDefaults.h"
#include "core/services/CTextScrambler.h"
#include "core/services/HexEscapes.h"
#include "core/services/JsonFileText.h"
#include "core/services/RateServiceDefaults.h"
#include "core/services/ScramblerKeys.h"
#include "core/services/SettingsFiles.h"
#include "core/services/TextPieces.h"

using fintrel::LocaleItem;

namespace fintrel {
namespace {

std::mutex& guiFontMutex() {
  static std::mutex mutex;
  return mutex;
}

// Hands out the shared font by reference, so a caller must hold guiFontMutex for as long as it
// uses the result. setSystemGuiFont and systemGuiFont do so, and the latter returns a copy.
LOGFONTW& guiFontSlot() {
  // Until the user interface reports its font: a plain sans-serif font of the usual dialog size.
  static LOGFONTW font = [] {
    // Zeroing the structure also terminates the face name, because the copy below writes just the
    // letters of the name and no zero.
    LOGFONTW f{};
    // A negative height asks for a character height; a positive one would mean the cell height,
    // including the internal leading.
    f.lfHeight = -11;
    f.lfWeight = 400;
    f.lfCharSet = 1;
    const std::u16string_view face = u"Sans";
    std::copy(face.begin(), face.end(), f.lfFaceName);
    return f;
  }();
  return font;
}

// The system proxy of a Linux desktop: the http_proxy variable ("http://user@host:port/"),
// given in the "host:port" form the settings read.
SystemProxyValues environmentProxy() {
  SystemProxyValues values;
  // The lower-case variable wins. An unset or empty one falls back to the upper-case one, and with
  // neither the untouched default values are returned.
  const char* raw = std::getenv("http_proxy");
  if (!raw || !*raw) raw = std::getenv("HTTP_PROXY");
  if (!raw || !*raw) return values;
  std::string text(raw);
  if (const size_t scheme = text.find("://"); scheme != std::string::npos) text.erase(0, scheme + 3);
  if (const size_t slash = text.find('/'); slash != std::string::npos) text.erase(slash);
  // Searching from the end removes the whole user part even when a password in it contains "@".
  if (const size_t at = text.rfind('@'); at != std::string::npos) text.erase(0, at + 1);
  if (text.empty()) return values;
  // resetNetwork takes an address only from a text with a colon, so a bare "host" becomes
  // "host:80".
  if (text.find(':') == std::string::npos) text += ":80";
  values.proxyEnable = 1;
  values.proxyServer = utf8ToUtf16(text);
  return values;
}

// A fixed text field gets at most its width minus one characters, the rest zeros, so it always
// stays terminated.
template <std::size_t N>
void setTerminatedField(char16_t (&field)[N], std::u16string_view text) {
  // The field is cleared before the copy, so text must not be a view of this same field;
  // updateNumberFormats passes a separate string for that reason.
  std::fill(std::begin(field), std::end(field), u'\0');
  const size_t count = std::min<size_t>(text.size(), N - 1);
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count), field);
}

// The scan is bounded by the field's width, so a field without a terminating zero gives N
// characters instead of reading beyond its end.
template <std::size_t N>
std::u16string terminatedFieldText(const char16_t (&field)[N]) {
  size_t length = 0;
  while (length < N && field[length] != 0) ++length;
  return std::u16string(field, length);
}

// "{&emp;}" stands for an empty field.
void setFixedField(char16_t (&field)[kSettingsFieldLength], std::u16string_view text) {
  setTerminatedField(field, text == u"{&emp;}" ? std::u16string_view() : text);
}

std::u16string fixedFieldText(const char16_t (&field)[kSettingsFieldLength]) { return terminatedFieldText(field); }

void setFaceName(LOGFONTW& font, std::u16string_view face) { setTerminatedField(font.lfFaceName, face); }

std::u16string faceNameText(const LOGFONTW& font) { return terminatedFieldText(font.lfFaceName); }

// Values outside the 32-bit range stop at its ends instead of wrapping, so 3000000000 becomes
// 2147483647.
int32_t clampedInt(long long value) {
  return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

int32_t clampDecimals(int32_t value) { return std::clamp(value, 0, 6); }
int32_t clampAutoSaveMinutes(int32_t value) { return std::clamp(value, 1, 1440); }

// The fields of a positional option text: split at ":", a run of separators counting as one.
struct Fields {
  std::vector<std::u16string> items;
  // flag and number index without a check, so has(i) must be true before either is called.
  bool has(size_t i) const { return i < items.size(); }
  // Only the exact text "1" counts as true; "01" or "true" reads as false.
  bool flag(size_t i) const { return items[i] == u"1"; }
  int32_t number(size_t i) const { return clampedInt(leadingInteger(items[i])); }
};

// Which work-day member holds a weekday (0 Sunday .. 6 Saturday).
bool CSettings::* const kWorkDays[7] = {&CSettings::workDay1, &CSettings::workDay2, &CSettings::workDay3,
                                         &CSettings::workDay4, &CSettings::workDay5, &CSettings::workDay6,
                                         &CSettings::workDay7};

// Has static storage because the format structures keep a pointer to it after setFormatPointers
// returns.
const char16_t kEmptySeparator[] = u"";

}  // namespace

void setSystemGuiFont(const LOGFONTW& font) {
  std::lock_guard<std::mutex> lock(guiFontMutex());
  guiFontSlot() = font;
  // The caller's name may fill the whole array, so the last character is forced to zero; faces are
  // thus cut to LF_FACESIZE - 1 characters.
  guiFontSlot().lfFaceName[LF_FACESIZE - 1] = 0;
}

LOGFONTW systemGuiFont() {
  std::lock_guard<std::mutex> lock(guiFontMutex());
  return guiFontSlot();
}

}  // namespace fintrel

using namespace fintrel;

// ---------------------------------------------------------------- life

CSettings::CSettings() : CSettings(SettingsSources{}) {}

CSettings::CSettings(SettingsSources sources) : sources_(std::move(sources)) {
  // The sources must be complete before the resets below: resetInternational reads the locale, and
  // resetNetwork calls systemProxy.
  if (!sources_.locale) sources_.locale = userLocaleProvider();
  // The default source is bound to this object through its captured pointer, so it must not be
  // handed to another CSettings; copyFrom leaves sources_ alone.
  if (!sources_.systemProxy) sources_.systemProxy = [this] { return systemProxyValues(); };
  resetGeneralValues();
  resetInternational();
  resetNetwork();
  resetRateService();
  resetBackupValues();
  writeFixedFills();
}

CSettings::~CSettings() { clearCurrencyList(); }

// ---------------------------------------------------------------- colours and font

void CSettings::setColor(COLORREF& color, uint32_t& argb, int red, int green, int blue) {
  const uint32_t r = static_cast<uint32_t>(red) & 0xFF;
  const uint32_t g = static_cast<uint32_t>(green) & 0xFF;
  const uint32_t b = static_cast<uint32_t>(blue) & 0xFF;
  // Keeps the same colour in two byte orders, COLORREF with red lowest and ARGB with blue lowest.
  // For 26, 180, 0 (1A, B4, 00 in hex) color is 0x0000B41A and argb is 0xFF1AB400. Both must
  // change together, so colours are set through this function. Parts above 255 wrap, so 256 gives
  // 0.
  color = RGB(r, g, b);
  argb = 0xFF000000u | (r << 16) | (g << 8) | b;
}

void CSettings::setDefaultTextColor(int red, int green, int blue) {
  setColor(defaultTextColor, defaultTextColorArgb, red, green, blue);
}
void CSettings::setPositiveTextColor(int red, int green, int blue) {
  setColor(positiveTextColor, positiveTextColorArgb, red, green, blue);
}
void CSettings::setNegativeTextColor(int red, int green, int blue) {
  setColor(negativeTextColor, negativeTextColorArgb, red, green, blue);
}
void CSettings::setFourthTextColor(int red, int green, int blue) {
  setColor(fourthTextColor, fourthTextColorArgb, red, green, blue);
}

// These fills are constants that neither the file nor the positional texts carry. Loading, parsing
// and copying call this to put them back, so a changed fill does not outlast those steps.
void CSettings::writeFixedFills() {
  dayFillPositive = 0xFFECFFE2;
  dayFillNegative = 0xFFFFECE2;
  dayFillZero = 0xFFF0F0F0;
  totalFillPositive = 0xFFD1FFB8;
  totalFillNegative = 0xFFFFB8B8;
  totalFillZero = 0xFFE6E6E6;
}

LOGFONTW CSettings::guiLogFont() const {
  // A font supplied with the sources takes precedence over the one the user interface reported.
  LOGFONTW font = sources_.guiFont ? *sources_.guiFont : systemGuiFont();
  font.lfFaceName[LF_FACESIZE - 1] = 0;
  return font;
}

// Zero takes the default colour, and so does NaN, because both comparisons are false for it.
COLORREF CSettings::amountColor(double amount) const {
  if (amount > 0) return positiveTextColor;
  if (amount < 0) return negativeTextColor;
  return defaultTextColor;
}

LOGFONTW CSettings::settingsLogFont(int heightChange, bool bold) const {
  LOGFONTW font = defaultFont;
  // With the usual negative height a negative change enlarges the text: -11 with a change of -3
  // gives -14. The sum is made in 64 bits so that extreme heights are limited instead of
  // overflowing.
  font.lfHeight = clampedInt(static_cast<long long>(font.lfHeight) + heightChange);
  // Replaces the weight chosen in defaultFont, whatever it was.
  font.lfWeight = bold ? 700 : 400;
  return font;
}

// ---------------------------------------------------------------- resets

void CSettings::resetGeneralValues() {
  setDefaultTextColor(0, 0, 0);
  setPositiveTextColor(26, 180, 0);
  setNegativeTextColor(180, 0, 26);
  setFourthTextColor(128, 128, 128);
  defaultFont = guiLogFont();
  autoSave = true;
  autoSaveMinutes = 10;
  autoCheckTransactions = 1;
  autoCheckBudget = 1;
}

void CSettings::resetGeneral() { resetGeneralValues(); }

void CSettings::resetBackupValues() {
  backup = 1;
  backupCount = 30;
  backupPath.clear();
}

void CSettings::resetBackup() { resetBackupValues(); }

std::u16string CSettings::localeText(LocaleItem item) const { return sources_.locale->localeInfo(item); }

int32_t CSettings::localeNumber(LocaleItem item) const { return clampedInt(leadingInteger(localeText(item))); }

int32_t CSettings::localeStartDayOfWeek() const {
  const int32_t first = localeNumber(LocaleItem::FirstDayOfWeek);  // 0 Monday .. 6 Sunday
  if (first < 0 || first > 6) return 2;
  // Turns the locale's count from Monday into 1 Sunday .. 7 Saturday: 0 (Monday) gives 2, 5
  // (Saturday) gives 7 and 6 (Sunday) gives 1. Anything outside 0..6 was answered with Monday
  // above.
  return first == 6 ? 1 : first + 2;
}

bool CSettings::localeCurrencyBefore() const {
  const std::u16string order = localeText(LocaleItem::CurrencyOrder);
  // The locale's orders 0 and 2 put the symbol before the amount, without and with a space; 1 and
  // 3 put it after.
  return order == u"0" || order == u"2";
}

std::u16string CSettings::localeCurrencyCode() const { return localeText(LocaleItem::IntlSymbol); }

void CSettings::resetInternational() {
  setCurrencySymbol(localeText(LocaleItem::CurrencySymbol));
  globalCurrencySmb = currencySymbol();

  globalDefCurrency = localeCurrencyCode();
  // globalDefCurrency keeps the locale's code as it came, while defaultCurrency may be replaced
  // below: a locale with "RUR" leaves "RUR" in the first and "RUB" in the second.
  defaultCurrency = globalDefCurrency;
  if (defaultCurrency == u"RUR") defaultCurrency = u"RUB";
  else if (defaultCurrency == u"VEF") defaultCurrency = u"VEB";
  else if (defaultCurrency == u"TRL") defaultCurrency = u"TRY";

  language = u"en";
  decimals = 2;
  curBefore = localeCurrencyBefore();
  showCurencyOnTotalAmounts = false;
  showDefaultCurrencySymbol = true;
  useThousand = true;

  const std::u16string grouping = localeText(LocaleItem::Grouping);
  // Translates the locale's list into the single number the format structure takes: 3 groups as
  // 1,234,567 and 32 as 12,34,567. Other lists give 0, which means no grouping.
  numberFormat.Grouping = grouping == u"3;0" ? 3 : grouping == u"3;2;0" ? 32 : 0;
  numberFormat.LeadingZero = static_cast<uint32_t>(localeNumber(LocaleItem::LeadingZero));

  setDecimalSeparator(localeText(LocaleItem::DecimalSeparator));
  setThousandSeparator(localeText(LocaleItem::ThousandSeparator));
  numberFormat.NegativeOrder = static_cast<uint32_t>(localeNumber(LocaleItem::NegativeNumber));

  const auto digits = static_cast<uint32_t>(localeNumber(LocaleItem::Digits));
  numberFormat.NumDigits = digits;
  currencyFormat.NumDigits = digits;
  currencyFormat.LeadingZero = numberFormat.LeadingZero;
  currencyFormat.Grouping = numberFormat.Grouping;
  currencyFormat.NegativeOrder = static_cast<uint32_t>(localeNumber(LocaleItem::NegativeCurrency));
  currencyFormat.PositiveOrder = static_cast<uint32_t>(localeNumber(LocaleItem::CurrencyOrder));

  startDayOfWeek = localeStartDayOfWeek();

  workDay1 = false;
  workDay2 = workDay3 = workDay4 = workDay5 = workDay6 = true;
  workDay7 = false;

  // Replaces the locale's digit count stored above with decimals, so after a reset both formats
  // show 2 digits. It also sets the pointers to the separators and the symbol.
  updateNumberFormats();
}

SystemProxyValues CSettings::systemProxyValues() {
  constexpr std::u16string_view kInternetSettings = u"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
  SystemProxyValues values;
  values.proxyEnable = registry.readDword(true, kInternetSettings, u"ProxyEnable");
  // readDword gives -1 when the value is missing, and then the environment variables decide. A
  // stored 0 is a real answer, proxy off, and does not lead there.
  if (values.proxyEnable == -1) return environmentProxy();
  values.proxyServer = registry.readString(true, kInternetSettings, u"ProxyServer");
  return values;
}

// Not part of the network options' reset: no page shows these values.
void CSettings::resetRateService() {
  rateServiceAddress = std::u16string(kDefaultRateServiceAddress);
  rateClientId = std::u16string(kDefaultRateClientId);
  rateApplicationKey = std::u16string(kDefaultRateApplicationKey);
}

void CSettings::resetNetwork() {
  useProxy = false;
  proxyUseAuthentication = false;
  proxyAddr.clear();
  proxyUserName.clear();
  proxyPassword.clear();
  proxyPort = 0;

  const SystemProxyValues system = sources_.systemProxy();
  // Any value but 0 and -1 switches the proxy on. Registry numbers with the top bit set arrive as
  // negative, hence the second test; -1 stands for no value.
  if (system.proxyEnable > 0 || system.proxyEnable < -1) {
    useProxy = true;
    const size_t colon = system.proxyServer.find(u':');
    if (colon != std::u16string::npos) {
      proxyAddr = system.proxyServer.substr(0, colon);
      // Splits at the first colon, so "host:3128" gives the address "host" and the port 3128.
      // leadingInteger reads the port from the text after it.
      proxyPort = clampedInt(leadingInteger(std::u16string_view(system.proxyServer).substr(colon + 1)));
    }
  }
}

// ---------------------------------------------------------------- number formats

void CSettings::setFormatPointers() {
  // The pointers refer to this object's own arrays, so they stay valid while the object lives at
  // the same address, and later writes into those arrays show through them. With useThousand off,
  // the stored separator is kept and the formats are given the empty one instead.
  const char16_t* thousands = useThousand ? thousandSeparator : kEmptySeparator;
  numberFormat.lpDecimalSep = decimalSeparator;
  numberFormat.lpThousandSep = thousands;
  currencyFormat.lpDecimalSep = decimalSeparator;
  currencyFormat.lpThousandSep = thousands;
  currencyFormat.lpCurrencySymbol = currencySmb;
}

// Brings everything derived from the options into line. It must run after decimals or useThousand
// change, otherwise the two formats keep the former digit count and thousands separator.
void CSettings::updateNumberFormats() {
  // Works on a copy, since setFixedField clears the field before writing it. Digits are taken out
  // of the symbol, where they would read as part of the amount: "A1$" becomes "A$".
  std::u16string symbol = currencySymbol();
  symbol.erase(std::remove_if(symbol.begin(), symbol.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }),
               symbol.end());
  setFixedField(currencySmb, symbol);

  decimals = clampDecimals(decimals);
  setFormatPointers();
  numberFormat.NumDigits = static_cast<uint32_t>(decimals);
  currencyFormat.NumDigits = static_cast<uint32_t>(decimals);

  // Also keeps the backup count at 1 or more, so a count of 0 or below does not survive this call.
  if (backupCount < 1) backupCount = 1;
  writeFixedFills();
}

std::u16string CSettings::currencySymbol() const { return fixedFieldText(currencySmb); }
std::u16string CSettings::thousandSeparatorText() const { return fixedFieldText(thousandSeparator); }
std::u16string CSettings::decimalSeparatorText() const { return fixedFieldText(decimalSeparator); }

void CSettings::setCurrencySymbol(std::u16string_view text) { setFixedField(currencySmb, text); }
void CSettings::setThousandSeparator(std::u16string_view text) { setFixedField(thousandSeparator, text); }
void CSettings::setDecimalSeparator(std::u16string_view text) { setFixedField(decimalSeparator, text); }

double CSettings::roundAmount(double amount) const {
  if (!std::isfinite(amount)) return amount;
  // Rounds by way of decimal text, so the result is the double nearest to the printed amount:
  // 3.14159 with 2 decimals becomes "3.14" and then 3.14. Infinities and NaN have returned above,
  // and a text that does not parse gives the amount back unrounded.
  const std::optional<double> value = parseDouble(fixedText(amount, clampDecimals(decimals)));
  return value ? *value : amount;
}

// ---------------------------------------------------------------- dates

std::u16string CSettings::localeLongDateFormat() const {
  return localeText(LocaleItem::LongDatePicture).substr(0, 1023);
}

std::u16string CSettings::localeTimeFormat() const { return localeText(LocaleItem::TimePicture).substr(0, 1023); }

std::u16string CSettings::localeShortTimeFormat() const {
  // Drops the seconds from the time picture, so "HH:mm:ss" becomes "HH:mm". Only seconds written
  // after a colon match.
  std::u16string picture = localeTimeFormat();
  replaceEvery(picture, u":ss", u"");
  return picture;
}

bool CSettings::isDayOff(int64_t time) const {
  const auto value = static_cast<std::time_t>(time);
  std::tm local{};
  // The comparison catches a time that does not fit time_t. Such a time, or one localtime_r cannot
  // convert, counts as no day off.
  if (static_cast<int64_t>(value) != time || !localtime_r(&value, &local)) return false;
  if (local.tm_wday < 0 || local.tm_wday > 6) return false;
  // The weekday is that of the computer's local time zone, so the same moment can be a day off in
  // one zone and a work day in another.
  return !(this->*kWorkDays[local.tm_wday]);
}

// ---------------------------------------------------------------- currency list

CCurrencyInfo* CSettings::findCurrency(std::u16string_view code) {
  // The code must match exactly, including case, and the first match wins. The result points into
  // currencyList, so it must not be used after clearCurrencyList.
  for (CCurrencyInfo& entry : currencyList) {
    if (entry.codeStr == code) return &entry;
  }
  return nullptr;
}

void CSettings::clearCurrencyList() { currencyList.clear(); }

void CSettings::setCurrencyFlagAndSymbol(std::u16string_view code, uint8_t flag, std::u16string_view symbol) {
  CCurrencyInfo* entry = findCurrency(code);
  if (!entry) return;
  entry->inProject = flag != 0;
  // "-" means keep the present symbol; an empty text does replace it. A code that is not in the
  // list was ignored above.
  if (symbol != u"-") entry->symbol = std::u16string(symbol);
}

// ---------------------------------------------------------------- copy

void CSettings::copyFrom(const CSettings& other) {
  // Copies the options but not sources_ or currencyList, so this object keeps its own locale,
  // proxy source and currencies. Copying onto itself has nothing to do.
  if (&other == this) return;
  useProxy = other.useProxy;
  proxyUseAuthentication = other.proxyUseAuthentication;
  proxyAddr = other.proxyAddr;
  proxyPort = other.proxyPort;
  proxyUserName = other.proxyUserName;
  proxyPassword = other.proxyPassword;
  rateServiceAddress = other.rateServiceAddress;
  rateClientId = other.rateClientId;
  rateApplicationKey = other.rateApplicationKey;

  defaultFont = other.defaultFont;
  defaultTextColor = other.defaultTextColor;
  defaultTextColorArgb = other.defaultTextColorArgb;
  positiveTextColor = other.positiveTextColor;
  positiveTextColorArgb = other.positiveTextColorArgb;
  negativeTextColor = other.negativeTextColor;
  negativeTextColorArgb = other.negativeTextColorArgb;
  fourthTextColor = other.fourthTextColor;
  fourthTextColorArgb = other.fourthTextColorArgb;
  autoSave = other.autoSave;
  autoSaveMinutes = other.autoSaveMinutes;
  autoCheckTransactions = other.autoCheckTransactions;
  autoCheckBudget = other.autoCheckBudget;

  globalCurrencySmb = other.globalCurrencySmb;
  showCurencyOnTotalAmounts = other.showCurencyOnTotalAmounts;
  showDefaultCurrencySymbol = other.showDefaultCurrencySymbol;
  defaultCurrency = other.defaultCurrency;
  globalDefCurrency = other.globalDefCurrency;
  language = other.language;
  decimals = other.decimals;
  curBefore = other.curBefore;
  useThousand = other.useThousand;
  startDayOfWeek = other.startDayOfWeek;
  for (bool CSettings::*day : kWorkDays) this->*day = other.*day;
  std::copy(std::begin(other.currencySmb), std::end(other.currencySmb), currencySmb);
  std::copy(std::begin(other.thousandSeparator), std::end(other.thousandSeparator), thousandSeparator);
  std::copy(std::begin(other.decimalSeparator), std::end(other.decimalSeparator), decimalSeparator);

  // The format structures are copied member by member because assigning them whole would bring
  // along pointers into the other object's arrays, which would dangle once that object is gone.
  numberFormat.NumDigits = other.numberFormat.NumDigits;
  numberFormat.LeadingZero = other.numberFormat.LeadingZero;
  numberFormat.Grouping = other.numberFormat.Grouping;
  numberFormat.NegativeOrder = other.numberFormat.NegativeOrder;
  currencyFormat.NumDigits = other.currencyFormat.NumDigits;
  currencyFormat.LeadingZero = other.currencyFormat.LeadingZero;
  currencyFormat.Grouping = other.currencyFormat.Grouping;
  currencyFormat.NegativeOrder = other.currencyFormat.NegativeOrder;
  currencyFormat.PositiveOrder = other.currencyFormat.PositiveOrder;

  backup = other.backup;
  backupCount = other.backupCount;
  backupPath = other.backupPath;

  // Needed after useThousand is copied: the thousands pointer must switch between this object's
  // separator and the empty text.
  setFormatPointers();
  writeFixedFills();
}

// ---------------------------------------------------------------- positional texts

void CSettings::parseGeneralValues(std::u16string_view text) {
  // The positional text has no place for the fourth colour, so each parse returns it to grey.
  setFourthTextColor(128, 128, 128);
  const Fields f{splitAtRuns(text, u':')};
  // Reads three consecutive fields as red, green and blue, starting from the current colour so
  // that missing parts stay. With a current colour of 0, 0, 0 the text "10:20" gives 10, 20, 0.
  auto color = [&f](size_t first, COLORREF current, void (CSettings::*setter)(int, int, int), CSettings& self) {
    int rgb[3] = {static_cast<int>(GetRValue(current)), static_cast<int>(GetGValue(current)),
                  static_cast<int>(GetBValue(current))};
    for (size_t i = 0; i < 3; ++i) {
      if (f.has(first + i)) rgb[i] = f.number(first + i);
    }
    (self.*setter)(rgb[0], rgb[1], rgb[2]);
  };
  color(0, defaultTextColor, &CSettings::setDefaultTextColor, *this);
  // Negative comes before positive in the text: fields 0 to 2 are the default colour, 3 to 5 the
  // negative and 6 to 8 the positive one. Swapping these calls would exchange the colours of
  // existing texts.
  color(3, negativeTextColor, &CSettings::setNegativeTextColor, *this);
  color(6, positiveTextColor, &CSettings::setPositiveTextColor, *this);
  if (f.has(9)) autoSave = f.flag(9);
  if (f.has(10)) autoSaveMinutes = clampAutoSaveMinutes(f.number(10));
  // Changes decimals alone; the number formats follow when updateNumberFormats next runs.
  if (f.has(11)) decimals = clampDecimals(f.number(11));
  auto byteAt = [&f](size_t i, uint8_t& target) {
    // Keeps the low eight bits, so 256 is stored as 0 and -1 as 255.
    if (f.has(i)) target = static_cast<uint8_t>(f.number(i) & 0xFF);
  };
  auto intAt = [&f](size_t i, int32_t& target) {
    if (f.has(i)) target = f.number(i);
  };
  byteAt(12, defaultFont.lfCharSet);
  byteAt(13, defaultFont.lfClipPrecision);
  intAt(14, defaultFont.lfEscapement);
  if (f.has(15)) setFaceName(defaultFont, f.items[15]);
  intAt(16, defaultFont.lfHeight);
  byteAt(17, defaultFont.lfItalic);
  intAt(18, defaultFont.lfOrientation);
  byteAt(19, defaultFont.lfOutPrecision);
  byteAt(20, defaultFont.lfPitchAndFamily);
  byteAt(21, defaultFont.lfQuality);
  byteAt(22, defaultFont.lfStrikeOut);
  byteAt(23, defaultFont.lfUnderline);
  intAt(24, defaultFont.lfWeight);
  intAt(25, defaultFont.lfWidth);
  intAt(26, autoCheckBudget);
  writeFixedFills();
}

void CSettings::parseInternationalValues(std::u16string_view text) {
  const Fields f{splitAtRuns(text, u':')};
  // Adjacent colons merge, so an empty field would shift all later positions. An empty symbol is
  // therefore written as "{&emp;}", which setCurrencySymbol turns back into an empty text.
  if (f.has(0)) setCurrencySymbol(f.items[0]);
  if (f.has(1)) showCurencyOnTotalAmounts = f.flag(1);
  if (f.has(2)) defaultCurrency = f.items[2];
  if (f.has(3)) language = f.items[3];
  if (f.has(4)) decimals = clampDecimals(f.number(4));
  if (f.has(5)) curBefore = f.flag(5);
  if (f.has(6)) useThousand = f.flag(6);
  if (f.has(7)) autoCheckTransactions = f.number(7);
  if (f.has(8)) globalCurrencySmb = f.items[8];
  if (f.has(9)) globalDefCurrency = f.items[9];
  if (f.has(10)) {
    const int32_t day = f.number(10);
    // Only 1 (Sunday) to 7 (Saturday) is taken from the text; 0 or 8, for example, gives the
    // locale's first day.
    startDayOfWeek = (day >= 1 && day <= 7) ? day : localeStartDayOfWeek();
  }
  for (size_t i = 0; i < 7; ++i) {
    // Fields 11 to 17 are the seven days from Sunday on, so the next option follows at 18.
    if (f.has(11 + i)) this->*kWorkDays[i] = f.flag(11 + i);
  }
  if (f.has(18)) showDefaultCurrencySymbol = f.flag(18);
  updateNumberFormats();
}

void CSettings::parseNetworkValues(std::u16string_view text) {
  const Fields f{splitAtRuns(text, u':')};
  // A single space stands for an empty text, because an empty field would vanish in the splitting
  // and move the later ones forward.
  auto textAt = [&f](size_t i) { return f.items[i] == u" " ? std::u16string() : f.items[i]; };
  const std::u16string key = proxyScramblerKey();
  if (f.has(0)) useProxy = f.flag(0);
  if (f.has(1)) proxyUseAuthentication = f.flag(1);
  if (f.has(2)) proxyAddr = textAt(2);
  if (f.has(3)) proxyPort = f.number(3);
  // The password is at position 4, before the user name. Both are unscrambled with the key that
  // networkToJson scrambles with; with a different key the stored texts would not come back.
  if (f.has(4)) proxyPassword = CTextScrambler::unscrambleText(textAt(4), key);
  if (f.has(5)) proxyUserName = CTextScrambler::unscrambleText(textAt(5), key);
  updateNumberFormats();
}

// ---------------------------------------------------------------- JSON sections

Json::Value CSettings::generalToJson() const {
  // Keys must stay the same as those readGeneral looks up. JsonCpp keeps an object's members
  // sorted by name, so the order of these assignments does not affect the file.
  Json::Value section(Json::objectValue);
  section["autoCheckBudget"] = autoCheckBudget;
  section["autoCheckTransactions"] = autoCheckTransactions;
  section["autoSave"] = autoSave;
  section["autoSaveMinutes"] = autoSaveMinutes;
  section["charset"] = static_cast<int>(defaultFont.lfCharSet);
  section["clipPrecision"] = static_cast<int>(defaultFont.lfClipPrecision);
  section["defaultTextB"] = static_cast<int>(GetBValue(defaultTextColor));
  section["defaultTextG"] = static_cast<int>(GetGValue(defaultTextColor));
  section["defaultTextR"] = static_cast<int>(GetRValue(defaultTextColor));
  section["escapement"] = defaultFont.lfEscapement;
  encodedJsonString(section["faceName"], faceNameText(defaultFont));
  section["height"] = defaultFont.lfHeight;
  section["italic"] = static_cast<int>(defaultFont.lfItalic);
  section["negativeTextB"] = static_cast<int>(GetBValue(negativeTextColor));
  section["negativeTextG"] = static_cast<int>(GetGValue(negativeTextColor));
  section["negativeTextR"] = static_cast<int>(GetRValue(negativeTextColor));
  section["orientation"] = defaultFont.lfOrientation;
  section["outPrecision"] = static_cast<int>(defaultFont.lfOutPrecision);
  section["pitchAndFamily"] = static_cast<int>(defaultFont.lfPitchAndFamily);
  section["positiveTextB"] = static_cast<int>(GetBValue(positiveTextColor));
  section["positiveTextG"] = static_cast<int>(GetGValue(positiveTextColor));
  section["positiveTextR"] = static_cast<int>(GetRValue(positiveTextColor));
  section["quality"] = static_cast<int>(defaultFont.lfQuality);
  section["strikeOut"] = static_cast<int>(defaultFont.lfStrikeOut);
  section["underline"] = static_cast<int>(defaultFont.lfUnderline);
  section["weight"] = defaultFont.lfWeight;
  section["width"] = defaultFont.lfWidth;
  return section;
}

Json::Value CSettings::internationalToJson() const {
  Json::Value section(Json::objectValue);
  section["curBefore"] = curBefore;
  const std::u16string symbol = currencySymbol();
  if (symbol.empty()) {
    // Stores the marker for an empty symbol, so that reading gives an empty symbol again and not
    // the "USD" used when the key is missing.
    section["currencySmb"] = "{&emp;}";
  } else {
    encodedJsonString(section["currencySmb"], symbol);
  }
  section["decimals"] = decimals;
  encodedJsonString(section["defaultCurrency"], defaultCurrency);
  encodedJsonString(section["globalCurrencySmb"], globalCurrencySmb);
  encodedJsonString(section["globalDefCurrency"], globalDefCurrency);
  encodedJsonString(section["language"], language);
  section["showCurencyOnTotalAmounts"] = showCurencyOnTotalAmounts;
  section["showDefaultCurrencySymbol"] = showDefaultCurrencySymbol;
  section["startDayOfWeek"] = startDayOfWeek;
  section["useThousand"] = useThousand;
  static const char* const kWorkDayKeys[7] = {"workDay1", "workDay2", "workDay3", "workDay4",
                                               "workDay5", "workDay6", "workDay7"};
  // The key names follow the order of kWorkDays, so "workDay1" is Sunday. readInternational has
  // the same list, and the two must agree.
  for (size_t i = 0; i < 7; ++i) section[kWorkDayKeys[i]] = this->*kWorkDays[i];
  return section;
}

Json::Value CSettings::networkToJson() const {
  Json::Value section(Json::objectValue);
  const std::u16string key = proxyScramblerKey();
  encodedJsonString(section["proxyAddr"], proxyAddr);
  encodedJsonString(section["proxyPassword"], CTextScrambler::scrambleText(proxyPassword, key));
  section["proxyPort"] = proxyPort;
  section["proxyUseAuthentication"] = proxyUseAuthentication;
  encodedJsonString(section["proxyUserName"], CTextScrambler::scrambleText(proxyUserName, key));
  section["useProxy"] = useProxy;
  // The built-in service values stay out of the file; the key is kept like the proxy password.
  if (rateServiceAddress != kDefaultRateServiceAddress) encodedJsonString(section["rateServiceAddress"], rateServiceAddress);
  if (rateClientId != kDefaultRateClientId) encodedJsonString(section["rateClientId"], rateClientId);
  // Compared unscrambled, so only a key that differs from the built-in one is written. Leaving it
  // out makes readNetwork fall back to the built-in value.
  if (rateApplicationKey != kDefaultRateApplicationKey)
    encodedJsonString(section["rateApplicationKey"], CTextScrambler::scrambleText(rateApplicationKey, key));
  return section;
}

Json::Value CSettings::backupToJson() const {
  Json::Value section(Json::objectValue);
  section["backup"] = backup;
  section["backupCount"] = backupCount;
  encodedJsonString(section["backupPath"], backupPath);
  return section;
}

// ---------------------------------------------------------------- load and save

void CSettings::readBackup(const Json::Value& section) {
  backup = jsonBool(section, "backup").value_or(true) ? 1 : 0;
  // A missing count reads as 30, and a stored 0 or negative count becomes 1.
  backupCount = std::max(jsonInt(section, "backupCount").value_or(30), 1);
  backupPath = jsonEscapedText(section, "backupPath").value_or(u"");
}

void CSettings::readGeneral(const Json::Value& section) {
  auto byteValue = [&section](const char* key, int32_t missing) {
    // The fallback for a missing key is masked too, so it must be within 0..255 to arrive
    // unchanged.
    return static_cast<uint8_t>(jsonInt(section, key).value_or(missing) & 0xFF);
  };
  auto colorPart = [&section](const char* key, int32_t missing) { return jsonInt(section, key).value_or(missing); };

  autoCheckBudget = jsonInt(section, "autoCheckBudget").value_or(1);
  autoCheckTransactions = jsonInt(section, "autoCheckTransactions").value_or(1);
  autoSave = jsonBool(section, "autoSave").value_or(true);
  autoSaveMinutes = clampAutoSaveMinutes(jsonInt(section, "autoSaveMinutes").value_or(10));

  // Starts from a zeroed font, dropping the one set by the reset. Members not read below, such as
  // italic and width, are therefore 0 after loading.
  defaultFont = LOGFONTW{};
  defaultFont.lfCharSet = byteValue("charset", 1);
  defaultFont.lfClipPrecision = byteValue("clipPrecision", 0);
  setFaceName(defaultFont, jsonEscapedText(section, "faceName").value_or(u"Arial"));
  defaultFont.lfHeight = jsonInt(section, "height").value_or(-11);
  defaultFont.lfOutPrecision = byteValue("outPrecision", 0);
  defaultFont.lfPitchAndFamily = byteValue("pitchAndFamily", 0);
  defaultFont.lfQuality = byteValue("quality", 2);
  defaultFont.lfWeight = jsonInt(section, "weight").value_or(400);

  setDefaultTextColor(colorPart("defaultTextR", 0), colorPart("defaultTextG", 0), colorPart("defaultTextB", 0));
  // The fallbacks for missing colour keys are this function's own, not the reset colours: a
  // missing negative colour is 128, 0, 0 here, while resetGeneralValues uses 180, 0, 26.
  setNegativeTextColor(colorPart("negativeTextR", 128), colorPart("negativeTextG", 0),
                       colorPart("negativeTextB", 0));
  setPositiveTextColor(colorPart("positiveTextR", 0), colorPart("positiveTextG", 128),
                       colorPart("positiveTextB", 0));
}

void CSettings::readNetwork(const Json::Value& section) {
  const std::u16string key = proxyScramblerKey();
  proxyAddr = jsonEscapedText(section, "proxyAddr").value_or(u"");
  proxyPassword = CTextScrambler::unscrambleText(jsonEscapedText(section, "proxyPassword").value_or(u""), key);
  // A missing port reads as 8080 even if resetNetwork had found another one in the system's proxy
  // settings.
  proxyPort = jsonInt(section, "proxyPort").value_or(8080);
  proxyUseAuthentication = jsonBool(section, "proxyUseAuthentication").value_or(false);
  proxyUserName = CTextScrambler::unscrambleText(jsonEscapedText(section, "proxyUserName").value_or(u""), key);
  useProxy = jsonBool(section, "useProxy").value_or(false);
  rateServiceAddress = jsonEscapedText(section, "rateServiceAddress").value_or(std::u16string(kDefaultRateServiceAddress));
  rateClientId = jsonEscapedText(section, "rateClientId").value_or(std::u16string(kDefaultRateClientId));
  const std::optional<std::u16string> storedKey = jsonEscapedText(section, "rateApplicationKey");
  // Only a stored key is unscrambled; the built-in one is plain text and would be garbled by it.
  rateApplicationKey = storedKey ? CTextScrambler::unscrambleText(*storedKey, key)
                                 : std::u16string(kDefaultRateApplicationKey);
}

void CSettings::readInternational(const Json::Value& section) {
  // The locale is asked up front for the values that stand in for missing keys. The decimal and
  // thousands separators are not in the file and stay as resetInternational took them from the
  // locale.
  const int32_t localeStartDay = localeStartDayOfWeek();
  const bool localeBefore = localeCurrencyBefore();
  const std::u16string localeCode = localeCurrencyCode();

  curBefore = jsonBool(section, "curBefore").value_or(localeBefore);
  setCurrencySymbol(jsonEscapedText(section, "currencySmb").value_or(u"USD"));
  decimals = clampDecimals(jsonInt(section, "decimals").value_or(2));
  defaultCurrency = jsonEscapedText(section, "defaultCurrency").value_or(localeCode);
  // The fallbacks here build on values read just before: a missing globalCurrencySmb takes the
  // symbol, and a missing globalDefCurrency takes defaultCurrency. Those two must be read first.
  globalCurrencySmb = jsonEscapedText(section, "globalCurrencySmb").value_or(currencySymbol());
  globalDefCurrency = jsonEscapedText(section, "globalDefCurrency").value_or(defaultCurrency);
  language = jsonEscapedText(section, "language").value_or(u"en");
  showCurencyOnTotalAmounts = jsonBool(section, "showCurencyOnTotalAmounts").value_or(false);
  showDefaultCurrencySymbol = jsonBool(section, "showDefaultCurrencySymbol").value_or(true);
  // A number that is no weekday says nothing: the locale's first day, as for a missing one.
  const int32_t day = jsonInt(section, "startDayOfWeek").value_or(localeStartDay);
  startDayOfWeek = (day >= 1 && day <= 7) ? day : localeStartDay;
  useThousand = jsonBool(section, "useThousand").value_or(true);
  static const char* const kWorkDayKeys[7] = {"workDay1", "workDay2", "workDay3", "workDay4",
                                               "workDay5", "workDay6", "workDay7"};
  // Without stored days Monday to Friday are work days, the same as after resetInternational.
  static const bool kWorkDayMissing[7] = {false, true, true, true, true, true, false};
  for (size_t i = 0; i < 7; ++i) this->*kWorkDays[i] = jsonBool(section, kWorkDayKeys[i]).value_or(kWorkDayMissing[i]);
}

void CSettings::readSections(const Json::Value& root) {
  readBackup(jsonSection(root, "backup"));
  readGeneral(jsonSection(root, "general"));
  readNetwork(jsonSection(root, "network"));
  readInternational(jsonSection(root, "international"));
}

void CSettings::load() {
  // The resets come first so that a missing, empty or unreadable file leaves a complete set of
  // defaults. They also set what the file does not carry, such as the separators and the fourth
  // text colour.
  resetBackup();
  resetGeneral();
  resetNetwork();
  resetRateService();
  resetInternational();
  const std::optional<std::string> text = readWholeFile(settingsFilePath());
  if (text && !text->empty()) {
    const std::optional<Json::Value> root = parseJsonText(*text);
    // A root that is no object counts as unreadable: the reset values stay.
    if (root && root->isObject()) readSections(*root);
  }
  // Runs whether or not a file was read, because the sections change decimals, the symbol and
  // useThousand without touching the number formats.
  updateNumberFormats();
}

bool CSettings::save() {
  Json::Value root(Json::objectValue);
  root["general"] = generalToJson();
  root["international"] = internationalToJson();
  root["network"] = networkToJson();
  root["backup"] = backupToJson();
  // The result is that of the write, so a caller learns from false that the options were not
  // stored. Lines end with CR LF in the file.
  return writeSettingsFileText(settingsFilePath(), withCrLf(styledJsonText(root)));
}

// ---------------------------------------------------------------- program folder

std::u16string getAppFolder() {
  std::u16string folder = pathText(programFolder());
  // An empty path is returned as it is; adding the slash would turn it into "/", the root folder.
  if (folder.empty()) return folder;
  // The result ends with exactly the slash a caller needs to append a file name, and a path that
  // already has one gets no second.
  if (folder.back() != u'/') folder += u'/';
  return folder;
}
