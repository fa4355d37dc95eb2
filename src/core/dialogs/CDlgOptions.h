#pragma once
// The Options dialog: a tree of four pages over a working copy of the settings. Every page edits
// only the working copy; on OK the pages write their last values into it and the caller takes
// it over, on Cancel the caller drops it and nothing reaches the live settings.

#include <array>
#include <string>

#include "core/dialogs/CDlgOptBackup.h"
#include "core/dialogs/CDlgOptGeneral.h"
#include "core/dialogs/CDlgOptInternational.h"
#include "core/dialogs/CDlgOptionNetwork.h"

class CLanguage;
class CSettings;
class CUtilFuncs;

namespace fintrel {
class IUiServices;
}

class CDlgOptions {
 public:
  enum Page { General = 0, International = 1, Backup = 2, Network = 3 };
  static constexpr int pageCount = 4;

  CDlgOptions(CLanguage* language, CUtilFuncs* utilFuncs, fintrel::IUiServices& ui);

  // Hands the working copy to the pages and returns the tree's texts in page order (texts
  // 164, 165, 332, 225); General is shown.
  std::array<std::u16string, pageCount> OnInitDialog();
  // The page of a tree text; -1 for any other text.
  int pageOfTreeText(const std::u16string& text) const;
  void showPage(int page);
  // Reads every page into the working copy (the General page's check boxes as given).
  void onOK(bool checkTransactions, bool checkBudget);

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  CSettings* settings = nullptr;  // the working copy, set by the caller
  int shownPage = General;
  CDlgOptGeneral general;
  CDlgOptInternational international;
  CDlgOptionNetwork network;
  CDlgOptBackup backup;
};
