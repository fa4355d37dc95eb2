#pragma once
// A month of a year: a choice of the month names beside a year spin control.

#include <wx/panel.h>

#include <array>
#include <string>

class wxChoice;
class wxSpinCtrl;

class MonthYearPicker : public wxPanel {
 public:
  // monthNames: January first.
  MonthYearPicker(wxWindow* parent, wxWindowID id, const std::array<std::u16string, 12>& monthNames, int minYear,
                  int maxYear);

  int year() const;
  int month() const;  // 1..12
  void setMonth(int year, int month);

  wxChoice* monthChoice() const { return month_; }
  wxSpinCtrl* yearSpin() const { return year_; }

 private:
  wxChoice* month_ = nullptr;
  wxSpinCtrl* year_ = nullptr;
};
