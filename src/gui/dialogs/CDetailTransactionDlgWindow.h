#pragma once
// The day's transactions dialog's window over its controller: the checked list of the day's
// transactions, the fields of the selected one and Change, New and Close.

#include <wx/dialog.h>

#include "gui/dialogs/ControllerWindow.h"

#include <functional>
#include <string>
#include <vector>

class CDetailTransactionDlg;
class CKyListCtrl;
class CKySmbButton;
class CKyStatic;
class TimeOfDayCtrl;
class wxButton;
class wxChoice;
class CKyDateField;
class wxKeyEvent;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CDetailTransactionDlgWindow : public wxDialog, private ControllerWindow<CDetailTransactionDlgWindow> {
  friend class ControllerWindow<CDetailTransactionDlgWindow>;

 public:
  enum {
    ID_LIST = 1029,
    ID_DELETE = 1033,
    ID_NAME = 1000,
    ID_EXPENSE = 1003,
    ID_INCOME = 1004,
    ID_TRANSFER = 1048,
    ID_CATEGORY = 1028,
    ID_CHOOSE_CATEGORY = 1122,
    ID_AMOUNT = 1002,
    ID_CALCULATE = 1079,
    ID_ORIGIN = 1051,
    ID_TARGET = 1053,
    ID_TARGET_LABEL = 1073,
    ID_DATE = 1066,
    ID_TIME = 1031,
    ID_NOTES = 1005,
    ID_CHANGE = 1032,
    ID_NEW = 1035,
    ID_NAME_MARK = 1096,
    ID_AMOUNT_MARK = 1098,
    ID_TARGET_MARK = 1099,
    ID_ORIGIN_MARK = 1101,
    ID_CATEGORY_MARK = 1097,
    ID_LEGEND_MARK = 1100
  };

  // The controller has its members and day; the window runs OnInitDialog.
  CDetailTransactionDlgWindow(wxWindow* parent, CDetailTransactionDlg& controller);

  // What a handler of the controller left: rows, selection, entries, fields, states.
  void showController();

 private:
  void readFields();
  void showStates();
  void onCharHook(wxKeyEvent& event);
  void onChecks();

  CDetailTransactionDlg& controller_;
  CKyListCtrl* list_ = nullptr;
  CKySmbButton* delete_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  wxRadioButton* expense_ = nullptr;
  wxRadioButton* income_ = nullptr;
  wxRadioButton* transfer_ = nullptr;
  wxChoice* category_ = nullptr;
  wxTextCtrl* amount_ = nullptr;
  wxChoice* origin_ = nullptr;
  wxChoice* target_ = nullptr;
  wxStaticText* targetLabel_ = nullptr;
  CKyDateField* date_ = nullptr;
  TimeOfDayCtrl* time_ = nullptr;
  wxTextCtrl* notes_ = nullptr;
  wxButton* change_ = nullptr;
  wxButton* new_ = nullptr;
  CKyStatic* nameMark_ = nullptr;
  CKyStatic* amountMark_ = nullptr;
  CKyStatic* targetMark_ = nullptr;
  CKyStatic* originMark_ = nullptr;
  CKyStatic* categoryMark_ = nullptr;
  bool showing_ = false;
};
