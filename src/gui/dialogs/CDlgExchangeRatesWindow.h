#pragma once
// The currency list's window over its controller: the day, the currencies with their check
// boxes and rates, the selected currency's symbol, base box and the two rate lines, and the
// buttons that save, download and update. Enter saves; Escape and Close close.

#include <wx/dialog.h>

class CDlgExchangeRates;
class CKyListCtrl;
class wxButton;
class wxCheckBox;
class CKyDateField;
class wxKeyEvent;
class wxStaticText;
class wxTextCtrl;

class CDlgExchangeRatesWindow : public wxDialog {
 public:
  enum {
    ID_RATE = 1000,
    ID_REVERSE = 1001,
    ID_DATE = 1002,
    ID_SYMBOL = 1003,
    ID_LIST = 1141,
    ID_BASE_LINE = 1142,
    ID_RATE_CODE = 1143,
    ID_CURRENCY_LINE = 1144,
    ID_BASE_CODE = 1145,
    ID_DOWNLOAD = 1146,
    ID_CURRENCY_CAPTION = 1147,
    ID_SYMBOL_CAPTION = 1148,
    ID_CURRENCY_NAME = 1149,
    ID_SAVE = 1150,
    ID_UPDATE = 1172,
    ID_SHOW_ALL = 1174,
    ID_BASE = 1175
  };

  // The controller has its members; the window runs OnInitDialog, and in the automatic mode the
  // update once it is shown, then ends with OK.
  CDlgExchangeRatesWindow(wxWindow* parent, CDlgExchangeRates& controller);

  // What a handler of the controller left: rows, selection, fields, states.
  void showController();

 private:
  void readFields();
  void showFields();
  void showStates();
  // Reads the fields, runs the handler, shows the result.
  template <typename Handler>
  void run(Handler handler);
  void onCharHook(wxKeyEvent& event);
  // Close and Escape mark the day when something changed.
  void endWith(int result);

  CDlgExchangeRates& controller_;
  CKyDateField* date_ = nullptr;
  wxCheckBox* showAll_ = nullptr;
  CKyListCtrl* list_ = nullptr;
  wxStaticText* currencyCaption_ = nullptr;
  wxStaticText* currencyName_ = nullptr;
  wxStaticText* symbolCaption_ = nullptr;
  wxTextCtrl* symbol_ = nullptr;
  wxCheckBox* base_ = nullptr;
  wxStaticText* baseLine_ = nullptr;
  wxTextCtrl* rate_ = nullptr;
  wxStaticText* rateCode_ = nullptr;
  wxStaticText* currencyLine_ = nullptr;
  wxTextCtrl* reverse_ = nullptr;
  wxStaticText* baseCode_ = nullptr;
  wxButton* download_ = nullptr;
  wxButton* save_ = nullptr;
  wxButton* update_ = nullptr;
  bool showing_ = false;  // events caused by showController itself are not the user's
};
