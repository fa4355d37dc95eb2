// Outside bytes as a QIF file: the first stage of the import reads them into records, and every
// value the second stage would read (amounts, split amounts, dates) is read as it would; a zero
// byte of a text that is not UTF-16 is always found.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/exchange/QifParser.h"
#include "core/exchange/QifValues.h"
#include "core/services/BuiltInLocaleTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const fintrel::DateTimeLocale locale = fintrel::dateTimeLocaleFrom(fintrel::FixedLocaleProvider("de-DE"));
  fintrel::QifOptions options;
  options.decimalSeparator = u",";
  options.thousandsSeparator = u".";
  options.dateLocale = locale;
  const fintrel::QifFile file =
      fintrel::parseQif(bytes, size % 2 == 0 ? fintrel::AnsiCodePage::Windows1252 : fintrel::AnsiCodePage::Windows1251);
  std::vector<std::u16string_view> dates;
  for (const fintrel::QifRecord& record : file.records) {
    dates.emplace_back(record.date);
    (void)fintrel::readExchangeAmount(record.amount, options);
    for (const fintrel::QifSplit& split : record.splits) (void)fintrel::readExchangeAmount(split.amount, options);
  }
  const fintrel::DayMonthOrder order = fintrel::dayMonthOrderOf(dates, fintrel::DayMonthOrder::DayFirst);
  for (const std::u16string_view date : dates) {
    if (const auto read = fintrel::readExchangeDate(date, order, locale)) {
      if (read->month < 1 || read->month > 12 || read->day < 1 || read->day > 31) __builtin_trap();
    }
  }
  if (file.zeroLine == 0 && std::string_view(bytes).find('\0') != std::string_view::npos && bytes.size() > 1 &&
      !(bytes[0] == '\xFF' && bytes[1] == '\xFE') && !(bytes[0] == '\xFE' && bytes[1] == '\xFF'))
    __builtin_trap();  // a zero byte outside UTF-16 is always found
  return 0;
}
