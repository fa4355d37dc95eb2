#pragma once
// The first stage of a CSV import: the file's bytes read into the rows of its three sections,
// without a plan. The text is read as a QIF file's is (UTF-8 or the chosen code page, ending at
// its first zero unit; lines end in LF, CRLF or CR). Each line is split on its own, so one odd
// quote spoils only its line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/exchange/CsvFormat.h"
#include "core/platform/AnsiCodePage.h"

namespace fintrel {

struct CsvRow {
  std::size_t line = 0;
  // In the transactions section: a line naming the account of the rows after it.
  bool accountLine = false;
  std::vector<std::u16string> fields;
};

struct CsvFile {
  // False when no line opened a section: not a file of this layout.
  bool anySection = false;
  std::vector<CsvRow> categories;
  std::vector<CsvRow> accounts;
  std::vector<CsvRow> transactions;
};

CsvFile parseCsv(std::string_view bytes, AnsiCodePage codePage, const CsvWords& words);

}  // namespace fintrel
