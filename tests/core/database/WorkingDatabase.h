#pragma once
// A fresh working database in a temporary folder for the data-access object's write tests, with
// helpers to read rows back and to make a statement fail on purpose.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PinnedTimeZone.h"
#include "TestEnvironment.h"
#include "core/platform/TextConversion.h"
#include "core/database/CManager.h"
#include "core/sqlite/SQLite3Exception.h"
#include "core/sqlite/SQLite3Table.h"

namespace fintrel::test {

// Every row of the query, cells joined with "|" (NULL as "~").
inline std::vector<std::string> tableRows(SQLite3DB& database, const std::string& query) {
  SQLite3Table table = database.queryTable(query);
  std::vector<std::string> out;
  for (int r = 0; r < table.rowCount(); ++r) {
    table.selectRow(r);
    std::string line;
    for (int c = 0;; ++c) {
      const char* cell = nullptr;
      try {
        cell = table.cellText(c);
      } catch (const SQLite3Exception&) {
        break;  // past the last column
      }
      if (c) line += "|";
      line += cell ? cell : "~";
    }
    out.push_back(line);
  }
  return out;
}

class WorkingDatabase {
 public:
  WorkingDatabase() { manager.createProjectDatabase(utf8ToUtf16((folders.tempDir() / "work.rtsd").string())); }

  std::vector<std::string> rows(const std::string& query) { return tableRows(manager.database, query); }

  // From now on every statement of the kind ("insert", "update" or "delete") on the table fails.
  void breakTable(const std::string& kind, const std::string& table) {
    manager.database.executeStatement("create trigger fail_" + kind + "_" + table + " before " + kind + " on " +
                                      table + " begin select raise(abort, 'broken on purpose'); end;");
  }

  PinnedTimeZone zone{"Europe/Berlin"};
  TemporaryUserFolders folders;
  CManager manager;
};

}  // namespace fintrel::test
