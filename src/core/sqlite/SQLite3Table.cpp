/*
 * Owns one result array of sqlite3_get_table and reads it through a current row, which selectRow
 * sets and cellText uses. A null array marks a table without results, as after a move, and the
 * accessors then throw.
 */
#include "core/sqlite/SQLite3Table.h"

#include <sqlite3.h>

#include "core/sqlite/SQLite3Exception.h"

SQLite3Table::SQLite3Table(char** table, int rowCount, int columnCount)
    : numColumns(columnCount), numRows(rowCount), currentRow(0), cells(table) {}

SQLite3Table::SQLite3Table(SQLite3Table&& other) noexcept
    : numColumns(other.numColumns), numRows(other.numRows), currentRow(other.currentRow), cells(other.cells) {
  // Otherwise both destructors would free the same array.
  other.cells = nullptr;
}

SQLite3Table& SQLite3Table::operator=(SQLite3Table&& other) noexcept {
  if (this != &other) {
    release();
    numColumns = other.numColumns;
    numRows = other.numRows;
    currentRow = other.currentRow;
    cells = other.cells;
    other.cells = nullptr;
  }
  return *this;
}

SQLite3Table::~SQLite3Table() { release(); }

void SQLite3Table::release() noexcept {
  if (cells) sqlite3_free_table(cells);
  cells = nullptr;
}

void SQLite3Table::checkResults() const {
  if (!cells) throw SQLite3Exception(SQLite3Exception::kLayerError, "Null Results pointer");
}

int SQLite3Table::rowCount() const {
  checkResults();
  return numRows;
}

void SQLite3Table::selectRow(int row) {
  checkResults();
  if (row < 0 || row > numRows - 1)
    throw SQLite3Exception(SQLite3Exception::kLayerError, "Invalid row index requested");
  currentRow = row;
}

const char* SQLite3Table::cellText(int column) const {
  checkResults();
  if (column < 0 || column > numColumns - 1)
    throw SQLite3Exception(SQLite3Exception::kLayerError, "Invalid field index requested");
  // The column names fill the first numColumns entries, hence the + 1: with 3 columns, row 1,
  // column 2 is entry (1 + 1) * 3 + 2 = 8. The cast keeps the product from overflowing int.
  return cells[(static_cast<long long>(currentRow) + 1) * numColumns + column];
}
