/*
 * Builds the page for one transaction's general data and keeps it in step with a controller that
 * holds the values and the rules. The constructor initialises the controller, creates the
 * controls, fills them through showController and only then binds the events. Handlers pass a
 * controller call to run; readFields carries the controls into the controller, showController
 * brings its values back, and showStates applies the flags for the marks, the target account, the
 * time field and the sheet's OK button.
 */
#include "gui/dialogs/CPageCNTGeneralWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/translation.h>

#include <ctime>

#include "core/dialogs/CPageCNTGeneral.h"
#include "core/services/CTime.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyStatic.h"
#include "gui/controls/ControlEvents.h"
#include "gui/controls/NameHistoryField.h"
#include "gui/controls/TimeOfDayCtrl.h"
#include "gui/dialogs/CategoryChoice.h"
#include "gui/dialogs/DialogFields.h"

using fintrel::gui::fillChoice;
using fintrel::gui::fromWx;
using fintrel::gui::requiredMarker;
using fintrel::gui::selectExactly;
using fintrel::gui::toWx;

namespace {

// Gives the local hour and minute of a time, so a local 14:30:20 becomes 14 and 30. A time that
// cannot be converted gives 9:00, the hour that the default radio button names.
fintrel::HourMinute hourMinuteOf(int64_t time) {
  std::tm local{};
  if (!CTime(time).getLocalTm(local)) return {9, 0};
  return {local.tm_hour, local.tm_min};
}

}  // namespace

