/*
 * Fills the name tables, answers questions about the platform and holds a few text and rectangle
 * helpers. The constructor stores the language object and fills the tables from its texts and from
 * the constant currency lists below. After a language change fillNameTables must run again,
 * because the names are copies; localeProvider() asks the language on each call and needs no
 * refresh. utilFuncsObject() ties the shared instance to the shared language object and fixes the
 * order in which they are built.
 */
#include "core/model/CUtilFuncs.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/CDotNetVersion.h"
#include "core/services/CLanguage.h"
#include "core/services/CRegEdit.h"
#include "core/services/InterfaceLocale.h"
#include "core/services/LocaleProvider.h"

namespace {

// A tab separates code and name. Entries are copied to currencyNames by position, so inserting one
// shifts the index of those after it. MYR stands here twice, so a code does not identify a single
// position.
constexpr std::u16string_view kCurrencyNames[] = {
    u"ALL\tAlbanian Lek",
    u"DZD\tAlgerian Dinar",
    u"XAL\tAluminium Ounces",
    u"ARS\tArgentine Peso",
    u"AWG\tAruba Florin",
    u"AUD\tAustralian Dollar",
    u"BSD\tBahamian Dollar",
    u"BHD\tBahraini Dinar",
    u"BDT\tBangladesh Taka",
    u"BBD\tBarbados Dollar",
    u"BYR\tBelarus Ruble",
    u"BZD\tBelize Dollar",
    u"BMD\tBermuda Dollar",
    u"BTN\tBhutan Ngultrum",
    u"BOB\tBolivian Boliviano",
    u"BWP\tBotswana Pula",
    u"BRL\tBrazilian Real",
    u"GBP\tBritish Pound",
    u"BND\tBrunei Dollar",
    u"BGN\tBulgarian Lev",
    u"BIF\tBurundi Franc",
    u"KHR\tCambodia Riel",
    u"CAD\tCanadian Dollar",
    u"CVE\tCape Verde Escudo",
    u"KYD\tCayman Islands Dollar",
    u"XOF\tCFA Franc (BCEAO)",
    u"XAF\tCFA Franc (BEAC)",
    u"CLP\tChilean Peso",
    u"CNY\tChinese Yuan",
    u"COP\tColombian Peso",
    u"KMF\tComoros Franc",
    u"XCP\tCopper Pounds",
    u"CRC\tCosta Rica Colon",
    u"HRK\tCroatian Kuna",
    u"CUP\tCuban Peso",
    u"CYP\tCyprus Pound",
    u"CZK\tCzech Koruna",
    u"DKK\tDanish Krone",
    u"DJF\tDjibouti Franc",
    u"DOP\tDominican Peso",
    u"XCD\tEast Caribbean Dollar",
    u"ECS\tEcuador Sucre",
    u"EGP\tEgyptian Pound",
    u"SVC\tEl Salvador Colon",
    u"ERN\tEritrea Nakfa",
    u"EEK\tEstonian Kroon",
    u"ETB\tEthiopian Birr",
    u"EUR\tEuro",
    u"MYR\tMalaysian Ringgit",
    u"FJD\tFiji Dollar",
    u"GMD\tGambian Dalasi",
    u"GHC\tGhanian Cedi",
    u"GIP\tGibraltar Pound",
    u"XAU\tGold Ounces",
    u"GTQ\tGuatemala Quetzal",
    u"GNF\tGuinea Franc",
    u"GYD\tGuyana Dollar",
    u"HTG\tHaiti Gourde",
    u"HNL\tHonduras Lempira",
    u"HKD\tHong Kong Dollar",
    u"HUF\tHungarian Forint",
    u"ISK\tIceland Krona",
    u"INR\tIndian Rupee",
    u"IDR\tIndonesian Rupiah",
    u"IRR\tIran Rial",
    u"IQD\tIraqi Dinar",
    u"ILS\tIsraeli Shekel",
    u"JMD\tJamaican Dollar",
    u"JPY\tJapanese Yen",
    u"JOD\tJordanian Dinar",
    u"KZT\tKazakhstan Tenge",
    u"KES\tKenyan Shilling",
    u"KRW\tKorean Won",
    u"KWD\tKuwaiti Dinar",
    u"LAK\tLao Kip",
    u"LVL\tLatvian Lat",
    u"LBP\tLebanese Pound",
    u"LSL\tLesotho Loti",
    u"LRD\tLiberian Dollar",
    u"LYD\tLibyan Dinar",
    u"LTL\tLithuanian Lita",
    u"MOP\tMacau Pataca",
    u"MKD\tMacedonian Denar",
    u"MGF\tMalagasy Franc",
    u"MWK\tMalawi Kwacha",
    u"MYR\tMalaysian Ringgit",
    u"MVR\tMaldives Rufiyaa",
    u"MTL\tMaltese Lira",
    u"MRO\tMauritania Ougulya",
    u"MUR\tMauritius Rupee",
    u"MXN\tMexican Peso",
    u"MDL\tMoldovan Leu",
    u"MNT\tMongolian Tugrik",
    u"MAD\tMoroccan Dirham",
    u"MZM\tMozambique Metical",
    u"MMK\tMyanmar Kyat",
    u"NAD\tNamibian Dollar",
    u"NPR\tNepalese Rupee",
    u"ANG\tNeth Antilles Guilder",
    u"TRY\tNew Turkish Lira",
    u"NZD\tNew Zealand Dollar",
    u"ZWN\tNew Zimbabwe Dollar",
    u"NIO\tNicaragua Cordoba",
    u"NGN\tNigerian Naira",
    u"RSD\tSerbian Dinar",
    u"NOK\tNorwegian Krone",
    u"OMR\tOmani Rial",
    u"XPF\tPacific Franc",
    u"PKR\tPakistani Rupee",
    u"XPD\tPalladium Ounces",
    u"PAB\tPanama Balboa",
    u"PGK\tPapua New Guinea Kina",
    u"PYG\tParaguayan Guarani",
    u"PEN\tPeruvian Nuevo Sol",
    u"PHP\tPhilippine Peso",
    u"XPT\tPlatinum Ounces",
    u"PLN\tPolish Zloty",
    u"QAR\tQatar Rial",
    u"ROL\tRomanian Leu",
    u"RON\tRomanian New Leu",
    u"RUB\tRussian Rouble",
    u"RWF\tRwanda Franc",
    u"WST\tSamoa Tala",
    u"STD\tSao Tome Dobra",
    u"SAR\tSaudi Arabian Riyal",
    u"SCR\tSeychelles Rupee",
    u"SLL\tSierra Leone Leone",
    u"XAG\tSilver Ounces",
    u"SGD\tSingapore Dollar",
    u"SKK\tSlovak Koruna",
    u"SIT\tSlovenian Tolar",
    u"SBD\tSolomon Islands Dollar",
    u"SOS\tSomali Shilling",
    u"ZAR\tSouth African Rand",
    u"LKR\tSri Lanka Rupee",
    u"SHP\tSt Helena Pound",
    u"SDD\tSudanese Dinar",
    u"SRG\tSurinam Guilder",
    u"SZL\tSwaziland Lilageni",
    u"SEK\tSwedish Krona",
    u"CHF\tSwiss Franc",
    u"SYP\tSyrian Pound",
    u"TWD\tTaiwan Dollar",
    u"TZS\tTanzanian Shilling",
    u"THB\tThai Baht",
    u"TOP\tTonga Pa'anga",
    u"TTD\tTrinidad & Tobago Dollar",
    u"TND\tTunisian Dinar",
    u"USD\tU.S. Dollar",
    u"AED\tUAE Dirham",
    u"UGX\tUgandan Shilling",
    u"UAH\tUkraine Hryvnia",
    u"UYU\tUruguayan New Peso",
    u"VUV\tVanuatu Vatu",
    u"VEB\tVenezuelan Bolivar",
    u"VND\tVietnam Dong",
    u"YER\tYemen Riyal",
    u"ZMK\tZambian Kwacha",
    u"ZWD\tZimbabwe Dollar",
};
// fillNameTables runs to the size of the member array and indexes this table with the same number,
// so a shorter table would be read past its end.
static_assert(std::size(kCurrencyNames) == CUtilFuncs::currencyNameCount);

// This list has its own order and length; an index into it says nothing about an entry of
// kCurrencyNames.
constexpr std::u16string_view kCurrencySymbols[] = {
    u"$", u"\u00A2", u"\u00A3", u"\u00A4", u"\u00A5", u"\u0E3F",
    u"\u20A3", u"\u20A4", u"\u20A7", u"\u20AA", u"\u20AB", u"\u20AC",
};
static_assert(std::size(kCurrencySymbols) == CUtilFuncs::currencySymbolCount);

// Positions in the language's text table. Months take 0 to 11, short months 12 to 23, weekdays 24
// to 30 and short weekdays 31 to 37.
constexpr int kErrorText = 45;
constexpr int kFirstMonthText = 0;
constexpr int kFirstShortMonthText = 12;
constexpr int kFirstWeekdayText = 24;
constexpr int kFirstShortWeekdayText = 31;

// The value after the first ":" of a /proc/cpuinfo line, without surrounding blanks.
std::string cpuinfoValue(const std::string& line) {
  // "cpu MHz : 2400.000" gives "2400.000". A line without a colon, or with only blanks after it,
  // gives the empty text.
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return {};
  const size_t begin = line.find_first_not_of(" \t", colon + 1);
  if (begin == std::string::npos) return {};
  const size_t end = line.find_last_not_of(" \t\r");
  return line.substr(begin, end - begin + 1);
}

// A text shorter than the prefix compares as unequal, so short lines need no length check.
bool startsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

bool isNotEmpty(std::u16string_view text) { return !text.empty(); }

// Only these four units are dropped, so other space characters, such as the no-break space, stay
// in the text.
std::u16string removeBlanks(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text)
    if (c != 8 && c != 9 && c != 10 && c != 32) out += c;
  return out;
}

