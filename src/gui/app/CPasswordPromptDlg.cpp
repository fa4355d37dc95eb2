/*
 * Builds a modal prompt whose constructor does all the work: it lays out the rows, finds the OK
 * button and ties its state to the password field. Each text change runs updateOk; the caller
 * reads password() while the dialog object still exists.
 */
#include "gui/app/CPasswordPromptDlg.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

CPasswordPromptDlg::CPasswordPromptDlg(wxWindow* parent, const wxString& filePath, const wxString& hint)
    : wxDialog(parent, wxID_ANY, _("File is password protected")) {
  auto* grid = new wxFlexGridSizer(2, wxSize(FromDIP(8), FromDIP(8)));
  grid->AddGrowableCol(1, 1);

  grid->Add(new wxStaticText(this, wxID_ANY, _("File:")), 0, wxALIGN_CENTER_VERTICAL);
  // Shows the name without its folder, so "C:\Plans\Home.dat" appears as "Home.dat"; a long name
  // is shortened in the middle, which keeps its ending visible.
  auto* fileLabel = new wxStaticText(this, ID_FILE_LABEL, wxFileName(filePath).GetFullName(), wxDefaultPosition,
                                     wxDefaultSize, wxST_ELLIPSIZE_MIDDLE);
  fileLabel->SetFont(fileLabel->GetFont().Bold());
  grid->Add(fileLabel, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);

  grid->Add(new wxStaticText(this, wxID_ANY, _("&Password:")), 0, wxALIGN_CENTER_VERTICAL);
  passwordField_ = new wxTextCtrl(this, ID_PASSWORD, wxString(), wxDefaultPosition,
                                  wxSize(FromDIP(220), -1), wxTE_PASSWORD);
  passwordField_->SetMaxLength(maxPasswordLength);
  grid->Add(passwordField_, 1, wxEXPAND);

  if (!hint.empty()) {
    // Fills the label column with an empty cell, so that the hint lands under the password field.
    grid->AddSpacer(0);
    auto* hintLabel = new wxStaticText(this, ID_HINT_LABEL, hint);
    hintLabel->SetFont(hintLabel->GetFont().Bold().Smaller());
    grid->Add(hintLabel, 1, wxEXPAND);
  }

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 1, wxEXPAND | wxALL, FromDIP(12));
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(12));
  SetSizerAndFit(top);

  // The button exists only after CreateStdDialogButtonSizer has run, so the lookup cannot come
  // earlier.
  okButton_ = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
  passwordField_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { updateOk(); });
  // The empty field has sent no text event yet, so OK is disabled by hand.
  updateOk();
  passwordField_->SetFocus();
  CentreOnParent();
}

wxString CPasswordPromptDlg::password() const { return passwordField_->GetValue(); }

void CPasswordPromptDlg::updateOk() {
  if (okButton_ != nullptr) okButton_->Enable(!passwordField_->IsEmpty());
}
