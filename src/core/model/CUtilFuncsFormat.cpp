/*
 * Turns amounts, dates and times into display text, reads typed ones back, and does the calendar
 * arithmetic behind day steps and budgets. The amount formatters copy a format record from the
 * settings, adjust the copy and hand it over with the amount written to six decimals. The
 * locale-based date and time texts take a picture, sometimes edit it, and fill it from a CTime
 * split into local fields. Those methods dereference localeProvider(), so a provider has to exist
 * before they are called, while the amount methods also cope with null settings.
 */
#include "core/model/CUtilFuncs.h"

#include <algorithm>
#include <climits>

#include "core/model/CCategory.h"
#include "core/platform/NumberText.h"
#include "core/services/CCurrencyInfo.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "core/services/DatePicture.h"
#include "core/services/LocaleNumberFormat.h"
#include "core/services/LocaleProvider.h"
#include "core/services/TextFormat.h"
#include "core/services/TextPieces.h"

namespace {

constexpr std::u16string_view kErrorText = u"Error";

// A failed conversion becomes a CTimeError, so callers can handle it together with the other date
// errors thrown here.
std::tm localFields(const CTime& time) {
  std::tm fields{};
  if (!time.getLocalTm(fields)) throw CTimeError("time cannot be converted to local time");
  return fields;
}

// Building a view straight from a null pointer is undefined, so null is mapped to an empty view
// first.
std::u16string_view textOf(const char16_t* text) { return text != nullptr ? std::u16string_view(text) : std::u16string_view(); }

}  // namespace

fintrel::TypedAmount CUtilFuncs::readAmountText(std::u16string_view text) const {
  fintrel::TypedAmountFormat format;
  // Without settings the text is read with the default-constructed format, so typed amounts can
  // still be read.
  if (settings == nullptr) return fintrel::readTypedAmount(text, format);
  // The grouping character counts even where the options show no grouping: "1,234" typed in
  // English is never 1.234.
  const std::u16string decimalSeparator = settings->decimalSeparatorText();
  const std::u16string groupSeparator = settings->thousandSeparatorText();
  format.decimalSeparator = decimalSeparator;
  format.groupSeparator = groupSeparator;
  format.grouping = settings->numberFormat.Grouping;
  // The user's own symbol, and those of the known currencies that no letter or digit could be
  // mistaken for ("12 K" must not read as 12).
  format.symbols.push_back(textOf(settings->currencyFormat.lpCurrencySymbol));
  for (const CCurrencyInfo& currency : settings->currencyList) {
    // One character from these sets is enough to reject a symbol: "€" is accepted, "kr" is left
    // out because of its letters.
    const bool plain = std::none_of(currency.symbol.begin(), currency.symbol.end(), [](char16_t c) {
      return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.' ||
             c == u',' || c == u'-';
    });
    if (plain) format.symbols.push_back(currency.symbol);
  }
  return fintrel::readTypedAmount(text, format);
}

std::u16string CUtilFuncs::normalizeAmountText(std::u16string_view text) const { return readAmountText(text).number; }

std::u16string CUtilFuncs::dateText(int month, int day, int year) const {
  const fintrel::DateTimeLocale locale = fintrel::dateTimeLocaleFrom(*localeProvider());
  return fintrel::formatDatePicture(locale.longDatePicture, localFields(CTime(year, month, day, 12, 0, 0)), locale);
}

std::u16string CUtilFuncs::numericDateText(int month, int day, int year) const {
  const fintrel::DateTimeLocale locale = fintrel::dateTimeLocaleFrom(*localeProvider());
  return fintrel::formatDatePicture(fintrel::twoDigitDayMonthPicture(locale.shortDatePicture), localFields(CTime(year, month, day, 12, 0, 0)), locale);
}

// Relies on CTime rolling a day past the month's end into the next month. For February 2023, days
// 27 and 28 stay in month 2 and day 29 becomes 1 March, so 28 is returned; a month in which no day
// rolls over has 31.
int CUtilFuncs::lastDayOfMonth(int year, int month) const {
  for (int day = 27; day <= 31; ++day) {
    if (CTime(year, month, day, 0, 1, 0).getMonth() != month) return day - 1;
  }
  return 31;
}

// Without a language, or with a month outside 1 to 12, the name stays empty and the result is a
// blank followed by the year.
std::u16string CUtilFuncs::monthYearText(int year, int month) const {
  std::u16string name;
  if (language != nullptr && month >= 1 && month <= 12) name = language->currentTexts(month - 1);
  return name + u" " + fintrel::integerText16(year);
}

// The inputs are taken by value, so a caller may pass the same variables as input and output, as
// previousDay does.
void CUtilFuncs::previousMonth(int year, int month, int& outYear, int& outMonth) const {
  if (month == 1) {
    outYear = year - 1;
    outMonth = 12;
  } else {
    outYear = year;
    outMonth = month - 1;
  }
}

