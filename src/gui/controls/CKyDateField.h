#pragma once
// The program's date field, in place of the toolkit's date picker: a text field that shows and
// takes the date in the program's short date picture (the order of the interface language, as
// every date the program writes), and a button, Alt+Down or F4 that drops a calendar down to
// pick from. The value stays inside the field's range. A typed text that is no date of the range
// is refused where the field is left, on Enter or when its dialog is confirmed: the field is
// marked, says why, keeps the text as typed and keeps its value.
//
// As a text field it takes the letter of the label made just before it and is reached by Tab
// once enabled. It answers as the picker did: GetValue, SetValue, SetRange, GetRange, and
// wxEVT_DATE_CHANGED when the user changes the day.

#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/panel.h>

#include "core/services/CDateParts.h"

class CKyDatePopup;
class wxButton;
class wxTextCtrl;

class CKyDateField : public wxPanel {
 public:
  // style: the picker's wxDP_ flags are taken and need nothing here.
  CKyDateField(wxWindow* parent, wxWindowID id, const wxDateTime& date = wxDefaultDateTime,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

  // The day at 00:00:00: the typed one when the text is a day of the range, else the last good one.
  wxDateTime GetValue() const;
  // An invalid date changes nothing; a day outside the range shows the nearer end. The value the
  // field already holds leaves a refused text as it is. No event.
  void SetValue(const wxDateTime& date);
  // An invalid end leaves that side open (to the program's first or last day).
  void SetRange(const wxDateTime& first, const wxDateTime& last);
  bool GetRange(wxDateTime* first, wxDateTime* last) const;

  // Reads the text as Enter does: a day of the range becomes the value (with the event when it
  // changed) and is shown in the picture; anything else marks the field. True for a day.
  bool commitText();
  bool isMarked() const { return marked_; }
  void openCalendar();
  void closeCalendar();
  wxTextCtrl* textField() const { return text_; }
  wxButton* calendarButton() const { return button_; }
  CKyDatePopup* calendar() const { return popup_; }

 private:
  void showValue();
  void mark(bool marked, const wxString& why = wxString());
  void pickDay(const CDateParts& day);
  void sendChanged();
  void onText(wxCommandEvent& event);
  void onKey(wxKeyEvent& event);
  void onTextKillFocus(wxFocusEvent& event);

  wxTextCtrl* text_ = nullptr;
  wxButton* button_ = nullptr;
  CKyDatePopup* popup_ = nullptr;
  CDateParts value_;
  CDateParts first_;
  CDateParts last_;
  bool marked_ = false;
  bool calendarOpen_ = false;
};

// Reads every enabled date field inside the window as its dialog's OK does: a button that writes
// with the dates calls it first, so that a refused text never writes the date shown before it.
// False, with the first refused field focused, while any field is refused.
bool commitDateFields(wxWindow& within);

