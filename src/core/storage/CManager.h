#pragma once
// The data-access object of an open project: the connection to its working database and every
// read and write of the plan in it. It keeps no lists of its own; callers hand it theirs.
// Its members are implemented in several source files, one per area (CManager*.cpp).

#include <string>
#include <string_view>

#include "storage/SQLite3DB.h"

class CAppDefaults;
class CProjectCalculator;
class CUtilFuncs;

class CManager {
 public:
  CManager();
  virtual ~CManager();
  CManager(const CManager&) = delete;
  CManager& operator=(const CManager&) = delete;

  // --- schema, upgrade, text escape and ids (CManager.cpp) ---

  // Opens the connection on a new (missing or empty) file and creates the tables of schema 6.
  void createProjectDatabase(const std::u16string& path);
  // Brings a database of version 4 or 5 to version 6; run once after a project is opened.
  void upgradeProjectDatabase();
  // Every free text is stored in this form: ASCII only, no quotes.
  static std::u16string escapeSqlText(std::u16string_view text);
  static std::u16string unescapeSqlText(std::u16string_view text);
  // The largest id of a table, 0 when it is empty.
  int getMaxId(std::u16string_view tableName);
  virtual int getMaxCategoryId();
  virtual int getMaxAccountId();
  virtual int getMaxReportId();
  virtual int getMaxTransactionId();
  int getMaxCategoryOrder();

  // Set by the document right after construction.
  CAppDefaults* appDefaults = nullptr;
  SQLite3DB database;
  std::u16string databasePath;
  CUtilFuncs* utilFuncs = nullptr;
  CProjectCalculator* calculator = nullptr;

 private:
  int firstCellAsInteger(std::u16string_view query);
};
