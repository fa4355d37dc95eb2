// Outside bytes as a CSV file: the first stage of the import reads them into section rows, and
// every value the second stage would read (amounts, dates, times) is read as it would.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/exchange/CsvParser.h"
#include "core/exchange/QifFormat.h"
#include "core/exchange/QifValues.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CLanguage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const CLanguage language;
  static const fintrel::CsvWords words = fintrel::csvWords(language);
  static const fintrel::DateTimeLocale locale = fintrel::dateTimeLocaleFrom(fintrel::FixedLocaleProvider("de-DE"));
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fintrel::QifOptions options;
  // Separators as German text has them, to go with the de-DE locale: "1.234,50" is one thousand
  // and so on.
  options.decimalSeparator = u",";
  options.thousandsSeparator = u".";
  options.dateLocale = locale;
  // The parity of the size picks the code page, so no input byte is spent on it: 10 bytes are read
  // as Windows-1252, 11 bytes as Windows-1251.
  const fintrel::CsvFile file =
      fintrel::parseCsv(bytes, size % 2 == 0 ? fintrel::AnsiCodePage::Windows1252 : fintrel::AnsiCodePage::Windows1251,
                        words);
  // These views point into the strings of file, which is const and lives to the end of the run.
  std::vector<std::u16string_view> dates;
  for (const fintrel::CsvRow& row : file.transactions) {
    // A row without any field breaks the parser's promise and stops the run.
    if (row.fields.empty()) __builtin_trap();
    // Field 8 is the highest one read below, so a row needs nine fields.
    if (row.accountLine || row.fields.size() < 9) continue;
    dates.emplace_back(row.fields[1]);
    (void)fintrel::parseTimeWithLocale(row.fields[2], locale);
    (void)fintrel::readExchangeAmount(row.fields[8], options);
  }
  for (const fintrel::CsvRow& row : file.categories)
    for (const std::u16string& field : row.fields) (void)fintrel::readExchangeAmount(field, options);
  // The order of day and month is settled from all dates together, so no date can be read in the
  // loop that collects them.
  const fintrel::DayMonthOrder order = fintrel::dayMonthOrderOf(dates, fintrel::DayMonthOrder::DayFirst);
  for (const std::u16string_view date : dates) {
    // A refused date is a valid result. Day and month are checked apart, so 31 April would pass
    // here.
    if (const auto read = fintrel::readExchangeDate(date, order, locale)) {
      if (read->month < 1 || read->month > 12 || read->day < 1 || read->day > 31) __builtin_trap();
    }
  }
  return 0;
}
