/*
 * Lets the user choose one of five ways to move transactions, each a radio button with its own
 * inputs beside it. The constructor initialises the controller and builds the controls from its
 * entries and values. When a radio button is chosen, readFields stores the controls in the
 * controller, onMoveChoice lets it react, and showStates enables the inputs by its flags. The
 * radio array is indexed by the controller's move choice, which ties the buttons, the grid rows
 * and both copying methods together.
 */
#include "gui/dialogs/CGEditMoveDialogWindow.h"

#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/valtext.h>

#include "core/dialogs/CGEditMoveDialog.h"
#include "core/services/CTime.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyDateField.h"
#include "gui/controls/PlanDateRange.h"

using fintrel::gui::dateOf;
using fintrel::gui::fromWx;
using fintrel::gui::toWx;

namespace {

// Appends the entries in their given order, so the selected index can be stored in the controller
// as it is and refers to the same list.
wxChoice* choiceOf(wxWindow* parent, wxWindowID id, const std::vector<std::u16string>& entries, int selected) {
  auto* choice = new wxChoice(parent, id);
  for (const std::u16string& entry : entries) choice->Append(toWx(entry));
  choice->SetSelection(selected);
  return choice;
}

}  // namespace

CGEditMoveDialogWindow::CGEditMoveDialogWindow(wxWindow* parent, CGEditMoveDialog& controller)
    : wxPanel(parent, wxID_ANY), controller_(controller) {
  controller_.OnInitDialog();
  const int gap = FromDIP(6);
  // wxRB_GROUP starts the group and the four buttons made after it join it, so choosing one clears
  // the others.
  radios_[CGEditMoveDialog::DoNotMove] =
      new wxRadioButton(this, ID_DO_NOT_MOVE, _("Do not &move"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  radios_[CGEditMoveDialog::ToWeekday] = new wxRadioButton(this, ID_TO_WEEKDAY, _("Move to &next"));
  radios_[CGEditMoveDialog::ToBusinessDay] = new wxRadioButton(this, ID_TO_DAY_KIND, _("Move to ne&xt"));
  radios_[CGEditMoveDialog::ToDate] = new wxRadioButton(this, ID_TO_DATE, _("Move &to"));
  radios_[CGEditMoveDialog::BySteps] = new wxRadioButton(this, ID_BY_DAYS, _("Mo&ve"));

  weekday_ = choiceOf(this, ID_WEEKDAY, controller_.weekdayEntries, controller_.weekday);
  dayKind_ = choiceOf(this, ID_DAY_KIND, controller_.dayKindEntries, controller_.dayKindIndex);
  date_ = new CKyDateField(this, ID_DATE, dateOf(CTime(controller_.moveDate)), wxDefaultPosition, wxDefaultSize,
                               wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  fintrel::gui::limitToPlanPeriod(*date_, controller_.project);
  // The validator takes digits alone, so no minus sign can be typed; the direction list beside the
  // field says which way to move.
  days_ = new wxTextCtrl(this, ID_DAYS, toWx(controller_.dayCountText), wxDefaultPosition, FromDIP(wxSize(50, -1)),
                         0, wxTextValidator(wxFILTER_DIGITS));
  days_->SetMaxLength(CGEditMoveDialog::maxDayCountText);
  direction_ = choiceOf(this, ID_DIRECTION, controller_.directionEntries, controller_.directionIndex);

  auto* grid = new wxFlexGridSizer(2, wxSize(gap * 2, gap * 2));
  // The rows use plain indices where the creation above uses the controller's constants. Each
  // input sits beside the right button only while DoNotMove to BySteps run from 0 to 4 in this
  // order.
  grid->Add(radios_[0], 0, wxALIGN_CENTER_VERTICAL);
  grid->AddSpacer(0);
  grid->Add(radios_[1], 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(weekday_, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(radios_[2], 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(dayKind_, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(radios_[3], 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(date_, 0, wxALIGN_CENTER_VERTICAL);
  auto* daysRow = new wxBoxSizer(wxHORIZONTAL);
  daysRow->Add(days_, 0, wxALIGN_CENTER_VERTICAL);
  daysRow->Add(new wxStaticText(this, wxID_ANY, _("days")), 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, gap);
  daysRow->Add(direction_, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(radios_[4], 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(daysRow, 0, wxALIGN_CENTER_VERTICAL);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 1, wxEXPAND | wxALL, FromDIP(10));
  SetSizerAndFit(sizer);

  // The order matters: onMoveChoice needs the new moveChoice from readFields, and showStates needs
  // the flags as they stand after it.
  for (wxRadioButton* radio : radios_) {
    radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      readFields();
      controller_.onMoveChoice();
      showStates();
    });
  }
  showStates();
}

void CGEditMoveDialogWindow::readFields() {
  CGEditMoveDialog& c = controller_;
  // If no button is on, moveChoice keeps its former value.
  for (int choice = 0; choice < 5; ++choice)
    if (radios_[choice]->GetValue()) c.moveChoice = choice;
  c.weekday = weekday_->GetSelection();
  c.dayKindIndex = dayKind_->GetSelection();
  c.directionIndex = direction_->GetSelection();
  c.dayCountText = fromWx(days_->GetValue());
  const wxDateTime date = date_->GetValue();
  // An empty date field gives an invalid date, and moveDate then stays as it was.
  if (date.IsValid()) {
    try {
      // wxDateTime counts months from 0, so March comes as 2 and is passed as 3. The time of day
      // is fixed at noon; a CTimeError leaves moveDate unchanged.
      c.moveDate = CTime(date.GetYear(), date.GetMonth() + 1, date.GetDay(), 12, 0, 0).getTime();
    } catch (const CTimeError&) {
    }
  }
}

void CGEditMoveDialogWindow::showStates() {
  // moveChoice is used as an index and must lie between 0 and 4.
  radios_[controller_.moveChoice]->SetValue(true);
  weekday_->Enable(controller_.weekdayEnabled);
  dayKind_->Enable(controller_.dayKindEnabled);
  date_->Enable(controller_.dateEnabled);
  days_->Enable(controller_.dayCountEnabled);
  direction_->Enable(controller_.dayCountEnabled);
}
