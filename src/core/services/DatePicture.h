#pragma once
// Date and time pictures in the Windows picture language ("d", "dd", "ddd", "dddd", "M".."MMMM",
// "y", "yy", "yyyy", "h", "hh", "H", "HH", "m", "mm", "s", "ss", "t", "tt", text in single
// quotes taken literally, "''" a quote) rendered with the names of a locale, and the readers
// that take back what these pictures write. No process locale is involved.

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fintrel {

class LocaleProvider;

// Month and weekday names of a locale; weekdays Sunday first. The genitive month names (empty
// when the language has none) stand for "MMMM" in pictures that also show the day number.
struct DateNames {
  std::array<std::u16string, 12> months;
  std::array<std::u16string, 12> genitiveMonths;
  std::array<std::u16string, 12> shortMonths;
  std::array<std::u16string, 7> weekdays;
  std::array<std::u16string, 7> shortWeekdays;
};

// The names for a language tag such as "de-DE" or "ru"; English for an unknown language.
const DateNames& dateNamesFor(std::u16string_view languageTag);

// Everything the date and time texts need of a locale.
struct DateTimeLocale {
  std::u16string shortDatePicture;
  std::u16string longDatePicture;
  std::u16string timePicture;
  std::u16string amDesignator;
  std::u16string pmDesignator;
  DateNames names;
};

DateTimeLocale dateTimeLocaleFrom(const LocaleProvider& provider);

// Renders the date letters of the picture; time letters and everything else are copied.
std::u16string formatDatePicture(std::u16string_view picture, const std::tm& fields, const DateTimeLocale& locale);
// Where formatTimePicture put the text of one time letter run: [begin, end) in UTF-16 units.
struct PlacedTimeLetter {
  char16_t letter = 0;  // 'h', 'H', 'm', 's' or 't'
  size_t begin = 0;
  size_t end = 0;
};

// Renders the time letters of the picture; date letters and everything else are copied. With
// placed, also says where each time letter run landed.
std::u16string formatTimePicture(std::u16string_view picture, const std::tm& fields, const DateTimeLocale& locale,
                                 std::vector<PlacedTimeLetter>* placed = nullptr);

// The picture with every day and month field widened to two digits ("d/M/yyyy" becomes
// "dd/MM/yyyy"): runs of one to three letters end as two, a run of four as three.
std::u16string twoDigitDayMonthPicture(std::u16string_view picture);

struct ParsedDate {
  int year = 0;
  int month = 0;
  int day = 0;
};
struct ParsedTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Reads a date in the order of the locale's pictures: numbers ("05/07/2024", "7.5.24"), month
// names ("May 7, 2024", "7. Mai 2024") and year-first "2024-05-07". Weekday names and the
// pictures' literal words are skipped. A two-digit year means 2000..2029 for 00..29 and
// 1930..1999 for 30..99; a year without digits in the text is `currentYear`. Nullopt when the
// text is no date or names a day the month does not have.
std::optional<ParsedDate> parseDateWithLocale(std::u16string_view text, const DateTimeLocale& locale, int currentYear);

// Reads "h:mm", "h:mm:ss" (":" or "."), optionally with an AM/PM designator of the locale or
// of English; "9 PM" needs the designator. Nullopt for anything else or a field out of range.
std::optional<ParsedTime> parseTimeWithLocale(std::u16string_view text, const DateTimeLocale& locale);

}  // namespace fintrel
