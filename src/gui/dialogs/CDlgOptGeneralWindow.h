/*
 * Declares a panel over a general options controller, which it refers to and does not own, so the
 * controller must outlive it.
 */
#pragma once
// The General page of the options: colours, default font and the checks after loading.

#include <wx/panel.h>

class CDlgOptGeneral;
class CKyStatic;
class wxCheckBox;

class CDlgOptGeneralWindow : public wxPanel {
 public:
  enum {
    ID_SELECT_DEFAULT = 1150,
    ID_SELECT_NEGATIVE = 1151,
    ID_SELECT_POSITIVE = 1034,
    ID_EXAMPLE_DEFAULT = 1152,
    ID_EXAMPLE_NEGATIVE = 1153,
    ID_EXAMPLE_POSITIVE = 1154,
    ID_RESTORE = 1155,
    ID_CHECK_TRANSACTIONS = 1157,
    ID_CHECK_BUDGET = 1158,
    ID_SELECT_FONT = 1235,
    ID_FONT_EXAMPLE = 1236
  };

  CDlgOptGeneralWindow(wxWindow* parent, CDlgOptGeneral& controller, const wxString& heading);

  bool transactionsChecked() const;
  bool budgetChecked() const;

 private:
  void showValues();
  // Needed after each change of a colour or the font; showValues calls it too.
  void showExamples();

  CDlgOptGeneral& controller_;
  // Slots stand for default, negative and positive, in that order.
  CKyStatic* examples_[3] = {};
  CKyStatic* fontExample_ = nullptr;
  wxCheckBox* checkTransactions_ = nullptr;
  wxCheckBox* checkBudget_ = nullptr;
};
