#pragma once
// The general page of the new-transaction sheet over its controller: name, type, category,
// amount, accounts, time of day, notes and the approved box. It enables the sheet's OK button
// by the controller's rule.

#include <wx/panel.h>

#include "gui/dialogs/ControllerWindow.h"

class CKyStatic;
class CPageCNTGeneral;
class NameHistoryField;
class TimeOfDayCtrl;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CPageCNTGeneralWindow : public wxPanel, private ControllerWindow<CPageCNTGeneralWindow> {
  friend class ControllerWindow<CPageCNTGeneralWindow>;

 public:
  enum {
    ID_NAME = 1051,
    ID_EXPENSE = 1087,
    ID_INCOME = 1089,
    ID_TRANSFER = 1090,
    ID_CATEGORY = 1028,
    ID_CHOOSE_CATEGORY = 1032,
    ID_AMOUNT = 1001,
    ID_CALCULATE = 1078,
    ID_ORIGIN = 1053,
    ID_TARGET = 1052,
    ID_TARGET_LABEL = 1072,
    ID_TIME_DEFAULT = 1088,
    ID_TIME_CUSTOM = 1050,
    ID_TIME = 1002,
    ID_NOTES = 1005,
    ID_APPROVED = 1135,
    ID_NAME_MARK = 1095,
    ID_CATEGORY_MARK = 1096,
    ID_AMOUNT_MARK = 1094,
    ID_ORIGIN_MARK = 1099,
    ID_TARGET_MARK = 1097,
    ID_LEGEND_MARK = 1098
  };

  // The controller has its members; the page runs OnInitDialog. parent is the sheet's book.
  CPageCNTGeneralWindow(wxWindow* parent, CPageCNTGeneral& controller);

  // What a handler of the controller left: fields, entries, markers, enabled states, OK.
  void showController();
  // The fields into the controller, as before every handler and when the sheet closes.
  void readFields();

 private:
  void showStates();
  CKyStatic* marker(wxWindowID id);

  CPageCNTGeneral& controller_;
  NameHistoryField* name_ = nullptr;
  wxRadioButton* expense_ = nullptr;
  wxRadioButton* income_ = nullptr;
  wxRadioButton* transfer_ = nullptr;
  wxChoice* category_ = nullptr;
  wxTextCtrl* amount_ = nullptr;
  wxChoice* origin_ = nullptr;
  wxChoice* target_ = nullptr;
  wxStaticText* targetLabel_ = nullptr;
  wxRadioButton* timeDefault_ = nullptr;
  wxRadioButton* timeCustom_ = nullptr;
  TimeOfDayCtrl* time_ = nullptr;
  wxTextCtrl* notes_ = nullptr;
  wxCheckBox* approved_ = nullptr;
  CKyStatic* nameMark_ = nullptr;
  CKyStatic* categoryMark_ = nullptr;
  CKyStatic* amountMark_ = nullptr;
  CKyStatic* originMark_ = nullptr;
  CKyStatic* targetMark_ = nullptr;
  bool showing_ = false;
};
