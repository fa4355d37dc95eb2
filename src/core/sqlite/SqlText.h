#pragma once
// Running UTF-16 statements through the 8-bit SQLite layer, and the checks that outside text
// must pass before it may stand in a statement unescaped.

#include <string>
#include <string_view>

#include "core/sqlite/SQLite3DB.h"
#include "core/sqlite/SQLite3Table.h"

namespace fintrel {

// The statement converted to the ANSI code page and run; rows changed.
int executeSql(SQLite3DB& database, std::u16string_view statement);
// The query converted to the ANSI code page and run.
SQLite3Table querySql(SQLite3DB& database, std::u16string_view query);
// The cell of the table's current row back in UTF-16; SQL NULL reads as the empty text.
std::u16string cellText16(const SQLite3Table& table, int column);

// Currency codes go into statements unescaped: ASCII letters and digits only, 1 to 7 of them.
bool isValidCurrencyCode(std::u16string_view code);
// A table or column name: an ASCII letter or "_", then letters, digits or "_".
bool isSqlIdentifier(std::u16string_view name);

}  // namespace fintrel
