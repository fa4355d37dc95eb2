/*
 * Manages a project's currencies, sets up the name and period of a new plan, and converts amounts
 * at the rates of a given day. Conversions meet in getExchangeRate, which combines one or two
 * rates against the pivot currency, so the table needs no rate for each pair. baseCurrency points
 * into the currency list, so the methods that remove records also maintain that pointer.
 */
#include "core/model/CProject.h"
#include "core/model/IRateSource.h"

#include <cmath>
#include <ctime>
#include <system_error>

#include "core/platform/NumberText.h"
#include "core/platform/TextConversion.h"
#include "core/services/CLanguage.h"

namespace {

constexpr int kUntitledText = 99;

std::u16string untitledName(const CLanguage* language) {
  if (language != nullptr) return language->currentTexts(kUntitledText);
  return u"Untitled";
}

// The error_code overload does not throw; a folder that cannot be examined counts as not holding
// the file, so the name is taken as free.
bool planFileExists(const std::filesystem::path& folder, const std::u16string& name) {
  std::error_code error;
  return std::filesystem::exists(folder / fintrel::utf16ToUtf8(name + u".fintrel"), error);
}

// A broken cell of the rate table would turn every amount into 0 or nonsense; 1 keeps it.
double usableRate(double rate) { return std::isfinite(rate) && rate > 0.0 ? rate : 1.0; }

}  // namespace

// The default period is the whole current calendar year, from its first to its last second.
CProject::CProject(CLanguage* languageObject) : language(languageObject), planName(untitledName(languageObject)) {
  std::tm now{};
  if (CTime::getCurrentTime().getLocalTm(now)) {
    try {
      startDate = CTime(now.tm_year + 1900, 1, 1, 0, 0, 0);
      finishDate = CTime(now.tm_year + 1900, 12, 31, 23, 59, 59);
    } catch (const CTimeError&) {
      // A clock outside the time range leaves the period at its zero value.
    }
  }
}

void CProject::resetForNewPlan(const std::filesystem::path& folder, CLanguage* languageObject) {
  clearCurrencies();
  planName = makeUniquePlanPath(folder, languageObject);
  std::tm now{};
  if (CTime::getCurrentTime().getLocalTm(now)) {
    const int year = now.tm_year + 1900;
    const int month = now.tm_mon + 1;
    // From November on the first year would be too short to plan in.
    startDate = CTime(year, month, 1, 0, 0, 0);
    // A plan made in October ends that December; one made in November runs for fourteen months.
    finishDate = CTime(month >= 11 ? year + 1 : year, 12, 31, 23, 59, 59);
  }
  startTotal = 0.0;
  projectTotal = 0.0;
  passwordDigest.clear();
  passwordHint.clear();
}

std::u16string CProject::makeUniquePlanPath(const std::filesystem::path& folder, CLanguage* languageObject) const {
  const std::u16string base = untitledName(languageObject != nullptr ? languageObject : language);
  std::u16string candidate = base;
  // The bare name is tried first, so numbering starts at 2: with "Untitled" and "Untitled 2"
  // present the result is "Untitled 3". The result is a name without folder or extension.
  for (long long n = 2; planFileExists(folder, candidate); ++n) {
    candidate = base + u" " + fintrel::integerText16(n);
  }
  return candidate;
}

void CProject::clearCurrencies() {
  currencies.clear();
  // The records are gone, so the pointer into them must go too.
  baseCurrency = nullptr;
}

CCurrencyInfo* CProject::findCurrencyByName(std::u16string_view currencyName) {
  for (CCurrencyInfo& currency : currencies) {
    if (currency.name == currencyName) return &currency;
  }
  return nullptr;
}

CCurrencyInfo* CProject::findCurrencyByCode(std::u16string_view code) {
  for (CCurrencyInfo& currency : currencies) {
    if (currency.codeStr == code) return &currency;
  }
  return nullptr;
}

void CProject::removeCurrencyByCode(std::u16string_view code) {
  for (auto it = currencies.begin(); it != currencies.end(); ++it) {
    if (it->codeStr != code) continue;
    // Compared before the erase, while the record still exists. Erasing from a std::list leaves
    // pointers to the other records valid.
    if (&*it == baseCurrency) baseCurrency = nullptr;
    currencies.erase(it);
    return;
  }
}

