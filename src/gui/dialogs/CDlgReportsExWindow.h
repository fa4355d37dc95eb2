#pragma once
// The reports dialog's window over its controller: the definition choice with Save As, Delete
// and Details, the selection controls (period, pickers, accounts, categories, include flag,
// Update) that Details hides and shows, the paged preview filling the rest, and Save, Print and
// Close. The first report is built from a one-shot timer after the waiting page was shown.

#include <wx/datetime.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>

class CDlgReportsEx;
class CKyListCtrl;
class CKyRichEditCtrl;
class wxButton;
class wxCheckBox;
class wxChoice;
class CKyDateField;
class wxKeyEvent;
class wxPrintout;
class wxSizer;

namespace fintrel {
class IUiServices;
}

class CDlgReportsExWindow : public wxDialog {
 public:
  enum {
    ID_PREVIEW = 101,
    ID_REPORT = 1028,
    ID_SAVE_AS = 1220,
    ID_DELETE = 1057,
    ID_DETAILS = 1119,
    ID_INCLUDE = 1050,
    ID_PERIOD = 1113,
    ID_START = 1114,
    ID_FINISH = 1115,
    ID_ACCOUNTS = 1106,
    ID_CATEGORIES = 1107,
    ID_UPDATE = 1183,
    ID_SAVE = 1187,
    ID_PRINT = 1186
  };
  static constexpr int minWidth = 800;
  static constexpr int minHeight = 600;

  // Prints the printout; false when it failed (not when the user cancelled). The default shows
  // the print dialog and prints with progress and Cancel.
  using PrintRunner = std::function<bool(wxPrintout& printout)>;

  CDlgReportsExWindow(wxWindow* parent, CDlgReportsEx& controller, fintrel::IUiServices& ui);

  PrintRunner printRunner;

  CKyRichEditCtrl* preview() const { return preview_; }
  CKyListCtrl* accountList() const { return accounts_; }
  CKyListCtrl* categoryList() const { return categories_; }
  wxChoice* reportChoice() const { return report_; }
  wxChoice* periodChoice() const { return period_; }
  bool detailsShown() const;
  bool firstBuildPending() const { return firstBuild_.IsRunning(); }
  // Pages the last print produced.
  int printedPages() const { return printedPages_; }

  // What a handler of the controller left: lists, choices, pickers, states, the preview.
  void showController();

 private:
  void readFields();
  template <typename Handler>
  void run(Handler handler);
  // Shows the waiting page at once, then builds with the preview frozen.
  void runUpdate();
  void onPrint();
  void onCharHook(wxKeyEvent& event);
  void closeStoring();
  void finish(int result);

  CDlgReportsEx& controller_;
  fintrel::IUiServices& ui_;
  wxChoice* report_ = nullptr;
  wxButton* delete_ = nullptr;
  wxButton* details_ = nullptr;
  wxCheckBox* include_ = nullptr;
  wxChoice* period_ = nullptr;
  CKyDateField* start_ = nullptr;
  CKyDateField* finish_ = nullptr;
  CKyListCtrl* accounts_ = nullptr;
  CKyListCtrl* categories_ = nullptr;
  CKyRichEditCtrl* preview_ = nullptr;
  wxSizer* top_ = nullptr;
  wxSizer* detailsSizer_ = nullptr;
  wxTimer firstBuild_;
  wxDateTime shownStart_;  // what the pickers showed last
  wxDateTime shownFinish_;
  int shownGeneration_ = -1;
  int printedPages_ = 0;
  bool showing_ = false;
};
