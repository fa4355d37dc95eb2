#pragma once
// The categories dialog's window over its controller: the category list with Up, Down and
// Delete, the name, type, parent and budget fields, New, Change and Close, and Ctrl+Z / Ctrl+Y
// for the dialog's own undo and redo.

#include <wx/dialog.h>

#include <array>

class CCategoriesDialog;
class CKyListCtrl;
class CKySmbButton;
class CKyStatic;
class wxButton;
class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class CCategoriesDialogWindow : public wxDialog {
 public:
  enum {
    ID_LIST = 1029,
    ID_UP = 1059,
    ID_DOWN = 1058,
    ID_DELETE = 1047,
    ID_NAME = 1000,
    ID_EXPENSE = 1121,
    ID_INCOME = 1003,
    ID_SUBCATEGORY = 1004,
    ID_PARENT = 1028,
    ID_NONE = 1049,
    ID_AVERAGE = 1051,
    ID_MONTHLY = 1052,
    ID_AVERAGE_AMOUNT = 1006,
    ID_CHANGE = 1048,
    ID_NEW = 1046,
  };
  // The month fields' ids, January first.
  static constexpr std::array<int, 12> kMonthIds = {1016, 1001, 1002, 1017, 1018, 1005,
                                                    1007, 1008, 1009, 1010, 1011, 1012};

  // The controller's members are set; the window runs its opening.
  CCategoriesDialogWindow(wxWindow* parent, CCategoriesDialog& controller);

  CKyListCtrl* list() const { return list_; }
  // What the buttons and keys run, for the window and its tests.
  void pressNew();
  void pressChange();
  void pressDelete();
  void pressUp();
  void pressDown();
  void undo();
  void redo();
  void selectRow(int row);
  void close();

 private:
  void readFields();
  // A budget field changed: its marker and New and Change follow.
  void onBudgetText(wxCommandEvent& event);
  // The controller's state into the controls.
  void showAll();
  void showRows();
  void showStates();
  void onKey(wxKeyEvent& event);

  CCategoriesDialog& controller_;
  CKyListCtrl* list_ = nullptr;
  CKySmbButton* up_ = nullptr;
  CKySmbButton* down_ = nullptr;
  CKySmbButton* delete_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  std::array<wxRadioButton*, 3> types_{};
  wxChoice* parent_ = nullptr;
  std::array<wxRadioButton*, 3> budgetKinds_{};
  wxTextCtrl* average_ = nullptr;
  std::array<wxTextCtrl*, 12> months_{};
  std::array<wxStaticText*, 12> monthLabels_{};
  CKyStatic* nameMarker_ = nullptr;
  CKyStatic* parentMarker_ = nullptr;
  CKyStatic* averageMarker_ = nullptr;
  CKyStatic* monthsMarker_ = nullptr;
  wxButton* change_ = nullptr;
  wxButton* new_ = nullptr;
  bool showing_ = false;  // controls being filled: their events are not the user's
};
