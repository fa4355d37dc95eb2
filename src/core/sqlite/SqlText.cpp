/*
 * Converts statements to 8-bit text on the way into the database and cells back to UTF-16 on the
 * way out, and checks codes and names against ASCII ranges.
 */
#include "core/sqlite/SqlText.h"

#include "core/services/AnsiText.h"

namespace fintrel {

namespace {

// Plain range tests, so accented letters fail whatever the locale.
bool isAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

int executeSql(SQLite3DB& database, std::u16string_view statement) {
  return database.executeStatement(toAnsiText(statement));
}

SQLite3Table querySql(SQLite3DB& database, std::u16string_view query) {
  return database.queryTable(toAnsiText(query));
}

std::u16string cellText16(const SQLite3Table& table, int column) {
  const char* cell = table.cellText(column);
  return cell ? fromAnsiText(cell) : std::u16string();
}

bool isValidCurrencyCode(std::u16string_view code) {
  if (code.empty() || code.size() > 7) return false;
  for (char16_t c : code)
    if (!isAsciiLetter(c) && !isAsciiDigit(c)) return false;
  return true;
}

bool isSqlIdentifier(std::u16string_view name) {
  // The empty test must come first, since name[0] needs a character; "_a1" passes, "1a" does not.
  if (name.empty() || !(isAsciiLetter(name[0]) || name[0] == u'_')) return false;
  for (char16_t c : name)
    if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != u'_') return false;
  return true;
}

}  // namespace fintrel
