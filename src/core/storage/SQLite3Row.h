#pragma once
// The current row of a query read row by row. Cells are read by the type SQLite stored them
// with, so an integer is never written out as text only to be parsed again; every reader gives
// exactly what reading the cell's text would give (null reads as the empty text).

#include <cstdint>
#include <string_view>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;

class SQLite3Row {
 public:
  explicit SQLite3Row(sqlite3_stmt* statement, int columnCount)
      : statement_(statement), columns_(columnCount), cells_(static_cast<std::size_t>(columnCount > 0 ? columnCount : 0)) {}

  // To be called after every step: the cells of the new row are fetched when first read.
  void next();

  int columnCount() const { return columns_; }
  bool isNull(int column) const;
  // The cell's text up to its first zero byte, as the 8-bit text readers see it; valid until the
  // next row. Empty for null. A blob is read as the text of its bytes.
  std::string_view text(int column) const;
  // The cell's length in bytes as stored (zero bytes included); 0 for null.
  std::size_t bytes(int column) const;
  // The leading integer of the cell's text: leading blanks and a sign allowed, reading stops at
  // the first other character, saturated; 0 without digits.
  long long integer(int column) const;
  // The leading decimal number of the cell's text; 0 without one.
  double real(int column) const;
  // What "cell >= 0" is in SQL: true for a number not below 0 and for any text, false for null.
  bool atLeastZeroInSql(int column) const;

  // The cell as SQLite stores it, for code that must order cells as SQL does.
  enum class Stored { Null, Integer, Real, Text, Blob };
  Stored stored(int column) const;
  long long storedInteger(int column) const;
  double storedReal(int column) const;
  // All bytes of a text or blob, zero bytes included.
  std::string_view storedBytes(int column) const;

 private:
  // The cell as a value of the statement's current row: fetched once, then read by the cheap
  // value functions (the statement stays on this thread, as those functions require).
  sqlite3_value* cell(int column) const;

  sqlite3_stmt* statement_;
  int columns_;
  mutable std::vector<sqlite3_value*> cells_;
};
