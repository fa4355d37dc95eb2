#pragma once
// The reports dialog: pick a saved report definition, adjust its period, accounts, categories and
// the include-transactions flag, build the report into the preview document, save the selection
// as a new user definition or delete one, and undo or redo those two changes. The window mirrors
// the fields kept here (lists, choices, pickers, enabled states), writes the check marks and the
// pickers back before every handler, and shows the preview document again whenever
// previewGeneration moves.

#include <filesystem>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "core/dialogs/DialogUndoHistory.h"
#include "core/model/AccountFilter.h"
#include "core/model/CProjectCalculator.h"
#include "core/reports/CReportBuilder.h"
#include "core/reports/CategoryFilter.h"
#include "core/reports/RichTextDocument.h"
#include "core/services/CTime.h"

class CAccount;
class CAppDefaults;
class CCategory;
class CLanguage;
class CManager;
class CMonth;
class CNewReportDlg;
class CProject;
class CReportInfo;
class CSettings;
class CUtilFuncs;

namespace fintrel {
class DialogDocumentPort;
class IReportChartRenderer;
class IUiServices;
}  // namespace fintrel

class CDlgReportsEx {
 public:
  // The saved period kinds; 4 has no item of its own and shows as Custom.
  enum RangeType {
    CurrentPlan = 0,
    CurrentMonth = 1,
    CurrentYear = 2,
    PreviousMonth = 3,
    MonthToDate = 5,
    YearToDate = 6,
    Custom = 7
  };
  struct PeriodItem {
    std::u16string text;
    int rangeType = Custom;
  };
  struct AccountRow {
    CAccount* account = nullptr;
    bool checked = true;
  };
  // One row of the category list; id -1 is the transfer row.
  struct CategoryRow {
    int id = -1;
    std::u16string name;
    std::u16string typeText;
    bool checked = true;
  };

  static constexpr int firstBuildTimer = 1001;
  static constexpr int firstBuildDelayMs = 500;
  static constexpr std::u16string_view userPrefix = u" - ";
  static constexpr std::u16string_view saveFilter = u"Rich Text Format (RTF)|*.rtf||";

  CDlgReportsEx(CLanguage* language, CUtilFuncs* utilFuncs, fintrel::IUiServices* ui);
  CDlgReportsEx(const CDlgReportsEx&) = delete;
  CDlgReportsEx& operator=(const CDlgReportsEx&) = delete;

  // --- set by the opener ---
  CSettings* settings = nullptr;
  CManager* manager = nullptr;
  CAppDefaults* appDefaults = nullptr;  // the window state; none: nothing restored or stored
  std::list<CReportInfo>* reportList = nullptr;
  fintrel::AccountFilterList* documentAccountFilter = nullptr;
  std::list<CMonth>* months = nullptr;
  std::list<CCategory>* categories = nullptr;
  std::list<CAccount>* accounts = nullptr;
  CProject* project = nullptr;
  fintrel::DialogDocumentPort* document = nullptr;  // where a failed edit is told
  fintrel::IReportChartRenderer* chartRenderer = nullptr;
  std::u16string appFolder;  // the program folder, with a trailing separator
  // Runs the name dialog; true when it ended with OK. None: Save As is cancelled.
  std::function<bool(CNewReportDlg&)> runNameDialog;

  // --- window state ---
  bool shortView = true;
  std::u16string reportName;
  std::u16string reportPeriod;
  int reportFrom = 0;
  int reportTo = 0;
  int reportTansactions = 0;
  int reportShortView = 0;
  bool initialised = false;
  bool changed = false;

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  fintrel::DialogUndoHistory history;
  std::list<CJournalPair>& undoList = history.undoList;
  std::list<CJournalPair>& redoList = history.redoList;
  CProjectCalculator calculator;
  std::vector<AccountRow> accountRows;
  fintrel::CategoryFilterList categoryFilter;
  fintrel::AccountFilterList accountFilter;
  fintrel::RichTextDocument preview;
  CReportBuilder builder;
  bool showTransferRow = true;
  bool includeTransactions = false;

  // --- the controls as the window shows them ---
  std::vector<std::u16string> reportItems;
  int reportChoice = -1;
  std::vector<PeriodItem> periodItems;
  int periodChoice = -1;
  std::vector<CategoryRow> categoryRows;
  CTime pickerStart;
  CTime pickerFinish;
  bool pickersEnabled = false;
  bool includeEnabled = false;
  bool deleteEnabled = false;
  int builderKind = -1;  // of the last Update
  // Moves whenever the preview document got new content.
  int previewGeneration = 0;

  // Folder of "000log.txt"; the current folder unless a test gives another.
  static void resetLogFile(const std::filesystem::path& folder);

  void OnInitDialog();
  void fillReportList(const std::u16string& nameToSelect);
  void fillCategoryList();
  void readListChecks();
  void onReportChanged();
  void onPeriodChanged();
  void onUpdate();
  void onToggleDetails();
  void onSaveAs();
  void onDeleteReport();
  void onUndo();
  void onRedo();
  void pushUndoEntry(const CJournalPair& step);
  // Stores the six window-state values.
  void onClose();
  void showPleaseWait();
  // The Save command: asks for the path and writes the preview as RTF; a failure is told.
  void onSave();
  // Where the file window of Save starts.
  std::u16string saveFolder() const;

  static CTime dateFromYyyymmdd(int value);
  static int yyyymmddFromDate(CTime time);

  std::u16string detailsCaption() const;
  std::u16string reportText() const;    // the report list's text as shown
  std::u16string periodText() const;
  // The definition of the report list's choice, or none.
  CReportInfo* selectedDefinition() const;
  // The document name of a printout and the proposed file name of Save.
  std::u16string printDocumentName() const;
  std::u16string proposedSaveName() const;
  std::u16string columnTitle(int text) const;
  // The text of a language entry.
  std::u16string text(int index) const;

 private:
  // What a build depends on besides the plan, which does not change while the dialog is open.
  struct BuildInputs {
    int kind = -1;
    std::int64_t start = 0;
    std::int64_t finish = 0;
    bool includeTransactions = false;
    std::vector<bool> accounts;
    std::vector<bool> categories;
    int today = 0;
    bool operator==(const BuildInputs&) const = default;
  };
  BuildInputs buildInputs() const;
  // Update; keepShown skips the build when the preview shows the report of these inputs already.
  void update(bool keepShown);

  void selectReport(const std::u16string& name);
  // Finds the plan's objects anew after the model was read again.
  void reattach();
  void setPeriodDates(int rangeType);
  void fillPeriodList();
  void tell(const std::u16string& message) const;

  fintrel::IUiServices* ui_;
  // The inputs of the report the preview shows; none while it shows anything else.
  std::optional<BuildInputs> shownBuild_;
};
