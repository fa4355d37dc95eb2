#pragma once
// The account balances: every included account with its notes and its balance at the shown
// date, each balance in the colour of its sign. It edits nothing; its "Manager" button closes
// it and asks the opener for the accounts dialog.

#include <list>
#include <string>
#include <vector>

#include "core/platform/FontAndColor.h"

class CAccount;
class CLanguage;
class CSettings;
class CUtilFuncs;

class CAccountsStateDlg {
 public:
  struct Row {
    std::u16string name;
    std::u16string notes;
    std::u16string amount;
    COLORREF amountColor = 0;
  };

  CAccountsStateDlg(CLanguage* language, CUtilFuncs* utilFuncs);

  // The column headings: "Account", "Notes", "Amount".
  std::vector<std::u16string> columnTitles() const;
  // Builds rows; balances are those of the end of the given day.
  void fillBalanceList();
  // "Manager": the flag is set; the window ends with OK.
  void onManager() { managerRequested = true; }

  CUtilFuncs* utilFuncs;
  CLanguage* language;
  bool managerRequested = false;
  CSettings* settings = nullptr;        // set by the caller
  std::u16string title;                 // set by the caller
  std::list<CAccount>* accounts = nullptr;  // set by the caller
  // The shown date, set by the caller.
  int year = 0;
  int month = 0;
  int day = 0;
  std::vector<Row> rows;
};
