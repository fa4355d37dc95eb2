#pragma once
// The verify sheet's first page over its controller: the checked list of due transactions,
// "Select / deselect all", the three actions with the new date, and the auto-check option.

#include <wx/panel.h>

class CKyListCtrl;
class CKyStatic;
class CScheduledTransactions;
class wxButton;
class wxCheckBox;
class CKyDateField;
class wxRadioButton;

class CScheduledTransactionsWindow : public wxPanel {
 public:
  enum {
    ID_DATE = 1002,
    ID_APPROVE = 1003,
    ID_SET_NEW_DATE = 1004,
    ID_DELETE = 1005,
    ID_LIST = 1029,
    ID_SELECT_ALL = 1050,
    ID_MARKER = 1127,
    ID_APPLY = 1126,
    ID_AUTO_CHECK = 1160
  };

  // A page of the sheet's book; the controller is set up, the window runs OnInitDialog.
  CScheduledTransactionsWindow(wxWindow* parent, CScheduledTransactions& controller);

  // What a handler of the controller left.
  void showController();

 private:
  void readControls();
  void showStates();
  template <typename Handler>
  void run(Handler handler);

  CScheduledTransactions& controller_;
  CKyListCtrl* list_ = nullptr;
  wxCheckBox* selectAll_ = nullptr;
  wxRadioButton* approve_ = nullptr;
  wxRadioButton* setNewDate_ = nullptr;
  wxRadioButton* delete_ = nullptr;
  CKyDateField* date_ = nullptr;
  CKyStatic* marker_ = nullptr;
  wxButton* apply_ = nullptr;
  wxCheckBox* autoCheck_ = nullptr;
  bool showing_ = false;
};
