#pragma once
// The utility object: name tables, lookups over the plan model, locale formatting and parsing,
// the "=XX" text escape, and small file and registry helpers. Its members are implemented in
// several source files, one per area (CUtilFuncs*.cpp).

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/platform/Rectangles.h"
#include "core/services/CDateParts.h"
#include "core/services/CTime.h"
#include "core/services/TypedAmount.h"

class CCategory;
class CLanguage;
class CSettings;

namespace fintrel {
class LocaleProvider;
}

// True when the text is not the empty text.
bool isNotEmpty(std::u16string_view text);
// A copy without backspaces, tabs, line feeds and blanks; carriage returns stay.
std::u16string removeBlanks(std::u16string_view text);

// Model classes searched by the lookups.
#include <list>

#include "core/model/AccountFilter.h"

class CAccount;
class CCategory;
class CMonth;
class CShoppingItem;

class CUtilFuncs {
 public:
  // --- construction, name tables and platform queries (CUtilFuncs.cpp) ---
  static constexpr int currencyNameCount = 159;
  static constexpr int currencySymbolCount = 12;

  // With a language object the name tables are filled at once; without one they stay empty and
  // only the operations that need neither names nor settings are of use.
  explicit CUtilFuncs(CLanguage* language = nullptr);
  virtual ~CUtilFuncs();
  CUtilFuncs(const CUtilFuncs&) = delete;
  CUtilFuncs& operator=(const CUtilFuncs&) = delete;

  // Month and weekday names from the language's current table (entry 0 is its "Error"), and
  // the currency tables. Called again whenever the language changes.
  virtual void fillNameTables();
  // The .NET Framework 3.5 check of the application shell (false here: there is no runtime).
  virtual bool checkDotNet35();
  virtual std::u16string removeBlanks(std::u16string_view text) const;
  // Removes a leading and then a trailing double quote, but only from a text holding one.
  static std::u16string stripQuotes(std::u16string_view text);
  virtual Gdiplus::Rect rectFromEdges(int left, int top, int right, int bottom) const;
  // Each sum is truncated toward zero.
  virtual RECT rectFromRectF(float x, float y, float width, float height) const;
  // The English words written into exports: 0 "Other" .. 5 "Saving"; empty for other values.
  static std::u16string accountTypeName(int type);
  // No Windows platform here: the codes of "other platforms" (0, 0, "u").
  virtual int windowsFamily() const;
  virtual int windowsVersionCode() const;
  virtual std::u16string windowsVersionName() const;
  // "<name> (<GHz> GHz)" from /proc/cpuinfo; the speed reads 4294967295 MHz when unknown.
  virtual std::u16string processorName() const;

  // The locale whose date and time pictures and names the date and time texts use: the one of
  // the current interface language (interfaceDateLocale) unless one is set (tests set a fixed one).
  void setLocaleProvider(std::shared_ptr<const fintrel::LocaleProvider> provider);
  std::shared_ptr<const fintrel::LocaleProvider> localeProvider() const;

  // The options whose number and currency formats the amount texts use; null until the
  // document attaches the application's settings.
  CSettings* settings = nullptr;
  // "CODE\tEnglish name"; English in every language.
  std::array<std::u16string, currencyNameCount> currencyNames;
  std::array<std::u16string, currencySymbolCount> currencySymbols;
  CLanguage* language = nullptr;
  std::array<std::u16string, 13> monthNames;        // 1..12
  std::array<std::u16string, 13> shortMonthNames;   // 1..12
  std::array<std::u16string, 8> weekdayNames;       // 1 Sunday .. 7 Saturday
  std::array<std::u16string, 8> shortWeekdayNames;  // 1 Sunday .. 7 Saturday

  // --- locale formatting and parsing (CUtilFuncsFormat.cpp) ---
  // Date and time texts follow the locale's pictures; amounts follow the settings' format
  // records (decimals -1: the records' own count). Building a date or time out of range
  // (1970..3000, month 1..12, day 1..31, hour 0..23, minute and second 0..59) throws CTimeError.
  static constexpr std::u16string_view defaultSymbolMarker = u"{_def_}";

