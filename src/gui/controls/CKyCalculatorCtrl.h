#pragma once

#include <wx/dialog.h>

#include "core/calendar/CalculatorEngine.h"

class CKyStatic;

// The pop-up calculator. Modal for an amount field (preload the amount, run it, read result()
// back once it closes) or modeless as a free tool that keeps its state while hidden.
// Keys: digits, "." and "," as the point, + - * /, Enter "=", Escape "C" (neither closes the
// window), F9 +/-, Delete CE, Backspace.
class CKyCalculatorCtrl : public wxDialog {
 public:
  enum {
    ID_DIGIT_0 = 1041, ID_DIGIT_1 = 1038, ID_DIGIT_2 = 1039, ID_DIGIT_3 = 1040, ID_DIGIT_4 = 1216,
    ID_DIGIT_5 = 1036, ID_DIGIT_6 = 1037, ID_DIGIT_7 = 1214, ID_DIGIT_8 = 1215, ID_DIGIT_9 = 1034,
    ID_POINT = 1043, ID_ADD = 1047, ID_SUBTRACT = 1046, ID_MULTIPLY = 1045, ID_DIVIDE = 1044,
    ID_EQUALS = 1051, ID_SIGN = 1042, ID_BACKSPACE = 1048, ID_CLEAR_ENTRY = 1049, ID_CLEAR = 1050,
    ID_RECIPROCAL = 1052, ID_PERCENT = 1053, ID_DISPLAY = 1213
  };

  explicit CKyCalculatorCtrl(wxWindow* parent);

  // Shows value as the result; drops a pending operator.
  void setResult(double value);
  // Continues typing from value, shown with the given decimals (-1 automatic).
  void setEntry(double value, int decimals);
  double result() const { return engine_.result(); }
  // False while the display shows an error (after a division by zero).
  bool resultIsNumber() const { return engine_.resultIsNumber(); }
  void press(fintrel::CalculatorKey key);

  const fintrel::CalculatorEngine& engine() const { return engine_; }
  CKyStatic* display() const { return display_; }

  // The modal use from an amount field: preloads amount, runs the calculator and, once it is
  // closed, writes a numeric result back. False when the result was no number.
  static bool editAmount(wxWindow* parent, double& amount);

 private:
  void onButton(wxCommandEvent& event);
  void onShow(wxShowEvent& event);
  void onCharHook(wxKeyEvent& event);
  void onChar(wxKeyEvent& event);
  void showValue();

  fintrel::CalculatorEngine engine_;
  CKyStatic* display_ = nullptr;
};
