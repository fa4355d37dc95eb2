#pragma once
// The restore dialog: the dated backups, newest first, and the chosen one's path.

#include <list>
#include <string>
#include <vector>

#include "core/planfile/CBackupEntry.h"

class CLanguage;
class CUtilFuncs;

class CDlgRestoreBackup {
 public:
  // One row of the table: the file name (a hidden column), the date and time of the copy and
  // the plan's name.
  struct Row {
    std::u16string file;
    std::u16string dateTime;
    std::u16string plan;
  };

  CDlgRestoreBackup(const std::list<CBackupEntry>* backupList, CLanguage* language, CUtilFuncs* utilFuncs);

  // The rows: the backup list in reverse order, so the last entry is on top.
  std::vector<Row> OnInitDialog();
  // Restore is offered only while a row is selected.
  static bool restoreEnabled(int selectedRow) { return selectedRow >= 0; }
  // Restore or a double click: the chosen path becomes backupFolder + "/" + the row's file name.
  // False (nothing chosen) without a valid row.
  bool onRestore(int row);

  const std::list<CBackupEntry>* backupList;
  CLanguage* language;
  CUtilFuncs* utilFuncs;
  std::u16string backupFolder;  // set by the caller, without a final "/"
  std::u16string chosenPath;

 private:
  std::vector<Row> rows_;
};