std::u16string CUtilFuncs::currencyTextWithSymbol(double amount, std::u16string_view symbol, int decimals) const {
  if (settings == nullptr) return std::u16string(kErrorText);
  CURRENCYFMTW format = settings->currencyFormat;
  std::u16string shownSymbol(symbol);
  // With the default symbol switched off, only a symbol equal to the user's own is hidden; a
  // foreign one still shows.
  if (!settings->showDefaultCurrencySymbol && symbol == textOf(format.lpCurrencySymbol)) shownSymbol.clear();
  // Here and in the other amount methods, -1 keeps the number of decimals from the settings.
  if (decimals != -1) format.NumDigits = static_cast<uint32_t>(decimals);
  // The record holds only a pointer, so shownSymbol has to live until the formatting below is
  // done. The marker leaves the record's own symbol in place.
  if (symbol != defaultSymbolMarker) format.lpCurrencySymbol = shownSymbol.c_str();
  // A formatter failure gives empty text, which differs from the error word returned for missing
  // settings.
  return fintrel::formatCurrencyWithRecord(fintrel::fixedText16(amount, 6), format).value_or(std::u16string());
}

std::u16string CUtilFuncs::currencyText(double amount, int decimals) const {
  if (settings == nullptr) return std::u16string(kErrorText);
  if (!settings->showDefaultCurrencySymbol) return currencyTextWithSymbol(amount, u"", decimals);
  CURRENCYFMTW format = settings->currencyFormat;
  if (decimals != -1) format.NumDigits = static_cast<uint32_t>(decimals);
  return fintrel::formatCurrencyWithRecord(fintrel::fixedText16(amount, 6), format).value_or(std::u16string());
}

std::u16string CUtilFuncs::numberText(double amount, int decimals) const {
  if (settings == nullptr) return std::u16string(kErrorText);
  NUMBERFMTW format = settings->numberFormat;
  if (decimals != -1) format.NumDigits = static_cast<uint32_t>(decimals);
  return fintrel::formatNumberWithRecord(fintrel::fixedText16(amount, 6), format).value_or(std::u16string());
}

// The date parts carry a time of day here: year holds the hour, month the minute and day the
// second. Parts of 14, 5 and 30 are shown as the time 14:05:30.
std::u16string CUtilFuncs::timeTextOfParts(const CDateParts& time) const {
  return timeText(time.year, time.month, time.day);
}

std::u16string CUtilFuncs::timeText(int hour, int minute, int second) const {
  // The date is only a carrier for the time of day, and a second of -1 means that no seconds are
  // shown.
  const CTime time(2007, 1, 1, hour, minute, second == -1 ? 0 : second);
  const fintrel::DateTimeLocale locale = fintrel::dateTimeLocaleFrom(*localeProvider());
  std::u16string picture = locale.timePicture;
  if (second == -1) {
    fintrel::replaceEvery(picture, u":ss", u"");
    fintrel::replaceEvery(picture, u":SS", u"");
  }
  // Widens a one-digit hour, so "h:mm" becomes "hh:mm" and 9:05 is shown as 09:05.
  fintrel::replaceEvery(picture, u"h:", u"hh:");
  fintrel::replaceEvery(picture, u"H:", u"HH:");
  return fintrel::formatTimePicture(picture, localFields(time), locale);
}

std::u16string CUtilFuncs::longDateText(int month, int day, int year) const {
  const fintrel::DateTimeLocale locale = fintrel::dateTimeLocaleFrom(*localeProvider());
  std::u16string picture = locale.longDatePicture;
  // The longer forms have to go first: removing "ddd" from "dddd, MMMM d" would leave "d, MMMM d",
  // with a stray day number. Taking the comma and blank along leaves "MMMM d".
  for (std::u16string_view weekday : {u"dddd, ", u"dddd,", u"dddd", u"ddd, ", u"ddd,", u"ddd"})
    fintrel::replaceEvery(picture, weekday, u"");
  return fintrel::formatDatePicture(picture, localFields(CTime(year, month, day, 12, 0, 0)), locale);
}

std::u16string CUtilFuncs::weekdayText(int month, int day, int year) const {
  const fintrel::DateTimeLocale locale = fintrel::dateTimeLocaleFrom(*localeProvider());
  return fintrel::formatDatePicture(u"dddd", localFields(CTime(year, month, day, 12, 0, 0)), locale);
}

// Only 10 to 15 become letters; other values are written in decimal, so 12 gives "c" and 16 gives
// "16".
std::u16string CUtilFuncs::hexDigitText(int value) const {
  if (value >= 10 && value <= 15) return std::u16string(1, static_cast<char16_t>(u'a' + (value - 10)));
  return fintrel::integerText16(value);
}

