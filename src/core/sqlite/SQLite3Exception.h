#pragma once
// The one error of the SQLite layer: a result code and the message "NAME[code]: text".

#include <exception>

class SQLite3Exception : public std::exception {
 public:
  // Code of the layer's own errors.
  static constexpr int kLayerError = 1000;

  // releaseText: the text was handed out by sqlite3_exec or sqlite3_get_table and is freed here.
  SQLite3Exception(int code, const char* text, bool releaseText = false);
  SQLite3Exception(const SQLite3Exception& other);
  SQLite3Exception& operator=(const SQLite3Exception& other);
  ~SQLite3Exception() override;

  int errorCode() const { return code; }
  // The disk or the database's size limit is full (SQLITE_FULL, with any extended code).
  bool diskFull() const;
  // Null only when SQLite could not allocate the message.
  const char* errorMessage() const { return message; }
  const char* what() const noexcept override;

  // The name that opens the message, such as "SQLITE_BUSY".
  static const char* errorName(int code);

 private:
  int code;
  char* message;
};
