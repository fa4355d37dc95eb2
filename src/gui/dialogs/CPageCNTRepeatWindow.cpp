/*
 * Builds the repeat page's controls and moves their state to and from the controller. The
 * constructor opens the controller, makes and fills the controls, shows the starting state and
 * only then binds the events. From there a user action goes through run: readFields copies the
 * controls into the controller, the controller's handler changes its members, and showController
 * writes them back and ends with showStates for what is enabled. The controller is held by
 * reference, so it must outlive the page, while the wx parents own the controls behind the raw
 * pointers.
 */
#include "gui/dialogs/CPageCNTRepeatWindow.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/valtext.h>

#include <algorithm>
#include <ctime>

#include "core/dialogs/CPageCNTRepeat.h"
#include "core/services/CTime.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyDateField.h"
#include "gui/controls/PlanDateRange.h"
#include "gui/dialogs/DialogFields.h"

using fintrel::gui::fillChoice;
using fintrel::gui::fromWx;
using fintrel::gui::selectExactly;
using fintrel::gui::toWx;

namespace {

// Goes through local calendar fields, so the time of day is dropped. A time that has no local form
// gives wxDefaultDateTime, which is not a valid date.
wxDateTime dateOf(int64_t time) {
  std::tm local{};
  if (!CTime(time).getLocalTm(local)) return wxDefaultDateTime;
  // tm_mon and wxDateTime::Month both count from 0, so March is 2 in both and needs no shift;
  // tm_year counts from 1900, so 124 becomes 2024.
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(local.tm_mday), static_cast<wxDateTime::Month>(local.tm_mon),
                    local.tm_year + 1900);
}

// The picker's day at 00:00:00; the old value when the picker holds no date.
int64_t dayStartOf(const wxDateTime& date, int64_t old) {
  // Tested first because the getters of wxDateTime must not be called on an invalid date.
  if (!date.IsValid()) return old;
  try {
    // wxDateTime counts months from 0 and CTime from 1, so March goes from 2 to 3.
    return CTime(date.GetYear(), static_cast<int>(date.GetMonth()) + 1, date.GetDay(), 0, 0, 0).getTime();
  } catch (const CTimeError&) {
    // A day that CTime refuses leaves the controller's time as it was, so the exception does not
    // reach the event handler.
    return old;
  }
}

}  // namespace

