/*
 * Wraps a month picker in a transient pop-up and reports its end through two callbacks. openAt
 * loads the picker before the window is sized and shown; a pick closes first, so onClosed_ runs
 * before onPick_.
 */
#include "gui/controls/CKyDatePopup.h"

#include <wx/sizer.h>

#include "gui/controls/CKyMonthPicker.h"

CKyDatePopup::CKyDatePopup(wxWindow* owner, std::function<void(const CDateParts&)> onPick,
                           std::function<void()> onClosed)
    : wxPopupTransientWindow(owner, wxBORDER_SIMPLE), onPick_(std::move(onPick)), onClosed_(std::move(onClosed)) {
  picker_ = new CKyMonthPicker(
      this,
      [this](const CDateParts& day) {
        close();
        if (onPick_) onPick_(day);
      },
      [this] { close(); });
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(picker_, 1, wxEXPAND);
  SetSizerAndFit(sizer);
}

void CKyDatePopup::openAt(const wxRect& ownerOnScreen, const CDateParts& day, const CDateParts& first,
                          const CDateParts& last, int startDayOfWeek) {
  picker_->showDay(day, first, last, startDayOfWeek);
  Fit();
  Position(ownerOnScreen.GetTopLeft(), wxSize(0, ownerOnScreen.height));
  Popup(picker_);
}

void CKyDatePopup::close() {
  if (!IsShown()) return;
  // Dismiss only hides the window and does not call OnDismiss, so onClosed_ is run here by hand,
  // once for each closing.
  Dismiss();
  if (onClosed_) onClosed_();
}

void CKyDatePopup::OnDismiss() {
  // A click outside: the calendar has gone without a pick.
  if (onClosed_) onClosed_();
}
