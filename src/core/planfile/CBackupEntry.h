#pragma once
// One backup file of the backup folder: its name and what the name says about it.

#include <cstdint>
#include <string>

class CBackupEntry {
 public:
  std::u16string file;          // file name without folder
  std::u16string projectName;   // the plan's name from the file name; empty when it lacks the form
  int32_t year = 0;             // date and time of the backup from the file name (month 1..12)
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
};
