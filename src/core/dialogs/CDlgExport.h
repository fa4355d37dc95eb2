#pragma once
// The export dialog: the file, the parts to write, one account or all, and an optional date
// range; OK writes the file by its extension. The window mirrors the members and the pickers'
// range kept here, and reads its controls into the members before every handler.

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "core/dialogs/ExchangeDialogSupport.h"

class CAccount;
class CAppDefaults;
class CCategory;
class CLanguage;
class CMonth;
class CProject;
class CSettings;
class CUtilFuncs;

namespace fintrel {
class IUiServices;
}

class CDlgExport {
 public:
  static constexpr int maxPathLength = 260;

  CDlgExport(CLanguage* language, CUtilFuncs* utilFuncs, fintrel::IUiServices& ui);
  CDlgExport(const CDlgExport&) = delete;
  CDlgExport& operator=(const CDlgExport&) = delete;

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  std::list<CAccount>* accounts = nullptr;
  std::list<CCategory>* categories = nullptr;
  std::list<CMonth>* months = nullptr;
  CProject* project = nullptr;
  CSettings* settings = nullptr;          // the number format of the amounts
  CAppDefaults* appDefaults = nullptr;    // "exportPath", "lastExport"
  std::u16string path;
  int transactionsFlag = 0;
  int accountsFlag = 0;
  int categoriesFlag = 0;
  fintrel::ExchangeRange range;
  // The account combo: the all-accounts entry and every account name, in the list's order
  // (case-insensitive), and the selected text.
  std::vector<std::u16string> accountEntries;
  std::u16string accountText;

  // "<" + text 134 + ">".
  std::u16string allAccountsEntry() const;

  void OnInitDialog();
  // The save-file dialog proposing the project's or the chosen account's name.
  void onBrowse();
  // True when the file was written and the dialog closes with OK.
  bool onExport();
  void onAllDates() { range.onAllDates(); }
  void onFromDate() { range.onFromDate(); }
  // Each true when the file was written; otherwise the user was told why.
  bool exportQif();
  bool exportCsv();

 private:
  // Writes with the dialog's options; on failure the user is told and the path stays.
  bool exportWith(const std::function<void(const fintrel::QifOptions&)>& write);
  void tell(const std::u16string& text);

  fintrel::IUiServices& ui_;
};
