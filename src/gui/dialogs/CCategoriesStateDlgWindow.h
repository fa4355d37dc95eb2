#pragma once
// The category totals dialog's window over its controller: one row per listed category with its
// colour swatch, the income and expense pies, the shown day or a range from a chosen date.

#include <wx/dialog.h>

class CCategoriesStateDlg;
class CCircleChart;
class CKyListCtrl;
class CKyDateField;
class wxRadioButton;
class wxStaticText;

class CCategoriesStateDlgWindow : public wxDialog {
 public:
  enum { ID_LIST = 1029, ID_CHART = 1067, ID_DAY = 1136, ID_RANGE = 1137, ID_FROM = 1002, ID_RANGE_END = 1138 };

  // The controller's members are set; the window runs its opening.
  CCategoriesStateDlgWindow(wxWindow* parent, CCategoriesStateDlg& controller);

  CKyListCtrl* list() const { return list_; }
  CCircleChart* chart() const { return chart_; }
  void chooseDayMode();
  void chooseRangeMode();
  void selectRow(int row);

 private:
  // The controller's rows, slices, highlight and title into the controls.
  void showAll();
  void showModeStates();

  CCategoriesStateDlg& controller_;
  CKyListCtrl* list_ = nullptr;
  CCircleChart* chart_ = nullptr;
  wxRadioButton* day_ = nullptr;
  wxRadioButton* range_ = nullptr;
  CKyDateField* from_ = nullptr;
  wxStaticText* rangeEnd_ = nullptr;
  bool showing_ = false;
};
