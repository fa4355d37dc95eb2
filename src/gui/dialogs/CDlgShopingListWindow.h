#pragma once
// The shopping list's window over its controller: the checked list of the items with Delete and
// "Hide Checked Items", the fields of the selected item, Change, New and Close, and Ctrl+Z /
// Ctrl+Y for the dialog's own undo and redo.

#include <wx/dialog.h>

#include "gui/dialogs/ControllerWindow.h"

class CDlgShopingList;
class CKyListCtrl;
class CKyStatic;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxKeyEvent;
class wxRadioButton;
class wxTextCtrl;

class CDlgShopingListWindow : public wxDialog, private ControllerWindow<CDlgShopingListWindow> {
  friend class ControllerWindow<CDlgShopingListWindow>;

 public:
  enum {
    ID_LIST = 1029,
    ID_HIDE_CHECKED = 1050,
    ID_DELETE = 1032,
    ID_NAME = 1000,
    ID_CATEGORY = 1028,
    ID_CHOOSE_CATEGORY = 1037,
    ID_PRICE = 1002,
    ID_CALCULATE = 1038,
    ID_LOW = 1003,
    ID_NORMAL = 1004,
    ID_HIGH = 1005,
    ID_SHOP = 1006,
    ID_COMMENTS = 1007,
    ID_CHANGE = 1035,
    ID_NEW = 1036,
    ID_NAME_MARK = 1101,
    ID_PRICE_MARK = 1102,
    ID_LEGEND_MARK = 1100
  };

  // The controller has its members; the window runs its opening.
  CDlgShopingListWindow(wxWindow* parent, CDlgShopingList& controller);

  CKyListCtrl* list() const { return list_; }
  // What a handler of the controller left: rows, selection, entries, fields, states.
  void showController();

 private:
  void readFields();
  void onChecks();
  void onCharHook(wxKeyEvent& event);

  CDlgShopingList& controller_;
  CKyListCtrl* list_ = nullptr;
  wxCheckBox* hideChecked_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  wxChoice* category_ = nullptr;
  wxTextCtrl* price_ = nullptr;
  wxRadioButton* priorities_[3] = {};
  wxTextCtrl* shop_ = nullptr;
  wxTextCtrl* comments_ = nullptr;
  wxButton* change_ = nullptr;
  wxButton* new_ = nullptr;
  CKyStatic* nameMark_ = nullptr;
  CKyStatic* priceMark_ = nullptr;
  bool showing_ = false;
};
