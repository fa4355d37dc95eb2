#pragma once
// A CSV import: the file's text checked and scanned, then its rows applied to the open plan in
// one SQL transaction, categories first, then accounts, then transactions. The amount's sign
// decides between income and expense; a category of the other type gives way to the startup
// category of the amount's direction. An account of the file's name is reused when its currency
// matches; otherwise the account gets the first free name "name (n)". Each transfer is booked
// once, from its sending block when the file has one. Rows that cannot be booked are counted with
// their line; the import goes on. A failure or a cancel takes back everything, and memory is read
// again from the database. An import is no undo step.

#include <string_view>

#include "core/exchange/CsvFormat.h"
#include "core/exchange/QifImport.h"

namespace fintrel {

// As importQif, for a CSV file of this program's layout (refused otherwise).
QifImportResult importCsv(std::string_view bytes, const CsvWords& words, const QifOptions& options,
                          const QifImportTarget& target, UserActionPort& port, ImportTicker& ticker);

}  // namespace fintrel
