#pragma once
// The accounts dialog's window over its controller: the account list with its move and delete
// buttons, the fields of the selected account and New, Change and Close.

#include <wx/dialog.h>

#include "gui/dialogs/ControllerWindow.h"

class CAccountDlg;
class CKyListCtrl;
class CKySmbButton;
class CKyStatic;
class wxButton;
class wxChoice;
class wxKeyEvent;
class wxTextCtrl;

class CAccountDlgWindow : public wxDialog, private ControllerWindow<CAccountDlgWindow> {
  friend class ControllerWindow<CAccountDlgWindow>;

 public:
  enum {
    ID_LIST = 1052,
    ID_CHANGE = 1054,
    ID_NEW = 1053,
    ID_DELETE = 1057,
    ID_DOWN = 1058,
    ID_UP = 1059,
    ID_NAME = 1056,
    ID_NUMBER = 1060,
    ID_TYPE = 1028,
    ID_CURRENCY = 1173,
    ID_BANK = 1061,
    ID_NOTES = 1055,
    ID_NAME_MARK = 1140,
    ID_TYPE_MARK = 1139,
    ID_LEGEND_MARK = 1161,
    ID_BUTTON_FRAME = 1244
  };

  // The controller has its members; the window runs OnInitDialog.
  CAccountDlgWindow(wxWindow* parent, CAccountDlg& controller);

  // What a handler of the controller left: rows, selection, fields, states.
  void showController();

 private:
  void readFields();
  void showStates();
  // Reads the fields, runs the handler, shows the result.
  void onCharHook(wxKeyEvent& event);

  CAccountDlg& controller_;
  CKyListCtrl* list_ = nullptr;
  CKySmbButton* up_ = nullptr;
  CKySmbButton* down_ = nullptr;
  CKySmbButton* delete_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  wxTextCtrl* number_ = nullptr;
  wxChoice* type_ = nullptr;
  wxChoice* currency_ = nullptr;
  wxTextCtrl* bank_ = nullptr;
  wxTextCtrl* notes_ = nullptr;
  CKyStatic* nameMark_ = nullptr;
  CKyStatic* typeMark_ = nullptr;
  wxButton* change_ = nullptr;
  wxButton* new_ = nullptr;
  bool showing_ = false;  // list events caused by showController itself are not the user's
};
