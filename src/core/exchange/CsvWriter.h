#pragma once
// Writes a plan's categories with their budgets, its accounts and its transactions as a CSV file:
// UTF-8 without a byte-order mark, every line ended by a line feed, the sections in the order
// categories, accounts, transactions, each only when chosen.

#include <string>

#include "core/exchange/QifWriter.h"

class CLanguage;

namespace fintrel {

struct QifOptions;

// The bytes of the file; the language gives the transactions' section line and type words.
std::string csvFileText(const QifOptions& options, const QifPlan& plan, const CLanguage& language);

// Writes the file at options.path. Throws FileError, naming the system's reason, when it
// cannot be written; the old file then stays as it was.
void writeCsvFile(const QifOptions& options, const QifPlan& plan, const CLanguage& language);

}  // namespace fintrel
