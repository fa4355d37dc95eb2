#pragma once
// Dated backups of plans in the backup folder ("Fintrel/Backup" in the documents folder), named
//   plan name + "-" + MM.DD.YYYY-hh.mm.ss + ".fintrel.backup"
// in local time. The list holds every "*.backup" file of the folder, oldest first.

#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>

#include "core/planfile/CBackupEntry.h"

class CSettings;

class CBackupList {
 public:
  // Copies the plan file into the backup folder under a name with the current local time, then
  // prunes the plan's old backups. Nothing when backups are off, the path is empty or the
  // folder does not exist; a failed copy leaves no backup and is not reported.
  void createBackup(const std::u16string& name, const std::u16string& path);
  // Rescans, then deletes the newest-first backups of the plan (exact, case-sensitive name)
  // beyond the settings' backupCount; other plans' backups and unnamed files are left alone.
  void rotateBackups(const std::u16string& name);
  void scanBackups();
  // The backup folder without a trailing "/" when it exists, else empty. A backup's path is this
  // + "/" + its file name.
  std::u16string existingBackupFolder() const;
  // projectName of the first entry whose file is exactly fileName, else empty.
  std::u16string findProjectName(const std::u16string& fileName) const;
  // Fills the other fields of the entry from its file name when the name has the form.
  static void parseBackupName(CBackupEntry& entry);
  // Stable, ascending by date, then time.
  void sortBackups();

  std::list<CBackupEntry> entries;
  int32_t backupDue = 0;            // 1 when a save happened since the last backup
  CSettings* settings = nullptr;    // "backup" and "backupCount"; without settings: on, 30
};

namespace fintrel {

// The 19-character stamp MM.DD.YYYY-hh.mm.ss of the local time of the moment (seconds since 1970).
std::u16string backupStamp(int64_t moment);

// The plan file a restore of a backup of planName creates in plansFolder:
//   planName + " (" + backupWord + ").fintrel", else planName + " (" + backupWord + " n).fintrel"
// with n = 2, 3, ... : the first name that has no file yet. An earlier restored copy, which may
// be the plan now open, is never reused or deleted.
std::filesystem::path restoredPlanPath(const std::filesystem::path& plansFolder, std::u16string_view planName,
                                       std::u16string_view backupWord);

// Copies a file whole to target through a temporary file in target's folder (flushed, then
// renamed), so target never holds half a copy. False with the reason.
bool copyFileWhole(const std::filesystem::path& source, const std::filesystem::path& target,
                   std::string* error = nullptr);

}  // namespace fintrel
