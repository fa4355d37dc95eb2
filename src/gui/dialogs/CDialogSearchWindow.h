#pragma once
// The search dialog's window over its controller: the filters, the accounts and categories to
// include, the results with their edit and delete buttons, and the status line. It also runs the
// batch edit sheet over the two pages' windows when the controller asks for it.

#include <wx/dialog.h>

#include <vector>

#include "core/dialogs/SearchDialogPort.h"

class CDialogSearch;
class CKyListCtrl;
class CKySmbButton;
class CKyStatic;
class NameHistoryField;
class SearchResultList;
class wxButton;
class wxCheckBox;
class wxChoice;
class CKyDateField;
class wxKeyEvent;
class wxStaticText;
class wxTextCtrl;

class CDialogSearchWindow : public wxDialog, private fintrel::SearchDialogPort {
 public:
  enum {
    ID_NAME_FILTER = 1052,
    ID_NAME = 1203,
    ID_PERIOD_FILTER = 1053,
    ID_FIRST_DAY = 1002,
    ID_LAST_DAY = 1004,
    ID_PERIOD_DASH = 1142,
    ID_TYPE_FILTER = 1054,
    ID_INCOME = 1055,
    ID_EXPENSE = 1056,
    ID_TRANSFER = 1058,
    ID_AMOUNT_FILTER = 1059,
    ID_COMPARISON = 1204,
    ID_AMOUNT = 1221,
    ID_AMOUNT_MARK = 1222,
    ID_ACCOUNTS = 1031,
    ID_ALL_ACCOUNTS = 1201,
    ID_CATEGORIES = 1035,
    ID_ALL_CATEGORIES = 1202,
    ID_SEARCH = 1034,
    ID_RESULTS = 1029,
    ID_EDIT = 1205,
    ID_DELETE = 1057,
    ID_STATUS = 1207
  };

  // The controller has its members; the window runs OnInitDialog.
  CDialogSearchWindow(wxWindow* parent, CDialogSearch& controller);
  ~CDialogSearchWindow() override;

  // What a handler of the controller left: filters, rows, results, selection, states.
  void showController();

 private:
  bool runBatchSheet(CGEditGeneralDialog& general, CGEditMoveDialog& move) override;

  void readFields();
  void showStates();
  // Reads the controls, runs the handler, shows what it left; no exception leaves it.
  template <typename Handler>
  void run(Handler handler);
  void onCharHook(wxKeyEvent& event);
  void onCheckChanged(CKyListCtrl* list, int row);
  void showChecks();
  CKyListCtrl* makeCheckList(wxWindow* parent, wxWindowID id, bool categories);

  CDialogSearch& controller_;
  wxCheckBox* nameFilter_ = nullptr;
  NameHistoryField* name_ = nullptr;
  wxCheckBox* periodFilter_ = nullptr;
  CKyDateField* firstDay_ = nullptr;
  CKyDateField* lastDay_ = nullptr;
  wxStaticText* periodDash_ = nullptr;
  wxCheckBox* typeFilter_ = nullptr;
  wxCheckBox* income_ = nullptr;
  wxCheckBox* expense_ = nullptr;
  wxCheckBox* transfer_ = nullptr;
  wxCheckBox* amountFilter_ = nullptr;
  wxChoice* comparison_ = nullptr;
  wxTextCtrl* amount_ = nullptr;
  CKyStatic* amountMark_ = nullptr;
  wxButton* search_ = nullptr;
  CKyListCtrl* accounts_ = nullptr;
  wxCheckBox* allAccounts_ = nullptr;
  CKyListCtrl* categories_ = nullptr;
  wxCheckBox* allCategories_ = nullptr;
  SearchResultList* results_ = nullptr;
  CKySmbButton* edit_ = nullptr;
  CKySmbButton* delete_ = nullptr;
  CKyStatic* status_ = nullptr;
  bool showing_ = false;
};
