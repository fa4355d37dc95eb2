/*
 * Reads amounts and dates that may be written in several conventions. An amount is stripped of
 * blanks and currency signs, then plainNumber tries up to three pairs of separators until one fits
 * the whole text, so the order of the pairs settles ambiguous texts. A date is split into numbers
 * by dateNumbers; DayMonthVotes and readExchangeDate share that split and the yearFirst test, so
 * that only dates whose reading depends on the order can vote. Text that dateNumbers refuses is
 * passed by readExchangeDate to the locale's parser.
 */
#include "core/exchange/QifValues.h"

#include <charconv>
#include <string>

#include "core/exchange/QifFormat.h"

namespace fintrel {

namespace {

bool isBlank(char16_t unit) { return unit == u' ' || unit == 0x00A0 || unit == 0x202F || unit == 0x2009; }

bool isCurrencySign(char16_t unit) {
  switch (unit) {
    case u'$': case 0x00A2: case 0x00A3: case 0x00A4: case 0x00A5: case 0x20AC: case 0x20BD: case 0x20B4:
    case 0x20B9: case 0x20A9: case 0x20BA: case 0x20AA: case 0x0E3F:
      return true;
    default:
      return false;
  }
}

// The digits of text read with one pair of separators into "-123.45"; nothing when the text
// does not read that way.
std::optional<std::string> plainNumber(std::u16string_view text, char16_t decimal, char16_t grouping) {
  // For "1,234.5" with "." and "," the result is "1234.5"; the decimal point comes out as "."
  // whatever the separators, as from_chars needs it.
  std::string out;
  if (!text.empty() && text.front() == u'-') {
    out += '-';
    text.remove_prefix(1);
  }
  std::size_t groupDigits = 0;
  bool grouped = false;
  bool anyDigit = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= u'0' && unit <= u'9') {
      out += static_cast<char>(unit);
      ++groupDigits;
      anyDigit = true;
    } else if (grouping != 0 && unit == grouping) {
      // A group mark follows one to three digits first, then exactly three.
      if (groupDigits == 0 || (grouped ? groupDigits != 3 : groupDigits > 3)) return std::nullopt;
      grouped = true;
      groupDigits = 0;
    } else if (unit == decimal) {
      break;
    } else {
      return std::nullopt;
    }
  }
  // The last group needs three digits too: "1,23" fails with "," as the group mark, so
  // readExchangeAmount can go on and read it as 1.23.
  if (grouped && groupDigits != 3) return std::nullopt;
  if (i < text.size()) {
    out += '.';
    bool fraction = false;
    for (++i; i < text.size(); ++i) {
      const char16_t unit = text[i];
      if (unit < u'0' || unit > u'9') return std::nullopt;
      out += static_cast<char>(unit);
      fraction = true;
    }
    // ".5" and "5." both pass, while a lone sign or separator has no digit and is refused.
    anyDigit = anyDigit || fraction;
  }
  if (!anyDigit) return std::nullopt;
  return out;
}

// Gives 0 for a separator that is empty, longer than one unit or blank. The amount has lost its
// blanks before it is parsed, so a blank group mark needs no check: "1 234,50" arrives as
// "1234,50".
char16_t separatorUnit(const std::u16string& separator) {
  if (separator.size() != 1 || isBlank(separator.front())) return 0;
  return separator.front();
}

}  // namespace

std::optional<double> readExchangeAmount(std::u16string_view text, const QifOptions& options) {
  std::u16string cleaned;
  for (const char16_t unit : text) {
    if (isBlank(unit) || isCurrencySign(unit)) continue;
    cleaned += unit;
  }
  if (!cleaned.empty() && cleaned.front() == u'+') cleaned.erase(0, 1);
  const char16_t decimal = separatorUnit(options.decimalSeparator);
  const char16_t grouping = separatorUnit(options.thousandsSeparator);
  const std::pair<char16_t, char16_t> tries[] = {{decimal != 0 ? decimal : u'.', grouping}, {u'.', u','}, {u',', u'.'}};
  // An equal pair is skipped because one mark cannot both group digits and split off the fraction.
  // The first fit wins: "1,234" is 1234 when the options group by "," with a decimal ".", but
  // 1.234 when their decimal separator is ",".
  for (const auto& [point, mark] : tries) {
    if (point == mark) continue;
    const std::optional<std::string> plain = plainNumber(cleaned, point, mark);
    if (!plain) continue;
    double value = 0.0;
    const char* first = plain->data();
    const char* last = first + plain->size();
    const auto [end, error] = std::from_chars(first, last, value);
    // A number outside the range of a double, or one not read to its end, counts as no fit.
    if (error == std::errc() && end == last) return value;
  }
  return std::nullopt;
}

