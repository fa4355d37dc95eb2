#pragma once
// The general page of the batch edit sheet over its controller: the name, category, amount,
// accounts, time of day, notes and approval every selected transaction is to get.

#include <wx/panel.h>

class CGEditGeneralDialog;
class CKyStatic;
class CUtilFuncs;
class TimeOfDayCtrl;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxTextCtrl;

class CGEditGeneralDialogWindow : public wxPanel {
 public:
  enum {
    ID_NAME = 1000,
    ID_CATEGORY = 1028,
    ID_AMOUNT = 1002,
    ID_AMOUNT_MARK = 1098,
    ID_CALCULATE = 1079,
    ID_ORIGIN = 1051,
    ID_TARGET = 1053,
    ID_TIME_UNCHANGED = 1003,
    ID_TIME_SET = 1004,
    ID_TIME = 1031,
    ID_NOTES = 1005,
    ID_APPROVED = 1219
  };

  // The controller has its members; the page runs OnInitDialog.
  CGEditGeneralDialogWindow(wxWindow* parent, CGEditGeneralDialog& controller, const CUtilFuncs* utilFuncs);

  // The controls into the controller's fields.
  void readFields();

 private:
  void showStates();

  CGEditGeneralDialog& controller_;
  wxTextCtrl* name_ = nullptr;
  wxChoice* category_ = nullptr;
  wxTextCtrl* amount_ = nullptr;
  CKyStatic* amountMark_ = nullptr;
  wxChoice* origin_ = nullptr;
  wxChoice* target_ = nullptr;
  wxRadioButton* timeUnchanged_ = nullptr;
  wxRadioButton* timeSet_ = nullptr;
  TimeOfDayCtrl* time_ = nullptr;
  wxTextCtrl* notes_ = nullptr;
  wxCheckBox* approved_ = nullptr;
};
