#pragma once
// A whole query result as sqlite3_get_table returns it: the column names, then the rows.
// Moving a table hands its results over; exactly one table frees them.

class SQLite3Table {
 public:
  SQLite3Table() = default;
  // Takes ownership of a result array of sqlite3_get_table.
  SQLite3Table(char** cells, int numRows, int numColumns);
  SQLite3Table(SQLite3Table&& other) noexcept;
  SQLite3Table& operator=(SQLite3Table&& other) noexcept;
  SQLite3Table(const SQLite3Table&) = delete;
  SQLite3Table& operator=(const SQLite3Table&) = delete;
  virtual ~SQLite3Table();

  // All three throw SQLite3Exception on a table without results or an index out of range.
  int rowCount() const;
  void selectRow(int row);
  // The cell of the current row; null for SQL NULL.
  const char* cellText(int column) const;

 private:
  void release() noexcept;
  void checkResults() const;

  int numColumns = 0;
  int numRows = 0;
  int currentRow = 0;
  char** cells = nullptr;
};