CPageCNTRepeatWindow::CPageCNTRepeatWindow(wxWindow* parent, CPageCNTRepeat& controller)
    : wxPanel(parent, wxID_ANY), controller_(controller) {
  // Runs before any control is made, since the weekday captions and the entries of the choices are
  // read from the controller further down.
  controller_.OnInitDialog();
  const int gap = FromDIP(6);
  auto text = [this](wxWindowID id, const wxString& label) { return new wxStaticText(this, id, label); };
  // The space goes to the right of each window in the row, the last one included.
  auto row = [](std::initializer_list<wxWindow*> windows, int space) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* window : windows) line->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, space);
    return line;
  };

  // wxRB_GROUP opens a radio group, and the radio buttons made after it join until the next one
  // with that style, so the order of creation matters. The index in kinds_ is also the value of
  // the controller's kind: 3 is monthly on a day of the month.
  kinds_[0] = new wxRadioButton(this, ID_ONCE, _("O&nce"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  kinds_[1] = new wxRadioButton(this, ID_EVERY_N_DAYS, _("&Daily:"));
  kinds_[2] = new wxRadioButton(this, ID_EVERY_N_WEEKS, _("&Weekly:"));
  kinds_[3] = new wxRadioButton(this, ID_MONTHLY_ON_DAY, _("&Monthly:"));
  kinds_[4] = new wxRadioButton(this, ID_MONTHLY_ON_WEEKDAY, _("Monthly on t&he:"));

  days_ = new wxChoice(this, ID_DAYS);
  // Opens a second group. Without the style, picking Day or Workday would clear the chosen kind.
  anyDay_ = new wxRadioButton(this, ID_ANY_DAY, _("Day"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  workday_ = new wxRadioButton(this, ID_WORKDAY, _("Workday"));

  weeks_ = new wxChoice(this, ID_WEEKS);
  weekOnLabel_ = text(ID_WEEK_ON_LABEL, _("week on:"));
  // The seven days in two lines, so that a large font keeps them inside the page.
  auto* weekdayBoxes = new wxFlexGridSizer(4, wxSize(0, gap / 2));
  // The index ties three things together: the ID (1050 for day 0 to 1056 for day 6), the caption
  // in weekdayEntries and the flag in weekdayFlags.
  for (size_t day = 0; day < weekdays_.size(); ++day) {
    weekdays_[day] = new wxCheckBox(this, ID_SUNDAY + static_cast<int>(day),
                                    toWx(controller_.weekdayEntries[day]));
    weekdayBoxes->Add(weekdays_[day], 0, wxRIGHT, gap);
  }

  // The filter and the length limit act on typing only; the number itself is left to the
  // controller, which is told when the field loses focus.
  day_ = new wxTextCtrl(this, ID_DAY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_CENTRE,
                        wxTextValidator(wxFILTER_DIGITS));
  day_->SetMaxLength(CPageCNTRepeat::maxDayText);
  // The width only: the height is the field's own at the user's font.
  day_->SetInitialSize(wxSize(day_->GetSizeFromTextSize(day_->GetTextExtent("0000").GetWidth()).x, -1));
  dayOfLabel_ = text(ID_DAY_OF_LABEL, _("day of"));
  monthsForDay_ = new wxChoice(this, ID_MONTHS_FOR_DAY);
  monthLabel_ = text(ID_MONTH_LABEL, _("month"));

  ordinal_ = new wxChoice(this, ID_ORDINAL);
  weekday_ = new wxChoice(this, ID_WEEKDAY);
  ofLabel_ = text(ID_OF_LABEL, _("of"));
  monthsForWeekday_ = new wxChoice(this, ID_MONTHS_FOR_WEEKDAY);
  weekdayMonthLabel_ = text(ID_WEEKDAY_MONTH_LABEL, _("month"));

  auto* kindsGrid = new wxFlexGridSizer(2, wxSize(gap, gap));
  kindsGrid->Add(kinds_[0], 0, wxALIGN_CENTER_VERTICAL);
  // Fills the cell beside "Once", so that the next radio button starts a new line of the
  // two-column grid.
  kindsGrid->AddSpacer(0);
  kindsGrid->Add(kinds_[1], 0, wxALIGN_CENTER_VERTICAL);
  kindsGrid->Add(row({days_, anyDay_, workday_}, gap));
  kindsGrid->Add(kinds_[2], 0, wxALIGN_CENTER_VERTICAL);
  kindsGrid->Add(row({weeks_, weekOnLabel_}, gap));
  // Keeps the radio column empty here, so that the weekday boxes stand under the weeks row they
  // belong to.
  kindsGrid->AddSpacer(0);
  kindsGrid->Add(weekdayBoxes);
  kindsGrid->Add(kinds_[3], 0, wxALIGN_CENTER_VERTICAL);
  kindsGrid->Add(row({day_, dayOfLabel_, monthsForDay_, monthLabel_}, gap));
  kindsGrid->Add(kinds_[4], 0, wxALIGN_CENTER_VERTICAL);
  kindsGrid->Add(row({ordinal_, weekday_, ofLabel_, monthsForWeekday_, weekdayMonthLabel_}, gap));

  // The range controls are children of the static box and not of the page, so disabling the box
  // takes them along.
  auto* rangeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Range"));
  range_ = rangeBox->GetStaticBox();
  range_->SetId(ID_RANGE);
  startLabel_ = new wxStaticText(range_, ID_START_LABEL, _("Start:"));
  const long pickerStyle = wxDP_DROPDOWN | wxDP_SHOWCENTURY;
  start_ = new CKyDateField(range_, ID_START, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, pickerStyle);
  // The third radio group. endAfter_ joins it although the date field is made in between, because
  // only radio buttons count.
  endBy_ = new wxRadioButton(range_, ID_END_BY, _("End &By:"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  end_ = new CKyDateField(range_, ID_END, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, pickerStyle);
  endAfter_ = new wxRadioButton(range_, ID_END_AFTER, _("End A&fter:"));
  count_ = new wxTextCtrl(range_, ID_COUNT, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                          wxTextValidator(wxFILTER_DIGITS));
  count_->SetMaxLength(CPageCNTRepeat::maxCountText);
  count_->SetInitialSize(wxSize(count_->GetSizeFromTextSize(count_->GetTextExtent("00000").GetWidth()).x, -1));
  occurrencesLabel_ = new wxStaticText(range_, ID_OCCURRENCES_LABEL, _("occurrences"));
  // Only days of the plan can be picked.
  fintrel::gui::limitToPlanPeriod(*start_, controller_.project);
  fintrel::gui::limitToPlanPeriod(*end_, controller_.project);
  auto* rangeGrid = new wxFlexGridSizer(2, wxSize(gap, gap));
  rangeGrid->Add(startLabel_, 0, wxALIGN_CENTER_VERTICAL);
  rangeGrid->Add(start_, 0, wxALIGN_CENTER_VERTICAL);
  rangeGrid->Add(endBy_, 0, wxALIGN_CENTER_VERTICAL);
  rangeGrid->Add(end_, 0, wxALIGN_CENTER_VERTICAL);
  rangeGrid->Add(endAfter_, 0, wxALIGN_CENTER_VERTICAL);
  rangeGrid->Add(row({count_, occurrencesLabel_}, gap));
  rangeBox->Add(rangeGrid, 0, wxALL, gap);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(kindsGrid, 0, wxALL, FromDIP(10));
  top->Add(rangeBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  SetSizer(top);

  // The entries must be in place before showController, which selects by position and, for the
  // weekday, by text.
  fillChoice(days_, controller_.dayEntries);
  fillChoice(weeks_, controller_.weekEntries);
  fillChoice(monthsForDay_, controller_.monthEntries);
  fillChoice(monthsForWeekday_, controller_.monthEntries);
  fillChoice(ordinal_, controller_.ordinalEntries);
  fillChoice(weekday_, controller_.weekdayEntries);
  // The two date fields are written only here. showController leaves them out, so after opening,
  // dates go from the fields to the controller and not back.
  start_->SetValue(dateOf(controller_.startDate));
  end_->SetValue(dateOf(controller_.endDate));
  showController();

  // In the order of kinds_, as the loop below pairs handler and radio button by index.
  const std::array<void (CPageCNTRepeat::*)(), 5> kindHandlers = {
      &CPageCNTRepeat::onOnce, &CPageCNTRepeat::onEveryNDays, &CPageCNTRepeat::onEveryNWeeks,
      &CPageCNTRepeat::onMonthlyOnDay, &CPageCNTRepeat::onMonthlyOnWeekday};
  for (size_t kind = 0; kind < kinds_.size(); ++kind) {
    // The handler is copied into the lambda because the loop variable is gone when the event
    // comes. SetValue on a radio button sends no event, so showController cannot start a handler
    // again.
    kinds_[kind]->Bind(wxEVT_RADIOBUTTON, [this, handler = kindHandlers[kind]](wxCommandEvent&) {
      run([this, handler] { (controller_.*handler)(); });
    });
  }
  endBy_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { run([this] { controller_.onEndBy(); }); });
  endAfter_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { run([this] { controller_.onEndAfter(); }); });
  // The controller sees the text when the user leaves the field, not at each key, and what it
  // makes of it is shown at once. Skip passes the event on, which the native control needs for its
  // own focus handling.
  day_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    run([this] { controller_.onDayKillFocus(); });
    event.Skip();
  });
  count_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    run([this] { controller_.onCountKillFocus(); });
    event.Skip();
  });
}