// Without a language the currency tables stay empty too, although fillNameTables could fill them.
// During construction the call reaches this class's version, not an override in a subclass.
CUtilFuncs::CUtilFuncs(CLanguage* languageObject) : language(languageObject) {
  if (language != nullptr) fillNameTables();
}

CUtilFuncs::~CUtilFuncs() = default;

void CUtilFuncs::fillNameTables() {
  if (language != nullptr) {
    const std::u16string& error = language->currentTexts(kErrorText);
    // Entry 0 holds the error text, which lets month and weekday numbers counted from 1 serve
    // directly as indexes.
    monthNames[0] = shortMonthNames[0] = weekdayNames[0] = shortWeekdayNames[0] = error;
    for (int m = 1; m <= 12; ++m) {
      // May, m = 5, comes from text 4, and its short form from text 16.
      monthNames[static_cast<size_t>(m)] = language->currentTexts(kFirstMonthText + m - 1);
      shortMonthNames[static_cast<size_t>(m)] = language->currentTexts(kFirstShortMonthText + m - 1);
    }
    for (int d = 1; d <= 7; ++d) {
      // Sunday, d = 1, comes from texts 24 and 31; Saturday, d = 7, from 30 and 37.
      weekdayNames[static_cast<size_t>(d)] = language->currentTexts(kFirstWeekdayText + d - 1);
      shortWeekdayNames[static_cast<size_t>(d)] = language->currentTexts(kFirstShortWeekdayText + d - 1);
    }
  }
  // The currency tables do not depend on the language, so they are filled even when it is null.
  for (size_t i = 0; i < currencyNames.size(); ++i) currencyNames[i] = kCurrencyNames[i];
  for (size_t i = 0; i < currencySymbols.size(); ++i) currencySymbols[i] = kCurrencySymbols[i];
}

