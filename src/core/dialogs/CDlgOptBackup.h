#pragma once
// The Backup page of the options: backups on or off and how many are kept, written on OK. A
// count below 1 is raised to 1 when the options are confirmed.

#include <string>

class CLanguage;
class CSettings;
class CUtilFuncs;

class CDlgOptBackup {
 public:
  CDlgOptBackup(CLanguage* language, CUtilFuncs* utilFuncs);

  void OnInitDialog();
  void onRestoreDefaults();
  // The OK handler.
  void onOK();
  // The count and its labels need backups on.
  bool countEnabled() const { return backup; }

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  CSettings* settings = nullptr;  // the working copy
  bool backup = true;
  std::u16string count;
};