// Reading comes first so that the handler works on what is on screen, and showing comes last so
// that its changes win over the old contents. A handler called without this frame would work on
// stale members.
template <typename Handler>
void CPageCNTRepeatWindow::run(Handler handler) {
  readFields();
  handler();
  showController();
}

void CPageCNTRepeatWindow::readFields() {
  // The group has one button set, whose index becomes kind; if none were set, kind would stay as
  // it is.
  for (size_t kind = 0; kind < kinds_.size(); ++kind)
    if (kinds_[kind]->GetValue()) controller_.kind = static_cast<int>(kind);
  controller_.workdaysOnly = workday_->GetValue() ? 1 : 0;
  for (size_t day = 0; day < weekdays_.size(); ++day) controller_.weekdayFlags[day] = weekdays_[day]->GetValue() ? 1 : 0;
  controller_.dayText = fromWx(day_->GetValue());
  // The weekday travels as text, unlike the other choices, and is empty when nothing is selected.
  controller_.weekdayText = fromWx(weekday_->GetStringSelection());
  // GetSelection gives -1 when nothing is selected; max turns that into position 0, so the
  // controller gets no negative position.
  controller_.daysPosition = std::max(0, days_->GetSelection());
  controller_.weeksPosition = std::max(0, weeks_->GetSelection());
  controller_.monthsForDayPosition = std::max(0, monthsForDay_->GetSelection());
  controller_.monthsForWeekdayPosition = std::max(0, monthsForWeekday_->GetSelection());
  controller_.ordinalPosition = std::max(0, ordinal_->GetSelection());
  controller_.endChoice = endAfter_->GetValue() ? CPageCNTRepeat::EndAfter : CPageCNTRepeat::EndBy;
  controller_.countText = fromWx(count_->GetValue());
  // The date comes back at midnight even if the user did not touch it: a start of 14:30 becomes
  // 00:00:00 of the same local day.
  controller_.startDate = dayStartOf(start_->GetValue(), controller_.startDate);
  controller_.endDate = dayStartOf(end_->GetValue(), controller_.endDate);
}