void CProject::setBaseCurrencyByCode(std::u16string_view code) {
  CCurrencyInfo* found = nullptr;
  for (CCurrencyInfo& currency : currencies) {
    // Only the first record with the code becomes the base; a later duplicate has its flag cleared
    // like the rest.
    if (found == nullptr && currency.codeStr == code) {
      found = &currency;
      currency.isBase = true;
    } else {
      currency.isBase = false;
    }
  }
  if (found != nullptr) baseCurrency = found;
}

bool CProject::hasCurrency(int currencyId) const {
  for (const CCurrencyInfo& currency : currencies) {
    if (currency.code == currencyId) return true;
  }
  return false;
}

// Compares every currency with the first, so several records sharing one code still count as a
// single currency.
bool CProject::hasSeveralCurrencies() const {
  if (currencies.empty()) return false;
  const int first = currencies.front().code;
  for (const CCurrencyInfo& currency : currencies) {
    if (currency.code != first) return true;
  }
  return false;
}

int CProject::getBaseCurrencyId() const { return baseCurrency != nullptr ? baseCurrency->code : -1; }

std::u16string CProject::getBaseCurrencySymbol() const {
  return baseCurrency != nullptr ? baseCurrency->symbol : std::u16string();
}

// Units of the currency for one unit of the pivot currency on that day.
double CProject::pivotRate(int currencyId, int year, int month, int day) const {
  if (rateTable == nullptr) return 1.0;
  return usableRate(static_cast<double>(rateTable->readRate(year, month, day, currencyId)));
}

// Goes from the source to the pivot and on to the target. With 2 source units and 10 target units
// per pivot unit the rate is 10 * (1 / 2) = 5, so 3 becomes 15. Equal ids are settled first and
// need no table.
double CProject::getExchangeRate(int fromId, int toId, int year, int month, int day) const {
  if (fromId == toId) return 1.0;
  if (toId == pivotCurrencyId) return 1.0 / pivotRate(fromId, year, month, day);
  if (fromId == pivotCurrencyId) return pivotRate(toId, year, month, day);
  return pivotRate(toId, year, month, day) * (1.0 / pivotRate(fromId, year, month, day));
}

double CProject::convertAmount(double amount, int fromId, int toId, int year, int month, int day) const {
  return amount * getExchangeRate(fromId, toId, year, month, day);
}

double CProject::convertToBaseAtStart(double amount, int currencyId) const {
  std::tm date{};
  // A start date that cannot be split into local parts leaves the amount unconverted.
  if (!startDate.getLocalTm(date)) return amount;
  return convertAmount(amount, currencyId, getBaseCurrencyId(), date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

double CProject::convertToBaseAtFinish(double amount, int currencyId) const {
  std::tm date{};
  if (!finishDate.getLocalTm(date)) return amount;
  return convertAmount(amount, currencyId, getBaseCurrencyId(), date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

// Uses the caller's rate in place of the table's for currencyId. When neither currency is special,
// it divides by the base's pivot rate: a given 10 and a base rate of 2 yield 5.
double CProject::pivotRateToBaseInverse(int currencyId, int year, int month, int day, float rate) const {
  const double given = usableRate(static_cast<double>(rate));
  const int baseId = getBaseCurrencyId();
  if (currencyId == baseId) return 1.0 / given;
  if (baseId == pivotCurrencyId) return given;
  return given * (1.0 / pivotRate(baseId, year, month, day));
}

// Differs from pivotRateToBaseInverse only in the last case, where it multiplies by the base's
// pivot rate: a given 10 and a base rate of 2 yield 20.
double CProject::pivotRateToBase(int currencyId, int year, int month, int day, float rate) const {
  const double given = usableRate(static_cast<double>(rate));
  const int baseId = getBaseCurrencyId();
  if (currencyId == baseId) return 1.0 / given;
  if (baseId == pivotCurrencyId) return given;
  return given * pivotRate(baseId, year, month, day);
}

double CProject::convertToPivot(int year, int month, int day, double amount, int currencyId) const {
  return amount * rateToPivot(currencyId, year, month, day);
}

double CProject::rateToPivot(int currencyId, int year, int month, int day) const {
  return getExchangeRate(currencyId, pivotCurrencyId, year, month, day);
}

double CProject::rateToBase(int currencyId, int year, int month, int day) const {
  return getExchangeRate(currencyId, getBaseCurrencyId(), year, month, day);
}
