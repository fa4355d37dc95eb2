#pragma once
// The calendar period dialog's window: the start and the finish month, OK and Cancel. OK stays
// open when the controller refuses the period, and is disabled while a year field holds no year.

#include <wx/dialog.h>

class CDlgCalendarPeriod;
class MonthYearPicker;

class CDlgCalendarPeriodWindow : public wxDialog {
 public:
  enum { ID_START = 1114, ID_FINISH = 1237 };

  // The controller has its members; the window runs its opening.
  CDlgCalendarPeriodWindow(wxWindow* parent, CDlgCalendarPeriod& controller);

  MonthYearPicker* startPicker() const { return start_; }
  MonthYearPicker* finishPicker() const { return finish_; }

 private:
  bool yearsValid() const;
  void onOK();

  CDlgCalendarPeriod& controller_;
  MonthYearPicker* start_ = nullptr;
  MonthYearPicker* finish_ = nullptr;
};
