/*
 * Edits a time of day held in time_, with the text field as its written form. Keys and arrows go
 * through stepPart(), typing through onText(); both store the new time first and then send the
 * event through notify(). show() writes the text under the showing_ flag, so that onText() does
 * not take the control's own writing for the user's.
 */
#include "gui/controls/TimeOfDayCtrl.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <utility>

#include "core/model/CUtilFuncs.h"
#include "core/services/LocaleProvider.h"
#include "gui/app/WxText.h"
#include "gui/controls/ControlEvents.h"

using fintrel::HourMinute;
using fintrel::TimeOfDayText;
using fintrel::gui::fromWx;
using fintrel::gui::toWx;

TimeOfDayCtrl::TimeOfDayCtrl(wxWindow* parent, wxWindowID id, TimeOfDayText format, HourMinute time)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
      format_(std::move(format)),
      time_(time) {
  text_ = new wxTextCtrl(this, wxID_ANY);
  arrows_ = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  // The button's value carries no meaning: the wxEVT_SPIN handler puts it back to 0, so the wide
  // range leaves room in both directions.
  arrows_->SetRange(-1000000, 1000000);
  arrows_->SetValue(0);

  // Wide enough for the widest time the form writes, AM/PM mark included.
  int widest = 0;
  wxClientDC dc(text_);
  dc.SetFont(text_->GetFont());
  for (HourMinute sample : {HourMinute{10, 58}, HourMinute{22, 58}, HourMinute{0, 0}})
    widest = std::max(widest, dc.GetTextExtent(toWx(format_.text(sample))).GetWidth());
  // The width only: the height is the field's own at the user's font.
  text_->SetInitialSize(wxSize(text_->GetSizeFromTextSize(widest + FromDIP(8)).x, -1));

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(text_, 1, wxALIGN_CENTER_VERTICAL);
  row->Add(arrows_, 0, wxEXPAND);
  SetSizerAndFit(row);
  show(time_);

  text_->Bind(wxEVT_KEY_DOWN, &TimeOfDayCtrl::onKeyDown, this);
  text_->Bind(wxEVT_TEXT, &TimeOfDayCtrl::onText, this);
  text_->Bind(wxEVT_KILL_FOCUS, &TimeOfDayCtrl::onKillFocus, this);
  arrows_->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent&) { stepPart(1); });
  arrows_->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent&) { stepPart(-1); });
  arrows_->Bind(wxEVT_SPIN, [this](wxSpinEvent&) { arrows_->SetValue(0); });
}

TimeOfDayText TimeOfDayCtrl::formatFor(const CUtilFuncs* utilFuncs) {
  return TimeOfDayText(*(utilFuncs != nullptr ? utilFuncs->localeProvider() : fintrel::userLocaleProvider()));
}

void TimeOfDayCtrl::setTime(HourMinute time) {
  time_ = time;
  show(time);
}

void TimeOfDayCtrl::show(HourMinute time) {
  showing_ = true;
  text_->ChangeValue(toWx(format_.text(time)));
  showing_ = false;
}

void TimeOfDayCtrl::notify() {
  wxCommandEvent event(EVT_TIME_OF_DAY_CHANGED, GetId());
  event.SetEventObject(this);
  // Minutes since midnight: 9:05 goes out as 9 * 60 + 5 = 545.
  event.SetInt(time_.hour * 60 + time_.minute);
  ProcessWindowEvent(event);
}

void TimeOfDayCtrl::stepPart(int delta) {
  // A typed text that reads as a time was taken already; anything else steps the last time.
  const TimeOfDayText::Part part = format_.partAt(time_, static_cast<std::size_t>(text_->GetInsertionPoint()));
  time_ = TimeOfDayText::step(time_, part, delta);
  show(time_);
  // The span is looked up after the step because the text may change its length, as from 9:05 to
  // 10:05.
  const auto [first, last] = format_.span(time_, part);
  text_->SetSelection(static_cast<long>(first), static_cast<long>(last));
  notify();
}

void TimeOfDayCtrl::onKeyDown(wxKeyEvent& event) {
  if (event.GetModifiers() == wxMOD_NONE && (event.GetKeyCode() == WXK_UP || event.GetKeyCode() == WXK_DOWN)) {
    stepPart(event.GetKeyCode() == WXK_UP ? 1 : -1);
    // Without Skip() the field does not act on Up and Down itself, so the part just selected stays
    // selected.
    return;
  }
  event.Skip();
}

void TimeOfDayCtrl::onText(wxCommandEvent&) {
  if (showing_) return;
  const std::optional<HourMinute> typed = format_.parse(fromWx(text_->GetValue()));
  // Text that does not read as a time yet leaves time_ alone, and another spelling of the same
  // time sends no event.
  if (!typed || *typed == time_) return;
  time_ = *typed;
  notify();
}

void TimeOfDayCtrl::onKillFocus(wxFocusEvent& event) {
  // Text left unfinished gives way to the last time taken. Skip() lets the field do its own focus
  // handling.
  show(time_);
  event.Skip();
}
