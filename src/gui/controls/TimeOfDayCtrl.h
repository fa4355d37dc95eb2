#pragma once
// A time of day without seconds in the locale's short time form ("9:05 AM", "09:05"): a text
// field with arrows beside it. Up and Down (keys or arrows) step the hour, the minute or the
// AM/PM mark under the caret; typed text counts as soon as it reads as a time and is written
// again in the locale's form when the field loses the focus. Each change of the time sends
// EVT_TIME_OF_DAY_CHANGED.

#include <wx/panel.h>

#include "core/services/TimeOfDayText.h"

class CUtilFuncs;
class wxFocusEvent;
class wxKeyEvent;
class wxSpinButton;
class wxTextCtrl;

class TimeOfDayCtrl : public wxPanel {
 public:
  TimeOfDayCtrl(wxWindow* parent, wxWindowID id, fintrel::TimeOfDayText format,
                fintrel::HourMinute time = {9, 0});

  // The form of the times the program's lists show: the windows' language, else the user's locale.
  static fintrel::TimeOfDayText formatFor(const CUtilFuncs* utilFuncs);

  fintrel::HourMinute time() const { return time_; }
  // Shows the time; sends no event.
  void setTime(fintrel::HourMinute time);
  wxTextCtrl* textField() const { return text_; }

  bool AcceptsFocus() const override { return false; }

 private:
  void onKeyDown(wxKeyEvent& event);
  void onText(wxCommandEvent& event);
  void onKillFocus(wxFocusEvent& event);
  // Steps the part under the caret and keeps that part selected.
  void stepPart(int delta);
  void show(fintrel::HourMinute time);
  void notify();

  fintrel::TimeOfDayText format_;
  fintrel::HourMinute time_;
  wxTextCtrl* text_ = nullptr;
  wxSpinButton* arrows_ = nullptr;
  bool showing_ = false;
};