CPageCNTGeneralWindow::CPageCNTGeneralWindow(wxWindow* parent, CPageCNTGeneral& controller)
    : wxPanel(parent, wxID_ANY), controller_(controller) {
  // Has to run first, since the name history and the start time are handed to controls while they
  // are being made.
  controller_.OnInitDialog();
  const int gap = FromDIP(6);

  // Three columns: label, field and required mark. Every row must add exactly three cells, with a
  // spacer where there is nothing to show; one cell too few would shift all later rows.
  auto* fields = new wxFlexGridSizer(3, wxSize(gap, gap));
  fields->AddGrowableCol(1, 1);
  // Returns the label so that a caller can keep it, as the target account does to grey its label
  // along with the list.
  auto label = [&](const wxString& text, wxWindowID id = wxID_ANY) {
    auto* shown = new wxStaticText(this, id, text);
    fields->Add(shown, 0, wxALIGN_CENTER_VERTICAL);
    return shown;
  };
  // Keeps the third column's space while a mark is hidden, so showing or hiding one does not move
  // the fields.
  auto mark = [&](CKyStatic* m) { fields->Add(m, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN); };

  label(_("N&ame:"));
  name_ = new NameHistoryField(this, ID_NAME, controller_.nameHistory);
  name_->GetTextCtrl()->SetMaxLength(CPageCNTGeneral::maxNameText);
  fields->Add(name_, 1, wxEXPAND);
  nameMark_ = requiredMarker(this, ID_NAME_MARK);
  mark(nameMark_);

  label(_("Type:"));
  expense_ = new wxRadioButton(this, ID_EXPENSE, _("&Expense"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  income_ = new wxRadioButton(this, ID_INCOME, _("&Income"));
  transfer_ = new wxRadioButton(this, ID_TRANSFER, _("T&ransfer"));
  auto* types = new wxBoxSizer(wxHORIZONTAL);
  for (wxRadioButton* radio : {expense_, income_, transfer_}) types->Add(radio, 0, wxRIGHT, 2 * gap);
  fields->Add(types, 1, wxEXPAND);
  fields->AddSpacer(0);

  label(_("Cate&gory:"));
  // The helper gives back the list and the row to place. The page keeps no pointer to the choose
  // button, which is reached by its id when the events are bound.
  const fintrel::gui::CategoryChoice category =
      fintrel::gui::makeCategoryChoice(this, ID_CATEGORY, ID_CHOOSE_CATEGORY, gap / 2);
  category_ = category.choice;
  fields->Add(category.row, 1, wxEXPAND);
  categoryMark_ = requiredMarker(this, ID_CATEGORY_MARK);
  mark(categoryMark_);

  label(_("Amo&unt:"));
  amount_ = new wxTextCtrl(this, ID_AMOUNT);
  amount_->SetMaxLength(CPageCNTGeneral::maxAmountText);
  auto* calculate = new wxButton(this, ID_CALCULATE, _("Ca&lculate"));
  auto* amountRow = new wxBoxSizer(wxHORIZONTAL);
  amountRow->Add(amount_, 1, wxALIGN_CENTER_VERTICAL);
  amountRow->Add(calculate, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, gap / 2);
  fields->Add(amountRow, 1, wxEXPAND);
  amountMark_ = requiredMarker(this, ID_AMOUNT_MARK);
  mark(amountMark_);

  label(_("&Origin Account:"));
  origin_ = new wxChoice(this, ID_ORIGIN);
  fields->Add(origin_, 1, wxEXPAND);
  originMark_ = requiredMarker(this, ID_ORIGIN_MARK);
  mark(originMark_);

  targetLabel_ = label(_("&Target Account:"), ID_TARGET_LABEL);
  target_ = new wxChoice(this, ID_TARGET);
  fields->Add(target_, 1, wxEXPAND);
  targetMark_ = requiredMarker(this, ID_TARGET_MARK);
  mark(targetMark_);

  label(_("Ti&me:"));
  // A second wxRB_GROUP starts a new group here. Without it the time buttons would join the type
  // buttons, and choosing a time would clear the type.
  timeDefault_ = new wxRadioButton(this, ID_TIME_DEFAULT, _("&Default (09:00)"), wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
  timeCustom_ = new wxRadioButton(this, ID_TIME_CUSTOM, _("Cu&stom:"));
  time_ = new TimeOfDayCtrl(this, ID_TIME, TimeOfDayCtrl::formatFor(&controller_.utilFuncs()),
                            hourMinuteOf(controller_.startTime));
  auto* timeRow = new wxBoxSizer(wxHORIZONTAL);
  timeRow->Add(timeDefault_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2 * gap);
  timeRow->Add(timeCustom_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap / 2);
  timeRow->Add(time_, 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(timeRow, 1, wxEXPAND);
  fields->AddSpacer(0);

  fields->Add(new wxStaticText(this, wxID_ANY, _("&Notes:")), 0, wxALIGN_TOP | wxTOP, gap / 2);
  notes_ = new wxTextCtrl(this, ID_NOTES, wxString(), wxDefaultPosition, wxSize(-1, FromDIP(60)), wxTE_MULTILINE);
  fields->Add(notes_, 1, wxEXPAND);
  fields->AddSpacer(0);

  // The empty first cell puts the check box under the fields instead of under the labels.
  fields->AddSpacer(0);
  approved_ = new wxCheckBox(this, ID_APPROVED, _("A&pproved"));
  fields->Add(approved_, 0);
  fields->AddSpacer(0);

  auto* legend = new wxBoxSizer(wxHORIZONTAL);
  legend->Add(requiredMarker(this, ID_LEGEND_MARK), 0, wxALIGN_CENTER_VERTICAL);
  legend->Add(new wxStaticText(this, wxID_ANY, _(" - required")), 0, wxALIGN_CENTER_VERTICAL);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(fields, 1, wxEXPAND | wxALL, FromDIP(10));
  top->Add(legend, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  SetSizer(top);

  // The controls are filled before any handler is bound, so the first filling cannot come back as
  // a user's change.
  showController();

  // One handler serves the name, the category and the amount. The accounts, the type and the time
  // choice each have a controller method of their own, because more than a plain field change may
  // follow.
  const auto fieldChanged = this->fieldChanged();
  name_->Bind(wxEVT_TEXT, fieldChanged);
  // This event comes when the name list closes, whether or not an entry was picked.
  name_->Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent&) { run([this] { controller_.onNameComboEvent(); }); });
  amount_->Bind(wxEVT_TEXT, fieldChanged);
  category_->Bind(wxEVT_CHOICE, fieldChanged);
  origin_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { run([this] { controller_.onAccountChanged(); }); });
  target_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { run([this] { controller_.onAccountChanged(); }); });
  expense_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { run([this] { controller_.onTypeExpense(); }); });
  income_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { run([this] { controller_.onTypeIncome(); }); });
  transfer_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { run([this] { controller_.onTypeTransfer(); }); });
  timeDefault_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { run([this] { controller_.onTimeDefault(); }); });
  timeCustom_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { run([this] { controller_.onTimeCustom(); }); });
  // Button events travel up from child to parent, so the page can catch both buttons by id.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onChooseCategory(); }); },
       ID_CHOOSE_CATEGORY);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { run([this] { controller_.onCalculate(); }); }, ID_CALCULATE);
}

