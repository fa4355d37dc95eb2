/*
 * Declares a panel whose controls stand beside a reference to their controller, so the controller
 * has to stay alive while the panel is in use.
 */
#pragma once
// The International page of the options.

#include <wx/panel.h>

class CDlgOptInternational;
class wxCheckBox;
class wxChoice;
class wxSpinButton;
class wxTextCtrl;

class CDlgOptInternationalWindow : public wxPanel {
 public:
  enum {
    ID_DECIMALS = 1000,
    ID_LANGUAGE = 1031,
    ID_FIRST_DAY = 1032,
    ID_SHOW_ON_TOTALS = 1050,
    ID_THOUSANDS = 1051,
    // The weekday ids run on without a gap, so day n, with Sunday as 0, is ID_SUNDAY + n:
    // Wednesday is 1052 + 3 = 1055. The next id after Saturday is already taken.
    ID_SUNDAY = 1052,  // .. 1058 Saturday
    ID_DEFAULT_SYMBOL = 1059,
    ID_DECIMALS_SPIN = 1149,
    ID_RESTORE = 1158
  };

  CDlgOptInternationalWindow(wxWindow* parent, CDlgOptInternational& controller, const wxString& heading);

  // Reads the controls into the controller (before its apply).
  void readControls();

 private:
  void showValues();

  CDlgOptInternational& controller_;
  wxChoice* language_ = nullptr;
  wxTextCtrl* decimals_ = nullptr;
  wxSpinButton* spin_ = nullptr;
  wxCheckBox* thousands_ = nullptr;
  wxCheckBox* defaultSymbol_ = nullptr;
  wxCheckBox* onTotals_ = nullptr;
  wxChoice* firstDay_ = nullptr;
  wxCheckBox* workDays_[7] = {};
  bool updating_ = false;
};