bool CUtilFuncs::checkDotNet35() {
  CDotNetVersion wanted;
  CRegEdit registry;
  return wanted.isDotNet35Installed(registry);
}

// The leading "::" selects the free function; without it this method would call itself without
// end.
std::u16string CUtilFuncs::removeBlanks(std::u16string_view text) const { return ::removeBlanks(text); }

std::u16string CUtilFuncs::stripQuotes(std::u16string_view text) {
  if (text.find(u'"') == std::u16string_view::npos) return std::u16string(text);
  // At most one quote goes from each end, and inner ones stay. A text that is a single quote is
  // empty after the first step, so the second test must check for that before it calls back().
  if (!text.empty() && text.front() == u'"') text.remove_prefix(1);
  if (!text.empty() && text.back() == u'"') text.remove_suffix(1);
  return std::u16string(text);
}

Gdiplus::Rect CUtilFuncs::rectFromEdges(int left, int top, int right, int bottom) const {
  Gdiplus::Rect rect;
  rect.X = left;
  rect.Y = top;
  // The right and bottom edges are exclusive: left 10 and right 30 give width 20. Subtracting in
  // 64 bits avoids signed overflow when the edges lie far apart, and a right edge before the left
  // gives a negative width.
  rect.Width = static_cast<int32_t>(static_cast<int64_t>(right) - left);
  rect.Height = static_cast<int32_t>(static_cast<int64_t>(bottom) - top);
  return rect;
}