void CPageCNTRepeatWindow::showController() {
  // The clamp keeps the index inside the five buttons: -1 shows the first and 7 the last.
  kinds_[static_cast<size_t>(std::clamp(controller_.kind, 0, 4))]->SetValue(true);
  (controller_.workdaysOnly != 0 ? workday_ : anyDay_)->SetValue(true);
  for (size_t day = 0; day < weekdays_.size(); ++day) weekdays_[day]->SetValue(controller_.weekdayFlags[day] != 0);
  // ChangeValue, unlike SetValue, sends no text event.
  day_->ChangeValue(toWx(controller_.dayText));
  selectExactly(weekday_, controller_.weekdayText);
  days_->SetSelection(controller_.daysPosition);
  weeks_->SetSelection(controller_.weeksPosition);
  monthsForDay_->SetSelection(controller_.monthsForDayPosition);
  monthsForWeekday_->SetSelection(controller_.monthsForWeekdayPosition);
  ordinal_->SetSelection(controller_.ordinalPosition);
  (controller_.endChoice == CPageCNTRepeat::EndAfter ? endAfter_ : endBy_)->SetValue(true);
  count_->ChangeValue(toWx(controller_.countText));
  showStates();
}

// The kind buttons are left out, so the user can always switch to another kind; the rest of each
// row follows its own flag.
void CPageCNTRepeatWindow::showStates() {
  // The list type is spelled out because the pointers have different classes and a bare brace list
  // would not give one common type.
  for (wxWindow* window : std::initializer_list<wxWindow*>{days_, anyDay_, workday_}) window->Enable(controller_.daysEnabled);
  for (wxWindow* window : std::initializer_list<wxWindow*>{weeks_, weekOnLabel_}) window->Enable(controller_.weeksEnabled);
  for (wxCheckBox* box : weekdays_) box->Enable(controller_.weeksEnabled);
  for (wxWindow* window : std::initializer_list<wxWindow*>{day_, dayOfLabel_, monthsForDay_, monthLabel_})
    window->Enable(controller_.dayOfMonthEnabled);
  for (wxWindow* window :
       std::initializer_list<wxWindow*>{ordinal_, weekday_, ofLabel_, monthsForWeekday_, weekdayMonthLabel_})
    window->Enable(controller_.weekdayOfMonthEnabled);
  // end_ and count_ are missing here because they have flags of their own below. As children of
  // range_ they still stay off while the box is off, whatever those flags say.
  for (wxWindow* window : std::initializer_list<wxWindow*>{range_, startLabel_, start_, endBy_, endAfter_, occurrencesLabel_})
    window->Enable(controller_.rangeEnabled);
  end_->Enable(controller_.endPickerEnabled);
  count_->Enable(controller_.countEnabled);
}
