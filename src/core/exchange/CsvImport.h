#pragma once
// The second stage of a CSV import: the rows applied to the open plan in one SQL transaction,
// categories first, then accounts, then transactions. An account of the file's name is reused
// when its currency matches; otherwise the account gets the first free name "name (n)". Each
// transfer is booked once, from its sending block when the file has one. Rows that cannot be
// booked are counted with their line; the import goes on. A failure or a cancel takes back
// everything, and memory is read again from the database. An import is no undo step.

#include <chrono>
#include <list>

#include "core/exchange/CsvParser.h"
#include "core/exchange/QifImport.h"

namespace fintrel {

struct QifOptions;

QifImportResult applyCsv(const CsvFile& file, const CsvWords& words, const QifOptions& options,
                         const QifImportTarget& target, UserActionPort& port, ImportProgress* progress,
                         std::chrono::milliseconds interval = std::chrono::milliseconds(100));

}  // namespace fintrel
