/*
 * Builds the error text of the SQLite layer with SQLite's own allocator, so sqlite3_free must
 * release it. Each exception owns its message: the constructor formats it, copying duplicates it
 * and the destructor frees it. When an allocation fails the message is null, which what() turns
 * into an empty text.
 */
#include "core/sqlite/SQLite3Exception.h"

#include <sqlite3.h>

namespace {

char* duplicate(const char* text) { return text ? sqlite3_mprintf("%s", text) : nullptr; }

}  // namespace

// Extended codes keep the primary code in the low byte: 269 (256 + 13) masks to 13, SQLITE_FULL.
bool SQLite3Exception::diskFull() const { return (code & 0xFF) == SQLITE_FULL; }

const char* SQLite3Exception::errorName(int code) {
  switch (code) {
    case 0: return "SQLITE_OK";
    case 1: return "SQLITE_ERROR";
    case 2: return "SQLITE_INTERNAL";
    case 3: return "SQLITE_PERM";
    case 4: return "SQLITE_ABORT";
    case 5: return "SQLITE_BUSY";
    case 6: return "SQLITE_LOCKED";
    case 7: return "SQLITE_NOMEM";
    case 8: return "SQLITE_READONLY";
    case 9: return "SQLITE_INTERRUPT";
    case 10: return "SQLITE_IOERR";
    case 11: return "SQLITE_CORRUPT";
    case 12: return "SQLITE_NOTFOUND";
    case 13: return "SQLITE_FULL";
    case 14: return "SQLITE_CANTOPEN";
    case 15: return "SQLITE_PROTOCOL";
    case 16: return "SQLITE_EMPTY";
    case 17: return "SQLITE_SCHEMA";
    case 18: return "SQLITE_TOOBIG";
    case 19: return "SQLITE_CONSTRAINT";
    case 20: return "SQLITE_MISMATCH";
    case 21: return "SQLITE_MISUSE";
    case 22: return "SQLITE_NOLFS";
    case 23: return "SQLITE_AUTH";
    case 24: return "SQLITE_FORMAT";
    case 25: return "SQLITE_RANGE";
    case 100: return "SQLITE_ROW";
    case 101: return "SQLITE_DONE";
    case kLayerError: return "CPPSQLITE_ERROR";
    default: return "UNKNOWN_ERROR";
  }
}

SQLite3Exception::SQLite3Exception(int errorCode, const char* text, bool releaseText)
    : code(errorCode), message(sqlite3_mprintf("%s[%d]: %s", errorName(errorCode), errorCode, text ? text : "")) {
  // Freed only now, because the initializer list has just formatted the text into message.
  if (releaseText && text) sqlite3_free(const_cast<char*>(text));
}

SQLite3Exception::SQLite3Exception(const SQLite3Exception& other)
    : std::exception(other), code(other.code), message(duplicate(other.message)) {}

SQLite3Exception& SQLite3Exception::operator=(const SQLite3Exception& other) {
  if (this != &other) {
    // Duplicated before the old message is freed; if that allocation fails, message becomes null
    // but the code is still taken over.
    char* copy = duplicate(other.message);
    sqlite3_free(message);
    message = copy;
    code = other.code;
  }
  return *this;
}

SQLite3Exception::~SQLite3Exception() { sqlite3_free(message); }

const char* SQLite3Exception::what() const noexcept { return message ? message : ""; }
