/*
 * Builds the page where fields for many transactions are edited at once and carries values between
 * its controls and the controller. The constructor initialises the controller, fills the controls
 * from it and binds the events; handlers change the controller and then call showStates, which
 * sets the radio buttons, the time field, the amount mark and the sheet's OK button from the
 * controller's flags. The other fields travel the opposite way in readFields, which has to run
 * before the controller's values are used.
 */
#include "gui/dialogs/CGEditGeneralDialogWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/translation.h>

#include "core/dialogs/CGEditGeneralDialog.h"
#include "core/services/CTime.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyStatic.h"
#include "gui/dialogs/DialogFields.h"
#include "gui/controls/TimeOfDayCtrl.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

CGEditGeneralDialogWindow::CGEditGeneralDialogWindow(wxWindow* parent, CGEditGeneralDialog& controller,
                                                     const CUtilFuncs* utilFuncs)
    : wxPanel(parent, wxID_ANY), controller_(controller) {
  // Must come before the controls are made, because the entries, the start time and the approval
  // state are read from the controller below.
  controller_.OnInitDialog();
  const int gap = FromDIP(6);
  auto* grid = new wxFlexGridSizer(2, wxSize(gap, gap));
  grid->AddGrowableCol(1, 1);
  auto label = [&](const wxString& text) { grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL); };

  // Each label is made just before its field: GTK gives a label's mnemonic to the window made
  // after it.
  label(_("&Name:"));
  name_ = new wxTextCtrl(this, ID_NAME);
  name_->SetMaxLength(CGEditGeneralDialog::maxNameText);
  grid->Add(name_, 1, wxEXPAND);

  label(_("Cate&gory:"));
  category_ = new wxChoice(this, ID_CATEGORY);
  for (const std::u16string& entry : controller_.categoryEntries) category_->Append(toWx(entry));
  grid->Add(category_, 1, wxEXPAND);

  label(_("Amo&unt:"));
  amount_ = new wxTextCtrl(this, ID_AMOUNT);
  amount_->SetMaxLength(CGEditGeneralDialog::maxAmountText);
  auto* calculate = new wxButton(this, ID_CALCULATE, _("Ca&lculate"));
  auto* amountRow = new wxBoxSizer(wxHORIZONTAL);
  amountRow->Add(amount_, 1, wxALIGN_CENTER_VERTICAL);
  amountRow->Add(calculate, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, gap);
  amountMark_ = fintrel::gui::requiredMarker(this, ID_AMOUNT_MARK);
  // The mark's space stays reserved while it is hidden, so the amount field keeps its width when
  // the mark comes and goes.
  amountRow->Add(amountMark_, 0, wxLEFT | wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, gap / 2);
  grid->Add(amountRow, 1, wxEXPAND);

  label(_("Orig&in Account:"));
  origin_ = new wxChoice(this, ID_ORIGIN);
  grid->Add(origin_, 1, wxEXPAND);
  label(_("&Target Account:"));
  target_ = new wxChoice(this, ID_TARGET);
  grid->Add(target_, 1, wxEXPAND);
  // Both lists get the same entries in the same order, so an index stands for the same account in
  // either one. Nothing is selected here; until the user picks an entry, readFields stores
  // wxNOT_FOUND, which is -1.
  for (const std::u16string& entry : controller_.accountEntries) {
    origin_->Append(toWx(entry));
    target_->Append(toWx(entry));
  }

  // The picker starts at the moment the sheet opened and keeps its seconds.
  const CTime start(controller_.newTime);
  label(_("Ti&me:"));
  timeUnchanged_ = new wxRadioButton(this, ID_TIME_UNCHANGED, _("&Do not change"), wxDefaultPosition, wxDefaultSize,
                                     wxRB_GROUP);
  timeSet_ = new wxRadioButton(this, ID_TIME_SET, wxString());
  time_ = new TimeOfDayCtrl(this, ID_TIME, TimeOfDayCtrl::formatFor(utilFuncs), {start.getHour(), start.getMinute()});
  auto* timeRow = new wxBoxSizer(wxHORIZONTAL);
  timeRow->Add(timeUnchanged_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap * 2);
  timeRow->Add(timeSet_, 0, wxALIGN_CENTER_VERTICAL);
  timeRow->Add(time_, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(timeRow, 1, wxEXPAND);

  grid->Add(new wxStaticText(this, wxID_ANY, _("Note&s:")), 0, wxALIGN_TOP);
  notes_ = new wxTextCtrl(this, ID_NOTES, wxString(), wxDefaultPosition, FromDIP(wxSize(-1, 70)), wxTE_MULTILINE);
  grid->Add(notes_, 1, wxEXPAND);
  // Rows count from 0: name, category, amount, origin, target and time are 0 to 5, so 6 is the
  // notes row, which takes the extra height. A row added above it has to raise this number.
  grid->AddGrowableRow(6, 1);

  grid->AddSpacer(0);
  approved_ = new wxCheckBox(this, ID_APPROVED, _("A&pproved"), wxDefaultPosition, wxDefaultSize,
                             wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
  // State 1 is checked, 2 is the undetermined third state, and other values show as unchecked.
  // readFields maps the states back with the same numbers, so the two places must change together.
  approved_->Set3StateValue(controller_.approvedState == 1   ? wxCHK_CHECKED
                            : controller_.approvedState == 2 ? wxCHK_UNDETERMINED
                                                             : wxCHK_UNCHECKED);
  grid->Add(approved_, 0);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 1, wxEXPAND | wxALL, FromDIP(10));
  SetSizerAndFit(sizer);

  timeUnchanged_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
    controller_.onTimeUnchanged();
    showStates();
  });
  timeSet_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
    controller_.onTimeSet();
    showStates();
  });
  // The fields are read first so that the controller works with what is typed now. ChangeValue
  // sends no wxEVT_TEXT, so the amount handler below does not run for the result and showStates is
  // called here.
  calculate->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    readFields();
    controller_.onCalculate();
    amount_->ChangeValue(toWx(controller_.amountText));
    showStates();
  });
  // Copies just the amount on each edit and lets the controller work out its flags again, so the
  // mark and OK follow the typing.
  amount_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    controller_.amountText = fromWx(amount_->GetValue());
    controller_.updateControls();
    showStates();
  });
  showStates();
}

