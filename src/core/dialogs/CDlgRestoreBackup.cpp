/*
 * Turns the list of backup entries into display rows and a picked row number into a full path. The
 * rows are kept in rows_ because their order is the reverse of backupList: a row number is valid
 * only against the rows of the latest OnInitDialog, which therefore has to run before onRestore.
 */
#include "core/dialogs/CDlgRestoreBackup.h"

#include "core/model/CUtilFuncs.h"
#include "core/services/CTime.h"

CDlgRestoreBackup::CDlgRestoreBackup(const std::list<CBackupEntry>* backups, CLanguage* languageObject,
                                     CUtilFuncs* util)
    : backupList(backups), language(languageObject), utilFuncs(util) {}

std::vector<CDlgRestoreBackup::Row> CDlgRestoreBackup::OnInitDialog() {
  rows_.clear();
  if (backupList == nullptr) return rows_;
  for (auto entry = backupList->rbegin(); entry != backupList->rend(); ++entry) {
    Row row;
    row.file = entry->file;
    // A file whose name has no date shows none rather than failing the whole list.
    try {
      row.dateTime = utilFuncs->numericDateText(entry->month, entry->day, entry->year) + u" " +
                     utilFuncs->timeText(entry->hour, entry->minute, entry->second);
    } catch (const CTimeError&) {
      row.dateTime.clear();
    }
    row.plan = entry->projectName;
    rows_.push_back(std::move(row));
  }
  return rows_;
}

bool CDlgRestoreBackup::onRestore(int row) {
  // With three rows, 0 to 2 pass; -1 and 3 leave chosenPath as it was.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  chosenPath = backupFolder + u"/" + rows_[static_cast<std::size_t>(row)].file;
  return true;
}
