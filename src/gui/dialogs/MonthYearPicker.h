#pragma once
// A month of a year: a choice of the month names beside a year field with up and down arrows.
// A year field that holds no year of the allowed range is marked in red; its dialog refuses OK
// meanwhile (the field's text events reach the dialog).

#include <wx/panel.h>

#include <array>
#include <optional>
#include <string>

class CKyStatic;
class wxChoice;
class wxSpinButton;
class wxTextCtrl;

class MonthYearPicker : public wxPanel {
 public:
  // monthNames: January first.
  MonthYearPicker(wxWindow* parent, wxWindowID id, const std::array<std::u16string, 12>& monthNames, int minYear,
                  int maxYear);

  // The year typed, when the field holds exactly a year of the allowed range.
  std::optional<int> typedYear() const;
  bool yearValid() const { return typedYear().has_value(); }
  // The typed year; 0 while the field holds none.
  int year() const;
  int month() const;  // 1..12
  void setMonth(int year, int month);

  wxChoice* monthChoice() const { return month_; }
  wxTextCtrl* yearField() const { return year_; }
  CKyStatic* yearMarker() const { return marker_; }

 private:
  // A year further or back from the one typed (from the range's edge when none is), kept in range.
  void stepYear(int delta);
  void showYearState();

  wxChoice* month_ = nullptr;
  wxTextCtrl* year_ = nullptr;
  wxSpinButton* arrows_ = nullptr;
  CKyStatic* marker_ = nullptr;
  int minYear_;
  int maxYear_;
};
