#pragma once
// The first stage of a QIF import: the file's bytes read into records, without a plan. The text
// is UTF-8 when it carries the UTF-8 mark or is valid UTF-8 holding other than ASCII, else the
// chosen code page; it ends at its first zero unit, other control characters read as blanks,
// and lines end in LF, CRLF or CR.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/exchange/QifFormat.h"

namespace fintrel {

// One record: the values of the field lines the import uses (each as qifFieldValue gives it;
// empty when the code was absent), the section it was read in and the line it began on.
struct QifRecord {
  QifSection section = QifSection::None;
  std::size_t line = 0;
  std::u16string name;         // N
  std::u16string date;         // D
  std::u16string amount;       // T
  std::u16string cleared;      // C
  std::u16string payee;        // P
  std::u16string memo;         // M
  std::u16string category;     // L
  bool incomeMark = false;     // I (category records)
  // Account records: a transaction header follows before the next account record, so the
  // file holds that account's own block of transactions.
  bool opensBlock = false;
};

struct QifFile {
  std::vector<QifRecord> records;
  // The first line of field lines that the end of the file cut off before their "^"; 0: none.
  std::size_t cutOffLine = 0;
};

QifFile parseQif(std::string_view bytes, AnsiCodePage codePage);

// The bytes as text, by the rules above.
std::u16string decodeExchangeText(std::string_view bytes, AnsiCodePage codePage);

}  // namespace fintrel
