#pragma once
// The month grid of a date field's calendar: a header with the month, its year and arrows to the
// months before and after, the weekday names of the program's language, and six weeks of days.
// Arrow keys, Page Up/Down (with Shift: a year), Home and End move the highlighted day inside the
// field's range; Enter, Space or a click picks it, Escape closes without a choice.

#include <wx/window.h>

#include <array>
#include <functional>
#include <string>

#include "core/calendar/DatePickerMonth.h"
#include "core/services/CDateParts.h"

class CKyMonthPicker : public wxWindow {
 public:
  CKyMonthPicker(wxWindow* parent, std::function<void(const CDateParts&)> onPick, std::function<void()> onCancel);

  // Shows the month of day with day highlighted; days outside [first, last] cannot be picked.
  void showDay(const CDateParts& day, const CDateParts& first, const CDateParts& last, int startDayOfWeek);
  const CDateParts& highlighted() const { return highlighted_; }
  // The month and year the header shows.
  wxString headerText() const;
  // The moves of the keys, for a test or a caller.
  void move(fintrel::PickerMove step);
  void pick();

  bool AcceptsFocus() const override { return true; }

 private:
  wxSize DoGetBestClientSize() const override;
  void onPaint(wxPaintEvent& event);
  void onKey(wxKeyEvent& event);
  void onLeftDown(wxMouseEvent& event);
  void onWheel(wxMouseEvent& event);
  // Cell metrics from the font.
  wxSize cellSize() const;
  int headerHeight() const;
  wxRect dayRect(size_t index) const;
  wxRect arrowRect(bool next) const;
  void showMonthOf(const CDateParts& day);

  std::function<void(const CDateParts&)> onPick_;
  std::function<void()> onCancel_;
  CDateParts highlighted_;
  CDateParts first_;
  CDateParts last_;
  int startDayOfWeek_ = 1;
  int shownYear_ = 0;
  int shownMonth_ = 0;
  std::array<CDateParts, 42> days_{};
  std::array<wxString, 7> weekdayNames_{};  // Sunday first
};
