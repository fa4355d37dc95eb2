#pragma once
// The header of the open project: name, period, currencies with the base currency, password
// digest and hint, and the conversion of amounts between currencies on any day.

#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>

#include "core/services/CCurrencyInfo.h"
#include "core/services/CTime.h"

class CLanguage;
class IRateSource;
namespace fintrel {
class LegacyArchive;
}

class CProject {
 public:
  // The pivot of the exchange-rate table: every rate in it is against this currency.
  static constexpr int pivotCurrencyId = 144;

  explicit CProject(CLanguage* languageObject = nullptr);
  ~CProject() = default;
  // Accounts and baseCurrency point into currencies.
  CProject(const CProject&) = delete;
  CProject& operator=(const CProject&) = delete;

  CLanguage* language;
  std::u16string planName;
  CTime startDate;
  CTime finishDate;
  CCurrencyInfo* baseCurrency = nullptr;
  std::list<CCurrencyInfo> currencies;
  IRateSource* rateTable = nullptr;
  double startTotal = 0.0;
  double projectTotal = 0.0;
  std::u16string passwordDigest;
  std::u16string passwordHint;
  std::u16string legacyBaseCode;

  // Empties the currencies; a unique name in folder; the period from the 1st of this month to
  // the end of the year (of the next year in November and December); totals and password cleared.
  void resetForNewPlan(const std::filesystem::path& folder, CLanguage* languageObject);
  // A plan name ("Untitled", "Untitled 2", ...) whose project file does not exist in folder.
  std::u16string makeUniquePlanPath(const std::filesystem::path& folder, CLanguage* languageObject) const;

  void clearCurrencies();
  CCurrencyInfo* findCurrencyByName(std::u16string_view currencyName);
  CCurrencyInfo* findCurrencyByCode(std::u16string_view code);
  // Removing the base currency clears baseCurrency; callers refuse a currency accounts still use.
  void removeCurrencyByCode(std::u16string_view code);
  // baseCurrency stays when no record has the code; isBase of every other record is cleared.
  void setBaseCurrencyByCode(std::u16string_view code);
  bool hasCurrency(int currencyId) const;
  bool hasSeveralCurrencies() const;
  // -1 and an empty symbol without a base currency.
  int getBaseCurrencyId() const;
  std::u16string getBaseCurrencySymbol() const;

  // A rate read from the table that is 0, negative or not finite counts as 1; so does every rate
  // while no table is attached.
  double getExchangeRate(int fromId, int toId, int year, int month, int day) const;
  double convertAmount(double amount, int fromId, int toId, int year, int month, int day) const;
  double convertToBaseAtStart(double amount, int currencyId) const;
  double convertToBaseAtFinish(double amount, int currencyId) const;
  double pivotRateToBaseInverse(int currencyId, int year, int month, int day, float rate) const;
  double pivotRateToBase(int currencyId, int year, int month, int day, float rate) const;
  double convertToPivot(int year, int month, int day, double amount, int currencyId) const;
  double rateToPivot(int currencyId, int year, int month, int day) const;
  double rateToBase(int currencyId, int year, int month, int day) const;

  // The project header record of a legacy archive (major 3, minor 0..3; other pairs read
  // nothing). The verifier it reads is the key of the scrambled texts. Throws the archive's,
  // the time class's and the scrambler's errors.
  void loadArchive(fintrel::LegacyArchive& archive, int major, int minor);

 private:
  double pivotRate(int currencyId, int year, int month, int day) const;
};
