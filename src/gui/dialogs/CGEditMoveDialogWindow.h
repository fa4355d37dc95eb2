#pragma once
// The date page of the batch edit sheet over its controller: whether and where the selected
// transactions move.

#include <wx/panel.h>

class CGEditMoveDialog;
class wxChoice;
class CKyDateField;
class wxRadioButton;
class wxTextCtrl;

class CGEditMoveDialogWindow : public wxPanel {
 public:
  enum {
    ID_DO_NOT_MOVE = 1003,
    ID_TO_WEEKDAY = 1008,
    ID_WEEKDAY = 1031,
    ID_TO_DAY_KIND = 1007,
    ID_DAY_KIND = 1030,
    ID_TO_DATE = 1004,
    ID_DATE = 1002,
    ID_BY_DAYS = 1005,
    ID_DAYS = 1000,
    ID_DIRECTION = 1028
  };

  // The controller has its members; the page runs OnInitDialog.
  CGEditMoveDialogWindow(wxWindow* parent, CGEditMoveDialog& controller);

  // The controls into the controller's fields.
  void readFields();

 private:
  void showStates();

  CGEditMoveDialog& controller_;
  wxRadioButton* radios_[5] = {};
  wxChoice* weekday_ = nullptr;
  wxChoice* dayKind_ = nullptr;
  CKyDateField* date_ = nullptr;
  wxTextCtrl* days_ = nullptr;
  wxChoice* direction_ = nullptr;
};