// The lists are read as text, not as indices, and a list without a selection gives an empty
// string. The transaction type is not read here: the controller learns it through onTypeExpense,
// onTypeIncome and onTypeTransfer.
void CPageCNTGeneralWindow::readFields() {
  controller_.nameText = fromWx(name_->GetValue());
  controller_.categoryText = fromWx(category_->GetStringSelection());
  controller_.amountText = fromWx(amount_->GetValue());
  controller_.originAccountText = fromWx(origin_->GetStringSelection());
  controller_.targetAccountText = fromWx(target_->GetStringSelection());
  controller_.notesText = fromWx(notes_->GetValue());
  controller_.approved = approved_->GetValue();
  controller_.timeChoice = timeCustom_->GetValue() ? 1 : 0;
  // The field's hour and minute on the day the page opened.
  std::tm local{};
  // The tm fields count years from 1900 and months from 0: 5 March 2024 is held as 124, 2 and 5
  // and is passed on as 2024, 3 and 5. Seconds become 0. If the start time cannot be converted, it
  // stays as it was.
  if (CTime(controller_.startTime).getLocalTm(local)) {
    const fintrel::HourMinute time = time_->time();
    controller_.startTime =
        CTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, time.hour, time.minute, 0).getTime();
  }
}

// showing_ is true while the controls are being filled and false again before showStates runs. An
// early return added in between would leave it set.
void CPageCNTGeneralWindow::showController() {
  showing_ = true;
  // The lists are filled before the selections are made, because a text can only be selected once
  // its entry is there. Both account lists take the same entries.
  fillChoice(category_, controller_.categoryEntries);
  fillChoice(origin_, controller_.accountEntries);
  fillChoice(target_, controller_.accountEntries);
  selectExactly(category_, controller_.categoryText);
  selectExactly(origin_, controller_.originAccountText);
  selectExactly(target_, controller_.targetAccountText);
  // The name is written only when it differs. Setting the same text again would move the cursor
  // while the user is typing.
  if (fromWx(name_->GetValue()) != controller_.nameText) name_->ChangeValue(toWx(controller_.nameText));
  amount_->ChangeValue(toWx(controller_.amountText));
  notes_->ChangeValue(toWx(controller_.notesText));
  approved_->SetValue(controller_.approved);
  (controller_.typeIndex == CPageCNTGeneral::Transfer ? transfer_
   : controller_.typeIndex == CPageCNTGeneral::Income ? income_
                                                       : expense_)
      ->SetValue(true);
  (controller_.timeChoice == 1 ? timeCustom_ : timeDefault_)->SetValue(true);
  showing_ = false;
  showStates();
}

// Applies flags alone and leaves the values untouched. A newly shown mark needs no new layout,
// since its space is reserved.
void CPageCNTGeneralWindow::showStates() {
  nameMark_->Show(controller_.nameMarkerShown);
  categoryMark_->Show(controller_.categoryMarkerShown);
  amountMark_->Show(controller_.amountMarkerShown);
  originMark_->Show(controller_.originMarkerShown);
  targetMark_->Show(controller_.targetMarkerShown);
  target_->Enable(controller_.targetEnabled);
  targetLabel_->Enable(controller_.targetEnabled);
  time_->Enable(controller_.timePickerEnabled);
  // The search starts at the top-level window because OK lies outside this page. While no such
  // button exists, as may be so during construction, the step is skipped.
  if (wxWindow* ok = wxGetTopLevelParent(this)->FindWindow(wxID_OK)) ok->Enable(controller_.okEnabled);
}