  // An amount the user typed, read whole in the settings' number format or refused (TypedAmount.h).
  fintrel::TypedAmount readAmountText(std::u16string_view text) const;
  // The number of a typed amount as plain text ("-1234.50"); the empty text when the text is empty
  // or no amount in the user's format.
  virtual std::u16string normalizeAmountText(std::u16string_view text) const;
  virtual std::u16string dateText(int month, int day, int year) const;
  // The short date picture with day and month widened to two digits.
  virtual std::u16string numericDateText(int month, int day, int year) const;
  virtual int lastDayOfMonth(int year, int month) const;
  // "May 2024", with the month name of the current language.
  virtual std::u16string monthYearText(int year, int month) const;
  virtual void previousMonth(int year, int month, int& outYear, int& outMonth) const;
  // "Error" without settings; the empty text when the record cannot format the amount.
  // symbol "{_def_}" keeps the settings' own symbol.
  virtual std::u16string currencyTextWithSymbol(double amount, std::u16string_view symbol, int decimals) const;
  virtual std::u16string currencyText(double amount, int decimals) const;
  virtual std::u16string numberText(double amount, int decimals) const;
  // The three fields taken as hour, minute and second.
  virtual std::u16string timeTextOfParts(const CDateParts& time) const;
  // second -1: without seconds. Hours always show two digits.
  virtual std::u16string timeText(int hour, int minute, int second) const;
  // The long date picture without the weekday.
  virtual std::u16string longDateText(int month, int day, int year) const;
  virtual std::u16string weekdayText(int month, int day, int year) const;
  virtual std::u16string hexDigitText(int value) const;
  virtual int hexDigitValue(std::u16string_view text) const;
  // Calendar steps on (year, month, day); the time of day stays.
  virtual CTime previousDay(CTime time) const;
  virtual CTime nextDay(CTime time) const;
  // The budget spread evenly over the days of each month, summed from first to last; an unset
  // monthly budget (-1) counts as 0.
  virtual double budgetForPeriod(const CCategory& category, CTime first, CTime last) const;
  CTime dayBefore(CTime time) const;
  // The date read at 12:00:00; throws CTimeError for a text that is no date of 1970..3000.
  CTime parseDateText(std::u16string_view text) const;
  // Today at the time read; throws CTimeError for a text that is no time of day.
  CTime parseTimeText(std::u16string_view text) const;
  // The picture filled with year, month, day, hour, minute and second of the local time.
  static std::u16string formatTimeValue(std::u16string_view picture, CTime time);

  // --- "=XX" text escape (CUtilFuncsText.cpp) ---
  static std::u16string encodeHexEscapes(std::u16string_view text);
  static std::u16string decodeHexEscapes(std::u16string_view text);
  static unsigned char hexPairValue(char16_t high, char16_t low);

  // --- files, folders and registry (CUtilFuncsFiles.cpp) ---
  // Registry values as CRegEdit reads and writes them (true: the current user's hive).
  virtual std::u16string readString(bool currentUser, std::u16string_view keyPath, std::u16string_view valueName);
  virtual void writeString(bool currentUser, std::u16string_view keyPath, std::u16string_view valueName,
                           std::u16string_view text);
  // Every 16-bit unit (little-endian) of the file, after a two-byte mark unless the flag says
  // there is none; empty when the file cannot be read.
  virtual std::u16string readWideTextFile(std::u16string_view path, bool withoutByteOrderMark);
  // 1 documents, 2 application data, 3 temporary folder; empty for any other kind.
  virtual std::u16string specialFolderPath(int kind);

  // --- lookups over the plan model (CUtilFuncsLookups.cpp) ---
  // Every search walks the lists front to back and takes the first match.
  static CAccount* findAccountById(int id, std::list<CAccount>& accounts);
  static CAccount* findAccountByName(std::u16string_view name, std::list<CAccount>& accounts);
  // False only when an entry for the account has its flag clear.
  static bool isAccountIncluded(int accountId, const fintrel::AccountFilterList& filter);
  // A pair counts when either account counts.
  static bool areAccountsIncluded(int accountId, int secondAccountId, const fintrel::AccountFilterList& filter);
  // Top-level categories and their direct sub-categories only.
  static CCategory* findCategoryById(int id, std::list<CCategory>& categories);
  // The sub-category under a top-level category of that name first, then under any; without a
  // sub-category name (or no such sub-category) the last top-level category of that name.
  static CCategory* findCategoryByNames(std::list<CCategory>& categories, std::u16string_view name,
                                        std::u16string_view childName);
  static std::u16string categoryDisplayName(const CCategory* category);
  // A transaction (shopping item) of the category or of one of its sub-categories exists.
  static bool isCategoryUsed(int categoryId, const std::list<CMonth>& months);
  static bool listRefersToCategory(int categoryId, const std::list<CShoppingItem>& items);
  // Every transaction with this linkKey becomes an expense (flag set) or an income.
  static void setTypeOfLinkedTransactions(int key, bool expense, std::list<CMonth>& months);
  // The out arguments are left alone when no transaction has the id.
  static void findTransactionDate(const std::list<CMonth>& months, int transactionId, int& year, int& month,
                                  int& day);
  // Appends the transaction to the target day and removes it from the source day; nothing when
  // either cannot be found. The target day is not re-sorted.
  static void moveTransactionBetweenDays(std::list<CMonth>& months, int transactionId, int sourceYear,
                                         int sourceMonth, int sourceDay, int targetYear, int targetMonth,
                                         int targetDay);
 private:
  std::shared_ptr<const fintrel::LocaleProvider> localeProvider_;
};

// The program's one utility object, bound to the language object. Built on first use, after the
// language object (which it asks for first), so it is destroyed before it; the application
// object asks for it before it builds itself.
CUtilFuncs& utilFuncsObject();
