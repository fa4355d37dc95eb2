#pragma once
// The calendar a date field drops down below itself. It takes the keys while it shows; a pick
// or Escape closes it and hands the focus back to the field's text, and so does a click outside.

#include <wx/popupwin.h>

#include <functional>

#include "core/services/CDateParts.h"

class CKyMonthPicker;

class CKyDatePopup : public wxPopupTransientWindow {
 public:
  // onPick gets the chosen day; onClosed runs whenever the calendar goes, picked or not.
  CKyDatePopup(wxWindow* owner, std::function<void(const CDateParts&)> onPick, std::function<void()> onClosed);

  // Drops the calendar down below (or above, where the screen ends) the owner's screen rectangle.
  void openAt(const wxRect& ownerOnScreen, const CDateParts& day, const CDateParts& first, const CDateParts& last,
              int startDayOfWeek);
  CKyMonthPicker* picker() const { return picker_; }
  void close();

 private:
  void OnDismiss() override;

  CKyMonthPicker* picker_ = nullptr;
  std::function<void(const CDateParts&)> onPick_;
  std::function<void()> onClosed_;
};