void CGEditGeneralDialogWindow::readFields() {
  CGEditGeneralDialog& c = controller_;
  c.nameText = fromWx(name_->GetValue());
  c.categoryIndex = category_->GetSelection();
  c.amountText = fromWx(amount_->GetValue());
  c.originAccountIndex = origin_->GetSelection();
  c.targetAccountIndex = target_->GetSelection();
  c.timeChoice = timeSet_->GetValue() ? 1 : 0;
  // Hour and minute from the field; the seconds stay those of the value it was given.
  const CTime old(c.newTime);
  // With 14:05:37 in newTime and 16:20 in the field, the result is 16:20:37 on the same day. If
  // building it throws CTimeError, the assignment is skipped and newTime keeps its old value.
  const fintrel::HourMinute shown = time_->time();
  try {
    c.newTime = CTime(old.getYear(), old.getMonth(), old.getDay(), shown.hour, shown.minute, old.getSecond()).getTime();
  } catch (const CTimeError&) {
  }
  c.notesText = fromWx(notes_->GetValue());
  const wxCheckBoxState state = approved_->Get3StateValue();
  c.approvedState = state == wxCHK_CHECKED ? 1 : state == wxCHK_UNDETERMINED ? 2 : 0;
}

// Setting a radio button from code sends no event, so the handlers that call this are not entered
// again.
void CGEditGeneralDialogWindow::showStates() {
  timeUnchanged_->SetValue(controller_.timeChoice == 0);
  timeSet_->SetValue(controller_.timeChoice == 1);
  time_->Enable(controller_.timePickerEnabled);
  amountMark_->Show(controller_.amountMarkerShown);
  // OK belongs to the surrounding sheet, so the search starts at the top-level window. When no
  // such button is found, nothing is done.
  if (wxWindow* ok = wxGetTopLevelParent(this)->FindWindow(wxID_OK)) ok->Enable(controller_.okEnabled);
}
