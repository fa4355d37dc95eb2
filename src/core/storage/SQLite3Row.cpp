#include "core/storage/SQLite3Row.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>

#include "core/platform/NumberText.h"

bool SQLite3Row::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

std::string_view SQLite3Row::text(int column) const {
  const auto* cell = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (cell == nullptr) return {};
  const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
  const void* zero = std::memchr(cell, 0, bytes);
  return std::string_view(cell, zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - cell) : bytes);
}

long long SQLite3Row::integer(int column) const {
  // An integer's text is its decimal digits, which read back as the same value.
  if (sqlite3_column_type(statement_, column) == SQLITE_INTEGER) return sqlite3_column_int64(statement_, column);
  return fintrel::leadingInteger(text(column));
}

double SQLite3Row::real(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      // Decimal digits read as a double round to the nearest one, as the conversion does.
      return static_cast<double>(sqlite3_column_int64(statement_, column));
    case SQLITE_FLOAT: {
      // SQLite writes a double as text with 15 significant digits. A value that is the nearest
      // double to a number of six decimals and at most 15 digits (every amount the program
      // writes below a billion) reads back from that text unchanged; others go through the text.
      const double value = sqlite3_column_double(statement_, column);
      const double millionths = std::nearbyint(value * 1e6);
      if (std::fabs(millionths) < 1e15 && millionths / 1e6 == value) return value;
      break;
    }
    default:
      break;
  }
  return fintrel::leadingDouble(text(column));
}

bool SQLite3Row::atLeastZeroInSql(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_NULL:
      return false;
    case SQLITE_INTEGER:
      return sqlite3_column_int64(statement_, column) >= 0;
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement_, column) >= 0.0;
    default:
      return true;
  }
}

SQLite3Row::Stored SQLite3Row::stored(int column) const {
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      return Stored::Integer;
    case SQLITE_FLOAT:
      return Stored::Real;
    case SQLITE_TEXT:
      return Stored::Text;
    case SQLITE_BLOB:
      return Stored::Blob;
    default:
      return Stored::Null;
  }
}

long long SQLite3Row::storedInteger(int column) const { return sqlite3_column_int64(statement_, column); }

double SQLite3Row::storedReal(int column) const { return sqlite3_column_double(statement_, column); }

std::string_view SQLite3Row::storedBytes(int column) const {
  // Asked for in the stored form, so a text is not converted to a blob or back.
  const void* bytes = stored(column) == Stored::Blob ? sqlite3_column_blob(statement_, column)
                                                     : static_cast<const void*>(sqlite3_column_text(statement_, column));
  if (bytes == nullptr) return {};
  return std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}
