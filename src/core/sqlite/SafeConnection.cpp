/*
 * Applies a fixed list of connection settings in order, stopping at the first that fails.
 */
#include "core/sqlite/SafeConnection.h"

#include <sqlite3.h>

namespace fintrel {

int makeConnectionSafe(sqlite3* handle) {
  struct Setting {
    int option;
    int value;
  };
  static constexpr Setting kSettings[] = {
      {SQLITE_DBCONFIG_DEFENSIVE, 1},
      {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
  };
  for (const Setting& setting : kSettings) {
    int applied = -1;
    const int code = sqlite3_db_config(handle, setting.option, setting.value, &applied);
    if (code != SQLITE_OK) return code;
    // SQLite reports the value now in force, so a setting that did not take counts as failed.
    if (applied != setting.value) return SQLITE_MISUSE;
  }
  return SQLITE_OK;
}

}  // namespace fintrel
