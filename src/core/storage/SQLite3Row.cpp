#include "core/storage/SQLite3Row.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/platform/NumberText.h"

void SQLite3Row::next() { std::fill(cells_.begin(), cells_.end(), nullptr); }

sqlite3_value* SQLite3Row::cell(int column) const {
  if (column < 0 || column >= columns_) return sqlite3_column_value(statement_, column);  // a null value
  sqlite3_value*& fetched = cells_[static_cast<std::size_t>(column)];
  if (fetched == nullptr) fetched = sqlite3_column_value(statement_, column);
  return fetched;
}

bool SQLite3Row::isNull(int column) const { return sqlite3_value_type(cell(column)) == SQLITE_NULL; }

std::string_view SQLite3Row::text(int column) const {
  sqlite3_value* value = cell(column);
  // A blob's bytes are its text; taken as they are, a huge one is not copied to end it with a zero.
  const auto* text = sqlite3_value_type(value) == SQLITE_BLOB
                         ? static_cast<const char*>(sqlite3_value_blob(value))
                         : reinterpret_cast<const char*>(sqlite3_value_text(value));
  if (text == nullptr) return {};
  const auto bytes = static_cast<std::size_t>(sqlite3_value_bytes(value));
  const void* zero = std::memchr(text, 0, bytes);
  return std::string_view(text, zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : bytes);
}

std::size_t SQLite3Row::bytes(int column) const {
  sqlite3_value* value = cell(column);
  if (sqlite3_value_type(value) == SQLITE_NULL) return 0;
  // For a text or blob, read in the form it is stored in, so it is measured without a conversion.
  if (sqlite3_value_type(value) == SQLITE_BLOB) sqlite3_value_blob(value);
  else sqlite3_value_text(value);
  return static_cast<std::size_t>(sqlite3_value_bytes(value));
}

long long SQLite3Row::integer(int column) const {
  // An integer's text is its decimal digits, which read back as the same value.
  sqlite3_value* value = cell(column);
  if (sqlite3_value_type(value) == SQLITE_INTEGER) return sqlite3_value_int64(value);
  return fintrel::leadingInteger(text(column));
}

double SQLite3Row::real(int column) const {
  sqlite3_value* value = cell(column);
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      // Decimal digits read as a double round to the nearest one, as the conversion does.
      return static_cast<double>(sqlite3_value_int64(value));
    case SQLITE_FLOAT: {
      // SQLite writes a double as text with 15 significant digits. A value that is the nearest
      // double to a number of six decimals and at most 15 digits (every amount the program
      // writes below a billion) reads back from that text unchanged; others go through the text.
      const double stored = sqlite3_value_double(value);
      const double millionths = std::nearbyint(stored * 1e6);
      if (std::fabs(millionths) < 1e15 && millionths / 1e6 == stored) return stored;
      break;
    }
    default:
      break;
  }
  return fintrel::leadingDouble(text(column));
}

bool SQLite3Row::atLeastZeroInSql(int column) const {
  sqlite3_value* value = cell(column);
  switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
      return false;
    case SQLITE_INTEGER:
      return sqlite3_value_int64(value) >= 0;
    case SQLITE_FLOAT:
      return sqlite3_value_double(value) >= 0.0;
    default:
      return true;
  }
}

SQLite3Row::Stored SQLite3Row::stored(int column) const {
  switch (sqlite3_value_type(cell(column))) {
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

long long SQLite3Row::storedInteger(int column) const { return sqlite3_value_int64(cell(column)); }

double SQLite3Row::storedReal(int column) const { return sqlite3_value_double(cell(column)); }

std::string_view SQLite3Row::storedBytes(int column) const {
  // Asked for in the stored form, so a text is not converted to a blob or back.
  sqlite3_value* value = cell(column);
  const void* bytes = stored(column) == Stored::Blob ? sqlite3_value_blob(value)
                                                     : static_cast<const void*>(sqlite3_value_text(value));
  if (bytes == nullptr) return {};
  return std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(sqlite3_value_bytes(value)));
}
