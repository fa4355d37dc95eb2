#pragma once
// Every connection to a plan's database is made so that nothing stored in the file runs code: a
// plan may come from someone else. SQLite's defensive mode (no writable schema, no writes to the
// database's pages behind SQLite's back) and no function named by the schema trusted (the same
// as PRAGMA trusted_schema=OFF). Triggers and views that came with a file are removed when it is
// opened (CManager::upgradeProjectDatabase).

struct sqlite3;

namespace fintrel {

// SQLITE_OK, or the code of the setting that could not be made; the connection must then not be
// used.
int makeConnectionSafe(sqlite3* handle);

}  // namespace fintrel