namespace {

struct DateNumber {
  int value = 0;
  std::size_t digits = 0;
};

struct DateNumbers {
  std::vector<DateNumber> numbers;
  bool dots = false;  // its parts are apart by "." (and by no "/" or "'")
};

// The numbers of a date without letters; nothing when it holds a letter or another sign.
std::optional<DateNumbers> dateNumbers(std::u16string_view text) {
  DateNumbers date;
  std::vector<DateNumber>& numbers = date.numbers;
  bool inNumber = false;
  bool slashes = false;
  for (const char16_t unit : text) {
    if (unit >= u'0' && unit <= u'9') {
      if (!inNumber) numbers.emplace_back();
      inNumber = true;
      DateNumber& number = numbers.back();
      // Four digits at most, which also keeps value within 9999.
      if (++number.digits > 4) return std::nullopt;
      number.value = number.value * 10 + (unit - u'0');
    } else if (unit == u'/' || unit == u'-' || unit == u'.' || unit == u'\'' || isBlank(unit)) {
      inNumber = false;
      date.dots = date.dots || unit == u'.';
      slashes = slashes || unit == u'/' || unit == u'\'';
    } else {
      return std::nullopt;
    }
  }
  // A mixed text such as "5.3/2024" does not count as dotted and follows the file's order.
  date.dots = date.dots && !slashes;
  return date;
}

// Callers check for three numbers first, since this reads numbers[0]. "99-12-31" counts as year
// first because 99 can be no day.
bool yearFirst(const std::vector<DateNumber>& numbers) { return numbers[0].digits > 2 || numbers[0].value > 31; }

// 29 becomes 2029 and 30 becomes 1930; three or four digits stand as they are.
int fullYear(const DateNumber& number) {
  if (number.digits > 2) return number.value;
  return number.value < 30 ? 2000 + number.value : 1900 + number.value;
}

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool isCalendarDay(const ParsedDate& date) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (date.month < 1 || date.month > 12 || date.day < 1) return false;
  const int last = kDays[date.month - 1] + (date.month == 2 && isLeap(date.year) ? 1 : 0);
  return date.day <= last;
}

}  // namespace

void DayMonthVotes::add(std::u16string_view text) {
  const auto date = dateNumbers(text);
  // Dotted and year-first dates are read without regard to the order, so they cast no vote.
  if (!date || date->dots || date->numbers.size() != 3 || yearFirst(date->numbers)) return;
  const std::vector<DateNumber>& n = date->numbers;
  // "25/12/2024" votes day first and "12/25/2024" month first; "5/3/2024" fits both orders and
  // "13/14/2024" neither, so they add nothing.
  if (n[0].value > 12 && n[1].value <= 12) ++dayFirst_;
  if (n[1].value > 12 && n[0].value <= 12) ++monthFirst_;
}

DayMonthOrder DayMonthVotes::order(DayMonthOrder fallback) const {
  if (dayFirst_ == monthFirst_) return fallback;
  return dayFirst_ > monthFirst_ ? DayMonthOrder::DayFirst : DayMonthOrder::MonthFirst;
}

DayMonthOrder dayMonthOrderOf(const std::vector<std::u16string_view>& dates, DayMonthOrder fallback) {
  DayMonthVotes votes;
  for (const std::u16string_view text : dates) votes.add(text);
  return votes.order(fallback);
}

DayMonthOrder localeDayMonthOrder(const DateTimeLocale& locale) {
  const std::u16string& picture = locale.shortDatePicture;
  // The first "d" and the first "M" decide: "dd.MM.yyyy" gives day first, "M/d/yyyy" month first.
  // A picture that lacks one of them counts as month first.
  const std::size_t day = picture.find(u'd');
  const std::size_t month = picture.find(u'M');
  if (day == std::u16string::npos || month == std::u16string::npos) return DayMonthOrder::MonthFirst;
  return day < month ? DayMonthOrder::DayFirst : DayMonthOrder::MonthFirst;
}

std::optional<ParsedDate> readExchangeDate(std::u16string_view text, DayMonthOrder order,
                                           const DateTimeLocale& locale) {
  const auto numbers = dateNumbers(text);
  if (!numbers) {
    // Month names and the like: the locale reads them; a date needs its year.
    std::u16string spaced(text);
    for (char16_t& unit : spaced)
      if (unit == u'\'') unit = u' ';
    const auto date = parseDateWithLocale(spaced, locale, 0);
    if (!date || date->year == 0 || !isCalendarDay(*date)) return std::nullopt;
    return date;
  }
  if (numbers->numbers.size() != 3) return std::nullopt;
  const std::vector<DateNumber>& n = numbers->numbers;
  ParsedDate date;
  if (yearFirst(n)) {
    if (n[1].digits > 2 || n[2].digits > 2) return std::nullopt;
    date = {fullYear(n[0]), n[1].value, n[2].value};
  } else {
    if (n[0].digits > 2 || n[1].digits > 2) return std::nullopt;
    // Dates with dots are written day first wherever they are written.
    const bool dayFirst = numbers->dots || order == DayMonthOrder::DayFirst;
    // "5/3/2024" becomes 5 March with day first and 3 May otherwise. The calendar check below
    // refuses a month above 12 rather than swapping the two.
    date = {fullYear(n[2]), dayFirst ? n[1].value : n[0].value, dayFirst ? n[0].value : n[1].value};
  }
  if (!isCalendarDay(date)) return std::nullopt;
  return date;
}

}  // namespace fintrel
