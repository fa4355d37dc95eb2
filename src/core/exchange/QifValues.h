#pragma once
// The amounts and dates of exchange files as people and other programs write them.

#include <optional>
#include <string_view>
#include <vector>

#include "core/services/DatePicture.h"

namespace fintrel {

struct QifOptions;

// An amount read with the options' separators first (the writer's inverse), then with "." as
// the decimal point and "," for grouping, then the other way round; grouped digits come in
// threes. A leading "+", blanks and currency signs are ignored. Nothing when it reads no way.
std::optional<double> readExchangeAmount(std::u16string_view text, const QifOptions& options);

// The largest amount an import books: cents stay exact in a double far beyond it, and no sum of
// such amounts becomes infinite.
inline constexpr double kLargestImportAmount = 1e13;

// The order of day and month in a file's numeric dates, decided once from all of them.
enum class DayMonthOrder { DayFirst, MonthFirst };

// A first field above 12 speaks for day first, a second field above 12 for month first; the
// order with more such dates wins, the fallback when none (or as many) speak.
class DayMonthVotes {
 public:
  void add(std::u16string_view date);
  DayMonthOrder order(DayMonthOrder fallback) const;

 private:
  std::size_t dayFirst_ = 0;
  std::size_t monthFirst_ = 0;
};

DayMonthOrder dayMonthOrderOf(const std::vector<std::u16string_view>& dates, DayMonthOrder fallback);

// The order of the locale's short date picture.
DayMonthOrder localeDayMonthOrder(const DateTimeLocale& locale);

// A date: three numbers apart by "/", "-", ".", "'" or blanks ("12/31'24", " 1/ 2'2024"), the
// year first when the first has more than two digits; two-digit years mean 2000..2029 and
// 1930..1999. Written with "." and not year first it is day first ("5.3.2024", "05.03.24"),
// whatever the order. A text with month names goes to the locale's reader. Nothing when it is no
// day of the calendar.
std::optional<ParsedDate> readExchangeDate(std::u16string_view text, DayMonthOrder order, const DateTimeLocale& locale);

}  // namespace fintrel