RECT CUtilFuncs::rectFromRectF(float x, float y, float width, float height) const {
  // Truncation toward zero; values beyond the integer range saturate instead of being undefined.
  auto toInt = [](double v) -> int32_t {
    // Only NaN differs from itself; it becomes 0.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int literal.
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(v);
  };
  RECT rect;
  rect.left = toInt(x);
  rect.top = toInt(y);
  // The edge is truncated, not the width: x 1.6 with width 1.6 gives left 1 and right 3. The sum
  // is formed in float before it is widened.
  rect.right = toInt(static_cast<double>(x + width));
  rect.bottom = toInt(static_cast<double>(y + height));
  return rect;
}

std::u16string CUtilFuncs::accountTypeName(int type) {
  switch (type) {
    case 0: return u"Other";
    case 1: return u"Bank";
    case 2: return u"Cash";
    case 3: return u"Checking";
    case 4: return u"CCard";
    case 5: return u"Saving";
    default: return {};
  }
}

int CUtilFuncs::windowsFamily() const { return 0; }

int CUtilFuncs::windowsVersionCode() const { return 0; }

// The code comes from a virtual method that returns 0 in this class, so the later branches matter
// only to an override. Codes 4 to 9 map to "4.0" to "4.5", and 10 to 15 to "5.0" to "5.5".
std::u16string CUtilFuncs::windowsVersionName() const {
  const int code = windowsVersionCode();
  if (code == 0) return u"u";
  if (code == 1) return u"9x";
  if (code == 2) return u"4x";
  if (code == 3) return u"5x";
  if (code >= 4 && code <= 9) return u"4." + fintrel::integerText16(code - 4);
  if (code >= 10 && code <= 15) return u"5." + fintrel::integerText16(code - 10);
  if (code == 16) return u"6";
  return {};
}

std::u16string CUtilFuncs::processorName() const {
  std::string name;
  // A negative speed means that none has been found yet.
  double megahertz = -1.0;
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    // The first processor with a name wins; later entries are ignored.
    if (name.empty() && startsWith(line, "model name")) name = cpuinfoValue(line);
    if (megahertz < 0.0 && startsWith(line, "cpu MHz")) {
      const auto value = fintrel::parseDouble(cpuinfoValue(line));
      // NaN fails both comparisons. A refused value leaves the speed negative, so a later "cpu
      // MHz" line can still supply it. Fractions are cut: 2400.6 becomes 2400 and is shown as 2.40
      // GHz.
      if (value && *value >= 0.0 && *value < 4294967295.0) megahertz = std::floor(*value);
    }
    if (!name.empty() && megahertz >= 0.0) break;
  }
  // Reached without a speed when the file cannot be opened or has no usable line; the name may
  // then be empty as well.
  if (megahertz < 0.0) megahertz = 4294967295.0;
  return fintrel::utf8ToUtf16(name) + u" (" + fintrel::fixedText16(megahertz / 1000.0, 2) + u" GHz)";
}

// Passing null removes a provider set earlier and brings back the choice by language.
void CUtilFuncs::setLocaleProvider(std::shared_ptr<const fintrel::LocaleProvider> provider) {
  localeProvider_ = std::move(provider);
}

std::shared_ptr<const fintrel::LocaleProvider> CUtilFuncs::localeProvider() const {
  if (localeProvider_) return localeProvider_;
  // Dates speak the language of the windows; without a language object, the user's locale.
  return language != nullptr ? fintrel::interfaceDateLocale(language->currentLanguage()) : fintrel::userLocaleProvider();
}

CUtilFuncs& utilFuncsObject() {
  // Asking for the language object first makes it older than the utility object, so it is
  // destroyed after it.
  CLanguage& language = languageObject();
  // Built on the first call and shared by later ones. The constructor reads the language's texts
  // at once, so the language object must be ready by this point.
  static CUtilFuncs object(&language);
  return object;
}