// Reads back what hexDigitText writes: "c" gives 12 and "16" gives 16. Only a single lower-case
// letter counts as a hex digit, and numbers beyond the int range are clamped to its ends.
int CUtilFuncs::hexDigitValue(std::u16string_view text) const {
  if (text.size() == 1 && text[0] >= u'a' && text[0] <= u'f') return 10 + (text[0] - u'a');
  const long long value = fintrel::leadingInteger(text);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Steps by calendar fields instead of subtracting 24 hours, so the time of day is kept when the
// clocks change. From 1 March 2024 the day becomes 0, the month February, and the day then 29.
CTime CUtilFuncs::previousDay(CTime time) const {
  const std::tm t = localFields(time);
  int year = t.tm_year + 1900;
  int month = t.tm_mon + 1;
  int day = t.tm_mday - 1;
  if (day < 1) {
    previousMonth(year, month, year, month);
    day = lastDayOfMonth(year, month);
  }
  return CTime(year, month, day, t.tm_hour, t.tm_min, t.tm_sec);
}

CTime CUtilFuncs::nextDay(CTime time) const {
  const std::tm t = localFields(time);
  int year = t.tm_year + 1900;
  int month = t.tm_mon + 1;
  int day = t.tm_mday + 1;
  // On 31 December 2023 the day becomes 32, which exceeds 31, so day and month restart at 1 and
  // the year becomes 2024.
  if (day > lastDayOfMonth(year, month)) {
    day = 1;
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return CTime(year, month, day, t.tm_hour, t.tm_min, t.tm_sec);
}

// Spreads each month's budget evenly over its days and sums the shares of the days from first to
// last. With 310 for January and 560 for a 28-day February, 30 January to 2 February gives 2 * 10
// + 2 * 20 = 60.
double CUtilFuncs::budgetForPeriod(const CCategory& category, CTime first, CTime last) const {
  if (category.budgetKind == 0 || last < first) return 0.0;
  auto monthAmount = [&category](int month) {
    // Kind 1 uses the first value for every month; other non-zero kinds hold one value per month,
    // January at index 0. A month beyond the stored values counts as 0.
    const size_t index = category.budgetKind == 1 ? 0 : static_cast<size_t>(month - 1);
    if (index >= category.budgetValues.size()) return 0.0;
    const double amount = category.budgetValues[index];
    // An unset month (-1) has no budget to spread.
    return amount < 0.0 ? 0.0 : amount;
  };
  const std::tm from = localFields(first);
  const std::tm to = localFields(last);
  int year = from.tm_year + 1900;
  int month = from.tm_mon + 1;
  int day = from.tm_mday;
  const int lastYear = to.tm_year + 1900;
  const int lastMonth = to.tm_mon + 1;
  // The days keep first's time of day: the last date counts when that time on it is not after last.
  const bool lastDateCounts = CTime(lastYear, lastMonth, to.tm_mday, from.tm_hour, from.tm_min, from.tm_sec) <= last;
  // From 5 March 10:00 to 8 March 09:00 the 8th does not count and lastDay is 7. When last falls
  // on the 1st, lastDay can be 0 and the final month then adds nothing.
  const int lastDay = lastDateCounts ? to.tm_mday : to.tm_mday - 1;
  // Each day adds its month's daily share, in date order: the calendar is walked by date
  // arithmetic, one local-time conversion for the whole period instead of one per day.
  double sum = 0.0;
  for (;;) {
    const int days = lastDayOfMonth(year, month);
    const double share = monthAmount(month) / days;
    const bool lastOfWalk = year == lastYear && month == lastMonth;
    const int end = lastOfWalk ? lastDay : days;
    for (int d = day; d <= end; ++d) sum += share;
    if (lastOfWalk || year > lastYear) break;
    // Only the first month starts at first's day; each later one is counted from its 1st.
    day = 1;
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return sum;
}

CTime CUtilFuncs::dayBefore(CTime time) const { return previousDay(time); }

CTime CUtilFuncs::parseDateText(std::u16string_view text) const {
  const fintrel::DateTimeLocale locale = fintrel::dateTimeLocaleFrom(*localeProvider());
  // The current year is handed over for texts that name none. The result is set to noon, well away
  // from clock changes around midnight.
  const auto date = fintrel::parseDateWithLocale(text, locale, CTime::getCurrentTime().getYear());
  if (!date) throw CTimeError("text is not a date");
  return CTime(date->year, date->month, date->day, 12, 0, 0);
}

CTime CUtilFuncs::parseTimeText(std::u16string_view text) const {
  const fintrel::DateTimeLocale locale = fintrel::dateTimeLocaleFrom(*localeProvider());
  const auto time = fintrel::parseTimeWithLocale(text, locale);
  if (!time) throw CTimeError("text is not a time of day");
  // A time of day needs a date to form a CTime, and today's is used.
  CDateParts today;
  today.todayDate();
  return CTime(today.year, today.month, today.day, time->hour, time->minute, time->second);
}

std::u16string CUtilFuncs::formatTimeValue(std::u16string_view picture, CTime time) {
  std::tm t{};
  // Unlike the methods built on localFields, an unconvertible time does not throw here: the
  // picture is filled with zeros.
  if (!time.getLocalTm(t)) return fintrel::formatText(picture, 0, 0, 0, 0, 0, 0);
  return fintrel::formatText(picture, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}
