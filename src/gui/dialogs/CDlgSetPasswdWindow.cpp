/*
 * Takes the old password, the new one with its confirmation, and a hint. Every edit of a password
 * field copies all three to the controller, which decides which required marks show and whether OK
 * is enabled. Pressing OK copies the fields once more, adds the hint, and follows the controller's
 * result: close, return to the old password, or stay open.
 */
#include "gui/dialogs/CDlgSetPasswdWindow.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "core/dialogs/CDlgSetPasswd.h"
#include "gui/app/WxText.h"
#include "gui/controls/CKyStatic.h"
#include "gui/controls/DialogButtons.h"
#include "gui/dialogs/DialogFields.h"

using fintrel::gui::fromWx;
using fintrel::gui::toWx;

CDlgSetPasswdWindow::CDlgSetPasswdWindow(wxWindow* parent, CDlgSetPasswd& controller)
    : wxDialog(parent, wxID_ANY, _("Password")), controller_(controller) {
  const int gap = FromDIP(8);
  // Three columns: label, field, mark. Each row must add exactly three cells, or the following
  // rows shift.
  auto* grid = new wxFlexGridSizer(3, wxSize(gap, gap));
  grid->AddGrowableCol(1, 1);
  // Each label is made just before its field: GTK gives a label's mnemonic to the window made
  // after it. O and C are the letters of OK and Cancel.
  const wxSize fieldSize(FromDIP(220), -1);
  auto addRow = [&](const wxString& label, wxWindowID id, long style) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, fieldSize, style);
    grid->Add(field, 1, wxEXPAND);
    return field;
  };
  // A null mark adds an empty cell, which keeps the hint row at three. A hidden mark keeps its
  // space, so the fields don't change width as marks come and go.
  auto addMark = [&](CKyStatic* mark) {
    if (mark != nullptr) {
      grid->Add(mark, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    } else {
      grid->AddSpacer(0);
    }
    return mark;
  };
  old_ = addRow(_("O&ld Password:"), ID_OLD, wxTE_PASSWORD);
  oldMark_ = addMark(fintrel::gui::requiredMarker(this, ID_OLD_MARK));
  new_ = addRow(_("&New Password:"), ID_NEW, wxTE_PASSWORD);
  newMark_ = addMark(fintrel::gui::requiredMarker(this, ID_NEW_MARK));
  confirm_ = addRow(_("Con&firm Password:"), ID_CONFIRM, wxTE_PASSWORD);
  confirmMark_ = addMark(fintrel::gui::requiredMarker(this, ID_CONFIRM_MARK));
  hint_ = addRow(_("Password &Hint:"), ID_HINT, 0);
  addMark(nullptr);
  for (wxTextCtrl* field : {old_, new_, confirm_}) field->SetMaxLength(CDlgSetPasswd::maxPasswordLength);
  hint_->SetMaxLength(CDlgSetPasswd::maxHintLength);

  auto* legend = new wxBoxSizer(wxHORIZONTAL);
  legend->Add(fintrel::gui::requiredMarker(this, ID_LEGEND_MARK), 0, wxALIGN_CENTER_VERTICAL);
  legend->Add(new wxStaticText(this, wxID_ANY, _(" - required")), 0, wxALIGN_CENTER_VERTICAL);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(12));
  top->Add(legend, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(12));
  top->Add(fintrel::gui::createDialogButtons(*this, wxOK | wxCANCEL), 0, wxEXPAND | wxALL, FromDIP(12));
  SetSizerAndFit(top);

  ok_ = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
  // Must come before the lines below, which show the hint and the states it leaves.
  controller_.OnInitDialog();
  hint_->ChangeValue(toWx(controller_.hint));
  old_->Enable(controller_.oldFieldEnabled());
  updateMarkers();
  // The hint is not watched: it plays no part in the marks and is read only in onOK.
  for (wxTextCtrl* field : {old_, new_, confirm_}) {
    field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      readFields();
      updateMarkers();
    });
  }
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { onOK(); }, wxID_OK);
  (controller_.oldFieldEnabled() ? old_ : new_)->SetFocus();
  CentreOnParent();
}

// ChangeValue sends no text event, so clearing the fields does not run readFields and write empty
// strings to the controller.
CDlgSetPasswdWindow::~CDlgSetPasswdWindow() {
  // The fields' copies of the passwords go with the window; the controller wipes its own.
  for (wxTextCtrl* field : {old_, new_, confirm_}) field->ChangeValue(wxString());
}

void CDlgSetPasswdWindow::readFields() {
  controller_.oldPassword = fromWx(old_->GetValue());
  controller_.newPassword = fromWx(new_->GetValue());
  controller_.confirmation = fromWx(confirm_->GetValue());
}

// Works on the passwords the controller already holds, so after an edit readFields has to run
// first.
void CDlgSetPasswdWindow::updateMarkers() {
  controller_.updateMarkers();
  oldMark_->Show(controller_.oldMarkerShown);
  newMark_->Show(controller_.newMarkerShown);
  confirmMark_->Show(controller_.confirmMarkerShown);
  if (ok_ != nullptr) ok_->Enable(controller_.okEnabled);
}

void CDlgSetPasswdWindow::onOK() {
  // Read again so that the controller judges what the fields hold now.
  readFields();
  controller_.hint = fromWx(hint_->GetValue());
  switch (controller_.onOK()) {
    case CDlgSetPasswd::OkResult::Close: EndModal(wxID_OK); break;
    case CDlgSetPasswd::OkResult::SelectOldPassword:
      old_->SetFocus();
      // After the focus has arrived, which may place the caret on its own.
      CallAfter([this] {
        old_->SelectAll();
        // Selecting everything can scroll a long text to its end; this brings its start back into
        // view.
        old_->ShowPosition(0);
      });
      break;
    case CDlgSetPasswd::OkResult::StayOpen: break;
  }
}
